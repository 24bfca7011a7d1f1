// The dimension record of a fan size: slots, hole codes and callouts from the size tables of the
// family (generated sample data, see DimensionLayout.h), the motor tables and the rules below.
#include <algorithm>
#include <array>
#include <limits>
#include <cmath>
#include <string>

#include "drawings/sheet/DimensionLayout.h"
#include "drawings/sheet/DrawingRules.h"
#include "drawings/sheet/PDFDrawings.h"

namespace {

using namespace dimtables;

// Motor values by frame index.
constexpr std::array<double, 29> kMotor1{17, 17, 17, 19, 19, 21, 21, 23, 23, 25, 25, 25, 25, 26, 26,
                                         26, 26, 30, 30, 30, 30, 30, 30, 30, 30, 34, 34, 34, 34};
constexpr std::array<double, 29> kMotor1Fam2{
    17,    17,    17,    19,    19,    23.75, 23.75, 22.5,  22.5,  24.25,
    24.25, 24.25, 24.25, 25.75, 25.75, 25.75, 25.75, 29.25, 29.25, 29.25,
    29.25, 29.25, 29.25, 29.25, 29.25, 34,    34,    34,    34};
constexpr std::array<double, 29> kMotor2{7,  8,  8,  10, 10, 13, 16, 18, 18, 19, 19, 19, 19, 20, 20,
                                         20, 20, 22, 22, 22, 22, 26, 26, 26, 26, 28, 28, 28, 28};
constexpr std::array<double, 29> kMotor3{9,  10, 10, 12, 12, 15, 18, 21, 21, 22, 22, 22, 22, 24, 24,
                                         24, 24, 25, 25, 25, 25, 30, 30, 30, 30, 32, 32, 32, 32};

// Scans the table from the start and returns the first column matching all four parts, or null.
// What sub means depends on the kind: callers pass a discharge angle, a frame group or a class
// position, and 0 where nothing varies.
const Column* Find(int family, int kind, int key, int sub) {
  for (int i = 0; i < kColumnCount; ++i) {
    const Column& c = kColumns[i];
    if (c.family == family && c.kind == kind && c.key == key && c.sub == sub) return &c;
  }
  return nullptr;
}

// The value of a column at a row, or NaN when the column is missing or does not reach the row.
double At(const Column* c, int row) {
  // Accepts Find's null result directly, and the NaN then carries through any sum built on it, so
  // a derived slot goes missing together with its parts.
  return c && row >= 0 && row < c->rows ? c->v[row]
                                         : std::numeric_limits<double>::quiet_NaN();
}

// Returns 1 to 9 for the last group whose first index has been reached: index 12 passes the starts
// 0, 3, 5, 7 and 9 and gives 5, index 13 gives 6. Indices outside the table settle at 1 or 9.
int FrameGroup(int frameIndex) {
  constexpr int kFirstIndex[9] = {0, 3, 5, 7, 9, 13, 17, 21, 25};
  int group = 1;
  for (int g = 0; g < 9; ++g)
    if (frameIndex >= kFirstIndex[g]) group = g + 1;
  return group;
}

// A frame-group value; a row past the group's column takes the next larger group covering it.
double FrameValue(int family, int slot, int group, int row) {
  // Groups without a column for the slot are skipped as well. Only the upper end of row is tested
  // here, so the caller must rule out a negative row first.
  for (int g = group; g <= 9; ++g) {
    const Column* c = Find(family, kFrame, slot, g);
    if (c && row < c->rows) return c->v[row];
  }
  return std::numeric_limits<double>::quiet_NaN();
}

std::string Holes(int count, const char* size) {
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + string.
  std::string text = "(";
  text += std::to_string(count);
  text += ")      ";
  text += size;
  text += " HOLES";
  return text;
}

}  // namespace

