// The size tables and the loaders: the rows the drawings are checked against, the rules of the
// hole callouts and the channel, and a sweep over every offered combination.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "DrawingFixture.h"
#include "drawings/sheet/DimensionLayout.h"
#include "drawings/sheet/DrawingRules.h"
#include "drawings/sheet/PDFDrawings.h"

namespace {

// A drawing object loaded as MakeDrawing loads it.
struct Loaded : PDFDrawings {
  // The frame is looked up before the tables load because some loaded values depend on it: slot 89
  // of family 1 size 300 is 47 with frame 56 and 69.75 with 445T. Exactly one loader runs for
  // families 1 to 3; any other family number would load nothing.
  Loaded(int family, int size, int code, int angle, const char* frame = "56") {
    OpenInMemory();
    FindFrameIndex(frame);
    if (family == 1) LoadDimensionsFam1(size, code, angle);
    if (family == 2) LoadDimensionsFam2(size, code, angle);
    if (family == 3) LoadDimensionsFam3(size, code, angle);
  }
  double Slot(int k) const { return dimension[std::size_t(k)]; }
};

}  // namespace

// Each row pins one slot at angle 0. The expected values are whole numbers or multiples of 1/16,
// which a double holds exactly, so EXPECT_EQ needs no tolerance.
TEST(DimensionTables, PinnedRows) {
  struct Case {
    int family, size, code;
    const char* frame;
    int slot;
    double value;
  };
  // A pinned 0 is a loaded value, not a gap: the sweep below expects NaN in slots no loader
  // writes, and NaN would not compare equal to 0.
  const Case cases[] = {
      {1, 122, 2, "56", 7, 1.4375},     {1, 330, 2, "56", 7, 2.1875},
      {1, 982, 2, "56", 7, 4.9375},     {1, 122, 3, "56", 7, 1.4375},
      {1, 330, 3, "56", 7, 2.4375},     {1, 982, 3, "56", 7, 5.9375},
      {1, 122, 4, "56", 7, 1.4375},     {1, 330, 4, "56", 7, 2.9375},
      {1, 982, 4, "56", 7, 5.9375},     {1, 122, 2, "56", 1, 9.75},
      {1, 330, 2, "56", 1, 26.25},      {1, 982, 2, "56", 1, 77.5},
      {1, 122, 2, "56", 89, 30},        {1, 330, 2, "56", 89, 47.75},
      {1, 300, 2, "56", 89, 47},        {1, 245, 2, "445T", 89, 67},
      {1, 300, 2, "445T", 89, 69.75},   {1, 982, 2, "445T", 89, 92.25},
      {1, 222, 2, "445T", 89, 0},       {1, 402, 2, "56", 47, 0},
      {1, 490, 2, "56", 48, 0},         {1, 122, 2, "56", 74, 1},
      {1, 122, 2, "56", 76, 0},         {1, 122, 2, "56", 78, 3},
      {1, 122, 2, "56", 80, 8},         {2, 5, 20, "56", 7, 1.1875},
      {2, 66, 20, "56", 7, 5.4375},     {2, 5, 20, "56", 78, 1},
      {2, 5, 20, "56", 79, 0},          {3, 270, 20, "56", 7, 2.1875},
      {3, 730, 20, "56", 7, 4.9375},    {3, 270, 40, "56", 7, 2.4375},
      {3, 730, 40, "56", 7, 5.4375},    {3, 270, 20, "56", 90, 34.75},
      {3, 270, 20, "56", 97, 6},        {3, 270, 20, "56", 96, 5},
      {3, 270, 20, "56", 94, 3},        {3, 270, 20, "56", 98, 16},
      {3, 330, 20, "56", 96, 7},        {3, 330, 20, "56", 94, 5},
      {3, 300, 20, "56", 96, 5},        {3, 300, 20, "56", 94, 3},
  };
  for (const Case& c : cases) {
    // A fresh object for each row, so no slot can carry over from the row before.
    Loaded d(c.family, c.size, c.code, 0, c.frame);
    EXPECT_EQ(d.Slot(c.slot), c.value)
        << "family " << c.family << " size " << c.size << " slot " << c.slot;
  }
}

