// A label whose own curve runs within the margin of curves of its colour all along (a fan's
// figures out of measure lay every curve of a colour on the plot's edge) can stand nowhere that
// tells it apart and has no joining line's end clear of them: it is left out at once, costing no
// more places than an ordinary chart's label, while a curve that leaves the others anywhere is
// searched as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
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

// The label at twelve sizes from 30 down, on its own curve among five alike; where `spare` is
// false, every place tried as asked.
cl::Placement Place(const Curve& own, const std::vector<Curve>& others, bool spare = true) {
  Chart chart;
  chart.plot = {0, 0, 1000, 600};
  chart.curves = others;
  chart.curves.push_back(own);
  std::vector<const Curve*> alike;
  for (const Curve& c : others) alike.push_back(&c);
  return cl::PlaceLabel(
      chart, 12, [&](std::size_t s) { return At(own, alike, 30.0 - 2 * static_cast<double>(s)); },
      nullptr, spare);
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

// A curve alike 1.9 units off its own (both of long segments, measured exactly) covers a label
// at every size whose margin (an eighth of its font) is as much or more: fonts 30 down to 16.
// The label stands at the first size below, font 14, where a search that tries every place puts
// it too.
TEST(ChartCover, ALabelCoveredAtItsOwnSizeStandsAtTheFirstSizeThatTellsItApart) {
  const Curve own = Flat(300, 0, 1000, 2);
  for (const double apart : {1.9, -1.9}) {
    SCOPED_TRACE(apart);
    const std::vector<Curve> others = {Flat(300 + apart, -50, 1050, 2)};
    const cl::Placement spared = Place(own, others);
    const cl::Placement every = Place(own, others, false);
    ASSERT_TRUE(spared.shown);
    EXPECT_EQ(spared.size, 8u);
    EXPECT_EQ(spared.size, every.size);
    EXPECT_EQ(spared.anchor, every.anchor);
  }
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

// A curve out of measure crossing the plot upright at each of `at`, from far below it to far
// above and back.
Curve Upright(const std::vector<double>& at) {
  Curve c;
  for (std::size_t k = 0; k < at.size(); ++k) {
    const double from = k % 2 == 0 ? -1e12 : 1e12;
    c.emplace_back(at[k], from);
    c.emplace_back(at[k], -from);
  }
  return c;
}

TEST(ChartCover, ALabelOnUprightCrossingsTriesOnlyBesideTheOnesClearOfItsColour) {
  // Nine crossings; the curves alike cross within a third of a unit of each but the fifth.
  std::vector<double> own, near;
  for (int k = 0; k < 9; ++k) {
    own.push_back(50 + 100.0 * k);
    near.push_back(own.back() + (k == 4 ? 45 : 0.3));
  }
  std::vector<double> nearer = near;
  for (double& x : nearer) x -= 0.6;
  nearer[4] = own[4] - 45;
  const std::vector<Curve> others = {Upright(near), Upright(nearer)};
  const cl::Placement placed = Place(Upright(own), others);
  // It stands by the fifth, the others' places asked of no line or curve: one crossing of nine
  // is searched.
  ASSERT_TRUE(placed.shown);
  EXPECT_GT(placed.anchor.first, own[4] - 45);
  EXPECT_LT(placed.anchor.first, own[4] + 45);
  EXPECT_LT(placed.work.asked, placed.work.places / 2);
}

TEST(ChartCover, ClearStretchesHoldEveryPlacePastTheMarginAndNoneWithinIt) {
  const std::vector<Curve> low = {Flat(0, 0, 500, 7), Flat(0.5, 480, 1000, 13)};
  // Own flat at 0, risen to 50 between 400 and 600.
  Curve leaves = Flat(0);
  for (auto& [x, y] : leaves) {
    if (x > 400 && x < 600) y = 50;
  }
  struct Case {
    std::string name;
    Curve own;
    std::vector<Curve> alike;
    double margin;
    bool whole;
    std::vector<std::pair<double, double>> spans;  // each stretch's first and last x
  } cases[] = {
      {"laid along", Flat(0.25), low, 1, false, {}},
      {"a curve two units off, margin three", Flat(2), {Flat(0)}, 3, false, {}},
      {"a curve two units off, margin one and a half", Flat(2), {Flat(0)}, 1.5, true, {{0, 1000}}},
      {"leaves in the middle", leaves, {Flat(0)}, 1, false, {{400.1, 599.9}}},
      {"beyond their ends", Flat(0, 0, 1100), low, 4, false, {{1000 + std::sqrt(15.75), 1100}}},
  };
  for (const Case& c : cases) {
    std::vector<const std::vector<Curve>*> alike = {&c.alike};
    const std::vector<Curve> own = {c.own};
    const cl::Stretches got = cl::ClearStretches(own, alike, c.margin);
    EXPECT_EQ(got.whole, c.whole) << c.name;
    ASSERT_EQ(got.clear.size(), c.spans.size()) << c.name;
    for (std::size_t k = 0; k < c.spans.size(); ++k) {
      EXPECT_NEAR(got.clear[k].front().first, c.spans[k].first, 0.01) << c.name;
      EXPECT_NEAR(got.clear[k].back().first, c.spans[k].second, 0.01) << c.name;
    }
    // Every place of the own curve past the margin of the curves alike stands on a stretch; none
    // well within it does.
    for (std::size_t i = 0; i + 1 < c.own.size(); ++i) {
      for (int j = 0; j < 16; ++j) {
        const double t = j / 16.0;
        const auto& [ax, ay] = c.own[i];
        const auto& [bx, by] = c.own[i + 1];
        const double x = ax + (bx - ax) * t, y = ay + (by - ay) * t;
        const Box at{x, y, x, y};
        double apart = HUGE_VAL;
        for (const Curve& other : c.alike) apart = std::min(apart, cl::Distance(other, at));
        double onStretch = HUGE_VAL;
        for (const Curve& part : got.clear) onStretch = std::min(onStretch, cl::Distance(part, at));
        if (apart > c.margin) {
          EXPECT_LT(onStretch, 1e-6) << c.name << " at " << x << "," << y;
        }
        if (apart < 0.99 * c.margin) {
          EXPECT_GT(onStretch, 0) << c.name << " at " << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
