// Where the cells of a chart find a label free room: the shift nearest none (the smallest
// distance, then the fewest rows) whichever way it lies, the same as trying every shift in
// turn; and a chart without cells of its own finds room clear of the labels placed before.
#include "platform/core/ChartCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "platform/core/ChartLabels.h"

namespace {

using platform::chartlabels::Box;
using platform::chartlabels::Cells;
using platform::chartlabels::Chart;
using platform::chartlabels::Curve;
using platform::chartlabels::Label;
using platform::chartlabels::NearestRoom;
using platform::chartlabels::Rule;
using Shift = std::pair<long, long>;

// Cells over the plot with every unit cell taken but those inside the rooms.
Cells TakenBut(const Box& plot, const std::vector<Box>& rooms) {
  Cells cells(plot);
  for (double y = plot.low; y < plot.high; ++y) {
    for (double x = plot.left; x < plot.right; ++x) {
      const Box unit{x, y, x + 1, y + 1};
      bool inRoom = false;
      for (const Box& r : rooms) {
        inRoom = inRoom || (unit.left >= r.left && unit.right <= r.right && unit.low >= r.low &&
                            unit.high <= r.high);
      }
      if (!inRoom) cells.Mark(unit);
    }
  }
  return cells;
}

// Every shift tried in turn: of those that keep the box strictly inside `within` and find it
// free in every layer, the nearest, then the one of fewest rows; ties beyond that are left open,
// so the answer is every shift that wins.
std::vector<Shift> NearestByTrying(const std::vector<const Cells*>& layers, const Box& box,
                                   const Box& within) {
  std::vector<Shift> best;
  long bestSquare = 0, bestRows = 0;
  // Beyond these the box leaves `within`.
  const long across = static_cast<long>(within.right - within.left + box.right - box.left) + 2;
  const long up = static_cast<long>(within.high - within.low + box.high - box.low) + 2;
  const long i0 = static_cast<long>(within.left - box.left), j0 = static_cast<long>(within.low - box.low);
  for (long j = j0 - 2; j <= j0 + up; ++j) {
    for (long i = i0 - 2; i <= i0 + across; ++i) {
      const Box moved = box.Moved(static_cast<double>(i), static_cast<double>(j));
      if (!(moved.left > within.left && moved.right < within.right && moved.low > within.low &&
            moved.high < within.high)) {
        continue;
      }
      bool free = true;
      for (const Cells* layer : layers) free = free && layer->Free(moved);
      if (!free) continue;
      const long square = i * i + j * j, rows = std::abs(j);
      if (best.empty() || square < bestSquare || (square == bestSquare && rows < bestRows)) {
        best.clear();
        bestSquare = square;
        bestRows = rows;
      }
      if (square == bestSquare && rows == bestRows) best.emplace_back(i, j);
    }
  }
  return best;
}

}  // namespace