TEST(DimensionTables, RecordRules) {
  Loaded small(1, 490, 2, 0), large(1, 542, 2, 0);
  EXPECT_TRUE(small.smallSize);
  EXPECT_FALSE(large.smallSize);

  // Only the frame differs between these two, so it alone must change the hole count, its code and
  // the hole diameter.
  Loaded ten(1, 300, 2, 0, "445T"), eight(1, 300, 2, 0, "56");
  EXPECT_EQ(ten.holeCountCode, 3);
  EXPECT_EQ(ten.holeText[3], "(10)      11/16 HOLES");
  EXPECT_EQ(eight.holeCountCode, 2);
  EXPECT_EQ(eight.holeText[3], "(8)      9/16 HOLES");

  Loaded channel(1, 245, 2, 0, "324T");
  EXPECT_EQ(channel.Slot(51), 6);
  EXPECT_EQ(channel.channelText, "MC6 x 12.0 lb/ft");
  EXPECT_EQ(channel.Slot(53), 1.0);

  // Ten holes give code 3 here as well, although the diameter is 13/16 and not 11/16.
  Loaded kvl(2, 26, 20, 0, "364TS");
  EXPECT_EQ(kvl.holeText[3], "(10)      13/16 HOLES");
  EXPECT_EQ(kvl.holeCountCode, 3);
  EXPECT_TRUE(kvl.keywayText[1].empty());  // family 2 has no slot 63

  // Family 3 size 600: slot 14 from the 90-degree large column, at 0 from the size column.
  Loaded at90(3, 600, 20, 90), at0(3, 600, 20, 0);
  EXPECT_GT(at90.Slot(14), at0.Slot(14));

  // The second figure is half the first: 1.4375 gives 3/8 x 3/16, and 5.9375 gives 1 1/2 x 3/4.
  EXPECT_EQ(PDFDrawings::KeywaySize(1.4375), "3/8 x 3/16");
  EXPECT_EQ(PDFDrawings::KeywaySize(4.9375), "1 1/4 x 5/8");
  EXPECT_EQ(PDFDrawings::KeywaySize(5.9375), "1 1/2 x 3/4");

  // Class IV carries the second shaft and the keyway pair too (the 3d side view prints them),
  // thicker and longer than class III's; family 3 carries slot 9.
  Loaded classIV(1, 245, 4, 0), classIII(1, 245, 3, 0);
  EXPECT_GT(classIV.Slot(66), classIII.Slot(66));
  EXPECT_GT(classIV.Slot(72), classIII.Slot(72));
  EXPECT_GE(classIV.Slot(69), classIII.Slot(69));
  // Compared with the text computed from the loaded slot, not with a literal, so this fails only
  // when the printed keyway and slot 69 come apart.
  EXPECT_EQ(classIV.keywayText[2], PDFDrawings::KeywaySize(classIV.Slot(69)));
  EXPECT_EQ(classIV.Slot(86), classIV.Slot(7));
  Loaded fam3(3, 600, 20, 0);
  EXPECT_GT(fam3.Slot(9), 0.4 * 60);

  // A large size with the smallest frame: slot 89 from the next group that reaches the row.
  Loaded past(1, 730, 2, 0, "56");
  // A NaN would fail the comparison below too, as it equals nothing; checking first tells a
  // missing value from a wrong one.
  EXPECT_TRUE(std::isfinite(past.Slot(89)));
  Loaded group4(1, 730, 2, 0, "254T");  // groups 1 to 3 end before size 730
  EXPECT_EQ(past.Slot(89), group4.Slot(89));

  // Down Blast takes the Up Blast discharge values (families 1 and 2).
  Loaded down(1, 245, 2, 180), up(1, 245, 2, 0);
  EXPECT_EQ(down.Slot(52), up.Slot(52));
  EXPECT_EQ(down.Slot(56), up.Slot(56));
  EXPECT_EQ(down.holeText[1], "(2)      9/16 HOLES");
}

