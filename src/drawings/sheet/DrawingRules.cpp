/*
 * Turns the selections of a drawing request into table positions, offered choices and motor
 * limits. The fan type's family picks the size list, and a size's position there indexes the frame
 * limits, so the limit arrays must keep the order of the size lists. Motor texts are built from
 * speed and power or from a frame alone, and both ways share the header's step and frame tables.
 * Nothing here keeps state; unknown input comes back as 0, -1, an empty result or nullopt.
 */
#include "drawings/sheet/DrawingRules.h"

#include <algorithm>

#include "platform/core/Convert.h"

namespace drawing {

namespace {

// The values are positions in kDrawingFanTypeTable, so a change of order there must be made here
// too.
enum TypeIndex { H = 0, HDW = 1, J = 2, JDW = 3, UC = 4, KVL = 5, W = 6, GOX = 7, XJ = 8, ZMN = 9 };

bool IsFamily2(int t) { return t == KVL || t == W || t == XJ; }

// Largest frame positions by size position.
constexpr int kFam1Arr4[] = {6, 8, 8, 12, 12, 12, 12, 16, 20, 20, 20, 20, 24, 24};
constexpr int kFam1Arr8[] = {6,  6,  8,  12, 16, 20, 22, 28, 28, 28, 28,
                             28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28};
constexpr int kFam1Arr9f[] = {6, 8, 8, 8, 12, 12, 12, 16, 20, 20, 20, 20};
constexpr int kFam1Arr1[] = {2,  4,  5,  6,  6,  8,  8,  8,  10, 12, 16,
                             16, 18, 20, 20, 24, 26, 28, 28, 28, 28, 28};
constexpr int kFam2Arr4[] = {6, 8, 8, 12, 12, 20, 20, 20, 20, 24, 24};
constexpr int kFam2Arr8[] = {4,  6,  8,  12, 16, 20, 24, 28, 28, 28,
                             28, 28, 28, 28, 28, 28, 28, 28, 28, 28};
constexpr int kFam2Arr9f[] = {4, 5, 5, 8, 20, 20, 20, 20, 20};
constexpr int kFam2Arr1[] = {2,  2,  2,  6,  8,  12, 16, 16, 16, 16,
                             20, 20, 24, 28, 28, 28, 28, 28, 28, 28};

}  // namespace

int FanFamily(int t) {
  if (t >= H && t <= JDW) return 1;
  if (IsFamily2(t)) return 2;
  if (t == ZMN) return 3;
  return 0;
}

std::span<const int> FamilySizes(int family) {
  switch (family) {
    case 1: return kSizesFam1;
    case 2: return kSizesFam2;
    case 3: return kSizesFam3;
    default: return {};
  }
}

int SizeRow(int family, int size) {
  const auto sizes = FamilySizes(family);
  const auto it = std::find(sizes.begin(), sizes.end(), size);
  return it == sizes.end() ? -1 : static_cast<int>(it - sizes.begin());
}

int DischargePosition(std::string_view text) {
  for (std::size_t i = 0; i < kDischargeNames.size(); ++i)
    if (text == kDischargeNames[i]) return static_cast<int>(i);
  return -1;
}

int MotorFrameIndex(std::string_view frame) {
  for (std::size_t i = 0; i < kMotorFrameTable.size(); ++i)
    if (frame == kMotorFrameTable[i]) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> OfferedArrangements(int t, int size) {
  switch (t) {
    case GOX: return {};
    case HDW:
    case JDW: return {"Arrangement 3d"};
    case H:
    case J:
      // The limits fall between listed sizes: 365 is the last size with Arrangement 9f and 490 the
      // last with Arrangement 4.
      if (size < 370)
        return {"Arrangement 1", "Arrangement 3s", "Arrangement 4",
                "Arrangement 8", "Arrangement 9f", "Arrangement 9s"};
      if (size < 500)
        return {"Arrangement 1", "Arrangement 3s", "Arrangement 4", "Arrangement 8",
                "Arrangement 9s"};
      return {"Arrangement 1", "Arrangement 3s", "Arrangement 8", "Arrangement 9s"};
    case KVL:
    case W:
    case XJ:
      if (size < 15) return {"Arrangement 1", "Arrangement 4", "Arrangement 9f", "Arrangement 9s"};
      if (size <= 21)
        return {"Arrangement 1", "Arrangement 4", "Arrangement 8", "Arrangement 9f",
                "Arrangement 9s"};
      if (size <= 26) return {"Arrangement 1", "Arrangement 4", "Arrangement 8", "Arrangement 9s"};
      return {"Arrangement 1", "Arrangement 8", "Arrangement 9s"};
    case UC:
      return {"Arrangement 1", "Arrangement 4", "Arrangement 8", "Arrangement 9f",
              "Arrangement 9s"};
    case ZMN:
      if (size < 370) return {"Arrangement 1", "Arrangement 8", "Arrangement 9f", "Arrangement 9s"};
      return {"Arrangement 1", "Arrangement 8", "Arrangement 9s"};
    default: return {};
  }
}

std::vector<std::string> OfferedDischarges(int t, std::string_view arrangement, int size) {
  bool noDownBlast = false, noTopAngularDown = false;
  if (t == UC) noDownBlast = true;
  // kLayout3 has no columns for 135 and 180 degrees, the angles of these two discharges.
  if (t == ZMN) noDownBlast = noTopAngularDown = true;
  if ((t == H || t == J) && arrangement == "Arrangement 1") noDownBlast = true;
  // Arrangement 9f keeps Down Blast, and so does 9s while the size is 0.
  if (IsFamily2(t) && (arrangement == "Arrangement 1" || arrangement == "Arrangement 4" ||
                       arrangement == "Arrangement 8" ||
                       (arrangement == "Arrangement 9s" && size != 0)))
    noDownBlast = true;
  std::vector<std::string> names;
  for (const char* name : kDischargeNames) {
    const std::string_view n = name;
    if (noDownBlast && n == "Down Blast") continue;
    if (noTopAngularDown && n == "Top Angular Down") continue;
    names.emplace_back(name);
  }
  return names;
}

std::optional<int> MaxMotorFrame(int t, std::string_view arrangement, int sizePosition) {
  const int family = FanFamily(t);
  if (family == 0 || sizePosition < 0) return std::nullopt;
  if (t == ZMN) sizePosition += 8;  // its sizes begin at the ninth family-1 size
  std::span<const int> limits;
  const bool arr1 = arrangement == "Arrangement 1" || arrangement == "Arrangement 9s";
  if (family == 2) {
    if (arrangement == "Arrangement 4") limits = kFam2Arr4;
    else if (arrangement == "Arrangement 8") limits = kFam2Arr8;
    else if (arrangement == "Arrangement 9f") limits = kFam2Arr9f;
    else if (arr1) limits = kFam2Arr1;
  } else {
    if (arrangement == "Arrangement 4") limits = kFam1Arr4;
    else if (arrangement == "Arrangement 8") limits = kFam1Arr8;
    else if (arrangement == "Arrangement 9f") limits = kFam1Arr9f;
    else if (arr1) limits = kFam1Arr1;
  }
  // Arrangements 3s and 3d have no array, so they end here without a limit.
  if (limits.empty()) return std::nullopt;
  // The clamp lets a short array serve larger sizes: family-1 size 490 has position 14, the
  // Arrangement 4 array ends at 13, so the limit is its last entry, 24 (405TS).
  return limits[std::min<std::size_t>(static_cast<std::size_t>(sizePosition), limits.size() - 1)];
}

namespace {

std::string MotorText(int frameIndex, bool fast, int step) {
  return std::string(kMotorFrameTable[std::size_t(frameIndex)]) + " FRAME, " +
         (fast ? "3600 " : "1800 ") + "RPM, " + kMotorHorsepowerTexts[std::size_t(step)] + " HP";
}

}  // namespace

// A power equal to a step moves on to the next one: 7.5 hp at 1750 rpm gives step 7, frame 6 and
// "215T FRAME, 1800 RPM, 10 HP". Above 200 hp the step stays 19, so the text still names 200 HP
// and only customMotor tells the difference.
MotorChoice SelectMotorFrame(int speed, double horsepower) {
  MotorChoice m;
  m.customMotor = horsepower > 200;
  if (horsepower >= 150) {
    m.step = 19;
  } else {
    while (m.step < 19 && kMotorHorsepowerSteps[std::size_t(m.step)] <= horsepower) ++m.step;
  }
  const bool fast = speed > 2700;
  m.frameIndex = (fast ? kNemaFrames3600 : kNemaFrames1800)[std::size_t(m.step)];
  m.motorText = MotorText(m.frameIndex, fast, m.step);
  return m;
}

std::string FrameMotorText(int frameIndex) {
  if (frameIndex < 0 || frameIndex >= static_cast<int>(kMotorFrameTable.size())) return {};
  // TS frames sit at the even positions from 10 on; below that there are none, so an even index
  // such as 8 (256T) still counts as slow.
  const bool fast = frameIndex >= 10 && frameIndex % 2 == 0;
  const auto& frames = fast ? kNemaFrames3600 : kNemaFrames1800;
  int step = static_cast<int>(frames.size()) - 1;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // The first match wins where steps share a frame: 27 gives 150 HP, not 200. Frame 21 (404T)
    // belongs to no step, so the search stops at 23 and the text reads 100 HP under the frame's
    // own name.
    if (frames[i] >= frameIndex) {
      step = static_cast<int>(i);
      break;
    }
  }
  return MotorText(frameIndex, fast, step);
}

std::optional<int> ParseSize(std::string_view text) {
  try {
    // StrToInt reports bad text by throwing ConvertError, which becomes nullopt here so that
    // callers need no handler.
    return platform::StrToInt(text);
  } catch (const platform::ConvertError&) {
    return std::nullopt;
  }
}

}  // namespace drawing
