#pragma once
// Reads the side annotations back from the content stream: each dimension figure with the
// segments drawn since the figure before it, each arrowhead and each note text.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "drawings/housing/SheetCheck.h"
#include "drawings/sheet/PDFDrawings.h"

struct Segment2 {
  double x1, y1, x2, y2;
};

// A figure moved beside its horizontal line and standing beyond the line's right end moves out
// by what its whole inches measure more than one digit: the tests' three digits, 2 x 5.56 pt.
inline constexpr double kThreeDigitShift = 11.12;

struct Figure {
  int slot = -1;   // whole inches - 100 (the tests load slot k with 100 + k + 0.5)
  double x = 0;    // where the whole number stands
  double y = 0;
  std::vector<Segment2> segments;  // straight lines drawn for this dimension, in order
  std::vector<double> arrowAngles;  // of the arrowheads drawn for it, in degrees
  bool diameterMark = false;
  // The line level: y of a horizontal dimension (its first segment), x of a vertical one.
  double Level() const {
    if (segments.empty()) return NAN;
    const Segment2& s = segments.front();
    return std::abs(s.x1 - s.x2) < 1e-9 && std::abs(s.y1 - s.y2) > 1e-9 ? s.x1 : s.y1;
  }
  // The figure's shift from the centre of points 1 and 2 (whole number >= 100 with a half).
  double TextDx() const { return x + 15 - 0.5 * (segments[0].x2 + segments[1].x1); }
  double TextDy() const { return y + 3.5 - 0.5 * (segments[0].y2 + segments[1].y1); }
};

struct Text {
  int size = 0;
  double x = 0, y = 0;
  std::string text;
};

struct Trace {
  std::vector<Figure> figures;
  std::vector<double> leaderAngles;  // arrowheads drawn after a three-point path
  std::vector<Text> texts;           // every straight text other than the figures' own
  std::vector<std::string> rotated;  // rotated texts
};

inline double ArrowAngle(double tx, double ty, double bx, double by) {
  // The first barb lies at angle + 0.2 rad from the tip.
  double a = std::atan2(by - ty, bx - tx) * 180 / M_PI - 0.2 * 180 / M_PI;
  while (a < -1) a += 360;
  return a;
}

// Segments and arrowheads written before a figure's number belong to it; after the number come
// its fraction bar and, for a diameter, the circle and the slash of the mark.
// The distance of two angles in degrees, around the circle.
inline double AngleGap(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

inline Trace ReadTrace(const std::vector<std::string>& lines) {
  Trace t;
  std::vector<Segment2> segments;
  std::vector<double> arrows;
  int skip = 0;      // bar or slash lines still to pass
  int polyline = 0;  // points of the open path being written
  int textSize = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    const std::vector<double> v = LineNumbers(l);
    if (l.ends_with(" l S") && l.find(" m ") != std::string::npos && v.size() == 4) {
      polyline = 0;
      if (skip > 0) {
        --skip;
        continue;
      }
      segments.push_back({v[0], v[1], v[2], v[3]});
    } else if (l.ends_with(" m") && v.size() == 2 && i + 3 < lines.size() &&
               lines[i + 3].ends_with(" l B")) {
      const std::vector<double> b = LineNumbers(lines[i + 1]);
      const double a = ArrowAngle(v[0], v[1], b[0], b[1]);
      (polyline == 3 ? t.leaderAngles : arrows).push_back(a);
      i += 3;
      polyline = 0;
    } else if (l.ends_with(" m") && v.size() == 2) {
      polyline = 1;
    } else if ((l.ends_with(" l") || l.ends_with(" l S")) && v.size() == 2 && polyline > 0) {
      ++polyline;
    } else if (l.ends_with(" c") && v.size() == 6) {
      if (!t.figures.empty() && !t.figures.back().diameterMark) {
        t.figures.back().diameterMark = true;
        skip = 1;
      }
      polyline = 0;
    } else if (l.starts_with("BT 0 TL")) {
      std::sscanf(l.c_str(), "BT 0 TL /F%*d %d Tf", &textSize);
    } else if (l.find(" Tm (") != std::string::npos && l.ends_with(") Tj")) {
      const std::size_t open = l.find(" Tm (") + 5;
      const std::string text = l.substr(open, l.size() - 4 - open);
      if (textSize == 10) {
        Figure f;
        f.slot = text == "N/A" ? -1 : std::atoi(text.c_str()) - 100;
        f.x = v[4];
        f.y = v[5];
        f.segments = std::move(segments);
        f.arrowAngles = std::move(arrows);
        segments.clear();
        arrows.clear();
        t.figures.push_back(std::move(f));
        skip = 1;
      } else if (textSize != 5) {
        t.texts.push_back({textSize, v[4], v[5], text});
      }
    } else if (l.ends_with(")Tj") && l.starts_with("(")) {
      t.rotated.push_back(l.substr(1, l.size() - 4));
    }
  }
  return t;
}

// Loads every slot k with 100 + k + 0.5 so that each figure names its slot.
inline void LoadSlotMap(PDFDrawings& d) {
  for (std::size_t k = 0; k < d.dimension.size(); ++k) d.dimension[k] = 100.0 + double(k) + 0.5;
  d.keywayText = {"KW-7", "KW-63", "KW-69"};
}

inline std::vector<int> Slots(const Trace& t) {
  std::vector<int> s;
  for (const Figure& f : t.figures) s.push_back(f.slot);
  return s;
}

inline const Figure* FindFigure(const Trace& t, int slot) {
  for (const Figure& f : t.figures)
    if (f.slot == slot) return &f;
  return nullptr;
}
