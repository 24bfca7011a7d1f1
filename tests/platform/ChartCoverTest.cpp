// A label whose own curve runs within the margin of curves of its colour all along (a fan's
// figures out of measure lay every curve of a colour on the plot's edge) can stand nowhere that
// tells it apart and has no joining line's end clear of them: it is left out at once, costing no
// more places than an ordinary chart's label, while a curve that leaves the others anywhere is
// searched as before.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/ChartCover.h"
#include "platform/core/ChartLabels.h"
#include "platform/core/ChartPlacement.h"

namespace {

namespace cl = platform::chartlabels;
using cl::Box;
using cl::Chart;
using cl::Curve;
using cl::Label;

// A flat curve across the plot at `y`, `points` points.
Curve Flat(double y, double from = 0, double to = 1000, int points = 200) {
  Curve c;
  for (int k = 0; k <= points; ++k) c.emplace_back(from + (to - from) * k / points, y);
  return c;
}

Label At(const Curve& own, const std::vector<const Curve*>& alike, double font) {
  Label label;
  label.along = &own;
  label.at = own.size() / 2;
  label.step = 1;
  label.ink = {0, 0.2 * font, 2 * font, 0.9 * font};
  label.extent = {-1, -1, 2 * font + 1, font + 1};
  label.offsets = {{0, -1.5 * font}, {0, font / 4}};
  label.farthest = 1.5 * font;
  label.alike = &alike;
  label.font = font;
  return label;
}

// The label at twelve sizes from 30 down, on its own curve among five alike.
cl::Placement Place(const Curve& own, const std::vector<Curve>& others) {
  Chart chart;
  chart.plot = {0, 0, 1000, 600};
  chart.curves = others;
  chart.curves.push_back(own);
  std::vector<const Curve*> alike;
  for (const Curve& c : others) alike.push_back(&c);
  return cl::PlaceLabel(chart, 12, [&](std::size_t s) {
    return At(own, alike, 30.0 - 2 * static_cast<double>(s));
  });
}

TEST(ChartCover, ALabelOnCurvesLaidTogetherIsLeftOutAtAnOrdinaryCost) {
  // Ordinary: the curves spread over the plot; the label stands by its own.
  std::vector<Curve> spread;
  for (int k = 1; k <= 5; ++k) spread.push_back(Flat(100.0 * k + 50));
  const cl::Placement ordinary = Place(Flat(60), spread);
  ASSERT_TRUE(ordinary.shown);
  // Out of measure: every curve of the colour within a unit of the plot's edge, the own one
  // among them, along all of its length.
  std::vector<Curve> laid;
  for (int k = 1; k <= 5; ++k) laid.push_back(Flat(0.1 * k, -50, 1050, 300 + k));
  const cl::Placement absurd = Place(Flat(0.3), laid);
  EXPECT_FALSE(absurd.shown);
  EXPECT_LE(absurd.work.places, ordinary.work.places);
  EXPECT_LE(absurd.work.segments, ordinary.work.segments);
  // The same curves with the own one leaving them in the middle: searched, and placed there.
  Curve leaves = Flat(0.3);
  for (auto& [x, y] : leaves) {
    if (x > 400 && x < 600) y = 200;
  }
  const cl::Placement searched = Place(leaves, laid);
  EXPECT_TRUE(searched.shown);
  EXPECT_GT(searched.work.places, 0u);
}

TEST(ChartCover, WithinTheMarginOnlyWhereEveryPlaceIs) {
  const std::vector<Curve> low = {Flat(0, 0, 500, 7), Flat(0.5, 480, 1000, 13)};
  const std::vector<Curve> none;
  struct Case {
    std::string name;
    std::vector<Curve> own;
    const std::vector<Curve>* alike;
    double margin;
    bool within;
  } cases[] = {
      {"along two parts", {Flat(0.25)}, &low, 1, true},
      {"a point alone", {{{700, 0.6}}}, &low, 1, true},
      {"past the margin", {Flat(1.2)}, &low, 1, false},
      {"past it in one place", {{{0, 0}, {300, 0}, {301, 5}, {302, 0}, {1000, 0}}}, &low, 1, false},
      {"beyond their ends", {Flat(0, 0, 1100)}, &low, 4, false},
      {"a larger margin", {Flat(1.2)}, &low, 3, true},
      {"none alike", {Flat(0)}, &none, 1, false},
      {"no own curve", {}, &low, 1, false},
  };
  for (const Case& c : cases) {
    std::vector<const std::vector<Curve>*> alike;
    if (!c.alike->empty()) alike.push_back(c.alike);
    EXPECT_EQ(cl::WithinMarginAlong(c.own, alike, c.margin), c.within) << c.name;
  }
}

}  // namespace
