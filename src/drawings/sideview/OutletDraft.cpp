/*
 * Lays out the outlet and housing of a fan seen from the side at one discharge angle, as a flange
 * rectangle, line segments and open outlines. FromHousing reads the heights off a scroll outline;
 * plate and flange widths and the line count are not set there and must be filled in before
 * DraftOutletGroup. That function chooses the Up Blast or the opening lines, trims them to the
 * count, then adds the outer plates and the housing above the flange. HighestY measures the
 * finished group. Nothing is kept between calls.
 */
#include "drawings/sideview/OutletDraft.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "drawings/housing/ScrollExpand.h"
#include "drawings/housing/ScrollOutlines.h"

namespace sideview {

namespace {

// Lines seen through the opening, as fractions of the opening from its lower side, and the
// short upright line between two of them, as the stored case of each angle draws them.
struct Through {
  int angle;
  double line1, line2;
  double offFrom, offTo;
};
// Angles 0 and 180 have no row, so OpeningSegments returns no lines for them. At 90, an opening
// from 10 to 30 puts line2 at 10 + 0.2829 * 20 = 15.658, where the short upright line ends too.
constexpr Through kThrough[] = {
    {45, 0.078, 0.138, 0, 0.078},
    {90, 0.3428, 0.2829, 0, 0.2829},
    {135, 0.3901, 0.7472, 0.3901, 0.7472},
    {270, 0.6476, 0.7075, 1, 0.7075},
    {315, 0.5157, 0.8729, 0.5157, 0.8729},
};
// Further lines through the opening where a case counts more segments.
constexpr double kFillers[] = {0.5, 0.6, 0.4, 0.7, 0.3, 0.8, 0.2, 0.9, 0.1};

double Across(const Span& s, double fraction) { return s.low + fraction * (s.high - s.low); }

// Both limits are strict, so a span no taller than twice the margin accepts no height.
bool Inside(const Span& s, double y, double margin) {
  return y > s.low + margin && y < s.high - margin;
}

// A segment that may be drawn, in drawing order, with the rank at which a smaller count drops it.
struct Candidate {
  Segment segment;
  int rank;
};

// Appends exactly six segments, the number DraftOutletGroup reserves for them. A zero low or inlet
// top counts as unset and falls back to the floor or to outerTop.
void AddOuterPlates(std::vector<Segment>& out, const OutletDraft& p) {
  const double low1 = p.driveOuterLow1 != 0 ? p.driveOuterLow1 : p.floor;
  const double low2 = p.driveOuterLow2 != 0 ? p.driveOuterLow2 : p.floor;
  const double t = p.outerTop;
  const double ti = p.inletOuterTop != 0 ? p.inletOuterTop : t;
  out.push_back({{-p.outer1, p.floor}, {-p.outer1, ti}});
  out.push_back({{p.outer1, low1}, {p.outer1, t}});
  out.push_back({{-p.outer2, p.floor}, {-p.outer2, ti}});
  out.push_back({{p.outer2, low2}, {p.outer2, t}});
  // A plate top is hidden behind the flange where the flange stands at that height.
  auto inner = [&](double top) {
    return (top >= p.rect.low && top <= p.rect.high) ? p.flange : p.plate;
  };
  out.push_back({{inner(t), t}, {p.outer2, t}});
  out.push_back({{-inner(ti), ti}, {-p.outer2, ti}});
}

std::vector<Segment> UpBlastSegments(const OutletDraft& p, int count) {
  const double face = Across(p.rect, p.faceFraction);
  std::vector<Segment> out = {
      {{-p.plate, p.scroll.low}, {p.plate, p.scroll.low}},
      {{-p.plate, p.rect.low}, {-p.plate, p.floor}},
      {{p.plate, p.rect.low}, {p.plate, p.floor}},
      {{-p.flange, face}, {p.flange, face}},
  };
  // The cut drops lines from the end, so their order above is their priority. Without the max, a
  // negative count would become a huge size and keep all four.
  out.resize(std::min<std::size_t>(out.size(), static_cast<std::size_t>(std::max(count, 0))));
  return out;
}

// Collects more candidates than needed, then keeps the `count` lowest ranks. Six lines have rank
// 0; with no housing line, a count of 8 adds the two lines through the opening.
std::vector<Segment> OpeningSegments(const OutletDraft& p, int count) {
  const Through* t = nullptr;
  for (const Through& c : kThrough)
    if (c.angle == p.angle) t = &c;
  if (t == nullptr || count <= 0) return {};
  const Span& o = p.opening;
  const double y1 = Across(o, t->line1);
  const double y2 = Across(o, t->line2);
  std::vector<Candidate> c;
  auto across = [&](double y, double half, int rank) { c.push_back({{{-half, y}, {half, y}}, rank}); };
  across(o.high, p.flange, 0);
  across(o.low, p.flange, 0);
  across(y1, p.plate, 2);
  across(y2, p.plate, 2);
  // The far-side housing line shows only below the flange.
  if (p.scroll.low < p.rect.low - 1 && p.scroll.low > p.floor + 1)
    across(p.scroll.low, p.plate, 1);
  c.push_back({{{-p.plate, o.low}, {-p.plate, o.high}}, 0});
  c.push_back({{{p.plate, o.low}, {p.plate, o.high}}, 0});
  if (p.offCentre != 0) {
    const Segment off{{p.offCentre, Across(o, t->offFrom)}, {p.offCentre, Across(o, t->offTo)}};
    c.push_back({off, 3});
    if (p.offCentrePair) c.push_back({{{-off.a.dx, off.a.dy}, {-off.b.dx, off.b.dy}}, 6});
  }
  std::vector<double> used = {o.low, o.high, y1, y2};
  // A further line must stay 1 inside the opening's edges and 1.5 away from the heights already
  // used, or the two would run together.
  auto free = [&](double y) {
    return Inside(o, y, 1) && std::none_of(used.begin(), used.end(), [&](double u) {
             return std::abs(u - y) < 1.5;
           });
  };
  // The inner ends of the outlet walls, where they show through the opening.
  int rank = 4;
  // The higher wall end comes first and so has rank 4, the lower rank 5. The rank advances even
  // when a wall is skipped.
  for (double w : {std::max(p.walls.low, p.walls.high), std::min(p.walls.low, p.walls.high)}) {
    if (free(w)) {
      across(w, p.plate, rank);
      used.push_back(w);
    }
    ++rank;
  }
  // Fillers start above the mirrored upright's rank 6, so they are the first to be dropped.
  rank = 7;
  for (double f : kFillers) {
    const double y = Across(o, f);
    if (!free(y)) continue;
    across(y, p.plate, rank++);
    used.push_back(y);
  }
  c.push_back({{{p.plate, p.floor}, {p.plate, p.rect.low}}, 0});
  c.push_back({{{-p.plate, p.floor}, {-p.plate, p.rect.low}}, 0});

  // Keep the `count` lowest ranks, in drawing order.
  std::vector<std::size_t> order(c.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Indices are sorted rather than candidates, so the second sort can restore drawing order.
  // Stability lets the earlier of two equal ranks win the last place.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return c[a].rank < c[b].rank; });
  order.resize(std::min(order.size(), static_cast<std::size_t>(count)));
  std::sort(order.begin(), order.end());
  std::vector<Segment> out;
  for (std::size_t i : order) out.push_back(c[i].segment);
  return out;
}

}  // namespace

// The result indexes the corner rows, so callers must test for -1 first.
int ClockwiseOrientation(int angle) {
  switch (angle) {
    case 0: return 0;
    case 45: return 2;
    case 90: return 4;
    case 135: return 6;
    case 180: return 8;
    case 270: return 10;
    case 315: return 12;
    default: return -1;
  }
}

// Up Blast hangs the flange h0 below y1, and 180 stands it on the floor. Other angles widen the
// corner span both ways: corners at 10 and 30 with h0 = 2 give 8 to 32 at 90 degrees.
Span OutletRectSpan(const OutletCorners& row, int angle, double h0, double floor) {
  if (angle == 0) return {row.y1 - h0, row.y1};
  if (angle == 180) return {floor, floor + h0};
  const double k = (angle == 90 || angle == 270) ? 1.0 : kInclined;
  return {std::min(row.y1, row.y2) - k * h0, std::max(row.y1, row.y2) + k * h0};
}

Span ScrollSpan(const ScrollOutline& outline, bool smallSize, int angle) {
  ScrollState state;
  state.dischargeAngle = angle;
  state.rotation = 1;
  state.smallSize = smallSize;
  state.fanSize = smallSize ? 0 : 10000;  // outlines that pick a scroll by fan size
  state.orientation = ClockwiseOrientation(angle);
  if (state.orientation < 0) return {};
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (const ScrollDrawOp& op : ExpandScrollOutline(outline, state)) {
    if (op.kind != ScrollOpKind::Arc || op.stroke == ScrollStroke::Centre) continue;
    auto take = [&](double degrees) {
      const double y = op.cy + op.r * std::sin(degrees * std::acos(-1.0) / 180);
      low = std::min(low, y);
      high = std::max(high, y);
    };
    // The ends alone can miss a crest: an arc from 0 to 180 degrees with radius 10 has both ends
    // at cy but its top at cy + 10.
    take(op.a1);
    take(op.a2);
    // Hidden arcs count: the far side of the scroll shows in the side view.
    // The arc's top and bottom where it passes them.
    for (double a = 90; a < op.a2 + 360; a += 180)
      if (a > op.a1 && a < op.a2) take(a);
  }
  // With no arc taken, the limits are still infinite and reversed, so an empty span is returned
  // instead.
  if (low > high) return {};
  return {low, high};
}

OutletDraft FromHousing(const ScrollOutline& outline, bool smallSize, int angle, double h0,
                        double floor) {
  OutletDraft p;
  p.angle = angle;
  p.floor = floor;
  const int o = ClockwiseOrientation(angle);
  if (o < 0) return p;
  // A large size uses the small corner rows when the outline has no large ones.
  const bool smallRows = smallSize || outline.largeCorners == nullptr;
  const OutletCorners& row = (*(smallRows ? outline.smallCorners : outline.largeCorners))[o];
  p.rect = OutletRectSpan(row, angle, h0, floor);
  p.opening = {std::min(row.y1, row.y2), std::max(row.y1, row.y2)};
  p.walls = {row.y3, row.y4};
  p.scroll = ScrollSpan(outline, smallSize, angle);
  return p;
}

DraftedGroup DraftOutletGroup(const OutletDraft& p) {
  // A positive outer1 marks a large size, whose six outer plate lines come out of the count: 14
  // leaves 8 for the opening.
  DraftedGroup g;
  const bool large = p.outer1 > 0;
  const int own = p.count - (large ? 6 : 0);
  g.rect = {-p.flange, p.rect.low, 2 * p.flange, p.rect.high - p.rect.low};
  g.segments = p.angle == 0 ? UpBlastSegments(p, own) : OpeningSegments(p, own);
  if (large) AddOuterPlates(g.segments, p);
  const bool lower = p.angle == 135 || p.angle == 270 || p.angle == 315;
  if (lower && p.scroll.high > p.rect.high + 1)
    g.quads.push_back({{{-p.plate, p.rect.high},
                        {-p.plate, p.scroll.high},
                        {p.plate, p.scroll.high},
                        {p.plate, p.rect.high}}});
  return g;
}

double HighestY(const DraftedGroup& g) {
  // A zero width means there is no rectangle; a group with nothing in it returns -1e9.
  double top = g.rect.width != 0 ? g.rect.dy + g.rect.height : -1e9;
  for (const Segment& s : g.segments) top = std::max({top, s.a.dy, s.b.dy});
  for (const auto& q : g.quads)
    for (const Offset& o : q) top = std::max(top, o.dy);
  return top;
}

}  // namespace sideview
