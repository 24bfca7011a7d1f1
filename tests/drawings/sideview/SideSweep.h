#pragma once
// The side-view calls of a whole drawing, replayed on their own: the driver runs once with its
// view trace, then the side members are called again in the same order with the state each
// call saw, so that their lines can be checked apart from the rest of the sheet.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "drawings/DrawingFixture.h"
#include "drawings/housing/SheetCheck.h"
#include "drawings/sheet/PDFDrawings.h"

struct SideCall {
  std::string member;
  std::vector<double> args;
  double mirror = 1;
  double viewShift = 0;
  double driveShift = 0;
  bool large9s = false;
};

// One view call of a trace with the state it was made in.
inline SideCall ParseViewCall(const std::string& note) {
  SideCall c;
  std::istringstream in(note);
  in >> c.member;
  std::string w;
  while (in >> w && w != "|") c.args.push_back(std::stod(w));
  int large9s = 0;
  in >> w >> c.mirror >> w >> c.viewShift >> w >> c.driveShift >> w >> large9s;
  c.large9s = large9s != 0;
  return c;
}

// The side members (not the annotations) of a view trace, in call order.
inline std::vector<SideCall> SideCalls(const std::vector<std::string>& trace) {
  std::vector<SideCall> calls;
  for (const std::string& note : trace)
    if (note.starts_with("DrawSide") && !note.starts_with("DrawSideAnnotations"))
      calls.push_back(ParseViewCall(note));
  return calls;
}

// Calls one side member as the driver did; flip -1 draws the mirror image's call (the mirror
// argument and field negated). False for a member it does not know.
inline bool ReplaySide(PDFDrawings& d, const SideCall& c, double flip) {
  d.mirror = c.mirror * flip;
  d.driveShift = c.driveShift;
  d.large9s = c.large9s;
  const std::vector<double>& a = c.args;
  using View = void (PDFDrawings::*)(double, double, double);
  static const std::pair<const char*, View> kViews[] = {
      {"DrawSideViewArr1Fam1", &PDFDrawings::DrawSideViewArr1Fam1},
      {"DrawSideViewArr1Fam2", &PDFDrawings::DrawSideViewArr1Fam2},
      {"DrawSideViewArr1Fam3", &PDFDrawings::DrawSideViewArr1Fam3},
      {"DrawSideViewArr3d", &PDFDrawings::DrawSideViewArr3d},
      {"DrawSideViewArr3s", &PDFDrawings::DrawSideViewArr3s},
      {"DrawSideViewArr4Fam1", &PDFDrawings::DrawSideViewArr4Fam1},
      {"DrawSideViewArr4Fam2", &PDFDrawings::DrawSideViewArr4Fam2},
      {"DrawSideViewArr8Fam1", &PDFDrawings::DrawSideViewArr8Fam1},
      {"DrawSideViewArr8Fam2", &PDFDrawings::DrawSideViewArr8Fam2},
      {"DrawSideViewArr8Fam3", &PDFDrawings::DrawSideViewArr8Fam3},
      {"DrawSideViewArr9fFam1", &PDFDrawings::DrawSideViewArr9fFam1},
      {"DrawSideViewArr9fFam2", &PDFDrawings::DrawSideViewArr9fFam2},
      {"DrawSideViewArr9fFam3", &PDFDrawings::DrawSideViewArr9fFam3},
      {"DrawSideViewArr9sFam1", &PDFDrawings::DrawSideViewArr9sFam1},
      {"DrawSideViewArr9sFam2", &PDFDrawings::DrawSideViewArr9sFam2},
      {"DrawSideViewArr9sFam3", &PDFDrawings::DrawSideViewArr9sFam3},
      {"DrawSideDrivePartsArr1", &PDFDrawings::DrawSideDrivePartsArr1},
      {"DrawSideBaseBlock", &PDFDrawings::DrawSideBaseBlock},
  };
  for (const auto& [name, member] : kViews) {
    if (c.member != name) continue;
    (d.*member)(a.at(0), a.at(1), a.at(2) * flip);
    return true;
  }
  if (c.member == "DrawSideSupportArr1") {
    d.DrawSideSupportArr1(a.at(0), a.at(1), static_cast<int>(a.at(2)), a.at(3) * flip);
  } else if (c.member == "DrawSideSupportArr4") {
    d.DrawSideSupportArr4(a.at(0), a.at(1), static_cast<int>(a.at(2)));
  } else if (c.member == "DrawSideSupportArr8") {
    d.DrawSideSupportArr8(a.at(0), a.at(1));
  } else if (c.member == "DrawSideSupportArr9f") {
    d.DrawSideSupportArr9f(a.at(0), a.at(1), static_cast<int>(a.at(2)));
  } else if (c.member == "DrawSideSupportArr9s") {
    d.DrawSideSupportArr9s(a.at(0), a.at(1));
  } else {
    return false;
  }
  return true;
}