// A 4 by 4 box in the middle of a 40 by 30 plot whose cells are all taken but the rooms listed:
// it goes to the nearest room whichever way it lies, left or right, over or under, at any
// corner; at the same distance to the room of fewer rows.
TEST(ChartCells, NearestFreeLooksBothWaysAlongBothAxes) {
  const Box plot{0, 0, 40, 30};
  const Box box{18, 13, 22, 17};
  struct Case {
    const char* what;
    std::vector<Box> rooms;
    std::optional<Shift> expected;
  };
  const std::vector<Case> cases = {
      {"nothing taken: where it is", {plot}, Shift{0, 0}},
      {"left nearer than right", {{10, 0, 14, 30}, {27, 0, 31, 30}}, Shift{-8, 0}},
      {"right nearer than left", {{9, 0, 13, 30}, {26, 0, 30, 30}}, Shift{8, 0}},
      {"under nearer than over", {{0, 6, 40, 10}, {0, 21, 40, 25}}, Shift{0, -7}},
      {"over nearer than under", {{0, 5, 40, 9}, {0, 20, 40, 24}}, Shift{0, 7}},
      {"the low left corner alone", {{1, 1, 8, 8}}, Shift{-14, -9}},
      {"the high left corner alone", {{1, 22, 8, 29}}, Shift{-14, 9}},
      {"the low right corner alone", {{32, 1, 39, 8}}, Shift{14, -9}},
      {"the high right corner alone", {{32, 22, 39, 29}}, Shift{14, 9}},
      {"4 left and 3 over against 3 right and 4 under: the fewer rows",
       {{14, 16, 18, 20}, {21, 9, 25, 13}}, Shift{-4, 3}},
      {"4 right and 3 under against 3 left and 4 over: the fewer rows",
       {{22, 10, 26, 14}, {15, 17, 19, 21}}, Shift{4, -3}},
      {"5 left against 4 right and 3 under: the fewer rows", {{13, 13, 17, 17}, {22, 10, 26, 14}},
       Shift{-5, 0}},
      {"no room", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    const Cells taken = TakenBut(plot, c.rooms);
    const Cells nothing(plot);
    EXPECT_EQ(Cells::NearestFree({&taken, &nothing}, box, plot), c.expected) << c.what;
    EXPECT_EQ(Cells::NearestFree({&nothing, &taken}, box, plot), c.expected) << c.what;
  }
}

// On small random grids (some wider than a word of cells) of two or three layers of rules,
// boxes and curves, boxes of every size on and off whole units, lines of no width among them,
// inside the plot or a part of it: the shift found is one that trying every shift finds.
TEST(ChartCells, NearestFreeIsTheNearestOfEveryShiftTried) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    // Quarters: a shift by whole units moves a figure exactly.
    const auto quarter = [&](double from, double to) {
      return std::round(4 * std::uniform_real_distribution<double>(from, to)(random)) / 4;
    };
    const double width = quarter(8, 90), height = quarter(6, 30);
    const double left0 = quarter(-3, 3), low0 = quarter(-3, 3);
    const Box chartPlot{left0, low0, left0 + width, low0 + height};
    std::vector<Cells> layers(2 + seed % 2, Cells(chartPlot));
    const int things = 2 + static_cast<int>(random() % 10);
    for (int k = 0; k < things; ++k) {
      Cells& layer = layers[random() % layers.size()];
      const double x = chartPlot.left + quarter(-2, width + 2);
      const double y = chartPlot.low + quarter(-2, height + 2);
      switch (random() % 3) {
        case 0: layer.Mark(Box{x, y, x + quarter(0, 12), y + quarter(0, 8)}); break;
        case 1:
          layer.Mark(random() % 2 == 0 ? Rule{true, x, y, y + quarter(0, 20)}
                                       : Rule{false, y, x, x + quarter(0, 40)});
          break;
        default: layer.Mark(Curve{{x, y}, {x + quarter(0, 10), y + quarter(-8, 8)}}); break;
      }
    }
    std::vector<const Cells*> all;
    for (const Cells& layer : layers) all.push_back(&layer);
    for (int k = 0; k < 30; ++k) {
      const double left = chartPlot.left + quarter(-4, width + 4);
      const double low = chartPlot.low + quarter(-4, height + 4);
      const Box box{left, low, left + (k % 9 == 0 ? 0 : quarter(0, 9)),
                    low + (k % 7 == 0 ? 0 : quarter(0, 6))};
      const Box within = k % 3 == 0 ? Box{chartPlot.left + quarter(0, width / 3),
                                          chartPlot.low + quarter(0, height / 3),
                                          chartPlot.right - quarter(0, width / 3),
                                          chartPlot.high - quarter(0, height / 3)}
                                    : chartPlot;
      const std::optional<Shift> found = Cells::NearestFree(all, box, within);
      const std::vector<Shift> tried = NearestByTrying(all, box, within);
      const auto at = [&] {
        return testing::Message() << "box " << box.left << "," << box.low << "-" << box.right << ","
                                  << box.high << " within " << within.left << "," << within.low
                                  << "-" << within.right << "," << within.high;
      };
      if (tried.empty()) {
        EXPECT_EQ(found, std::nullopt) << at();
      } else {
        ASSERT_TRUE(found.has_value()) << at();
        EXPECT_NE(std::find(tried.begin(), tried.end(), *found), tried.end())
            << at() << ": found " << found->first << "," << found->second << ", tried "
            << tried.front().first << "," << tried.front().second;
      }
    }
  }
}

namespace {

// A plot 100 by 100 with a level curve at y 50 whose middle point names a label 10 wide and 4
// high about its anchor at its lower left corner.
const Curve kRoomLevel = {{0, 50}, {25, 50}, {50, 50}, {75, 50}, {100, 50}};
Label RoomLabel() {
  Label label;
  label.along = &kRoomLevel;
  label.at = 2;
  label.extent = {0, 0, 10, 4};
  return label;
}

}  // namespace

