#pragma once
// How the size tables of the three fan families are laid out: which slots come from class
// columns, size columns and short size columns, how many rows the short and frame-group columns
// cover, and the kinds of column the loaders read. Shared by the table generator and the
// loaders, so both agree on the structure. The values themselves are generated at build time.
#include <array>
#include <initializer_list>

namespace dimtables {

inline constexpr int kMaxRows = 22;

enum ColumnKind : int {
  kSize = 0,         // key = slot
  kClass = 1,        // key = slot, sub = class position 0..2
  kFrame = 2,        // key = slot 87 or 89, sub = frame group 1..9
  kDischargeX = 3,   // sub = discharge angle
  kDischargeY = 4,   // sub = discharge angle
  kUpBlastY = 5,     // families 1 and 3: added to slot 31's column for Y at 0 degrees
  kLargeSlot14 = 6,  // sub = discharge angle; rows of the large sizes only hold values
  kW = 7,            // slot 52
  kP = 8,            // slot 54, channel below 6
  kQ = 9,            // slot 54, channel 6 to below 10
  kR = 10,           // slot 54, channel from 10
  kHalf88 = 11,      // slot 88
};

struct Column {
  int family;
  int kind;
  int key;
  int sub;
  int rows;  // rows covered, from row 0
  double v[kMaxRows];
};

struct ShortColumn {
  int slot;
  int rows;
};

struct FamilyLayout {
  int rows;
  int smallLimit;  // sizes below it are small
  std::initializer_list<int> classSlots;       // every class
  std::initializer_list<int> lowClassSlots;    // classes at positions 0 and 1 only
  std::initializer_list<int> sizeSlots;
  std::initializer_list<ShortColumn> shortSlots;
  std::initializer_list<int> frame89Rows;      // rows of the slot-89 columns by group (empty: all)
  std::initializer_list<int> frame87Rows;      // the same for slot 87
  std::initializer_list<int> dischargeAngles;  // angles with X and Y columns
  std::initializer_list<int> largeSlot14Angles;
  int classCount;
};

// The three families. Short columns give their rows; frame-group rows are listed by group.
// Slots 43 (families 1 and 3), 24 and 44 (family 2) cover every size, as the housing views print
// them for every drawing the Drawing tab offers; likewise the side views print the keyway pair
// and the second shaft of family 1 (66, 69, 72) in every class, and family 3 prints slot 9 (side
// views) and slot 42 (the large Arrangement 9s foundation) for every size.
inline constexpr FamilyLayout kLayout1{
    22,
    500,
    {0, 6, 7, 60, 62, 63, 66, 69, 72},
    {},
    {1,  2,  3,  4,  5,  9,  11, 12, 13, 14, 23, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
     41, 42, 49, 50, 59, 61, 64, 65, 67, 68, 70, 71, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82,
     83, 84},
    {{43, 22}, {47, 15}, {48, 15}},
    {11, 15, 18, 20, 22, 22, 22, 22, 22},
    {},
    {0, 45, 90, 135, 270, 315},
    {45, 90, 135, 180, 270, 315},
    3,
};

inline constexpr FamilyLayout kLayout2{
    20,
    27,
    {7, 11},
    {},
    {0,  1,  2,  3,  4,  5,  6,  9,  10, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25,
     26, 27, 28, 29, 30, 31, 49, 64, 65, 73, 74, 76, 78, 79, 80, 82, 83, 84},
    {{24, 20}, {44, 20}, {45, 9}, {46, 9}, {50, 17}},
    {4, 5, 7, 8, 10, 12, 13, 15, 20},
    {4, 5, 7, 8, 10, 12, 13, 15, 20},
    {0, 45, 90, 135, 270, 315},
    {},
    3,
};

inline constexpr FamilyLayout kLayout3{
    11,
    500,
    {0, 6, 7},
    {},
    {1,  2,  3,  4,  5,  9,  11, 12, 13, 14, 23, 30, 31, 32, 33, 34, 39, 40, 41, 42, 49,
     50, 59, 64, 65, 73, 74, 76, 78, 79, 80, 82, 83, 84, 90, 91, 93, 94, 95, 96, 97, 98, 99},
    {{43, 11}, {47, 4}, {48, 4}},
    {},
    {},
    {0, 45, 90, 270, 315},
    {45, 90, 270, 315},
    2,
};

inline const FamilyLayout& Layout(int family) {
  return family == 2 ? kLayout2 : family == 3 ? kLayout3 : kLayout1;
}

// The generated columns (DimensionTables.cpp in the build tree).
extern const Column kColumns[];
extern const int kColumnCount;

}  // namespace dimtables
