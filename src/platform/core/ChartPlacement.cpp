#include "platform/core/ChartPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/ChartCells.h"
#include "platform/core/ChartCover.h"
#include "platform/core/ChartJoinedCells.h"
#include "platform/core/ChartMeasured.h"
#include "platform/core/ChartNearestFirst.h"

namespace platform::chartlabels {

namespace {

using measured::Bounded;
using measured::Hair;
using measured::Measure;
using measured::Measured;
using measured::Nearest;
using measured::ReadAsOwn;

bool WithinPlot(const Box& b, const Box& within) {
  return b.left > within.left && b.right < within.right && b.low > within.low &&
         b.high < within.high;
}

// The most stretches of its own curve clear of curves alike that a search is spared by.
constexpr std::size_t kMostStretches = 16;

// The most parts whose rooms the free room's grid is sifted by.
constexpr std::size_t kMostRoomsAsked = 64;

// The most curves a drawing's labels keep clipped.
constexpr std::size_t kMostKeptClips = 256;

// The most units of plot whose rows are joined for the boxes beside a curve.
constexpr double kJoinedArea = 1 << 21;

double FontOf(const Label& label) {
  return label.font > 0 ? label.font : label.extent.high - label.extent.low;
}

// The places one size of a label tries.
class Tries {
 public:
  // `stretches`, where given: its own curve's stretches clear of curves alike by the margin.
  Tries(const Chart& chart, const Label& label, const Measured& measured, Work& work,
        const Bounded* stretches, bool spare)
      : chart_(chart),
        label_(label),
        m_(measured),
        work_(work),
        stretches_(stretches),
        spare_(spare) {}

  bool Passes(const Box& b, double reach) {
    ++work_.places;
    if (!WithinPlot(b, chart_.plot)) return false;
    if (!Free(b)) return false;
    return ReadAsOwn(m_, label_, b, reach, work_.segments, stretches_);
  }

  // Whether the label's box at the anchor stands inside the plot, clear of every line, curve
  // and label.
  bool Clear(const Point& anchor) {
    const Box b = label_.extent.Moved(anchor.first, anchor.second);
    return WithinPlot(b, chart_.plot) && Free(b);
  }

  // Whether the box meets no line, curve or label of the chart (it stands inside the plot).
  bool Free(const Box& b) {
    ++work_.asked;
    // Past the first few boxes beside the curve or in the free room (a label mostly stands at
    // one of them), the rows are joined once for the box's height.
    // Only where they are few: joining the rows of a large page's plot costs more than asking
    // the boxes row by row.
    if (spread_ && !joined_ && ++asked_ > 64) {
      const Box& e = label_.extent;
      const double r = 6 * (e.high - e.low) / 2 + 2 * (std::abs(e.left) + std::abs(e.right) +
                                                       std::abs(e.low) + std::abs(e.high));
      const Box& s = *spread_;
      const Box within{s.left - r, s.low - r, s.right + r, s.high + r};
      if ((within.right - within.left) * (within.high - within.low) < kJoinedArea) {
        joined_.emplace(*chart_.lines, *chart_.strokes, e.high - e.low, e.right - e.left, within);
      } else {
        spread_.reset();
      }
    }
    if (!joined_) return chart_.Clear(b);
    return !joined_->Meets(b) && joined_->Free(b);
  }

