// Schedule page print: logo, customer, job, date and the stored fans as a ruled table copied
// from the schedule grid, with the project file name and the application title.
#include <algorithm>

#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "output/DrawText.h"
#include "output/GlobalObjects.h"
#include "output/ResultPages.h"
#include "platform/core/Clock.h"
#include "platform/qt/Canvas.h"

using drawtext::Text;
using drawtext::Trunc;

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
  // Customer and job keep to the table's width, smaller where a long paper's font would carry
  // a wide text past the page's edges.
  c.TextOutFitted(x0, x0 + W, y0, Text(schedule ? FixedText(schedule->Customer) : ""));
  c.SetFont("Arial", H / 50);
  const int h2 = c.TextHeight("Tolan");
  c.TextOutFitted(x0, x0 + W, y0 + h1, Text(schedule ? FixedText(schedule->JobLocation) : ""));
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
      c.TextOutFitted(x[k], x[k + 1], ty + R * (i + 1), Text(ctx.scheduleRows[gridRow][k]));
    }
  }
  c.font.height = H / 100;
  c.TextOutRight(x0 + W, Trunc(1.04 * H), Text(ctx.applicationTitle));
}
