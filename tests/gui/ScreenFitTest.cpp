// Where a window stands with its frame inside the screen's available area: a table of places
// and sizes against an area below a panel, with a title-bar frame.
#include <gtest/gtest.h>

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

#include "platform/qt/ScreenFit.h"

TEST(ScreenFit, TheFrameStandsInsideTheAvailableArea) {
  const QRect available(0, 30, 800, 570);
  const QMargins frame(4, 20, 4, 4);
  const struct {
    const char* what;
    QSize size, least;
    std::optional<QPoint> place;  // the frame's top left asked for
    QRect inner;                  // the window inside its frame
  } kCases[] = {
      {"inside: stays", {400, 300}, {}, QPoint(100, 100), {104, 120, 400, 300}},
      {"past the bottom right: moved in", {400, 300}, {}, QPoint(600, 500), {396, 296, 400, 300}},
      {"title above the area: moved down", {400, 300}, {}, QPoint(10, 11), {14, 50, 400, 300}},
      {"centred below the panel", {400, 300}, {}, std::nullopt, {200, 173, 400, 300}},
      {"larger than the area: made to fit", {900, 700}, {}, QPoint(50, 50), {4, 50, 792, 546}},
      {"least size larger: top left in view", {900, 100}, {850, 100}, QPoint(-30, 40),
       {4, 60, 850, 100}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(platform::qt::GeometryInside(available, frame, c.size, c.least, c.place), c.inner)
        << c.what;
  }
}
