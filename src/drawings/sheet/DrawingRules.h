#pragma once
// The rules of the Drawing tab that the drawing writer checks a request against: the fan types
// that have drawings and their families, the size lists of the families, the arrangements and
// discharges offered, and the NEMA motor frames with their per-size limits.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace drawing {

// Fan types that have drawings, by fan type index.
inline constexpr std::array<const char*, 10> kDrawingFanTypeTable{
    "H", "HDW", "J", "JDW", "UC", "KVL", "W", "GOX", "XJ", "ZMN"};

// 1, 2 or 3; 0 for the types drawn with the title block only (UC, GOX) and unknown indexes.
int FanFamily(int fanTypeIndex);

// Fan sizes of each family, row 0 first; a size's position is its row in the size tables.
inline constexpr std::array<int, 22> kSizesFam1{122, 135, 150, 165, 182, 200, 222, 245,
                                               270, 300, 330, 365, 402, 445, 490, 542,
                                               600, 660, 730, 807, 890, 982};
inline constexpr std::array<int, 20> kSizesFam2{5,  7,  9,  11, 13, 15, 17, 19, 21, 23,
                                               26, 29, 33, 37, 41, 45, 49, 54, 60, 66};
inline constexpr std::array<int, 11> kSizesFam3{270, 300, 330, 365, 402, 445,
                                               490, 542, 600, 660, 730};
std::span<const int> FamilySizes(int family);
// The row of size in the family's list, or -1.
int SizeRow(int family, int size);

inline constexpr std::array<const char*, 7> kDischargeNames{
    "Up Blast",   "Top Angular Up",    "Top Horizontal",   "Top Angular Down",
    "Down Blast", "Bottom Horizontal", "Bottom Angular Up"};
inline constexpr std::array<int, 7> kDischargeAngles{0, 45, 90, 135, 180, 270, 315};
// The position of an exact discharge name, or -1.
int DischargePosition(std::string_view text);

// The arrangements the Drawing tab offers for a fan type and size, in its order.
std::vector<std::string> OfferedArrangements(int fanTypeIndex, int size);
// The discharge names offered for a fan type, arrangement and size, in their order.
std::vector<std::string> OfferedDischarges(int fanTypeIndex, std::string_view arrangement,
                                           int size);

// NEMA motor frames, index 0 to 28; the index is the frame-group key of the size tables.
inline constexpr std::array<const char*, 29> kMotorFrameTable{
    "56",   "143T",  "145T", "182T",  "184T", "213T",  "215T", "254T",  "256T", "284T",
    "284TS", "286T", "286TS", "324T", "324TS", "326T", "326TS", "364T", "364TS", "365T",
    "365TS", "404T", "404TS", "405T", "405TS", "444T", "444TS", "445T", "445TS"};
// The position of an exact frame name, or -1.
int MotorFrameIndex(std::string_view frame);

// The largest frame position allowed for a fan type, arrangement and size position (ZMN
// positions counted from its own first size). A position past an array takes its last entry;
// types and arrangements without an array have no limit (nullopt).
std::optional<int> MaxMotorFrame(int fanTypeIndex, std::string_view arrangement,
                                 int sizePosition);

// Motor power steps in horsepower with their texts, and the NEMA frame of each step for motors
// of 2700 rpm and below and for faster motors (positions in kMotorFrameTable).
inline constexpr std::array<double, 20> kMotorHorsepowerSteps{
    0.75, 1, 1.5, 2, 3, 5, 7.5, 10, 15, 20, 25, 30, 40, 50, 60, 75, 100, 125, 150, 200};
inline constexpr std::array<const char*, 20> kMotorHorsepowerTexts{
    "0.75", "1.0", "1.5", "2",  "3",  "5",   "7.5", "10",  "15",  "20",
    "25",   "30",  "40",  "50", "60", "75",  "100", "125", "150", "200"};
inline constexpr std::array<int, 20> kNemaFrames1800{0,  1,  2,  2,  3,  4,  5,  6,  7,  8,
                                                    9,  11, 13, 15, 17, 19, 23, 25, 27, 27};
inline constexpr std::array<int, 20> kNemaFrames3600{0,  0,  1,  2,  3,  4,  5,  6,  7,  8,
                                                    10, 12, 14, 16, 18, 20, 24, 26, 28, 28};

struct MotorChoice {
  int step = 0;
  int frameIndex = 0;
  bool customMotor = false;
  std::string motorText;
};
// The motor for a speed (rpm) and a power in horsepower: the first step above the power (step
// 19 from 150 up), its frame for the speed, and the motor text.
MotorChoice SelectMotorFrame(int speed, double horsepower);
// The motor text of a frame picked by hand: a TS frame counts as a 3600 rpm motor. A frame no
// step names (404T, 404TS) takes the next frame step, never past the last.
std::string FrameMotorText(int frameIndex);

// Parses a size text as the Drawing tab's integer conversion does (blanks around allowed).
std::optional<int> ParseSize(std::string_view text);

}  // namespace drawing
