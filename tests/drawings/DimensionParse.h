#pragma once
// Reads the dimensions back out of a drawing's content-stream lines: the two pieces of the
// dimension line, the extension lines drawn between them and the two arrowheads, then the
// figure written after them (whole inches, and the sixteenths as numerator over denominator).
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "drawings/PaintOrder.h"

struct StreamDimension {
  double x0, y0, x3, y3;  // the arrowhead tips, the dimension's own ends
  double figure;          // inches; NaN for "N/A" or no figure
  std::vector<std::array<double, 4>> extensions;  // x, y of both ends
};

namespace streamdims {

struct Item {
  enum Kind { kLine, kArrow, kText, kOther } kind = kOther;
  double ax = 0, ay = 0, bx = 0, by = 0;  // line ends, or the arrowhead tip in a
  int size = 0;                           // text size
  std::string text;
};

inline bool Near(double a, double b) { return std::fabs(a - b) < 0.015; }

// "ax ay m bx by l S", a straight line written on its own line: its four numbers.
inline bool StraightLine(const std::string& l, double* v) {
  if (!l.ends_with(" l S")) return false;
  const char* p = l.c_str();
  for (int k = 0; k < 4; ++k) {
    char* end = nullptr;
    v[k] = paint::Decimal(p, &end);
    if (end == p || *end != ' ') return false;
    p = end + 1;
    if (k == 1) {
      if (p[0] != 'm' || p[1] != ' ') return false;
      p += 2;
    }
  }
  return std::strcmp(p, "l S") == 0;
}

// One item per drawing operation: straight lines, arrowheads (m l l l B) and texts.
inline std::vector<Item> Items(std::span<const std::string> lines) {
  std::vector<Item> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    Item it;
    double ax, ay, v[4];
    int n = 0;
    if (StraightLine(l, v)) {
      it.kind = Item::kLine;
      it.ax = v[0], it.ay = v[1], it.bx = v[2], it.by = v[3];
    } else if (l.ends_with(" m") && i + 3 < lines.size() && lines[i + 1].ends_with(" l") &&
               lines[i + 2].ends_with(" l") && lines[i + 3].ends_with(" l B") &&
               std::sscanf(l.c_str(), "%lf %lf m", &ax, &ay) == 2) {
      it.kind = Item::kArrow;
      it.ax = ax, it.ay = ay;
      i += 3;
    } else if (l.starts_with("BT 0 TL /F") && i + 1 < lines.size()) {
      int font = 0, sx = 0, sy = 0;
      double x = 0, y = 0;
      std::sscanf(l.c_str(), "BT 0 TL /F%d %d Tf", &font, &it.size);
      const std::string& t = lines[i + 1];
      if (std::sscanf(t.c_str(), "%d 0 0 %d %lf %lf Tm (%n", &sx, &sy, &x, &y, &n) == 4 &&
          n > 0) {
        it.kind = Item::kText;
        it.ax = x, it.ay = y;
        const std::size_t end = t.rfind(") Tj");
        for (std::size_t k = std::size_t(n); k < end; ++k) {
          if (t[k] == '\\' && k + 1 < end) ++k;
          it.text += t[k];
        }
        i += 2;  // the Tm line and the ET line
      }
    } else if (l.ends_with(" RG") || l.ends_with(" rg")) {
      continue;  // colours do not break a dimension apart
    }
    out.push_back(it);
  }
  return out;
}

inline bool Whole(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace streamdims

// Every dimension with both arrowheads, in drawing order.
inline std::vector<StreamDimension> Dimensions(std::span<const std::string> lines) {
  using streamdims::Item;
  using streamdims::Near;
  const std::vector<Item> items = streamdims::Items(lines);
  std::vector<StreamDimension> out;
  for (std::size_t i = 1; i + 1 < items.size(); ++i) {
    if (items[i].kind != Item::kArrow || items[i + 1].kind != Item::kArrow) continue;
    const Item& a0 = items[i];
    const Item& a3 = items[i + 1];
    // The run of lines before the arrowheads: the piece from P0, the piece to P3, extensions.
    std::size_t first = i;
    while (first > 0 && items[first - 1].kind == Item::kLine && i - first < 4) --first;
    std::size_t p01 = i, p23 = i;
    for (std::size_t k = first; k < i; ++k) {
      if (p01 == i && Near(items[k].ax, a0.ax) && Near(items[k].ay, a0.ay)) p01 = k;
      else if (p01 != i && p23 == i && Near(items[k].bx, a3.ax) && Near(items[k].by, a3.ay))
        p23 = k;
    }
    if (p01 == i || p23 == i || p23 != p01 + 1) continue;
    StreamDimension d{a0.ax, a0.ay, a3.ax, a3.ay, std::nan(""), {}};
    for (std::size_t k = p23 + 1; k < i; ++k)
      d.extensions.push_back({items[k].ax, items[k].ay, items[k].bx, items[k].by});
    double whole = 0, num = 0, den = 0;
    bool any = false;
    std::size_t k = i + 2;
    for (; k < items.size() && items[k].kind == Item::kText; ++k) {
      const Item& t = items[k];
      if (!streamdims::Whole(t.text)) break;
      if (t.size == 10) whole = std::atof(t.text.c_str()), any = true;
      else if (t.size == 5 && num == 0) num = std::atof(t.text.c_str()), any = true;
      else if (t.size == 5) den = std::atof(t.text.c_str());
    }
    if (any) d.figure = whole + (den > 0 ? num / den : 0);
    out.push_back(d);
    i = k - 1;
  }
  return out;
}
