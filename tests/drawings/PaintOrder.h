#pragma once
// What a drawing's content stream paints, in painting order: stroked paths (curves sampled),
// filled boxes with their colour, and texts with the box their glyphs cover on the page. Texts
// are measured with the fonts' own metric files, crossings by a test of this file's own.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "drawings/AfmMetrics.h"

namespace paint {

struct Pt {
  double x = 0, y = 0;
};

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Contains(const Box& b, double slack = 0.01) const {
    return b.x0 >= x0 - slack && b.x1 <= x1 + slack && b.y0 >= y0 - slack && b.y1 <= y1 + slack;
  }
};

struct Stroke {
  std::size_t order = 0;
  std::vector<Pt> points;  // a polyline
};

struct Fill {
  std::size_t order = 0;
  Box box;
  bool white = false;
};

struct Text {
  std::size_t order = 0;
  std::string text;  // Windows-1252 bytes
  double x = 0, y = 0;
  double size = 0;
  bool rotated = false;
  Box box;  // the glyphs' ink box
};

struct Painted {
  std::vector<Stroke> strokes;
  std::vector<Fill> fills;
  std::vector<Text> texts;
  std::vector<std::size_t> lineOf;  // by order: the content-stream line that painted it
};

// A plain decimal ("-12.50", "7") read exactly as strtod reads it: the digits as a whole number
// divided by a power of ten, both exact, so the one rounding is the quotient's. Anything else
// (an exponent, a hexadecimal, too many digits) is left to strtod. end is where the number stops.
inline double Decimal(const char* p, char** end) {
  static constexpr double kTens[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15};
  const char* q = p;
  const bool negative = *q == '-';
  if (negative || *q == '+') ++q;
  std::uint64_t digits = 0;
  int count = 0, decimals = 0;
  bool point = false;
  for (;; ++q) {
    if (*q >= '0' && *q <= '9') {
      digits = digits * 10 + std::uint64_t(*q - '0');
      ++count;
      decimals += point;
    } else if (*q == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (count == 0 || count > 15 || *q == 'e' || *q == 'E' || *q == 'x' || *q == 'X')
    return std::strtod(p, end);
  *end = const_cast<char*>(q);
  const double v = double(digits) / kTens[decimals];
  return negative ? -v : v;
}

inline void Numbers(const std::string& line, std::vector<double>& v) {
  v.clear();
  const char* p = line.c_str();
  while (*p) {
    char* end = nullptr;
    const double x = Decimal(p, &end);
    if (end != p && (*end == ' ' || *end == '\0')) {
      v.push_back(x);
      p = end;
    } else {
      while (*p && *p != ' ') ++p;
    }
    while (*p == ' ') ++p;
  }
}

inline std::vector<double> Numbers(const std::string& line) {
  std::vector<double> v;
  Numbers(line, v);
  return v;
}

// The bytes of the string operand "( ... )" in a line, unescaped.
inline std::string Operand(const std::string& line) {
  const std::size_t open = line.find('(');
  const std::size_t close = line.rfind(')');
  std::string s;
  if (open == std::string::npos || close == std::string::npos || close < open) return s;
  for (std::size_t i = open + 1; i < close; ++i) {
    if (line[i] == '\\' && i + 1 < close) ++i;
    s += line[i];
  }
  return s;
}

inline Painted Read(const std::vector<std::string>& lines) {
  Painted out;
  std::size_t order = 0, index = 0;
  out.lineOf.push_back(0);  // orders count from 1
  auto next = [&] {
    out.lineOf.push_back(index);
    return ++order;
  };
  std::vector<Pt> path;
  int font = 5;
  double size = 12;
  bool fillWhite = false;
  double rotation[6] = {1, 0, 0, 1, 0, 0};
  bool inRotation = false;
  int cmSeen = 0;  // a rotated text writes three: turn to its start, turn back, move back
  auto text = [&](const std::string& s, double sx, double sy, double x, double y) {
    const afm::Extent e = afm::Measure(font, size, sx, sy, s);
    Text t{next(), s, x, y, size, inRotation, {}};
    if (!inRotation) {
      t.box = {x, y + e.low, x + e.width, y + e.high};
    } else {
      // Corners of the unrotated box turned about the start point.
      const double c = rotation[0], n = rotation[1];
      const double ox = rotation[4], oy = rotation[5];
      t.x = ox, t.y = oy;
      double xs[4], ys[4];
      const double u[4] = {0, e.width, e.width, 0}, v[4] = {e.low, e.low, e.high, e.high};
      for (int i = 0; i < 4; ++i) {
        xs[i] = ox + c * u[i] - n * v[i];
        ys[i] = oy + n * u[i] + c * v[i];
      }
      t.box = {*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4),
               *std::max_element(xs, xs + 4), *std::max_element(ys, ys + 4)};
    }
    out.texts.push_back(t);
  };
  std::vector<double> v;
  for (; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    Numbers(line, v);
    if (line.starts_with("BT ") && line.find(" Tf ") != std::string::npos) {
      int f = 0, s = 0;
      float r = 0, g = 0, b = 0;
      if (std::sscanf(line.c_str(), "BT 0 TL /F%d %d Tf %f %f %f rg", &f, &s, &r, &g, &b) == 5) {
        font = f;
        size = s;
        fillWhite = r == 1 && g == 1 && b == 1;
      }
    } else if (line.ends_with(") Tj") && v.size() >= 6) {
      text(Operand(line), v[0], v[3], v[4], v[5]);
    } else if (line.ends_with(")Tj")) {
      text(Operand(line), 1, 1, 0, 0);
    } else if (line.ends_with(" cm") && v.size() == 6) {
      if (cmSeen == 0) std::copy(v.begin(), v.end(), rotation);
      cmSeen = (cmSeen + 1) % 3;
      inRotation = cmSeen != 0;
    } else if (line.ends_with(" rg") && v.size() == 3) {
      fillWhite = v[0] == 1 && v[1] == 1 && v[2] == 1;
    } else if (line.ends_with(" re f") && v.size() == 4) {
      out.fills.push_back({next(), {v[0], v[1], v[0] + v[2], v[1] + v[3]}, fillWhite});
    } else if (line.ends_with(" re S") && v.size() == 4) {
      const double x0 = v[0], y0 = v[1], x1 = v[0] + v[2], y1 = v[1] + v[3];
      out.strokes.push_back({next(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}});
    } else if (line.ends_with(" m") || line.ends_with(" l") || line.ends_with(" l S") ||
               line.ends_with(" l B")) {
      if (line.find(" m") != std::string::npos) path.clear();
      for (std::size_t i = 0; i + 1 < v.size(); i += 2) path.push_back({v[i], v[i + 1]});
      if (line.ends_with(" S") || line.ends_with(" B")) out.strokes.push_back({next(), path});
    } else if (line.ends_with(" c") && v.size() == 6 && !path.empty()) {
      const Pt a = path.back();
      for (int k = 1; k <= 8; ++k) {
        const double t = k / 8.0, u = 1 - t;
        path.push_back({u * u * u * a.x + 3 * u * u * t * v[0] + 3 * u * t * t * v[2] +
                            t * t * t * v[4],
                        u * u * u * a.y + 3 * u * u * t * v[1] + 3 * u * t * t * v[3] +
                            t * t * t * v[5]});
      }
    } else if (line == "S") {
      out.strokes.push_back({next(), path});
    }
  }
  return out;
}

// Whether the segment a-b passes through the inside of the box: their extents overlap on both
// axes and the segment's line has box corners strictly on either side (separating axes).
inline bool Crosses(Pt a, Pt b, const Box& box) {
  if (std::max(a.x, b.x) <= box.x0 || std::min(a.x, b.x) >= box.x1) return false;
  if (std::max(a.y, b.y) <= box.y0 || std::min(a.y, b.y) >= box.y1) return false;
  const double dx = b.x - a.x, dy = b.y - a.y;
  bool below = false, above = false;
  for (const Pt c : {Pt{box.x0, box.y0}, Pt{box.x1, box.y0}, Pt{box.x1, box.y1},
                     Pt{box.x0, box.y1}}) {
    const double side = dx * (c.y - a.y) - dy * (c.x - a.x);
    below = below || side < 0;
    above = above || side > 0;
  }
  return below && above;
}

inline bool Crosses(const Stroke& s, const Box& box) {
  for (std::size_t i = 0; i + 1 < s.points.size(); ++i)
    if (Crosses(s.points[i], s.points[i + 1], box)) return true;
  return false;
}

// A mark smaller than a degree sign.
inline bool Tiny(const Stroke& s) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const Pt& p : s.points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return x1 - x0 < 2 && y1 - y0 < 2;
}

}  // namespace paint