std::string PDFDrawings::KeywaySize(double diameter) {
  // A NaN would fail every comparison below and come out as the largest key. The limits are
  // exclusive: 2.2 exactly gives 5/8 x 5/16.
  if (!std::isfinite(diameter)) return {};
  if (diameter < 1.8) return "3/8 x 3/16";
  if (diameter < 2.2) return "1/2 x 1/4";
  if (diameter < 2.9) return "5/8 x 5/16";
  if (diameter < 3.3) return "3/4 x 3/8";
  if (diameter < 3.5) return "7/8 x 7/16";
  if (diameter < 4.7) return "1 x 1/2";
  if (diameter < 5.7) return "1 1/4 x 5/8";
  return "1 1/2 x 3/4";
}

// Needs frameIndex set and the slots freshly filled with NaN by ResetState. The order of steps
// matters, because later slots are summed from earlier ones. The code has its own scale per
// family: 2 to 4 for family 1, 20, 30 or 50 for family 2, 20 or 40 for family 3.
void PDFDrawings::LoadDimensions(int family, int size, int code, int angle) {
  const FamilyLayout& layout = Layout(family);
  const int row = drawing::SizeRow(family, size);
  if (row < 0) return;  // no drawing data: every slot stays "N/A"
  // Keeps reads of the 29-entry motor tables in range.
  const std::size_t fi = static_cast<std::size_t>(std::clamp(frameIndex, 0, 28));
  auto& s = dimension;

  smallSize = size < layout.smallLimit;
  holeCountCode = 2;
  holeText[3] = family == 2 ? std::string() : Holes(8, "9/16");

  const int group = FrameGroup(frameIndex);
  s[87] = FrameValue(family, 87, group, row);
  s[89] = FrameValue(family, 89, group, row);
  // A NaN in slot 89 fails this test and leaves the eight-hole default in place.
  if (family != 2 && s[89] > 68) {
    holeCountCode = 3;
    holeText[3] = Holes(10, "11/16");
  }

  // Discharge values; Down Blast (and angles without columns) take the Up Blast ones.
  const bool hasColumns = Find(family, kDischargeX, 0, angle) != nullptr;
  const int columnAngle = hasColumns ? angle : 0;
  const double x = At(Find(family, kDischargeX, 0, columnAngle), row);
  double y = At(Find(family, kDischargeY, 0, columnAngle), row);
  if (columnAngle == 0 && family != 2)
    y = At(Find(family, kUpBlastY, 0, 0), row) + At(Find(family, kSize, 31, 0), row);
  const double w = At(Find(family, kW, 0, 0), row);
  // In slot 56 below, w cancels out. With motor 25, w 30, x 40 and y 50 in family 1, slot 52 is 95
  // and slot 56 is 115, the same as 25 + 40 + 50.
  s[52] = (family == 2 ? kMotor1Fam2[fi] : kMotor1[fi]) + w + x + (family == 3 ? 10 : 0);
  s[56] = s[52] + y - w;

  // Class columns (by class position), then size columns.
  const int classPosition =
      family == 1 ? std::clamp(code - 2, 0, 2) : family == 2 ? (code < 30 ? 0 : code < 50 ? 1 : 2)
                                                           : (code < 40 ? 0 : 1);
  for (int slot : layout.classSlots) s[std::size_t(slot)] = At(Find(family, kClass, slot, classPosition), row);
  // Position 2, the highest class of families 1 and 2, skips these slots, so they stay NaN unless
  // a later step fills them.
  if (classPosition < 2)
    for (int slot : layout.lowClassSlots)
      s[std::size_t(slot)] = At(Find(family, kClass, slot, classPosition), row);
  s[86] = s[7];
  for (int slot : layout.sizeSlots) s[std::size_t(slot)] = At(Find(family, kSize, slot, 0), row);
  for (const ShortColumn& c : layout.shortSlots)
    s[std::size_t(c.slot)] = At(Find(family, kSize, c.slot, 0), row);

  // Slot 14: a large size takes the column of its discharge where there is one.
  if (family != 2 && !smallSize) {
    // Looks up the requested angle itself, without the Up Blast fallback. When no column matches,
    // slot 14 keeps its earlier figure.
    const Column* large = Find(family, kLargeSlot14, 0, angle);
    if (large) s[14] = At(large, row);
  }

  s[85] = kMotor2[fi];
  const double half = At(Find(family, kHalf88, 0, 0), row);
  // Must come before slot 5 is added to slot 87. With slot 87 at 20, half at 6 and slot 5 at 4,
  // slot 88 is 23 (26 in family 2) and slot 87 then becomes 24.
  s[88] = s[87] + (family == 2 ? half : 0.5 * half);
  s[87] = s[87] + s[5];

  // Channel depth of the base.
  const bool higherClass = family == 1 ? code >= 3 : family == 3 && code >= 40;
  double depth;
  if (family == 2) {
    // Size 27 with slot 52 at 104 gives 8, while 100 exactly gives 6. A NaN length compares false
    // and takes the shallower channel.
    depth = size < 20 ? (frameIndex > 12 ? 6 : 4) : size < 30 ? (s[52] > 100 ? 8 : 6) : size < 52 ? 8 : 10;
  } else if (size < 340) {
    depth = higherClass ? (s[52] > 100 ? 8 : 6) : (frameIndex > 12 ? 6 : 4);
  } else if (smallSize) {
    depth = higherClass ? 8 : (s[52] > 100 ? 8 : 6);
  } else {
    depth = higherClass && size > 680 ? 10 : 8;
  }
  s[51] = depth;
  // The limits sit between the four possible depths 4, 6, 8 and 10, so each has its own text,
  // while 6 and 8 share a column below.
  channelText = depth < 5 ? "C4 x 7.25 lb/ft" : depth < 7 ? "MC6 x 12.0 lb/ft"
                : depth < 9 ? "MC8 x 18.7 lb/ft" : "MC10 x 22.0 lb/ft";
  if (depth < 6) {
    s[54] = At(Find(family, kP, 0, 0), row), s[53] = 0.75;
  } else if (depth < 10) {
    s[54] = At(Find(family, kQ, 0, 0), row), s[53] = 1.0;
  } else {
    s[54] = At(Find(family, kR, 0, 0), row), s[53] = 1.375;
  }
  s[55] = 0.5 * s[52] - s[53];
  s[57] = 0.5 * s[1] + s[5] + kMotor3[fi];
  if (family == 1) s[58] = kMotor3[fi] + s[1] + 2 + (row > 9 ? 1 : 0);
  // Rows 4 to 6 add 2 and rows from 7 on add 3.
  if (family == 2) s[58] = kMotor3[fi] + s[1] + (row > 3 ? 2 : 0) + (row > 6 ? 1 : 0);

  // A shaft with no figure ("N/A") gets no callout either.
  auto callout = [](double diameter) { return diameter >= 0.01 ? KeywaySize(diameter) : std::string(); };
  keywayText[0] = callout(s[7]);
  if (family != 3) {
    keywayText[1] = callout(s[63]);
    keywayText[2] = callout(s[69]);
  }
  // Runs last because it builds on the holeCountCode and holeText[3] set above.
  LoadHoleTexts(family, row, angle);
}

