#include "output/PageFurniture.h"

#include <algorithm>

#include "output/DrawText.h"
#include "platform/core/TextFit.h"
#include "platform/qt/Canvas.h"

using drawtext::Text;
using drawtext::Trunc;

namespace pagefurniture {

namespace {

// The accessory list's names in the order listed, five to the first column.
std::vector<QString> ListedAccessories(const PageContext& ctx, const char* firstName) {
  const char* const names[AccCount] = {firstName,          "Arrangement 3", "Inlet Box",
                                       "Inlet Box Damper", "Inlet Box w/Vanes",
                                       "Outlet Damper",    "Evase"};
  std::vector<QString> listed;
  for (int i = 0; i < AccCount; ++i) {
    if (ctx.accessories[i]) listed.push_back(QString::fromLatin1(names[i]));
  }
  return listed;
}

// The size TextOutFitted gives text between left and right, from size down.
int FittedSize(platform::qt::Canvas& c, const QString& text, int left, int right, int size) {
  const int before = c.font.height;
  const int room = right - left - 2 * std::max(1, size / 8);
  const int fitted = platform::FittedTextSize(size, room, [&](int height) {
    c.font.height = height;
    return c.TextWidth(text);
  });
  c.font.height = before;
  return fitted;
}

}  // namespace

std::vector<ListedAccessory> LayOutAccessoryList(platform::qt::Canvas& c, const PageContext& ctx,
                                                 int pageWidth, int top, int lineHeight,
                                                 const char* firstName, const QRect& keepOff) {
  const std::vector<QString> names = ListedAccessories(ctx, firstName);
  const int gap = std::max(1, lineHeight / 2);
  const int firstRight = Trunc(0.9 * pageWidth);
  int firstLeft = firstRight;
  for (std::size_t i = 0; i < names.size() && i < 5; ++i) {
    firstLeft = std::min(firstLeft, firstRight - c.TextWidth(names[i]));
  }
  const int secondRight = std::min(Trunc(0.75 * pageWidth), firstLeft - gap);
  bool below = false;
  for (std::size_t i = 5; i < names.size(); ++i) {
    const QRect box(secondRight - c.TextWidth(names[i]), top + static_cast<int>(i - 5) * lineHeight,
                    c.TextWidth(names[i]), c.TextHeight(names[i]));
    if (box.left() < gap ||
        (!keepOff.isNull() && box.adjusted(-gap, 0, 0, 0).intersects(keepOff))) {
      below = true;
    }
  }
  std::vector<ListedAccessory> listed;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const bool second = i >= 5 && !below;
    const int right = second ? secondRight : firstRight;
    const int row = second ? static_cast<int>(i) - 5 : static_cast<int>(i);
    const int width = c.TextWidth(names[i]);
    listed.push_back({names[i], QRect(right - width, top + row * lineHeight, width,
                                      c.TextHeight(names[i]))});
  }
  return listed;
}

std::vector<HeaderLine> LayOutHeader(platform::qt::Canvas& c, const std::vector<std::string>& lines,
                                     int pageWidth, int top, int fh,
                                     const std::vector<QRect>& beside, int& bottom) {
  const int gap = std::max(1, fh / 2);
  const int legible = (6 * fh + 9) / 10;
  std::vector<HeaderLine> laid;
  int y = top;
  c.font.height = fh;
  for (const std::string& line : lines) {
    QString rest = Text(line);
    // Every round places a part of the line or moves down a line; a page's header is done
    // long before the bound.
    for (int round = 0; !rest.isEmpty() && round < 200; ++round, y += fh) {
      // Each round ends on the next line: placed in part or in whole, or moved down.
      int left = gap;
      int right = pageWidth - gap;
      bool free = true;
      for (const QRect& r : beside) {
        if (r.top() >= y + fh || r.bottom() < y) continue;
        free = false;
        if (r.center().x() < pageWidth / 2) left = std::max(left, r.right() + 1 + gap);
        if (r.center().x() >= pageWidth / 2) right = std::min(right, r.left() - gap);
      }
      const int half = std::min(pageWidth / 2 - left, right - pageWidth / 2);
      if (half > 0 && c.TextWidth(rest) <= 2 * half) {
        laid.push_back({rest, y, pageWidth / 2 - half, pageWidth / 2 + half, true});
        rest.clear();
        continue;
      }
      if (right <= left) continue;
      if (FittedSize(c, rest, left, right, fh) >= legible) {
        laid.push_back({rest, y, left, right, false});
        rest.clear();
        continue;
      }
      if (!free) continue;
      // The longest head that still fits at the legible size, broken after a blank if it can.
      int n = static_cast<int>(rest.size());
      while (n > 1 && FittedSize(c, rest.left(n), left, right, fh) < legible) --n;
      const int blank = rest.left(n + 1).lastIndexOf(QLatin1Char(' '));
      if (blank > 0 && n < rest.size()) n = blank;
      laid.push_back({rest.left(n).trimmed(), y, left, right, false});
      rest = rest.mid(n).trimmed();
    }
  }
  bottom = y;
  return laid;
}


void DrawHeader(platform::qt::Canvas& c, const std::vector<HeaderLine>& lines, int pageWidth,
                int fh) {
  for (const HeaderLine& line : lines) {
    c.font.height = fh;
    if (line.centred) {
      c.TextOutCentred(pageWidth / 2, line.y, line.text);
    } else {
      c.TextOutFitted(line.left, line.right, line.y, line.text);
    }
  }
}

int LowerChartUntilFurnitureFits(int top, const std::function<int(int)>& missing) {
  int need = missing(top);
  if (need <= 0) return top;
  // Lower by what is missing until it fits. What stands on the chart's top (a date) moves down
  // with it: a line it pushed below itself may fit above it once the chart is lower, so the
  // lowest top that fits is then sought between the last two.
  int tooHigh = top;
  bool fits = false;
  for (int round = 0; !fits && round < 4; ++round) {
    tooHigh = top;
    top += need;
    need = missing(top);
    fits = need <= 0;
  }
  int laid = top;
  int lowEnough = top;
  for (int round = 0; fits && lowEnough - tooHigh > 1 && round < 12; ++round) {
    const int middle = tooHigh + (lowEnough - tooHigh) / 2;
    laid = middle;
    if (missing(middle) <= 0) {
      lowEnough = middle;
    } else {
      tooHigh = middle;
    }
  }
  if (fits && laid != lowEnough) {
    missing(lowEnough);
    laid = lowEnough;
  }
  return laid;
}

}  // namespace pagefurniture
