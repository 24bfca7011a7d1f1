#include "platform/core/ChartCells.h"

#include <algorithm>
#include <cmath>

namespace platform::chartlabels {

namespace {

// The cells a range covers: a point's cell is the one it lies in (a point on a cell's edge in
// the cell above it); an open range's cells are those its inside reaches.
bool Span(double from, double to, bool open, long origin, long count, long& first, long& last) {
  if (!(from <= to)) return false;  // also where either is not a number
  const double a = std::floor(from);
  const double b = open && to > from ? std::ceil(to) - 1 : std::floor(to);
  const double lo = std::max(a - origin, 0.0);
  const double hi = std::min(b - origin, static_cast<double>(count - 1));
  if (lo > hi) return false;
  first = static_cast<long>(lo);
  last = static_cast<long>(hi);
  return true;
}

constexpr std::uint64_t kAll = ~std::uint64_t{0};

// The furthest a box or a room may stand from no shift: past it a figure holds too few
// fractions of a unit for a shift in whole units to be exact.
constexpr double kFarthestShift = 1e12;

}  // namespace

std::uint64_t Cells::WordMask(long word, long first, long last) {
  const long from = std::max(first - word * 64, 0L);
  const long to = std::min(last - word * 64, 63L);
  const std::uint64_t high = to == 63 ? kAll : (std::uint64_t{1} << (to + 1)) - 1;
  return high & (kAll << from);
}

Cells::Cells(const Box& plot) {
  if (!(plot.left < plot.right && plot.low < plot.high)) return;
  left_ = static_cast<long>(std::floor(plot.left));
  low_ = static_cast<long>(std::floor(plot.low));
  columns_ = static_cast<long>(std::ceil(plot.right)) - left_ + 1;
  rows_ = static_cast<long>(std::ceil(plot.high)) - low_ + 1;
  words_ = (columns_ + 63) / 64;
  bits_.assign(static_cast<std::size_t>(rows_ * words_), 0);
}

bool Cells::Columns(double from, double to, bool open, long& first, long& last) const {
  return Span(from, to, open, left_, columns_, first, last);
}

bool Cells::Rows(double from, double to, bool open, long& first, long& last) const {
  return Span(from, to, open, low_, rows_, first, last);
}

void Cells::MarkRun(long row, long first, long last) {
  std::uint64_t* line = bits_.data() + row * words_;
  for (long w = first / 64; w <= last / 64; ++w) line[w] |= WordMask(w, first, last);
}

void Cells::Mark(const Rule& rule) {
  long c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (rule.upright) {
    if (!Columns(rule.at, rule.at, false, c0, c1) ||
        !Rows(std::min(rule.from, rule.to), std::max(rule.from, rule.to), false, r0, r1)) {
      return;
    }
  } else if (!Rows(rule.at, rule.at, false, r0, r1) ||
             !Columns(std::min(rule.from, rule.to), std::max(rule.from, rule.to), false, c0, c1)) {
    return;
  }
  for (long r = r0; r <= r1; ++r) MarkRun(r, c0, c1);
}

void Cells::Mark(const Curve& curve) {
  for (std::size_t i = 0; i < curve.size(); ++i) {
    auto [x0, y0] = curve[i];
    auto [x1, y1] = i + 1 < curve.size() ? curve[i + 1] : curve[i];
    if (x1 < x0) {
      std::swap(x0, x1);
      std::swap(y0, y1);
    }
    // A curve meets a box whose side it touches: a point on a cell's left edge marks the cell
    // left of it too.
    long c0 = 0, c1 = 0;
    if (!Columns(std::floor(x0) == x0 ? x0 - 1 : x0, x1, false, c0, c1)) continue;
    // Column by column, the heights the segment takes while it crosses the column.
    for (long c = c0; c <= c1; ++c) {
      const double from = std::max(x0, static_cast<double>(left_ + c));
      const double to = std::min(x1, static_cast<double>(left_ + c + 1));
      const auto y = [&](double x) {
        return x1 == x0 ? y0 : y0 + (y1 - y0) * (x - x0) / (x1 - x0);
      };
      const double ya = x1 == x0 ? y0 : y(from), yb = x1 == x0 ? y1 : y(to);
      long r0 = 0, r1 = 0;
      if (!Rows(std::min(ya, yb), std::max(ya, yb), false, r0, r1)) continue;
      for (long r = r0; r <= r1; ++r) MarkRun(r, c, c);
    }
  }
}

void Cells::Mark(const Box& box) {
  long c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Columns(box.left, box.right, true, c0, c1) || !Rows(box.low, box.high, true, r0, r1)) {
    return;
  }
  for (long r = r0; r <= r1; ++r) MarkRun(r, c0, c1);
}

