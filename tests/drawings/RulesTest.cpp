// The Drawing tab's rules that requests are checked against.
#include <gtest/gtest.h>

#include "drawings/sheet/DrawingRules.h"

using namespace drawing;

// Limits are checked from both sides: type 5 loses an arrangement between sizes 21 and 22, and
// type 0's fifth entry turns from 9f to 9s between 369 and 370. Entries are read by position, so
// the order of the list matters.
TEST(DrawingRules, ArrangementsAndDischarges) {
  EXPECT_EQ(OfferedArrangements(5, 21).size(), 5u);  // KVL 21 offers 9f
  EXPECT_EQ(OfferedArrangements(5, 22).size(), 4u);
  EXPECT_EQ(OfferedArrangements(0, 369)[4], "Arrangement 9f");
  EXPECT_EQ(OfferedArrangements(0, 370)[4], "Arrangement 9s");
  EXPECT_EQ(OfferedArrangements(0, 500)[2], "Arrangement 8");  // no Arrangement 4
  EXPECT_TRUE(OfferedArrangements(7, 300).empty());
  EXPECT_EQ(OfferedDischarges(9, "Arrangement 8", 270).size(), 5u);
  EXPECT_EQ(OfferedDischarges(0, "Arrangement 1", 245).size(), 6u);
  EXPECT_EQ(OfferedDischarges(0, "Arrangement 8", 245).size(), 7u);
  EXPECT_EQ(OfferedDischarges(5, "Arrangement 9s", 26).size(), 6u);
  EXPECT_EQ(OfferedDischarges(5, "Arrangement 9f", 13).size(), 7u);
  EXPECT_EQ(OfferedDischarges(1, "Arrangement 3d", 245).size(), 7u);
}

// The last argument is a position in the size list, not a size. No limit is an empty optional
// rather than 0, because 0 is itself a valid frame index.
TEST(DrawingRules, MaxMotorFrame) {
  EXPECT_EQ(MaxMotorFrame(9, "Arrangement 9f", 0), 20);  // ZMN 270: family-1 position 8
  EXPECT_EQ(MaxMotorFrame(0, "Arrangement 4", 14), 24);  // past the array: its last entry
  EXPECT_EQ(MaxMotorFrame(5, "Arrangement 1", 19), 28);
  EXPECT_EQ(MaxMotorFrame(0, "Arrangement 9s", 0), 2);
  EXPECT_FALSE(MaxMotorFrame(4, "Arrangement 1", 3).has_value());   // UC: no limit
  EXPECT_FALSE(MaxMotorFrame(7, "Arrangement 1", 3).has_value());   // GOX
  EXPECT_FALSE(MaxMotorFrame(1, "Arrangement 3d", 3).has_value());
  EXPECT_FALSE(MaxMotorFrame(0, "Arrangement 3s", 3).has_value());
}

TEST(DrawingRules, MotorFrames) {
  // The power is taken up to the next rating, 6.2 to 7.5 HP. Exactly 200 is still the regular step
  // 19; anything above, such as 200.5, sets customMotor.
  const MotorChoice m = SelectMotorFrame(1750, 6.2);
  EXPECT_EQ(m.step, 6);
  EXPECT_EQ(m.motorText, "213T FRAME, 1800 RPM, 7.5 HP");
  EXPECT_EQ(SelectMotorFrame(1750, 200).step, 19);
  EXPECT_FALSE(SelectMotorFrame(1750, 200).customMotor);
  EXPECT_TRUE(SelectMotorFrame(1750, 200.5).customMotor);
  EXPECT_EQ(SelectMotorFrame(1750, 0.5).frameIndex, 0);
  EXPECT_EQ(SelectMotorFrame(2700, 7.5).frameIndex, 6);
  // Speed decides the frame too: 150 HP gives 28 here but 27 at 1750 RPM.
  EXPECT_EQ(SelectMotorFrame(2701, 150).frameIndex, 28);
  EXPECT_EQ(SelectMotorFrame(1750, 150).frameIndex, 27);
  EXPECT_EQ(FrameMotorText(5), "213T FRAME, 1800 RPM, 7.5 HP");
  EXPECT_EQ(FrameMotorText(10), "284TS FRAME, 3600 RPM, 25 HP");
  EXPECT_EQ(FrameMotorText(21), "404T FRAME, 1800 RPM, 100 HP");
  EXPECT_EQ(FrameMotorText(22), "404TS FRAME, 3600 RPM, 100 HP");
  EXPECT_EQ(FrameMotorText(28), "445TS FRAME, 3600 RPM, 150 HP");
  EXPECT_EQ(MotorFrameIndex("445T"), 27);
  // The lookup is case-sensitive and answers -1 for an unknown name, so check it before indexing.
  EXPECT_EQ(MotorFrameIndex("445t"), -1);
}