  // The caller's own places at the points of the curve from the named one outwards.
  std::optional<Point> AtPoints() {
    if (label_.along == nullptr || label_.along->empty()) return std::nullopt;
    const Curve& points = *label_.along;
    const long n = static_cast<long>(points.size());
    const long named = std::min(static_cast<long>(label_.at), n - 1);
    // Points off the plot by more than a label's size hold no box inside it; of those near it, a
    // bounded number are tried, the step growing with their count.
    const Box& p = chart_.plot;
    double off = 0;
    for (const auto& [dx, dy] : label_.offsets) off = std::max({off, std::abs(dx), std::abs(dy)});
    off += std::abs(label_.extent.right - label_.extent.left) +
           std::abs(label_.extent.high - label_.extent.low);
    const auto near = [&](const Point& q) {
      return q.first >= p.left - off && q.first <= p.right + off && q.second >= p.low - off &&
             q.second <= p.high + off;
    };
    const long given = std::max<long>(1, static_cast<long>(label_.step));
    long count = 0;
    for (long k = 0; k < n; k += given) count += near(points[static_cast<std::size_t>(k)]) ? 1 : 0;
    const long step = given * std::max<long>(1, (count + static_cast<long>(kMostPoints) - 1) /
                                                    static_cast<long>(kMostPoints));
    const std::size_t offsets = std::min(label_.offsets.size(), kMostOffsets);
    for (long d = 0; d < n; d += step) {
      for (const int sign : {1, -1}) {
        if (d == 0 && sign < 0) continue;
        const long k = named + sign * d;
        if (k < 0 || k >= n || !near(points[static_cast<std::size_t>(k)])) continue;
        const auto& [x, y] = points[static_cast<std::size_t>(k)];
        for (std::size_t o = 0; o < offsets; ++o) {
          const auto& [dx, dy] = label_.offsets[o];
          if (Passes(label_.extent.Moved(x + dx, y + dy), label_.reach)) {
            return Point{x + dx, y + dy};
          }
        }
      }
    }
    return std::nullopt;
  }