void Cells::Clear() { std::fill(bits_.begin(), bits_.end(), 0); }

bool Cells::Free(const Box& box) const {
  long c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Columns(box.left, box.right, true, c0, c1) || !Rows(box.low, box.high, true, r0, r1)) {
    return true;
  }
  for (long r = r0; r <= r1; ++r) {
    const std::uint64_t* line = bits_.data() + r * words_;
    for (long w = c0 / 64; w <= c1 / 64; ++w) {
      if ((line[w] & WordMask(w, c0, c1)) != 0) return false;
    }
  }
  return true;
}

std::pair<Cells, Cells> CellsOf(const Chart& chart) {
  std::pair<Cells, Cells> cells{Cells(chart.plot), Cells(chart.plot)};
  for (const Rule& r : chart.rules) cells.first.Mark(r);
  for (const Box& b : chart.placed) cells.first.Mark(b);
  for (const Curve& c : chart.curves) cells.second.Mark(c);
  return cells;
}

std::optional<std::pair<double, double>> NearestRoom(const Chart& chart, const Label& label) {
  if (label.along == nullptr || label.along->empty()) return std::nullopt;
  std::optional<std::pair<Cells, Cells>> cells;
  if (chart.lines == nullptr || chart.strokes == nullptr) cells.emplace(CellsOf(chart));
  const Cells* layers[] = {chart.lines ? chart.lines : &cells->first,
                           chart.strokes ? chart.strokes : &cells->second};
  const Box& e = label.extent;
  const auto& [atX, atY] = (*label.along)[std::min(label.at, label.along->size() - 1)];
  // A point far off the plot (a test point's figure out of all measure) is looked for from the
  // edge of the label's reach, so far out that the room found is the same: the nearest row of
  // the plot that has room, its place in that row nearest the point. A point that is not a
  // number has no room near it.
  const Box& p = chart.plot;
  const double span = std::abs(p.right - p.left) + std::abs(p.high - p.low) +
                      std::abs(e.right - e.left) + std::abs(e.high - e.low);
  const double margin = span * span;
  if (std::isnan(atX) || std::isnan(atY) || !(margin < kFarthestShift)) return std::nullopt;
  const double x = std::max(p.left - margin, std::min(atX, p.right + margin));
  const double y = std::max(p.low - margin, std::min(atY, p.high + margin));
  const double left = x - (e.left + e.right) / 2, low = y - (e.low + e.high) / 2;
  // A label read apart from curves alike stands within its reach of its own curve: looked for
  // there, along the whole curve (the room nearest its point may be far along it, where the
  // curve leaves its neighbours), no further off than that and its size.
  std::function<bool(long, long)> owned;
  Box within = chart.plot;
  if (label.alike != nullptr) {
    owned = [&](long i, long j) { return ReadAsOwn(label, e.Moved(left + i, low + j)); };
    const double off = label.reach + (e.right - e.left) + (e.high - e.low);
    Box along{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const auto& [px, py] : label.own != nullptr ? *label.own : *label.along) {
      along = {std::min(along.left, px), std::min(along.low, py), std::max(along.right, px),
               std::max(along.high, py)};
    }
    within = {std::max(within.left, along.left - off), std::max(within.low, along.low - off),
              std::min(within.right, along.right + off), std::min(within.high, along.high + off)};
    if (!(within.left < within.right && within.low < within.high)) return std::nullopt;
  }
  const auto shift = Cells::NearestFree({layers[0], layers[1]}, e.Moved(left, low), within, owned);
  if (!shift) return std::nullopt;
  return std::pair{left + shift->first, low + shift->second};
}