// ---- Where strokes end --------------------------------------------------------------------------

struct Pt {
  double x = 0, y = 0;
};

struct Path {
  std::vector<Pt> points;  // curves sampled
  bool black = true;
  bool closed = false;     // rectangles and closed outlines have no ends
};

inline Pt Bezier(Pt a, Pt b, Pt c, Pt e, double t) {
  const double u = 1 - t;
  return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * e.x,
          u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * e.y};
}

// The stroked paths of content-stream lines, with the colour each was stroked in.
inline std::vector<Path> StrokedPaths(const std::vector<std::string>& lines) {
  std::vector<Path> paths;
  Path current;
  bool black = true;
  for (const std::string& line : lines) {
    const std::vector<double> v = LineNumbers(line);
    if (line.ends_with(" RG")) {
      black = line == "0 0 0 RG";
    } else if (line.ends_with(" re S")) {
      Path r;
      r.black = black;
      r.closed = true;
      r.points = {{v[0], v[1]}, {v[0] + v[2], v[1]}, {v[0] + v[2], v[1] + v[3]},
                  {v[0], v[1] + v[3]}, {v[0], v[1]}};
      paths.push_back(r);
    } else if (line.ends_with(" m") && v.size() == 2) {
      current = Path{};
      current.black = black;
      current.points = {{v[0], v[1]}};
    } else if (line.ends_with(" m") || line.ends_with(" l S") || line.ends_with(" l")) {
      std::size_t i = 0;
      if (line.find(" m ") != std::string::npos) {
        current = Path{};
        current.black = black;
      }
      for (; i + 1 < v.size(); i += 2) current.points.push_back({v[i], v[i + 1]});
      if (line.ends_with(" S")) paths.push_back(current);
    } else if (line.ends_with(" c") && v.size() == 6 && !current.points.empty()) {
      const Pt a = current.points.back();
      for (int k = 1; k <= 16; ++k)
        current.points.push_back(
            Bezier(a, {v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, k / 16.0));
    } else if (line == "S") {
      paths.push_back(current);
    }
  }
  for (Path& p : paths) {
    if (p.points.size() > 2) {
      const Pt& f = p.points.front();
      const Pt& l = p.points.back();
      if (std::hypot(f.x - l.x, f.y - l.y) < 1e-6) p.closed = true;
    }
  }
  return paths;
}

inline double SegmentDistance(Pt p, Pt a, Pt b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len = dx * dx + dy * dy;
  double t = len > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// The ends of black open paths that lie farther than `reach` from every other black path.
inline std::vector<Pt> LooseEnds(const std::vector<Path>& paths, double reach) {
  std::vector<Pt> loose;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const Path& p = paths[i];
    if (!p.black || p.closed || p.points.size() < 2) continue;
    for (const Pt& end : {p.points.front(), p.points.back()}) {
      bool met = false;
      for (std::size_t j = 0; j < paths.size() && !met; ++j) {
        if (j == i || !paths[j].black) continue;
        const std::vector<Pt>& q = paths[j].points;
        if (q.size() == 1) met = std::hypot(q[0].x - end.x, q[0].y - end.y) <= reach;
        for (std::size_t k = 0; k + 1 < q.size() && !met; ++k)
          met = SegmentDistance(end, q[k], q[k + 1]) <= reach;
      }
      if (!met) loose.push_back(end);
    }
  }
  return loose;
}