  // Beside the curve: walked from the place nearest the named point both ways in steps of half
  // the box's height (longer where the curve in the plot is longer than the most steps), the box
  // tried over, under, right and left of it and at its four corners, touching it and then a half
  // height further off each time up to three heights, no further than the label's farthest. A
  // place whose way from the curve is clear of lines and curves wins over one beyond them.
  std::optional<Point> Beside() {
    const Box& e = label_.extent;
    const double half = (e.high - e.low) / 2;
    if (!(half > 0) || m_.own->empty()) return std::nullopt;
    const std::vector<Point> spots = Spots(half);
    if (spots.empty()) return std::nullopt;
    Box spread{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const auto& [x, y] : spots) {
      spread = {std::min(spread.left, x), std::min(spread.low, y), std::max(spread.right, x),
                std::max(spread.high, y)};
    }
    spread_ = spread;
    asked_ = 0;
    joined_.reset();
    constexpr std::pair<int, int> kDirections[] = {{0, 1}, {0, -1}, {1, 0},  {-1, 0},
                                                   {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    std::optional<Point> beyond;
    for (int k = 0; k <= 6; ++k) {
      const double gap = k * half;
      // The ways no further off than the label's farthest at this gap.
      bool near[std::size(kDirections)];
      for (std::size_t d = 0; d < std::size(kDirections); ++d) {
        const auto& [h, v] = kDirections[d];
        near[d] = !(label_.farthest > 0 && std::hypot(h * gap, v * gap) > label_.farthest);
      }
      Point offset[std::size(kDirections)];
      for (std::size_t d = 0; d < std::size(kDirections); ++d) {
        const auto& [h, v] = kDirections[d];
        const double dx = h == 0 ? -(e.left + e.right) / 2 : h > 0 ? gap - e.left : -gap - e.right;
        const double dy = v == 0 ? -(e.low + e.high) / 2 : v > 0 ? gap - e.low : -gap - e.high;
        offset[d] = {dx, dy};
      }
      // How far the texts of this gap's boxes reach from their spot, and how many they are.
      double far = 0;
      std::size_t ways = 0;
      const Box& ink = label_.ink;
      for (std::size_t d = 0; d < std::size(kDirections); ++d) {
        if (!near[d]) continue;
        ++ways;
        const auto [dx, dy] = offset[d];
        for (const double cx : {ink.left + dx, ink.right + dx}) {
          for (const double cy : {ink.low + dy, ink.high + dy})
            far = std::max(far, std::hypot(cx, cy));
        }
      }
      for (const auto& [x, y] : spots) {
        // A text nearer its spot than any stretch clear of curves alike is nearest its own curve
        // off them: where the spot stands further than twice the texts' reach from those
        // stretches, that holds for every box of the gap.
        if (stretches_ != nullptr) {
          const Box at{x, y, x, y};
          const double off = 2 * far + Hair(far);
          if (!(Nearest(*stretches_, at, off, work_.segments) <= off)) {
            work_.places += ways;
            continue;
          }
        }
        for (std::size_t d = 0; d < std::size(kDirections); ++d) {
          if (!near[d]) continue;
          const auto& [h, v] = kDirections[d];
          const auto [dx, dy] = offset[d];
          // The box asked of the cells first: most boxes meet something, and the cells tell it
          // at less cost than the stretches.
          const Box b = e.Moved(x + dx, y + dy);
          ++work_.places;
          if (!WithinPlot(b, chart_.plot) || !Free(b)) continue;
          if (stretches_ != nullptr) {
            const Box text = ink.Moved(x + dx, y + dy);
            const double spot = std::hypot(std::max({text.left - x, 0.0, x - text.right}),
                                           std::max({text.low - y, 0.0, y - text.high}));
            const double within = spot + Hair(spot);
            if (!(Nearest(*stretches_, text, within, work_.segments) <= within)) continue;
          }
          if (!ReadAsOwn(m_, label_, b, label_.reach, work_.segments, stretches_)) continue;
          const double across = x + h * gap, up = y + v * gap;
          if (gap > 0 && !(chart_.Clear({std::min(x, across), y, std::max(x, across), y}) &&
                           chart_.Clear({across, std::min(y, up), across, std::max(y, up)}))) {
            if (!beyond) beyond = Point{x + dx, y + dy};
            continue;
          }
          Done();
          return Point{x + dx, y + dy};
        }
      }
    }
    Done();
    return beyond;
  }

  // The grid of anchors over `within` in steps of a quarter of the font height (longer where
  // the grid would hold more than the most), nearest `from` first.
  NearestFirst Grid(const Box& within, const Point& from) const {
    const Box& e = label_.extent;
    const double left = within.left - e.left, right = within.right - e.right;
    const double low = within.low - e.low, high = within.high - e.high;
    std::vector<Point> grid;
    if (!(left < right && low < high)) return NearestFirst(std::move(grid), from);
    double step = std::max(1.0, FontOf(label_) / 4);
    const double cells = (right - left) * (high - low);
    if (!std::isfinite(cells)) return NearestFirst(std::move(grid), from);
    step = std::max(step, std::sqrt(cells / static_cast<double>(kMostRooms)) * 1.01);
    grid.reserve(kMostRooms);
    for (double y = low + step / 2; y < high; y += step) {
      for (double x = left + step / 2; x < right && grid.size() < kMostRooms; x += step) {
        grid.emplace_back(x, y);
      }
    }
    return NearestFirst(std::move(grid), from);
  }

  // The room nearest the start that passes within reach: near the curve where nothing beside
  // it was clear.
  std::optional<Point> RoomInReach() {
    if (m_.own->empty()) return std::nullopt;
    const Box along = Along();
    const Box& e = label_.extent;
    const double r = label_.reach + (e.right - e.left) + (e.high - e.low);
    const Box& p = chart_.plot;
    const Box within{std::max(p.left, along.left - r), std::max(p.low, along.low - r),
                     std::min(p.right, along.right + r), std::min(p.high, along.high + r)};
    NearestFirst grid = Grid(within, Start());
    // A text further than its reach from every part of its own curve is out of its reach; from
    // every stretch clear of curves alike, nearest its own curve off them. Asked of the parts'
    // rooms where they are few.
    const std::vector<Box>& rooms =
        stretches_ != nullptr ? *stretches_->bounds : *m_.ownBounded.bounds;
    if (spare_ && rooms.size() <= kMostRoomsAsked) {
      const double off = label_.reach + Hair(label_.reach);
      const Box& ink = label_.ink;
      // The room that held the anchor before is asked first: the grid's anchors come row by
      // row, each beside the one before.
      std::size_t last = 0;
      grid.Only([&](const Point& q) {
        const Box text = ink.Moved(q.first, q.second);
        const auto within = [&](const Box& b) {
          const double gapX = std::max({b.left - text.right, 0.0, text.left - b.right});
          const double gapY = std::max({b.low - text.high, 0.0, text.low - b.high});
          return gapX * gapX + gapY * gapY <= off * off;
        };
        if (last < rooms.size() && within(rooms[last])) return true;
        for (std::size_t k = 0; k < rooms.size(); ++k) {
          if (k != last && within(rooms[k])) {
            last = k;
            return true;
          }
        }
        return false;
      });
    }
    JoinFor(within);
    std::optional<Point> room;
    for (Point q; grid.Next(q, [&](const Point& at) { return Clear(at); });) {
      if (ReadAsOwn(m_, label_, e.Moved(q.first, q.second), label_.reach, work_.segments,
                    stretches_)) {
        room = q;
        break;
      }
    }
    work_.places += grid.Asked();
    Done();
    return room;
  }

  // The nearest clear room within a joining line's length of its own curve, nearer its own
  // curve than any alike where such room is among the nearest, with a line that joins it to its
  // own curve as a joining line does.
  std::optional<std::pair<Point, std::pair<Point, Point>>> Joined() {
    if (m_.own->empty()) return std::nullopt;
    const Box& e = label_.extent;
    const double r = kJoinReach * label_.reach + (e.right - e.left) + (e.high - e.low);
    const Box along = Along();
    const Box& p = chart_.plot;
    const Box within{std::max(p.left, along.left - r), std::max(p.low, along.low - r),
                     std::min(p.right, along.right + r), std::min(p.high, along.high + r)};
    std::optional<std::pair<Point, std::pair<Point, Point>>> first;
    std::size_t tried = 0;
    NearestFirst grid = Grid(within, Start());
    JoinFor(within);
    for (Point q; grid.Next(q, [&](const Point& at) { return Clear(at); });) {
      const Box b = e.Moved(q.first, q.second);
      if (++tried > kMostJoinTries) break;
      const auto joint = Joint(b);
      if (!joint) continue;
      if (ReadAsOwn(m_, label_, b, HUGE_VAL, work_.segments, stretches_)) {
        first = std::pair{q, *joint};
        break;
      }
      if (!first) first = std::pair{q, *joint};
    }
    work_.places += grid.Asked();
    Done();
    return first;
  }

 private:
  // The room its own curve takes in the plot.
  Box Along() const {
    Box along{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const Curve& piece : *m_.own) {
      for (const auto& [x, y] : piece) {
        along = {std::min(along.left, x), std::min(along.low, y), std::max(along.right, x),
                 std::max(along.high, y)};
      }
    }
    return along;
  }

  // The place of the curve in the plot nearest the named point.
  Point Start() const {
    Point named{NAN, NAN};
    if (label_.along != nullptr && !label_.along->empty()) {
      named = (*label_.along)[std::min(label_.at, label_.along->size() - 1)];
    }
    Point best = m_.own->front().front();
    if (std::isnan(named.first) || std::isnan(named.second)) return best;
    const Box& p = chart_.plot;
    const Point at{std::clamp(named.first, p.left, p.right),
                   std::clamp(named.second, p.low, p.high)};
    double nearest = HUGE_VAL;
    for (const Curve& piece : *m_.own) {
      for (const Point& q : piece) {
        const double d = std::hypot(q.first - at.first, q.second - at.second);
        if (d < nearest) {
          nearest = d;
          best = q;
        }
      }
    }
    return best;
  }

  // The places along the curve in the plot: the start, then a step further each way in turn.
  std::vector<Point> Spots(double half) const {
    const auto& segments = m_.segments;
    const auto& upTo = m_.upTo;
    const Point start = Start();
    if (segments.empty()) return {start};
    // The start's length along.
    double s0 = 0, nearest = HUGE_VAL;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      const Point& a = (*segments[i].first)[segments[i].second];
      const double d = std::hypot(a.first - start.first, a.second - start.second);
      if (d < nearest) {
        nearest = d;
        s0 = upTo[i];
      }
    }
    const double total = upTo.back();
    if (!std::isfinite(total)) return {start};
    const double step = std::max(half, total / static_cast<double>(kMostSpots));
    const auto at = [&](double s) {
      const std::size_t i = std::min<std::size_t>(
          static_cast<std::size_t>(std::upper_bound(upTo.begin(), upTo.end(), s) - upTo.begin()) -
              1,
          segments.size() - 1);
      const Point& a = (*segments[i].first)[segments[i].second];
      const Point& b = (*segments[i].first)[segments[i].second + 1];
      const double length = upTo[i + 1] - upTo[i];
      const double t = length > 0 ? std::clamp((s - upTo[i]) / length, 0.0, 1.0) : 0;
      return Point{a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t};
    };
    std::vector<Point> spots = {start};
    for (double k = 1; spots.size() < kMostSpots; ++k) {
      const bool ahead = s0 + k * step <= total, back = s0 - k * step >= 0;
      if (!ahead && !back) break;
      if (ahead) spots.push_back(at(s0 + k * step));
      if (back && spots.size() < kMostSpots) spots.push_back(at(s0 - k * step));
    }
    return spots;
  }

  // The line from the box's nearest edge to its curve's nearest point, where it joins them as a
  // joining line does: no longer than its most, crossing nothing on its way (its last units,
  // where it meets its own curve's cells, apart), ending where no curve alike stands within the
  // margin.
  std::optional<std::pair<Point, Point>> Joint(const Box& b) {
    std::optional<std::pair<Point, Point>> best;
    double nearest = HUGE_VAL;
    for (const Curve& piece : *m_.own) {
      const auto pair = NearestPoints(piece, b, work_.segments);
      if (!pair) continue;
      const double d = std::hypot(pair->first.first - pair->second.first,
                                  pair->first.second - pair->second.second);
      if (d < nearest) {
        nearest = d;
        best = pair;
      }
    }
    if (!best || !(nearest <= kJoinReach * label_.reach)) return std::nullopt;
    const auto& [from, to] = *best;
    const bool crosses = std::any_of(chart_.placed.begin(), chart_.placed.end(),
                                     [&](const Box& o) { return SegmentMeets(from, to, o); });
    if (crosses) return std::nullopt;
    // Its own curve's cells, and a unit of the cells' rounding, at its end.
    constexpr double kEnd = 2;
    if (nearest > kEnd) {
      const double t = 1 - kEnd / nearest;
      const Point stop{from.first + (to.first - from.first) * t,
                       from.second + (to.second - from.second) * t};
      if (!chart_.lines->Free(from, stop) || !chart_.strokes->Free(from, stop)) {
        return std::nullopt;
      }
    }
    const Box end{to.first, to.second, to.first, to.second};
    const double margin = Margin(label_);
    const bool near =
        std::any_of(m_.alikeBounded.begin(), m_.alikeBounded.end(), [&](const Bounded& other) {
          return Nearest(other, end, margin, work_.segments) <= margin;
        });
    if (near) return std::nullopt;
    return best;
  }

  const Chart& chart_;
  const Label& label_;
  const Measured& m_;
  Work& work_;
  const Bounded* stretches_;
  bool spare_;
  void Done() {
    joined_.reset();
    spread_.reset();
  }
  // The anchors of the boxes tried next lie within the box: their rows are joined once past the
  // first few.
  void JoinFor(const Box& within) {
    const Box& e = label_.extent;
    spread_ =
        Box{within.left - e.left, within.low - e.low, within.right - e.right, within.high - e.high};
    asked_ = 0;
    joined_.reset();
  }

  std::optional<Box> spread_;  // of the places beside the curve, while they are tried
  int asked_ = 0;
  std::optional<JoinedCells> joined_;
};

}  // namespace

double Margin(const Label& label) { return std::max(1.0, FontOf(label) / 8); }

Work MostWork(std::size_t alike) {
  // At each size the points with their offsets, the places beside the curve; at the least size
  // the grid twice (in reach, then anywhere).
  const std::size_t perSize = kMostPoints * kMostOffsets + kMostSpots * 8 * 7;
  Work most;
  most.places = kMostSizes * perSize + 2 * kMostRooms;
  // Each place measures its own curve and each alike once; a joined room its joint and its
  // joint's end against each alike too.
  most.segments =
      most.places * (alike + 1) * kMostSegments + kMostJoinTries * (alike + 1) * kMostSegments;
  return most;
}

bool Passes(const Chart& chart, const Label& label, const Box& tried) {
  Clips clips;
  const Measured m = Measure(chart, label, std::numeric_limits<std::size_t>::max(), clips);
  if (!WithinPlot(tried, chart.plot) || !chart.Clear(tried)) return false;
  std::size_t measured = 0;
  return ReadAsOwn(m, label, tried, label.reach > 0 ? label.reach : HUGE_VAL, measured);
}

Placement PlaceLabel(const Chart& given, std::size_t sizes,
                     const std::function<Label(std::size_t)>& sizeAt, Clips* clips, bool spare) {
  Placement placement;
  sizes = std::min(sizes, kMostSizes);
  if (sizes == 0) return placement;
  // Cells for a chart that has none: every box is asked of them.
  const Chart* asked = &given;
  Chart withCells;
  std::optional<std::pair<Cells, Cells>> cells;
  if (given.lines == nullptr || given.strokes == nullptr) {
    withCells = given;
    cells.emplace(CellsOf(given));
    withCells.lines = &cells->first;
    withCells.strokes = &cells->second;
    asked = &withCells;
  }
  const Chart& chart = *asked;
  // Past what one drawing's curves hold, the kept ones are let go before any is measured.
  Clips own;
  if (clips == nullptr) clips = &own;
  if (clips->Size() > kMostKeptClips) clips->Clear();
  std::optional<Measured> measured;
  // Where its own curve runs within the margin of curves alike all along, no place passes and no
  // joining line ends clear of them: that size's search is skipped. Once shown at a margin, it
  // holds at every larger one; where the test said no, a smaller margin is not asked again.
  double coveredAt = HUGE_VAL, looseAt = -HUGE_VAL;
  std::optional<Stretches> stretches;
  std::vector<Box> stretchBounds;
  double stretchesAt = NAN;
  for (std::size_t s = 0; s < sizes; ++s) {
    Label label = sizeAt(s);
    if (label.reach <= 0) label.reach = 2.5 * FontOf(label);
    if (!measured) measured = Measure(chart, label, kMostSegments, *clips);
    const double margin = Margin(label);
    if (margin >= coveredAt) continue;
    // For a curve of few long segments, its stretches clear of curves alike by the margin tell
    // whether it runs within the margin all along, and spare the search what they rule out: a
    // size where no stretch is clear of them is skipped whole.
    if (spare && !(stretchesAt == margin) && FewLongSegments(*measured->own, margin)) {
      stretches = ClearStretches(*measured->own, measured->alike, margin);
      stretchesAt = margin;
      stretchBounds.clear();
      for (const Curve& part : stretches->clear) stretchBounds.push_back(RoomOf(part));
      // Many stretches, or stretches holding much of the curve, cost each place more than they
      // spare it: the search then runs as it would (but where there is none).
      std::size_t kept = 0, all = 0;
      for (const Curve& part : stretches->clear) kept += part.size();
      for (const Curve& part : *measured->own) all += part.size();
      if (stretches->clear.size() > kMostStretches || kept * 4 > all) stretches->whole = true;
    }
    if (spare && margin < coveredAt && margin > looseAt) {
      const bool covered = stretchesAt == margin
                               ? stretches->clear.empty()
                               : WithinMarginAlong(*measured->own, measured->alike, margin);
      (covered ? coveredAt : looseAt) = margin;
      // Covered at this size, the label is asked once at the least size's margin: covered there
      // too, it is at every size between, and none of them is searched.
      if (covered && s + 1 < sizes) {
        const double least = Margin(sizeAt(sizes - 1));
        if (least < coveredAt && least > looseAt) {
          const bool all = WithinMarginAlong(*measured->own, measured->alike, least);
          (all ? coveredAt : looseAt) = least;
        }
      }
    }
    if (margin >= coveredAt) continue;
    if (stretches && stretches->clear.empty()) continue;
    const Bounded clear{stretches ? &stretches->clear : nullptr, &stretchBounds};
    Tries search(chart, label, *measured, placement.work,
                 stretches && !stretches->whole ? &clear : nullptr, spare);
    std::optional<Point> place = search.AtPoints();
    if (!place) place = search.Beside();
    if (!place && s + 1 == sizes) place = search.RoomInReach();
    if (place) {
      placement.shown = true;
      placement.size = s;
      placement.anchor = *place;
      return placement;
    }
    if (s + 1 == sizes) {
      if (const auto joined = search.Joined()) {
        placement.shown = true;
        placement.size = s;
        placement.anchor = joined->first;
        placement.joint = joined->second;
      }
    }
  }
  return placement;
}

}  // namespace platform::chartlabels
