#include "drawings/sideview/HousingDraft.h"

#include <algorithm>

namespace sideview {

namespace {

// Smallest visible length of a plate piece; shorter ones vanish under the flange.
constexpr double kVisible = 0.5;
// Heights of the two lines across the opening, as parts of the opening from its near edge.
constexpr double kAcrossNear = 0.2829;
constexpr double kAcrossFar = 0.3428;

}  // namespace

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
      for (double u : f.uprights)
        out.push_back({{fromTop ? -u : u, ref}, {fromTop ? -u : u, nearLine}});
      across(p, ref + dir * kAcrossFar * h);
    }
    if (!faceOn) {
      across(e, yt - k * f.upHeight / 2);
      across(e, yb + k * f.upHeight / 2);
    }
  }
  if (static_cast<int>(out.size()) > c.count)
    out.resize(static_cast<std::size_t>(std::max(c.count, 0)));
  return out;
}

}  // namespace sideview