// A chart without cells of its own (a PDF page's) finds a label's nearest free room clear of
// the labels placed before as of its rules and curves: a moved label never lands on another.
TEST(ChartCells, NearestRoomKeepsOffTheLabelsPlacedBefore) {
  struct Case {
    const char* what;
    std::vector<Box> placed;
    std::vector<Rule> rules;
    std::pair<double, double> expected;
  };
  const std::vector<Case> cases = {
      {"nothing placed: just under the curve", {}, {}, {45, 46}},
      {"a label under the curve: over it", {{40, 40, 60, 49.5}}, {}, {45, 51}},
      {"labels under and over the curve: over both", {{40, 39, 60, 49.5}, {40, 50.5, 60, 60}},
       {}, {45, 60}},
      {"a tall label over the named point: left of it, under the curve", {{41, 30, 60, 70}}, {},
       {31, 46}},
      {"a rule just under the curve and a label over it: under the rule",
       {{40, 50.5, 60, 57}}, {{false, 47, 0, 100}}, {45, 43}},
  };
  for (const Case& c : cases) {
    Chart chart;
    chart.plot = {0, 0, 100, 100};
    chart.curves = {kRoomLevel};
    chart.rules = c.rules;
    chart.placed = c.placed;
    const auto room = NearestRoom(chart, RoomLabel());
    ASSERT_TRUE(room.has_value()) << c.what;
    EXPECT_EQ(*room, c.expected) << c.what;
    EXPECT_TRUE(chart.Clear(RoomLabel().extent.Moved(room->first, room->second))) << c.what;
  }
}

// On random charts without cells of their own, labels placed one after another each in the
// nearest room: every room is clear of the plot's edges, the rules, the curves and every label
// placed before it, and no room nearer its point keeps a unit clear of all of them.
TEST(ChartCells, NearestRoomsOneAfterAnotherMeetNothing) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const auto uniform = [&](double from, double to) {
      return std::uniform_real_distribution<double>(from, to)(random);
    };
    Chart chart;
    chart.plot = {0, 0, 120, 80};
    for (int k = 0; k < 6; ++k) {
      const bool upright = k % 2 == 0;
      const double from = uniform(-10, 80);
      chart.rules.push_back({upright, upright ? uniform(0, 120) : uniform(0, 80), from,
                             from + uniform(0, 60)});
    }
    for (int k = 0; k < 3; ++k) {
      Curve curve;
      for (double x = uniform(-5, 40), y = uniform(0, 80); x < 125; x += uniform(1, 10)) {
        curve.emplace_back(x, y);
        y += uniform(-10, 10);
      }
      chart.curves.push_back(curve);
    }
    for (int n = 0; n < 12; ++n) {
      Label label;
      label.along = &chart.curves[random() % chart.curves.size()];
      label.at = random() % label.along->size();
      const double w = uniform(4, 20), h = uniform(2, 6), dx = uniform(-20, 20), dy = uniform(-8, 8);
      label.extent = {dx, dy, dx + w, dy + h};
      const auto room = NearestRoom(chart, label);
      if (!room) continue;
      const Box box = label.extent.Moved(room->first, room->second);
      EXPECT_TRUE(chart.Clear(box)) << "label " << n << " at " << box.left << "," << box.low;
      // No whole-unit shift nearer its point keeps a unit clear of everything.
      const auto& [x, y] = (*label.along)[label.at];
      const Box centred = label.extent.Moved(x - (label.extent.left + label.extent.right) / 2,
                                             y - (label.extent.low + label.extent.high) / 2);
      const double far = std::hypot(box.left - centred.left, box.low - centred.low);
      for (long j = -static_cast<long>(far); j <= static_cast<long>(far); ++j) {
        for (long i = -static_cast<long>(far); i <= static_cast<long>(far); ++i) {
          if (std::hypot(i, j) >= far - 1e-9) continue;
          const Box air = centred.Moved(i - 1.0, j - 1.0);
          const Box grown{air.left, air.low, air.right + 2, air.high + 2};
          EXPECT_FALSE(chart.Clear(grown)) << "label " << n << " nearer at " << i << "," << j;
        }
      }
      chart.placed.push_back(box);
    }
    EXPECT_GT(chart.placed.size(), 6U);
  }
}
