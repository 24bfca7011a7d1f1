// Schedule page print: logo, customer, job, date and the stored fans as a ruled table copied
// from the schedule grid, with the project file name and the application title.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "output/DrawText.h"
#include "output/GlobalObjects.h"
#include "output/ResultPages.h"
#include "platform/core/Clock.h"
#include "platform/core/TextFit.h"
#include "platform/qt/Canvas.h"

using drawtext::Text;
using drawtext::Trunc;

namespace {

// A row's tag in its cell from top, a row of height rowHeight: fitted on the row's line as every
// cell, or over as many lines as keep it at the legible floor of the font or larger, up to
// three, their ink shared out over the row's height.
void TagCell(platform::qt::Canvas& c, int left, int right, int top, int rowHeight,
             const std::string& text) {
  const int size = c.font.height;
  const int legible = platform::LegibleTextSize(size);
  const int air = std::max(1, size / 8);
  const int room = right - left - 2 * air;
  c.font.height = legible;
  const std::vector<std::string> lines = platform::BrokenLines(
      text, room, [&](const std::string& s) { return c.TextWidth(Text(s)); }, 3);
  c.font.height = size;
  if (lines.size() <= 1) {
    c.TextOutFitted(left, right, Trunc(top + 0.1 * rowHeight), Text(text));
    return;
  }
  const int count = static_cast<int>(lines.size());
  const int pitch = rowHeight / count;
  c.font.height = std::max(legible, std::min(size, pitch));
  const int first = top + (pitch - c.font.height) / 2;
  for (int i = 0; i < count; ++i) {
    c.TextOutFitted(left, right, first + i * pitch, Text(lines[static_cast<std::size_t>(i)]));
  }
  c.font.height = size;
}

}  // namespace

void DrawSchedulePage(platform::qt::Canvas& c, int W, int H, bool printer, int x0, int page,
                      int rows, const PageContext& ctx) {
  static constexpr double kBounds[13] = {0.005, 0.157, 0.22,  0.29,  0.35,  0.435, 0.535,
                                         0.605, 0.675, 0.745, 0.857, 0.937, 0.9999};
  c.brush.style = platform::qt::BrushStyle::Clear;
  c.font.color = Qt::black;
  c.font.bold = false;
  c.font.angle = 0;
  c.pen.color = Qt::black;
  const int shift = ctx.printedLandscape ? 0 : Trunc(0.07 * H);
  c.StretchDraw(QRect(QPoint(x0 + Trunc(0.35 * W), Trunc(0.01 * W) + shift),
                      QPoint(x0 + Trunc(0.65 * W) - 1, Trunc(0.117 * W) + shift - 1)),
                ctx.logo);
  const int y0 = Trunc(0.17 * H);
  c.SetFont("Times New Roman", H / 30);
  const int h1 = c.TextHeight("Tolan");
  // Customer and job keep to the table's width, between its outer rules, smaller where a long
  // paper's font would carry a wide text past them.
  const int tableLeft = x0 + Trunc(kBounds[0] * W), tableRight = x0 + Trunc(kBounds[12] * W);
  c.TextOutFitted(tableLeft, tableRight, y0, Text(schedule ? FixedText(schedule->Customer) : ""));
  c.SetFont("Arial", H / 50);
  const int h2 = c.TextHeight("Tolan");
  c.TextOutFitted(tableLeft, tableRight, y0 + h1,
                  Text(schedule ? FixedText(schedule->JobLocation) : ""));
  c.font.height = H / 55;
  const int h3 = c.TextHeight("Tolan");
  const int y = y0 + h1 + 2 * h2;
  c.TextOutCentred(x0 + W / 2, y, Text(platform::TodayText()));
  c.TextOut(x0, Trunc(1.04 * H), QString::fromStdString(ctx.projectFileName));

  const int T = Trunc(y + 1.3 * h3);
  const int R = Trunc(1.5 * h3);
  const int heavy = printer ? 8 : 2;
  const int light = printer ? 4 : 1;
  for (int i = 0; i <= rows + 1; ++i) {
    c.pen.width = (i <= 1 || i == rows + 1) ? heavy : light;
    c.Line(x0 + Trunc(0.005 * W), T + R * i, x0 + Trunc(0.9999 * W), T + R * i);
  }
  int x[13];
  for (int k = 0; k < 13; ++k) x[k] = x0 + Trunc(W * kBounds[k]);
  for (int k = 0; k < 13; ++k) {
    c.pen.width = heavy;
    c.Line(x[k], T, x[k], T + R);
    c.pen.width = (k == 0 || k == 12) ? heavy : light;
    if (rows > 0) c.Line(x[k], T + R, x[k], T + R * (rows + 1));
  }
  const int ty = Trunc(T + 0.1 * R);
  c.font.bold = true;
  for (int k = 0; k < 12; ++k) c.TextOutFitted(x[k], x[k + 1], ty, Text(ctx.scheduleHeaders[k]));
  c.font.bold = false;
  // Page 2 continues with schedule-grid row 28.
  const int firstRow = page == 2 ? 27 : 0;
  for (int i = 0; i < rows; ++i) {
    const int gridRow = firstRow + i;
    if (gridRow >= static_cast<int>(ctx.scheduleRows.size())) break;
    for (int k = 0; k < 12; ++k) {
      const std::string& cell = ctx.scheduleRows[gridRow][k];
      if (k == 0) {
        TagCell(c, x[0], x[1], T + R * (i + 1), R, cell);
      } else {
        c.TextOutFitted(x[k], x[k + 1], ty + R * (i + 1), Text(cell));
      }
    }
  }
  c.font.height = H / 100;
  c.TextOutRight(x0 + W, Trunc(1.04 * H), Text(ctx.applicationTitle));
}
