#include "drawings/sideview/HousingDraft.h"

#include <algorithm>
#include <cmath>

#include "drawings/housing/ScrollExpand.h"

namespace sideview {

namespace {

// Smallest visible length of a plate piece; shorter ones vanish under the flange.
constexpr double kVisible = 0.5;
// Heights of the two lines across the opening, as parts of the opening from its near edge,
// and the foreshortening of an inclined outlet.
constexpr double kAcrossNear = 0.2829;
constexpr double kAcrossFar = 0.3428;
constexpr double kInclined = 0.707;

int Position(int angle) {
  constexpr int kAngles[] = {0, 45, 90, 135, 180, 270, 315};
  for (int i = 0; i < 7; ++i)
    if (kAngles[i] == angle) return i;
  return -1;
}

bool Contains(double a1, double a2, double a) {
  for (double t = a; t <= a2 + 720; t += 360)
    if (t >= a1 && t <= a2) return true;
  return false;
}

}  // namespace

ScrollSpan HousingSpan(const ScrollOutline& outline, int angle, bool small) {
  ScrollSpan span{0, 0};
  const int position = Position(angle);
  if (position < 0) return span;
  ScrollState state;
  state.dischargeAngle = angle;
  state.rotation = 1;
  state.smallSize = small;
  state.fanSize = small ? 0 : 1000;
  state.orientation = 2 * position;
  bool first = true;
  for (const ScrollDrawOp& op : ExpandScrollOutline(outline, state)) {
    if (op.kind != ScrollOpKind::Arc || op.stroke != ScrollStroke::Solid) continue;
    const double rad = 3.14159265358979323846 / 180;
    double lo = std::min(op.cy + op.r * std::sin(op.a1 * rad), op.cy + op.r * std::sin(op.a2 * rad));
    double hi = std::max(op.cy + op.r * std::sin(op.a1 * rad), op.cy + op.r * std::sin(op.a2 * rad));
    if (Contains(op.a1, op.a2, 90)) hi = op.cy + op.r;
    if (Contains(op.a1, op.a2, 270)) lo = op.cy - op.r;
    span.low = first ? lo : std::min(span.low, lo);
    span.high = first ? hi : std::max(span.high, hi);
    first = false;
  }
  return span;
}

std::vector<Segment> DraftHousingLines(const HousingFrame& f, const DraftCase& c) {
  const double p = f.plate, e = f.edge, yb = c.rectBottom, yt = c.rectTop;
  std::vector<Segment> out;
  auto across = [&](double half, double dy) { out.push_back({{-half, dy}, {half, dy}}); };
  auto plates = [&](double from, double to) {
    out.push_back({{-p, from}, {-p, to}});
    out.push_back({{p, from}, {p, to}});
  };
  const bool farShows = c.housing.low < yb - kVisible && c.housing.low > c.foot;
  if (c.angle == 0) {
    // Edge-on: the flange face, the housing's far side and the plates up to the flange.
    across(e, yt - f.lip);
    if (farShows) across(p, c.housing.low);
    plates(c.foot, yb);
  } else {
    const bool faceOn = c.angle == 90 || c.angle == 270;
    const double k = faceOn ? 1.0 : kInclined;
    const double inB = yb + k * f.upHeight, inT = yt - k * f.upHeight;
    across(e, inT);
    across(e, inB);
    out.push_back({{-p, inB}, {-p, inT}});
    out.push_back({{p, inB}, {p, inT}});
    if (yb - c.foot > kVisible) plates(c.foot, yb);
    if (!c.topByQuad && c.housing.high > yt + kVisible) {
      plates(yt, c.housing.high);
      across(p, c.housing.high);
    }
    if (farShows) across(p, c.housing.low);
    if (f.openingLines) {
      // Seen from below the outlet or from above it, the opening's inside turns over.
      const bool fromTop = c.angle == 270 || c.angle == 315;
      const double ref = fromTop ? inT : inB, dir = fromTop ? -1 : 1, h = inT - inB;
      const double nearLine = ref + dir * kAcrossNear * h;
      across(p, nearLine);
      for (double u : f.uprights) out.push_back({{fromTop ? -u : u, ref}, {fromTop ? -u : u, nearLine}});
      across(p, ref + dir * kAcrossFar * h);
    }
    if (!faceOn) {
      across(e, yt - k * f.upHeight / 2);
      across(e, yb + k * f.upHeight / 2);
    }
  }
  if (static_cast<int>(out.size()) > c.count) out.resize(static_cast<std::size_t>(std::max(c.count, 0)));
  return out;
}

}  // namespace sideview