// Opens a drawing for every combination, then checks which slots are filled and how their values
// relate. The ASSERT forms end the test at the first failure, so one bad column is not reported
// again for each combination that reads it.
TEST(DimensionTables, SweepKeepsEveryValueFiniteAndPlausible) {
  for (int type : {0, 1, 5, 9}) {
    const int family = drawing::FanFamily(type);
    const int classes = family == 3 ? 2 : 3;
    for (int size : drawing::FamilySizes(family)) {
      const dimtables::FamilyLayout& layout = dimtables::Layout(family);
      const int row = drawing::SizeRow(family, size);
      // The loaders read no arrangement: every discharge some arrangement offers, once.
      std::vector<std::pair<std::string, std::string>> offered;
      for (const std::string& arr : drawing::OfferedArrangements(type, size))
        for (const std::string& discharge : drawing::OfferedDischarges(type, arr, size)) {
          // Keeps the first arrangement found with each discharge, because a request still has to
          // name one. A discharge offered by two arrangements is therefore loaded once.
          bool seen = false;
          for (const auto& o : offered) seen = seen || o.second == discharge;
          if (!seen) offered.emplace_back(arr, discharge);
        }
      {
        for (const auto& [arr, discharge] : offered) {
          for (int cls = 0; cls < classes; ++cls) {
            // Every frame is tried, without the arrangement's largest-frame limit, so the loaders
            // must fill their slots for frames above it too.
            for (const char* frame : drawing::kMotorFrameTable) {
              DrawingRequest r = SampleRequest(type, std::to_string(size), arr, discharge);
              r.classIndex = cls;
              r.frameText = frame;
              PDFDrawings d;
              ASSERT_TRUE(d.OpenInMemory(r));
              const auto& s = d.dimension;
              std::string where = std::to_string(size) + " " + arr + " " + discharge + " " + frame;
              // Predicts from the layout whether a slot must hold a value for this size and class.
              // The lists are searched in order and the first one naming the slot decides.
              auto written = [&](int slot) {
                for (int k : layout.sizeSlots)
                  if (k == slot) return true;
                for (int k : layout.classSlots)
                  if (k == slot) return true;
                for (int k : layout.lowClassSlots)
                  if (k == slot) return cls < 2;
                // A short column ends before the family's last sizes: with 5 rows, rows 0 to 4 are
                // filled and row 5 must stay NaN.
                for (const auto& c : layout.shortSlots)
                  if (c.slot == slot) return row < c.rows;
                // Slots filled without being named in the lists above: 51 to 58, except 58 in
                // family 3, and 85 to 89.
                return slot >= 51 && slot <= 58 && !(slot == 58 && family == 3) ? true
                       : slot == 85 || slot == 86 || slot == 87 || slot == 88 || slot == 89;
              };
              // Checked both ways, so a value written to a slot that should stay empty fails just
              // as a missing one does.
              for (int k = 0; k < 100; ++k) {
                if (written(k)) {
                  ASSERT_TRUE(std::isfinite(s[std::size_t(k)])) << where << " slot " << k;
                } else {
                  ASSERT_TRUE(std::isnan(s[std::size_t(k)])) << where << " slot " << k;
                }
              }
              ASSERT_GT(s[2], s[1]) << where;
              ASSERT_GT(s[4], s[12]) << where;
              ASSERT_GT(s[84], s[83]) << where;
              ASSERT_GT(s[83], s[3]) << where;
              // Two sides of each kind make up the total: size 122 has 3 in slot 78 and 1 in slot
              // 74, giving 6 + 2 = 8 in slot 80.
              ASSERT_EQ(s[80], 2 * s[78] + 2 * s[74]) << where;
              for (int count : {74, 78}) {
                const double n = s[std::size_t(count)];
                // The pitch for count 74 is in slot 76, and for count 78 in slot 79.
                const double pitch = s[std::size_t(count + (count == 74 ? 2 : 1))];
                const double line = (count == 74 ? s[2] : s[4]) - 2 * s[73];
                ASSERT_EQ(std::fmod(n, 2), 1) << where;
                ASSERT_EQ(pitch, std::floor(pitch)) << where;
                // n holes span n - 1 pitches, which must fit the side less slot 73 at both ends. A
                // single hole spans 0, so its pitch may be 0, as for size 122.
                ASSERT_LE((n - 1) * pitch, line) << where;
              }
              const double chordHoles = s[82] / s[83];
              ASSERT_GT(chordHoles, 0);
              ASSERT_LT(chordHoles, 0.51);
              if (family == 3) {
                ASSERT_EQ(s[98], 2 * s[96] + 2 * s[94]) << where;
                ASSERT_GT(s[90], s[91]) << where;
              }
              // The part after the whole inches, so 5.4375 gives 0.4375. Sixteenths are exact in
              // binary, which makes the == tests below valid.
              const double shaft = s[7] - std::floor(s[7]);
              // The series, and x.1875 where a checked row has it.
              ASSERT_TRUE(shaft == 0.4375 || shaft == 0.9375 || shaft == 0.1875)
                  << where << " " << s[7];
              ASSERT_FALSE(d.keywayText[0].empty());
              ASSERT_FALSE(d.holeText[0].empty());
              ASSERT_FALSE(d.channelText.empty());
            }
          }
        }
      }
    }
  }
}

TEST(DimensionTables, ColumnsFollowTheLayout) {
  // Slot 1 grows with the size; pitches are whole inches in every column of slots 76 and 79.
  int columns = 0, values = 0;
  for (int i = 0; i < dimtables::kColumnCount; ++i) {
    const dimtables::Column& c = dimtables::kColumns[i];
    ++columns;
    values += c.rows;
    // Starts at row 1 because each row is compared with the one before; the growth must be strict,
    // so two equal neighbours fail.
    if (c.kind == dimtables::kSize && c.key == 1) {
      for (int r = 1; r < c.rows; ++r) EXPECT_GT(c.v[r], c.v[r - 1]);
    }
  }
  // Loose bounds on the total of rows: a few added or removed rows pass, while a large part of the
  // tables lost or doubled does not.
  EXPECT_GT(values, 4000);
  EXPECT_LT(values, 6000);
  EXPECT_GT(columns, 100);
}