// Picks hole counts and sizes by row. baseHoleCode starts at 8 and drops to 4 or 6 where
// holeText[0] has that many holes, so the two must be changed together.
void PDFDrawings::LoadHoleTexts(int family, int row, int angle) {
  const bool down = angle == 180;
  baseHoleCode = 8;
  if (family == 1) {
    holeText[4] = Holes(7, "9/16");
    if (row <= 8) holeText[0] = Holes(4, "9/16"), baseHoleCode = 4;
    else if (row <= 10) holeText[0] = Holes(6, "9/16"), baseHoleCode = 6;
    else if (row <= 14) holeText[0] = Holes(6, "11/16"), holeText[4] = Holes(7, "11/16"), baseHoleCode = 6;
    else if (row <= 18) holeText[0] = Holes(8, "11/16");
    else holeText[0] = Holes(8, "13/16");
    const char* hole5 = row <= 10 ? "9/16" : row <= 18 ? "11/16" : "13/16";
    // In family 1, discharge 180 takes two holes fewer than the other angles, here and in the two
    // texts that follow.
    holeText[5] = Holes(down ? 4 : 6, hole5);
    const char* hole1 = row <= 10 ? "9/16" : row <= 14 ? "11/16" : "13/16";
    holeText[1] = Holes(down ? 2 : 4, hole1);
    holeText[2] = Holes(down ? 4 : 6, row <= 10 ? "9/16" : "11/16");
  } else if (family == 2) {
    if (row <= 4) holeText[3] = Holes(8, "9/16");
    else if (row <= 8) holeText[3] = Holes(8, "11/16");
    else if (row <= 11) holeText[3] = Holes(8, "13/16");
    else if (row <= 15) holeText[3] = Holes(10, "15/16"), holeCountCode = 3;
    else holeText[3] = Holes(10, "1 1/16"), holeCountCode = 3;
    // These four tests must follow the ladder, since they overwrite its result for larger frames.
    // Row 9 at frame index 22 first gets 8 holes of 13/16, then 10 of the same size with
    // holeCountCode 3.
    if ((row == 7 || row == 8) && frameIndex > 21) holeText[3] = Holes(10, "11/16"), holeCountCode = 3;
    if (row == 9 && frameIndex > 21) holeText[3] = Holes(10, "13/16"), holeCountCode = 3;
    if (row == 10 && frameIndex > 17) holeText[3] = Holes(10, "13/16"), holeCountCode = 3;
    if (row == 11 && frameIndex > 17) holeText[3] = Holes(10, "15/16"), holeCountCode = 3;
    holeText[4] = Holes(7, "9/16");
    if (row <= 4) holeText[0] = Holes(4, "9/16"), baseHoleCode = 4;
    else if (row <= 7) holeText[0] = Holes(4, "11/16"), baseHoleCode = 4;
    else if (row == 8) holeText[0] = Holes(6, "11/16"), holeText[4] = Holes(7, "11/16"), baseHoleCode = 6;
    else if (row <= 10) holeText[0] = Holes(6, "13/16"), baseHoleCode = 6;
    else if (row <= 14) holeText[0] = Holes(6, "15/16"), baseHoleCode = 6;
    else if (row == 15) holeText[0] = Holes(8, "15/16");
    else holeText[0] = Holes(8, "1 1/16");
    holeText[5] = Holes(6, row <= 4 ? "9/16" : row <= 8 ? "11/16" : row <= 10 ? "13/16" : row <= 15 ? "15/16" : "1 1/16");
    holeText[2] = Holes(6, row <= 4 ? "9/16" : row <= 8 ? "11/16" : "13/16");
  } else {
    // Code 3 means LoadDimensions already chose the ten-hole text from slot 89, which must survive
    // here.
    if (holeCountCode != 3) holeText[3] = Holes(8, row <= 2 ? "9/16" : "11/16");
    holeText[4] = holeText[5] = Holes(7, row <= 2 ? "9/16" : "11/16");
    if (row == 0) holeText[0] = Holes(4, "9/16"), baseHoleCode = 4;
    else if (row <= 2) holeText[0] = Holes(6, "9/16"), baseHoleCode = 6;
    else if (row <= 6) holeText[0] = Holes(6, "11/16"), holeText[4] = Holes(7, "11/16"), holeText[5] = Holes(6, "11/16"), baseHoleCode = 6;
    else if (row <= 8) holeText[0] = Holes(8, "11/16");
    else holeText[0] = Holes(8, "13/16");
  }
}

void PDFDrawings::LoadDimensionsFam1(int size, int classCode, int angle) {
  LoadDimensions(1, size, classCode, angle);
}
void PDFDrawings::LoadDimensionsFam2(int size, int classCode, int angle) {
  LoadDimensions(2, size, classCode, angle);
}
void PDFDrawings::LoadDimensionsFam3(int size, int classCode, int angle) {
  LoadDimensions(3, size, classCode, angle);
}
