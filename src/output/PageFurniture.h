#pragma once
// The furniture above a printed or copied chart (the Curve page's and the fan-curve window's):
// the accessory list and the header lines, laid out before anything is drawn, so that no line
// runs off the page or over the list, and the chart starts low enough to leave them room.
#include <QRect>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "output/PageContext.h"

namespace platform::qt {
class Canvas;
}

namespace pagefurniture {

struct ListedAccessory {
  QString name;
  QRect box;
};

// The ticked accessories in the pages' order, firstName naming the vanes, right-aligned in two
// columns from top, one lineHeight apart: five in the first at 0.9 of the page width, the rest
// in the second at 0.75 of it, or left of the first where the first's long names reach past
// that; where the second would then run into keepOff (a logo; none when null) or off the page,
// the rest go on below the first column instead.
std::vector<ListedAccessory> LayOutAccessoryList(platform::qt::Canvas& c, const PageContext& ctx,
                                                 int pageWidth, int top, int lineHeight,
                                                 const char* firstName, const QRect& keepOff);

struct HeaderLine {
  QString text;
  int y, left, right;
  bool centred;  // on the page, in the page's font; otherwise fitted to left..right
};

// The header lines from top down, each centred on the page where the things beside it (logo,
// date, accessories) leave it room, otherwise in the room between them in a lower font, down
// to 60 % of the page's font fh. A line with less room than that moves down a line; one too
// long for the page's whole width even then goes on, from a blank where it has one, on the
// next line. bottom is set to the line below the last.
std::vector<HeaderLine> LayOutHeader(platform::qt::Canvas& c, const std::vector<std::string>& lines,
                                     int pageWidth, int top, int fh,
                                     const std::vector<QRect>& beside, int& bottom);

// The laid-out header lines written in the font height fh.
void DrawHeader(platform::qt::Canvas& c, const std::vector<HeaderLine>& lines, int pageWidth,
                int fh);

// The chart's top lowered until the furniture above it fits: missing(top) lays the chart and
// its furniture out from that top and returns how much more room the furniture needs above
// the chart (0 or less where it fits, or where the chart may shrink no further). The lowest
// top that fits is sought between the last two tried; the layout last made is that of the
// top returned.
int LowerChartUntilFurnitureFits(int top, const std::function<int(int)>& missing);

}  // namespace pagefurniture
