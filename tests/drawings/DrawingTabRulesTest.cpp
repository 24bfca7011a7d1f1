// The Drawing tab's list rules and the fan value tool's input lines.
#include <gtest/gtest.h>

#include "drawings/sheet/DrawingTabRules.h"
#include "platform/core/Convert.h"

using namespace drawing;

// Checks the rules that turn list entries and input cells into text and back, using literal values
// and no drawing. The list tests cover padded type names, their indexes and the classes on offer.
// The fan value tests first check speed and power rounding alone, then the full set of lines,
// where the same rounding shows up again.
TEST(DrawingTabRules, TypeItemsAndTheirIndexes) {
  // Names are padded to five characters, so H gets four spaces. Reading an item back gives -1 for
  // an unknown name.
  EXPECT_EQ(DrawingTypeItemText("H", "Airfoil"), "H    Airfoil");
  EXPECT_EQ(DrawingTypeItemText("LONGER", "x"), "LONGERx");  // a longer name unpadded
  EXPECT_EQ(FanTypeIndexOfItem("ZMN  Airfoil"), 9);
  EXPECT_EQ(FanTypeIndexOfItem("HDW  Airfoil"), 1);
  EXPECT_EQ(FanTypeIndexOfItem("K    Other"), -1);
}

// Positions count from 1 in the record, not in the shortened list: 50 is third on offer but keeps
// position 4. The empty entry is skipped, and the fifth is left out in both records.
TEST(DrawingTabRules, ClassesOfferedFromTheRecord) {
  const OfferedClassList roman = OfferedClasses({"I", "II", "III", "IV", "V"});
  EXPECT_EQ(roman.names, (std::vector<std::string>{"II", "III", "IV"}));
  EXPECT_EQ(roman.positions, (std::vector<int>{2, 3, 4}));
  const OfferedClassList radial = OfferedClasses({"20", "30", "", "50", "60"});
  EXPECT_EQ(radial.names, (std::vector<std::string>{"20", "30", "50"}));
  EXPECT_EQ(radial.positions, (std::vector<int>{1, 2, 4}));
}

TEST(FanValueLines, MotorSpeedAndPower) {
  struct Speed {
    bool direct;
    int speed;
    const char* line;
  };
  // Without direct drive, 2701 lies just past 2700, the midpoint of 1800 and 3600, and gives 3600.
  // With direct drive, 1100 matches no speed and gives an empty line.
  for (const Speed& c : {Speed{false, 1750, "1800"}, Speed{false, 2701, "3600"},
                         Speed{true, 1170, "1200"}, Speed{true, 1100, ""},
                         Speed{true, 1750, "1800"}, Speed{true, 3550, "3600"}}) {
    EXPECT_EQ(FanValueMotorSpeed(c.direct, c.speed), c.line) << c.speed;
  }
  EXPECT_EQ(FanValueMotorPower(6.2), "7.5");
  // An exact rating moves up to the next one, so 7.5 gives 10; above the largest, the result stays
  // at 200.
  EXPECT_EQ(FanValueMotorPower(7.5), "10");
  EXPECT_EQ(FanValueMotorPower(0.5), "0.75");
  EXPECT_EQ(FanValueMotorPower(149), "150");
  EXPECT_EQ(FanValueMotorPower(250), "200");
}

TEST(FanValueLines, NineteenLinesInOrder) {
  FanValueInput in;
  in.fanTypeIndex = 7;  // GOX: the size's first two characters
  in.sizeText = "1 50";
  in.classText = "II";
  in.arrangementText = "Arrangement 9s";
  in.rotationText = "CW";
  in.dischargeText = "Up Blast";
  in.frameText = "213T";
  in.speedText = "1750";
  in.motorHorsepower = 6.2;
  in.startPowerCell = "8.1";
  in.motorPowerCell = "6.2";
  in.flow = 12500;
  in.staticPressure = 4;
  in.density = 0.07;
  in.temperature = 120;
  auto l = FanValueLines(in);
  EXPECT_EQ(l[0], "0");
  EXPECT_EQ(l[1], "GOX");
  // The first two characters of "1 50" are "1 ", and the space is dropped.
  EXPECT_EQ(l[2], "1");
  EXPECT_EQ(l[4], "ARR 9 SW");
  EXPECT_EQ(l[6], "360");
  EXPECT_EQ(l[9], "1800");
  EXPECT_EQ(l[10], "7.5");
  EXPECT_EQ(l[11], "100");
  EXPECT_EQ(l[12], "12500");
  EXPECT_FALSE(l[13].empty());
  EXPECT_EQ(l[14], "4");
  EXPECT_EQ(l[15], "8.1");
  EXPECT_EQ(l[16], "6.2");
  EXPECT_EQ(l[17], "0.07");
  EXPECT_EQ(l[18], "120");

  // Direct drive: the width from the RPM cell less its last two characters.
  in.directDrive = true;
  in.rpmCell = "85 %";
  // An unknown discharge falls back to 315, and Arrangement 2 gives an empty line.
  in.dischargeText = "Something else";
  in.arrangementText = "Arrangement 2";
  in.density = 0;
  l = FanValueLines(in);
  EXPECT_EQ(l[0], "1");
  EXPECT_EQ(l[11], "85");
  EXPECT_EQ(l[6], "315");
  EXPECT_EQ(l[4], "");
  EXPECT_EQ(l[13], "");  // no density, no standard pressure

  in.speedText = "fast";
  // Speed text that is not a number throws instead of giving an empty line.
  EXPECT_THROW(FanValueLines(in), platform::ConvertError);
}
