// The shared drawing of side-annotation rows: levels, flags, arrowheads, figures and notes.
#include "drawings/sideview/SideAnnotationScheme.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <span>
#include <string>

#include "drawings/sheet/DetailPoints.h"

namespace sideview {

namespace {

constexpr int kMagenta = 2;
constexpr int kBlack = 1;

struct DimensionLevels {
  double offset;
  double viewShift;
  double line;
};

double Resolve(Coord c, const DimensionLevels& l) {
  switch (c.base) {
    case Base::Offset:
      return l.offset + c.c;
    case Base::ViewShift:
      return l.viewShift + c.c;
    case Base::Line:
      return l.line + c.c;
    case Base::Fixed:
      break;
  }
  return c.c;
}

struct Flags {
  int s01, s23, s45, s67, a0, a3;
};

Flags FlagsOf(Kind k) {
  switch (k) {
    case Kind::OneExtension:
      return {1, 1, 1, 0, 1, 1};
    case Kind::Open:
    case Kind::DiameterOpen:
      return {1, 1, 0, 0, 1, 1};
    case Kind::SingleArrow:
      return {0, 1, 0, 0, 0, 1};
    case Kind::Standard:
    case Kind::Diameter:
      break;
  }
  return {1, 1, 1, 1, 1, 1};
}

bool SizeMatches(SizeClass s, bool small) {
  return s == SizeClass::Any || (s == SizeClass::Small) == small;
}

// The start of the row's extension lines: its own, or the one given for this angle and size.
Coord StartOf(const PDFDrawings& d, const DimensionRow& row, const Extension& e) {
  for (const AltStart& a : row.alt)
    if (a.angle >= 0 && a.angle == d.dischargeAngle && SizeMatches(a.size, d.smallSize))
      return a.from;
  return e.from;
}

void WritePoint(PDFDrawings& d, std::size_t i, bool vertical, double along, double across) {
  d.pointX[i] = vertical ? across : along;
  d.pointY[i] = vertical ? along : across;
}

constexpr int kNoteSize = 7;
constexpr double kNoteClearance = 2;  // between a note and the border's inner edge

// Where a note of that width starting at x begins so that it stays inside the border: moved in
// by its overrun at either side.
double NoteStartInsideBorder(double x, double width) {
  const double halfStroke = 1;  // the border is drawn 2 wide
  const double left = PDFDrawings::kBorderLeft + halfStroke + kNoteClearance;
  const double right = PDFDrawings::kBorderRight - halfStroke - kNoteClearance;
  if (x + width > right) x = right - width;
  return std::max(x, left);
}

// How much farther out a figure moved beside its horizontal dimension must stand so that its
// whole inches clear the line: the figure layout right-aligns the whole inches, so a figure of
// more than one digit grows towards its left. Beyond the line's right end it moves out by what
// its digits measure more than one digit; on the left its growing side faces away.
double FigureClearance(const PDFDrawings& d, const Flags& f, double value) {
  const DimensionFigure figure = SplitDimension(value);
  if (figure.notAvailable || figure.whole < 10) return 0;
  double lineRight = -1e9;
  if (f.s01) lineRight = std::max({lineRight, d.pointX[0], d.pointX[1]});
  if (f.s23) lineRight = std::max({lineRight, d.pointX[2], d.pointX[3]});
  const double figureAt = (d.pointX[1] + d.pointX[2]) * 0.5 + d.dimTextDx;
  if (figureAt <= lineRight) return 0;
  auto width = [&](const std::string& text) {
    return MeasureText(5, 10, d.textScaleX, d.textScaleY, text).width;
  };
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.0f", figure.whole);
  return std::max(0.0, width(digits) - width("0"));
}

}  // namespace

AnnotationScope::AnnotationScope(PDFDrawings& d, Mirror onExit) : d_(d), onExit_(onExit) {
  d_.dimTextDx = 0;
  d_.dimTextDy = 0;
  d_.diameterMarkMode = false;
  d_.SetStrokeColor(kMagenta);
  d_.SetFillColor(kMagenta);
}

AnnotationScope::~AnnotationScope() {
  d_.dimTextDx = 0;
  d_.dimTextDy = 0;
  d_.diameterMarkMode = false;
  if (onExit_ == Mirror::Reset) d_.mirror = 1.0;
  d_.SetStrokeColor(kBlack);
}

bool RowDrawn(const PDFDrawings& d, const DimensionRow& row, Placement placement) {
  if (row.only9s && !d.large9s) return false;
  return row.placement == Placement::Any ||
         (placement != Placement::None && row.placement == placement);
}

void DrawDimensionRow(PDFDrawings& d, double x, double y, const DimensionRow& row,
                      double offset) {
  const bool vertical = IsVertical(row.kind);
  DimensionLevels levels{offset, d.viewShift, 0};
  levels.line = Resolve(row.line, levels) + (d.large9s ? row.lift9s : 0);
  for (const LevelShift& s : row.shifts)
    if (s.angle >= 0 && s.angle == d.dischargeAngle) levels.line += s.by;

  // Points along the line (x of a horizontal dimension, y of a vertical one) and across it.
  for (std::size_t i = 0; i < 4; ++i) WritePoint(d, i, vertical, row.at[i], levels.line);
  const Flags f = FlagsOf(row.kind);
  const int drawn[2] = {f.s45, f.s67};
  for (std::size_t k = 0; k < 2; ++k) {
    const Extension& e = row.ext[k];
    if (!e.drawn || !drawn[k]) continue;  // the points keep their earlier values, unseen
    WritePoint(d, 4 + 2 * k, vertical, e.at, Resolve(StartOf(d, row, e), levels));
    WritePoint(d, 5 + 2 * k, vertical, e.at, Resolve(e.to, levels));
  }
  d.PlacePoints(x, y);

  const double a = vertical ? 90.0 : HorizontalArrowAngle(d);
  const double a3 = vertical ? 270.0 : a + 180.0;
  d.dimTextDx = d.mirror >= 0 ? row.textDxPlus : row.textDxMinus;
  d.dimTextDy = row.textDy;
  d.diameterMarkMode = vertical;
  const std::size_t slot = static_cast<std::size_t>(row.slot);
  const double value = slot < d.dimension.size() ? d.dimension[slot] : 0.0;
  if (!vertical && d.dimTextDx != 0) d.dimTextDx += FigureClearance(d, f, value);
  d.DrawDimension(f.s01, f.s23, f.s45, f.s67, f.a0, f.a3, a, a3, value);
  d.dimTextDx = 0;
  d.dimTextDy = 0;
  if (row.inletLabel) DrawInletLabel(d);
  d.diameterMarkMode = false;
}

void DrawDimensionRows(PDFDrawings& d, double x, double y, std::span<const DimensionRow> rows,
                       const Layout& layout) {
  double offset = layout.offset;
  bool first = true;
  for (const DimensionRow& row : rows) {
    if (!RowDrawn(d, row, layout.placement)) continue;
    DrawDimensionRow(d, x, y, row, offset);
    if (first) offset += layout.offsetStepAfterFirst;
    first = false;
  }
}

void DrawInletLabel(PDFDrawings& d) {
  const double px = d.pointX[0];
  const double py = d.pointY[2];
  d.DrawText(5, 6, d.textScaleX, d.textScaleY, static_cast<float>(px + 4.9),
             static_cast<float>(py + 11.2), ".");
  d.DrawRotatedText(5, 6, 1, 1, px - 2, py, 90, "INLET");
  d.DrawRotatedText(5, 6, 1, 1, px + 6, py, 90, "O.D.");
}

void DrawLeaderRow(PDFDrawings& d, double x, double y, const LeaderRow& leader) {
  const At points[3] = {leader.outer, leader.knee, leader.tip};
  for (std::size_t i = 0; i < 3; ++i) {
    d.pointX[i] = points[i].x;
    d.pointY[i] = points[i].y;
  }
  d.PlacePoints(x, y);

  d.dimTextDx = d.mirror >= 0 ? leader.dxPlus : leader.dxMinus;
  const double py = d.pointY[0];
  std::array<std::string_view, 3> lines = leader.note.lines;
  std::string callout;
  if (leader.note.keyway >= 0 &&
      static_cast<std::size_t>(leader.note.keyway) < d.keywayText.size()) {
    callout = d.keywayText[static_cast<std::size_t>(leader.note.keyway)];
    lines = {callout, "KEYWAY", {}};
  }
  int count = 1;
  while (count < 3 && !lines[static_cast<std::size_t>(count)].empty()) ++count;
  const double width = detail::NoteWidth(
      d, kNoteSize, {lines[0], count > 1 ? lines[1] : "", count > 2 ? lines[2] : ""});
  const double wanted =
      detail::NoteStartBeside(d.pointX[0] + d.dimTextDx, width, d.pointX[0], d.pointX[1]);
  const double start = NoteStartInsideBorder(wanted, width);
  const float nx = static_cast<float>(start);
  // A note moved in from the border takes the free end of its leader along, so the leader
  // still ends beside the note and not under it; the leg keeps a little length before its knee.
  const double leg = d.pointX[1] - d.pointX[0];
  const double moved = start - wanted;
  if (moved != 0 && leg != 0) {
    const double keep = leg > 0 ? 2 : -2;
    d.pointX[0] = (leg > 0) == (moved < leg - keep) ? d.pointX[0] + moved : d.pointX[1] - keep;
  }
  d.DrawLeader(270 + leader.k * d.mirror);
  const double drop[3] = {1, -6, -13};
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
    d.DrawText(5, kNoteSize, d.textScaleX, d.textScaleY, nx, static_cast<float>(py + drop[i]),
               lines[i]);
  d.dimTextDx = 0;
}

void DrawLeaderRows(PDFDrawings& d, double x, double y, std::span<const LeaderRow> leaders) {
  for (const LeaderRow& l : leaders) DrawLeaderRow(d, x, y, l);
}

}  // namespace sideview
