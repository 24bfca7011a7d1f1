// A PDF chart's curve labels placed one after another: a long label whose curve lies among rules
// too close for text stands in the room far right, joined to its curve by a line that runs
// through a window among the rules; a short label whose curve runs along the window's edge,
// placed later, keeps off that line, beside its curve past it.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "JoiningLineChart.h"
#include "output/PdfLabelPlace.h"
#include "platform/core/ChartLabels.h"
#include "platform/core/ChartPlacement.h"

namespace {

namespace cl = platform::chartlabels;

// A label of the page's text (8 points) `width` wide at its baseline, tried first `dy` over its
// curve's points.
cl::Label PageLabel(const cl::Curve& along, std::size_t at, double width, double dy) {
  cl::Label label;
  label.along = &along;
  label.at = at;
  label.offsets = {{0, dy}};
  label.extent = {-1, -2.6, width + 1, 6.76};
  label.ink = {0, -1.6, width, 5.76};
  label.reach = 19;
  label.font = 8;
  return label;
}

TEST(PdfChartLabelPlace, ALaterLabelKeepsOffAnEarlierLabelsJoiningLine) {
  const cl::Curve first = joiningline::First(275);
  const cl::Curve& later = joiningline::kLater;
  cl::Chart chart = joiningline::Chart(275);
  const cl::Placement joined = pdflabels::PlaceOnPage(chart, PageLabel(first, 2, 80, 2));
  ASSERT_TRUE(joined.shown);
  ASSERT_TRUE(joined.joint);
  // Through the window.
  const auto [from, to] = *joined.joint;
  EXPECT_GT(from.first, 300);
  EXPECT_EQ(from.second, 110);
  EXPECT_EQ(to, cl::Point(275, 110));
  // Its first place, 8 over its points, would stand across the line.
  const cl::Label small = PageLabel(later, 1, 8, 8);
  const cl::Placement beside = pdflabels::PlaceOnPage(chart, small);
  ASSERT_TRUE(beside.shown);
  EXPECT_FALSE(beside.joint);
  EXPECT_FALSE(
      cl::SegmentMeets(from, to, small.extent.Moved(beside.anchor.first, beside.anchor.second)));
}

}  // namespace
