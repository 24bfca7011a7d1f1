// The side view's outlet flange stands at the height of the housing view's: the centred
// outlet rectangle of every side outline spans the housing outlet-flange span of the same
// family, size variant and clockwise row within 1 pt. Other arrangements' members join the
// table below with their housing outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "drawings/housing/HousingScrollOutlines.h"
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/OutletDraft.h"
#include "drawings/sideview/SideTestHelpers.h"

namespace {

using View = void (PDFDrawings::*)(double, double, double);

struct Member {
  const char* name;
  View view;
  const ScrollOutline* outline;
  bool small;
};

const Member kMembers[] = {
    {"Arr1Fam1 small", &PDFDrawings::DrawSideViewArr1Fam1, &Arr1Fam1Outline, true},
    {"Arr1Fam1 large", &PDFDrawings::DrawSideViewArr1Fam1, &Arr1Fam1Outline, false},
    {"Arr1Fam2 small", &PDFDrawings::DrawSideViewArr1Fam2, &Arr1Fam2Outline, true},
    {"Arr1Fam2 large", &PDFDrawings::DrawSideViewArr1Fam2, &Arr1Fam2Outline, false},
    {"Arr1Fam3 small", &PDFDrawings::DrawSideViewArr1Fam3, &Arr1Fam3Outline, true},
    {"Arr1Fam3 large", &PDFDrawings::DrawSideViewArr1Fam3, &Arr1Fam3Outline, false},
};

constexpr double kX = 300, kY = 300;

// The outlet rectangle a side outline draws: centred on the view's vertical centre line and
// wider than an inlet flange. Its y span from the view origin.
std::optional<sideview::Span> OutletRect(PDFDrawings& d, const Member& m, int angle) {
  d.smallSize = m.small;
  d.large9s = false;
  d.dischargeAngle = angle;
  d.TakeStreamLines();
  (d.*m.view)(kX, kY, 1);
  for (const std::string& line : d.TakeStreamLines()) {
    if (!line.ends_with(" re S")) continue;
    const std::vector<double> v = LineNumbers(line);
    if (std::abs(v[2]) > 10 && std::abs(v[0] + v[2] / 2 - kX) < 0.1)
      return sideview::Span{v[1] - kY, v[1] + v[3] - kY};
  }
  return std::nullopt;
}

TEST(SideCrossView, OutletRectSpansTheHousingFlangeSpan) {
  PDFDrawings d;
  d.OpenInMemory();
  int compared = 0;
  for (const Member& m : kMembers) {
    const std::optional<sideview::Span> up = OutletRect(d, m, 0);
    ASSERT_TRUE(up.has_value()) << m.name;
    const double h0 = up->high - up->low;
    const OutletCornerTable& rows =
        *(m.small || m.outline->largeCorners == nullptr ? m.outline->smallCorners
                                                        : m.outline->largeCorners);
    for (int angle : {0, 45, 90, 135, 270, 315}) {
      const std::optional<sideview::Span> drawn = OutletRect(d, m, angle);
      if (!drawn) continue;  // no case, or no rectangle at this angle
      const sideview::Span housing =
          sideview::OutletRectSpan(rows[sideview::ClockwiseOrientation(angle)], angle, h0, 0);
      EXPECT_NEAR(drawn->low, housing.low, 1.0) << m.name << " " << angle;
      EXPECT_NEAR(drawn->high, housing.high, 1.0) << m.name << " " << angle;
      ++compared;
    }
  }
  EXPECT_GE(compared, 34);  // at least every Arrangement 1 case with a rectangle
}

}  // namespace