std::optional<std::pair<long, long>> Cells::NearestFree(
    const std::vector<const Cells*>& layers, const Box& box, const Box& within,
    const std::function<bool(long, long)>& accepts, double farthest) {
  if (layers.empty() || layers.front()->bits_.empty()) return std::nullopt;
  const Cells& grid = *layers.front();
  // A box or a room not a number, or further off than a shift is counted in, has no place.
  for (const double v : {box.left, box.low, box.right, box.high, within.left, within.low,
                         within.right, within.high}) {
    if (!(std::abs(v) < kFarthestShift)) return std::nullopt;
  }
  // The shifts that keep the box strictly inside `within`.
  const long iLow = static_cast<long>(std::floor(within.left - box.left)) + 1;
  const long iHigh = static_cast<long>(std::ceil(within.right - box.right)) - 1;
  const long jLow = static_cast<long>(std::floor(within.low - box.low)) + 1;
  const long jHigh = static_cast<long>(std::ceil(within.high - box.high)) - 1;
  if (iLow > iHigh || jLow > jHigh) return std::nullopt;
  // The box's cells unshifted, as grid indices (a shift by whole units shifts them alike).
  const long c0 = static_cast<long>(std::floor(box.left)) - grid.left_;
  const long c1 =
      static_cast<long>(box.right > box.left ? std::ceil(box.right) - 1 : std::floor(box.right)) -
      grid.left_;
  const long r0 = static_cast<long>(std::floor(box.low)) - grid.low_;
  const long r1 =
      static_cast<long>(box.high > box.low ? std::ceil(box.high) - 1 : std::floor(box.high)) -
      grid.low_;
  std::vector<std::uint64_t> joined(static_cast<std::size_t>(grid.words_));
  // marked[c]: the marked columns of the joined rows left of column c.
  std::vector<long> marked(static_cast<std::size_t>(grid.columns_ + 1));
  std::optional<std::pair<long, long>> best;
  double bestDistance = 0;
  // Shifts 0, -1, 1, -2, 2, ... of those in the range alone: from the size of the one in it
  // nearest no shift, however far the box stands off `within`.
  const long rowFirst = std::abs(std::clamp(0L, jLow, jHigh));
  const long rowLast = std::max(std::abs(jLow), std::abs(jHigh));
  const long columnFirst = std::abs(std::clamp(0L, iLow, iHigh));
  const long columnLast = std::max(std::abs(iLow), std::abs(iHigh));
  for (long d = 2 * rowFirst - (rowFirst > 0 ? 1 : 0); d <= 2 * rowLast; ++d) {
    const long j = d % 2 == 0 ? d / 2 : -(d + 1) / 2;
    if (best && static_cast<double>(std::abs(j)) > bestDistance) break;
    if (static_cast<double>(std::abs(j)) > farthest) break;
    if (j < jLow || j > jHigh) continue;
    std::fill(joined.begin(), joined.end(), 0);
    for (long r = std::max(r0 + j, 0L); r <= std::min(r1 + j, grid.rows_ - 1); ++r) {
      for (const Cells* layer : layers) {
        const std::uint64_t* line = layer->bits_.data() + r * grid.words_;
        for (long w = 0; w < grid.words_; ++w) joined[static_cast<std::size_t>(w)] |= line[w];
      }
    }
    for (long c = 0; c < grid.columns_; ++c) {
      const bool set = (joined[static_cast<std::size_t>(c / 64)] >> (c % 64)) & 1U;
      marked[static_cast<std::size_t>(c + 1)] = marked[static_cast<std::size_t>(c)] + (set ? 1 : 0);
    }
    const auto free = [&](long i) {
      const long a = std::max(c0 + i, 0L), b = std::min(c1 + i, grid.columns_ - 1);
      return a > b ||
             marked[static_cast<std::size_t>(b + 1)] == marked[static_cast<std::size_t>(a)];
    };
    for (long k = columnFirst; k <= columnLast; ++k) {
      const double distance = std::hypot(static_cast<double>(k), static_cast<double>(j));
      if ((best && distance >= bestDistance) || distance > farthest) break;
      for (const long i : {k, -k}) {
        if (i < iLow || i > iHigh || !free(i) || (accepts && !accepts(i, j))) continue;
        best = std::pair{i, j};
        bestDistance = distance;
        break;
      }
      if (best && best->second == j) break;
    }
  }
  return best;
}

}  // namespace platform::chartlabels
