// Writes the sample size tables of the three fan families as a C++ source file. No maker's
// dimensions ship with the program. A length the drawings print is read off the picture it is
// printed on: its drawn length over the drawn wheel, times the size's wheel diameter D, so a
// dimension drawn outside another always prints the larger figure (see kDrawn). Other columns
// are a + b·D. Every value is rounded as its kind is (lengths to 1/16 in, shafts to the
// x.4375 / x.9375 series, pitches to whole inches, hole counts odd and fitted inside the bolt
// line), except at the rows the drawings have always been checked against, which are kept as
// they are; rows between such rows are interpolated.
//
// Usage: gen_dimension_tables <out.cpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "drawings/sheet/DimensionLayout.h"
#include "drawings/sheet/DrawingRules.h"

namespace {

using dimtables::Column;
using dimtables::FamilyLayout;

double Sixteenth(double v) { return std::round(v * 16.0) / 16.0; }
double Shaft(double v) { return std::max(0.4375, std::round((v - 0.4375) * 2.0) / 2.0 + 0.4375); }

// Wheel diameter in inches, as the sample fan database has it.
double Diameter(int family, int size) { return family == 2 ? 12.0 + 0.8 * size : size * 0.1; }

// Printed lengths as the pictures draw them, over the drawn wheel: the small-size pictures and
// the large-size pictures of each family. A slot drawn in several pictures takes its middle
// length; where one picture draws a slot outside another that the middle lengths would invert,
// the outer one is lengthened until it clears the inner by 4 %, or the inner one shortened (the
// small bases of Arrangements 9f and 9s, slot 9, lie inside the overall length, slot 0). The
// wheel is drawn at 89 pt (family 1), 63 / 69 pt (family 2 small / large) and 84 / 90 pt
// (family 3 small / large).
struct Drawn {
  int family;
  int slot;
  double small;
  double large;
};
constexpr Drawn kDrawn[] = {
    {1, 0, 1.948, 1.766},
    {1, 3, 0.959, 1.038},
    {1, 4, 1.173, 1.162},
    {1, 5, 0.517, 0.512},
    {1, 6, 0.197, 0.192},
    {1, 9, 1.856, 1.525},
    {1, 11, 1.068, 1.057},
    {1, 12, 1.071, 1.060},
    {1, 13, 2.163, 1.910},
    {1, 14, 1.264, 1.068},
    {1, 23, 1.951, 1.979},
    {1, 30, 1.859, 1.853},
    {1, 32, 2.768, 2.474},
    {1, 33, 1.870, 1.817},
    {1, 34, 2.498, 2.193},
    {1, 35, 2.605, 2.527},
    {1, 36, 1.089, 1.056},
    {1, 37, 2.314, 1.996},
    {1, 38, 2.235, 1.840},
    {1, 39, 2.151, 2.054},
    {1, 40, 2.369, 2.339},
    {1, 41, 2.109, 1.997},
    {1, 42, 1.001, 0.991},
    {1, 43, 1.434, 1.434},
    {1, 47, 1.404, 1.404},
    {1, 48, 0.913, 0.913},
    {1, 49, 0.818, 0.794},
    {1, 59, 1.428, 1.354},
    {1, 60, 1.472, 1.456},
    {1, 61, 1.082, 1.070},
    {1, 62, 0.637, 0.631},
    {1, 64, 0.556, 0.581},
    {1, 65, 0.437, 0.432},
    {1, 66, 2.072, 2.050},
    {1, 67, 1.721, 1.703},
    {1, 68, 1.608, 1.592},
    {1, 70, 1.800, 1.781},
    {1, 71, 0.850, 0.841},
    {1, 72, 0.959, 0.949},
    {2, 0, 2.655, 2.078},
    {2, 3, 1.196, 1.056},
    {2, 4, 1.086, 0.996},
    {2, 5, 0.652, 0.569},
    {2, 6, 0.232, 0.249},
    {2, 9, 2.569, 1.743},
    {2, 10, 2.206, 1.435},
    {2, 11, 1.388, 1.370},
    {2, 12, 0.889, 0.870},
    {2, 13, 2.956, 2.480},
    {2, 15, 1.838, 1.459},
    {2, 16, 1.386, 1.386},
    {2, 17, 1.918, 1.667},
    {2, 18, 2.458, 2.415},
    {2, 19, 3.657, 3.188},
    {2, 20, 2.395, 2.326},
    {2, 21, 3.204, 2.860},
    {2, 22, 3.045, 2.975},
    {2, 23, 3.089, 2.736},
    {2, 24, 2.594, 2.594},
    {2, 25, 3.007, 2.576},
    {2, 26, 3.037, 2.972},
    {2, 27, 2.951, 2.522},
    {2, 30, 1.418, 1.284},
    {2, 44, 2.032, 2.032},
    {2, 45, 1.293, 1.293},
    {2, 46, 1.990, 1.990},
    {2, 49, 1.086, 1.044},
    {2, 64, 0.719, 0.682},
    {2, 65, 0.619, 0.560},
    {3, 0, 2.060, 1.766},
    {3, 3, 1.013, 1.038},
    {3, 4, 0.945, 0.934},
    {3, 5, 0.546, 0.512},
    {3, 6, 0.173, 0.192},
    {3, 9, 1.966, 1.525},
    {3, 11, 1.069, 1.057},
    {3, 12, 0.831, 0.821},
    {3, 13, 2.251, 2.050},
    {3, 14, 1.203, 1.069},
    {3, 23, 2.009, 1.880},
    {3, 30, 1.701, 1.681},
    {3, 32, 2.785, 2.467},
    {3, 33, 1.860, 1.838},
    {3, 34, 2.392, 2.143},
    {3, 39, 2.022, 1.864},
    {3, 40, 2.307, 2.280},
    {3, 41, 1.987, 1.832},
    {3, 42, 1.058, 0.991},
    {3, 43, 1.516, 1.516},
    {3, 47, 1.485, 1.485},
    {3, 48, 0.965, 0.965},
    {3, 49, 0.993, 0.981},
    {3, 59, 1.363, 1.286},
    {3, 64, 0.537, 0.526},
    {3, 65, 0.461, 0.432},
};

// A figure printed as the sum of two slots follows the pictures that print the sum: the first
// slot is the drawn sum less the second. The family-2 Up Blast overall width over the outlet
// flange (slot 10 + slot 31) is drawn at 179 pt in the middle picture, far outside the support
// foot (slot 17) under it.
struct DrawnSum {
  int family;
  int slot;
  int addend;
  double small;
  double large;
};
constexpr DrawnSum kDrawnSums[] = {
    {2, 10, 31, 2.841, 2.594},
};

const Drawn* FindDrawn(int family, int slot) {
  for (const Drawn& d : kDrawn)
    if (d.family == family && d.slot == slot) return &d;
  return nullptr;
}

struct Pin {
  int size;
  double value;
};

// a + b·D through the pins: linear between pins, parallel to b beyond them.
double Through(double d, double a, double b, const std::vector<std::pair<double, double>>& pins) {
  if (pins.empty()) return a + b * d;
  if (d <= pins.front().first) return pins.front().second + b * (d - pins.front().first);
  if (d >= pins.back().first) return pins.back().second + b * (d - pins.back().first);
  for (std::size_t i = 1; i < pins.size(); ++i) {
    if (d <= pins[i].first) {
      const auto& [d0, v0] = pins[i - 1];
      const auto& [d1, v1] = pins[i];
      return v0 + (v1 - v0) * (d - d0) / (d1 - d0);
    }
  }
  return a + b * d;
}

class Family {
 public:
  explicit Family(int family) : f_(family), layout_(dimtables::Layout(family)) {
    for (int size : drawing::FamilySizes(family)) d_.push_back(Diameter(family, size));
  }

  int Rows() const { return layout_.rows; }
  double D(int row) const { return d_[std::size_t(row)]; }
  int SizeAt(int row) const { return drawing::FamilySizes(f_)[std::size_t(row)]; }
  int RowOf(int size) const { return drawing::SizeRow(f_, size); }

  std::vector<std::pair<double, double>> PinPoints(std::initializer_list<Pin> pins) const {
    std::vector<std::pair<double, double>> out;
    for (const Pin& p : pins) out.emplace_back(Diameter(f_, p.size), p.value);
    return out;
  }

  // A length column a + b·D through the pins.
  std::vector<double> Length(double a, double b, std::initializer_list<Pin> pins = {}) const {
    const auto points = PinPoints(pins);
    std::vector<double> v;
    for (int r = 0; r < Rows(); ++r) v.push_back(Sixteenth(Through(D(r), a, b, points)));
    for (const Pin& p : pins) v[std::size_t(RowOf(p.size))] = p.value;
    return v;
  }

  bool Small(int row) const { return SizeAt(row) < layout_.smallLimit; }

  // A printed length as the pictures draw it, grown by factor for heavier classes.
  std::vector<double> Drawn(int slot, double factor = 1.0) const {
    const ::Drawn* d = FindDrawn(f_, slot);
    std::vector<double> v;
    for (int r = 0; r < Rows(); ++r)
      v.push_back(Sixteenth((Small(r) ? d->small : d->large) * D(r) * factor));
    return v;
  }

  // Every slot of the family that the pictures print, read off the pictures.
  void DrawnColumns(std::map<int, std::vector<double>>& s) const {
    for (const ::Drawn& d : kDrawn)
      if (d.family == f_ && s.count(d.slot)) s[d.slot] = Drawn(d.slot);
  }

  // The slots printed as sums, once their addends are known.
  void DrawnSumColumns(std::map<int, std::vector<double>>& s) const {
    for (const DrawnSum& d : kDrawnSums) {
      if (d.family != f_ || !s.count(d.slot) || !s.count(d.addend)) continue;
      for (int r = 0; r < Rows(); ++r) {
        const std::size_t k = std::size_t(r);
        s[d.slot][k] = Sixteenth((Small(r) ? d.small : d.large) * D(r)) - s[d.addend][k];
      }
    }
  }

  std::vector<double> ShaftColumn(double a, double b, std::initializer_list<Pin> pins) const {
    const auto points = PinPoints(pins);
    std::vector<double> v;
    for (int r = 0; r < Rows(); ++r) v.push_back(Shaft(Through(D(r), a, b, points)));
    for (const Pin& p : pins) v[std::size_t(RowOf(p.size))] = p.value;
    for (std::size_t r = 1; r < v.size(); ++r) v[r] = std::max(v[r], v[r - 1]);
    return v;
  }

 private:
  int f_;
  const FamilyLayout& layout_;
  std::vector<double> d_;
};

struct Table {
  std::vector<Column> columns;

  void Add(int family, int kind, int key, int sub, const std::vector<double>& v, int rows = -1) {
    Column c{};
    c.family = family;
    c.kind = kind;
    c.key = key;
    c.sub = sub;
    c.rows = rows < 0 ? static_cast<int>(v.size()) : rows;
    for (int r = 0; r < c.rows; ++r) c.v[r] = v[std::size_t(r)];
    columns.push_back(c);
  }
};

// Hole rows of a flange side: the largest odd count whose span fits the bolt line at the target
// pitch; one hole on the centre line has no pitch. A count fixed by a pin takes the largest whole
// pitch up to the target that still fits.
void HoleRow(double boltLine, double target, int pinnedCount, double* count, double* pitch) {
  int n = 1;
  if (pinnedCount > 0) {
    n = pinnedCount;
  } else {
    while ((n + 1) * target <= boltLine) n += 2;
  }
  *count = n;
  if (n <= 1) {
    *pitch = 0;
    return;
  }
  *pitch = std::min(target, std::floor(boltLine / (n - 1)));
}

// Slot columns common to the three families: outlet flange, its holes, inlet flange.
void FlangeColumns(const Family& fam, std::map<int, std::vector<double>>& s,
                   std::map<int, std::map<int, int>> pinnedCounts) {
  const int rows = fam.Rows();
  s[31] = fam.Length(1.0, 0.02);
  s[73] = {};
  s[2] = {};
  s[4] = {};
  for (int r = 0; r < rows; ++r) {
    s[73].push_back(Sixteenth(0.5 * s[31][std::size_t(r)]));
    s[2].push_back(s[1][std::size_t(r)] + 2 * s[31][std::size_t(r)]);
    s[4].push_back(s[12][std::size_t(r)] + 2 * s[31][std::size_t(r)]);
  }
  for (int slot : {74, 76, 78, 79, 80, 82, 83, 84}) s[slot].assign(std::size_t(rows), 0);
  for (int r = 0; r < rows; ++r) {
    const std::size_t k = std::size_t(r);
    const double target = std::max(3.0, std::round(0.12 * fam.D(r) + 2));
    HoleRow(s[2][k] - 2 * s[73][k], target, pinnedCounts[74][r], &s[74][k], &s[76][k]);
    HoleRow(s[4][k] - 2 * s[73][k], target, pinnedCounts[78][r], &s[78][k], &s[79][k]);
    if (pinnedCounts[76].count(r)) s[76][k] = pinnedCounts[76][r];
    if (pinnedCounts[79].count(r)) s[79][k] = pinnedCounts[79][r];
    s[80][k] = 2 * s[78][k] + 2 * s[74][k];
    s[83][k] = Sixteenth(s[3][k] + 2 * (0.75 + 0.01 * fam.D(r)));
    s[84][k] = Sixteenth(s[83][k] + 2 * (0.75 + 0.005 * fam.D(r)));
  }
}

// Inlet holes by size, as the inlet flange detail counts them; slot 82 is their chord.
int InletHoles(int family, int size) {
  if (family == 2) return size < 10 ? 6 : size < 16 ? 8 : size < 35 ? 16 : size < 52 ? 24 : 32;
  return size < 315 ? 8 : size < 850 ? 16 : 24;
}

void Chords(int family, const Family& fam, std::map<int, std::vector<double>>& s) {
  for (int r = 0; r < fam.Rows(); ++r) {
    const int n = InletHoles(family, fam.SizeAt(r));
    s[82][std::size_t(r)] = std::round(s[83][std::size_t(r)] * std::sin(std::numbers::pi / n) * 100) / 100;
  }
}

std::map<int, std::vector<double>> Family1SizeColumns(const Family& fam) {
  std::map<int, std::vector<double>> s;
  s[1] = fam.Length(0, 0.79, {{122, 9.75}, {330, 26.25}, {982, 77.5}});
  s[3] = fam.Length(0, 0.70);
  s[5] = fam.Length(4, 0.45);
  s[9] = fam.Length(3, 0.40);
  s[11] = fam.Length(0, 0.75);
  s[12] = fam.Length(0, 0.62);
  s[13] = fam.Length(2, 1.40);
  s[14] = fam.Length(1, 0.85);
  s[23] = fam.Length(1, 1.32);
  const double scroll[][3] = {{30, 2, 1.50}, {32, 2, 1.55}, {33, 2, 1.55}, {34, 2, 1.30},
                              {35, 2, 1.45}, {36, 0, 0.95}, {37, 2, 1.50}, {38, 2, 1.60},
                              {39, 2, 1.50}, {40, 2, 1.45}, {41, 2, 1.45}, {42, 8, 0.35},
                              {43, 12, 0.60}, {47, 10, 0.40}, {48, 8, 0.30}, {49, 0, 0.95},
                              {50, 2, 0.20}, {59, 0, 0.90}, {61, 3, 0.30}, {64, 0, 0.45},
                              {65, 2, 0.30}, {67, 2, 0.25}, {68, 4, 0.35}, {70, 1, 0.15},
                              {71, 3, 0.50}, {75, 1, 0.05}, {77, 1, 0.05}, {81, 0.5, 0.01}};
  for (const auto& c : scroll) s[int(c[0])] = fam.Length(c[1], c[2]);
  fam.DrawnColumns(s);
  // The Arrangement 4 view draws its top width (half the outlet, slot 1, plus the inlet face
  // distance, slot 5, and the motor) outside its base width (the outlet, the motor and 2 in, 3 in
  // from the eleventh size on): slot 5 stays a sixteenth clear of what that needs.
  for (int r = 0; r < fam.Rows(); ++r) {
    const std::size_t k = std::size_t(r);
    s[5][k] = std::max(s[5][k], std::ceil((0.5 * s[1][k] + (r > 9 ? 3 : 2) + 0.0625) * 16) / 16);
    // The views draw the outlet's inside width (slot 12) a little outside the distance from the
    // shaft centre to the outer wall (slot 11), which stays a sixteenth below it.
    s[11][k] = std::min(s[11][k], s[12][k] - 0.0625);
  }
  // The Arrangement 9f outlying hole has no figure for the last small sizes.
  for (int size : {402, 445, 490}) s[47][std::size_t(fam.RowOf(size))] = s[48][std::size_t(fam.RowOf(size))] = 0;
  FlangeColumns(fam, s, {{74, {{0, 1}}}, {76, {{0, 0}}}, {78, {{0, 3}}}});
  Chords(1, fam, s);
  return s;
}

std::map<int, std::vector<double>> Family2SizeColumns(const Family& fam) {
  std::map<int, std::vector<double>> s;
  const double cols[][3] = {
      {0, 0, 0.50},  {1, 0, 0.80},  {3, 0, 0.72},  {5, 4, 0.45},  {6, 2, 0.30},  {9, 3, 0.40},
      {10, 1, 1.30}, {12, 0, 0.60}, {13, 2, 1.40}, {15, 1, 0.88}, {16, 2, 0.90}, {17, 0, 0.90},
      {18, 2, 1.50}, {19, 2, 1.55}, {20, 2, 1.55}, {21, 2, 1.30}, {22, 2, 1.45}, {23, 2, 1.50},
      {24, 2, 1.60}, {25, 2, 1.50}, {26, 2, 1.45}, {27, 2, 1.45}, {28, 1, 0.20}, {29, 1, 0.20},
      {30, 8, 0.35}, {44, 12, 0.60}, {45, 8, 0.30}, {46, 10, 0.40}, {49, 0, 0.95}, {50, 2, 0.20},
      {64, 0, 0.45}, {65, 2, 0.30}};
  for (const auto& c : cols) s[int(c[0])] = fam.Length(c[1], c[2]);
  fam.DrawnColumns(s);
  FlangeColumns(fam, s, {{78, {{0, 1}}}, {79, {{0, 0}}}});
  fam.DrawnSumColumns(s);
  Chords(2, fam, s);
  return s;
}

std::map<int, std::vector<double>> Family3SizeColumns(const Family& fam) {
  std::map<int, std::vector<double>> s;
  const double cols[][3] = {
      {1, 0, 0.79},  {3, 0, 0.70},  {5, 4, 0.45},  {9, 3, 0.40},  {11, 0, 0.75}, {12, 0, 0.62}, {13, 2, 1.40},
      {14, 1, 0.85}, {23, 1, 1.32}, {30, 2, 1.50}, {32, 2, 1.55}, {33, 2, 1.55}, {34, 2, 1.30},
      {39, 2, 1.50}, {40, 2, 1.45}, {41, 2, 1.45}, {42, 8, 0.35}, {43, 12, 0.60}, {47, 10, 0.40},
      {48, 8, 0.30}, {49, 0, 0.95}, {50, 2, 0.20}, {59, 0, 0.90}, {64, 0, 0.45}, {65, 2, 0.30},
      {99, 6, 0.80}};
  for (const auto& c : cols) s[int(c[0])] = fam.Length(c[1], c[2]);
  fam.DrawnColumns(s);
  FlangeColumns(fam, s, {});
  Chords(3, fam, s);
  // The evase outlet flange: wider than the fan outlet, its own hole rows.
  s[90] = fam.Length(0, 1.287, {{270, 34.75}});
  for (int slot : {91, 93, 94, 95, 96, 97, 98}) s[slot].assign(std::size_t(fam.Rows()), 0);
  const std::map<int, std::pair<int, int>> pinned = {{270, {5, 3}}, {300, {5, 3}}, {330, {7, 5}}};
  for (int r = 0; r < fam.Rows(); ++r) {
    const std::size_t k = std::size_t(r);
    const double flange = Sixteenth(1.0 + 0.02 * fam.D(r));
    s[91][k] = s[90][k] - 2 * flange;
    s[93][k] = Sixteenth(0.5 + 0.01 * fam.D(r));
    const double target = std::round(0.2 * fam.D(r) + 0.5);
    const auto pin = pinned.find(fam.SizeAt(r));
    const int top = pin == pinned.end() ? 0 : pin->second.first;
    const int side = pin == pinned.end() ? 0 : pin->second.second;
    HoleRow(s[90][k] - 2 * s[93][k], target, top, &s[96][k], &s[97][k]);
    HoleRow(s[2][k] - 2 * s[93][k], target, side, &s[94][k], &s[95][k]);
    s[98][k] = 2 * s[96][k] + 2 * s[94][k];
  }
  return s;
}

void AddFamily(Table& t, int family) {
  const Family fam(family);
  const FamilyLayout& layout = dimtables::Layout(family);
  std::map<int, std::vector<double>> s = family == 1   ? Family1SizeColumns(fam)
                                         : family == 2 ? Family2SizeColumns(fam)
                                                       : Family3SizeColumns(fam);
  for (int slot : layout.sizeSlots) t.Add(family, dimtables::kSize, slot, 0, s.at(slot));
  for (const dimtables::ShortColumn& c : layout.shortSlots)
    t.Add(family, dimtables::kSize, c.slot, 0, s.at(c.slot), c.rows);

  // Class columns: heavier classes get thicker shafts and parts.
  for (int c = 0; c < layout.classCount; ++c) {
    std::vector<double> shaft;
    if (family == 1) {
      const double at330[3] = {2.1875, 2.4375, 2.9375};
      const double at982[3] = {4.9375, 5.9375, 5.9375};
      shaft = fam.ShaftColumn(0.2, 0.055, {{122, 1.4375}, {330, at330[c]}, {982, at982[c]}});
    } else if (family == 2) {
      shaft = c == 0 ? fam.ShaftColumn(0.2, 0.08, {{5, 1.1875}, {66, 5.4375}})
                     : fam.ShaftColumn(0.45 + 0.25 * c, 0.08, {});
    } else {
      shaft = c == 0 ? fam.ShaftColumn(0.2, 0.06, {{270, 2.1875}, {730, 4.9375}})
                     : fam.ShaftColumn(0.2, 0.065, {{270, 2.4375}, {730, 5.4375}});
    }
    const double k = 1.0 + 0.05 * c;
    std::map<int, std::vector<double>> cls;
    cls[7] = shaft;
    cls[0] = fam.Length(0, 0.55 * k);
    cls[6] = fam.Length(2 + 0.5 * c, 0.30);
    cls[11] = fam.Length(0, 0.75 + 0.01 * c);
    cls[60] = fam.Length(4 + c, 0.50);
    cls[62] = fam.Length(2 + 0.5 * c, 0.20);
    cls[66] = fam.Length(3 + 0.5 * c, 0.25);
    cls[72] = fam.Length(2 + 0.5 * c, 0.15);
    cls[63] = {};
    cls[69] = {};
    for (double v : shaft) {
      cls[63].push_back(Shaft(0.85 * v));
      cls[69].push_back(Shaft(0.9 * v));
    }
    // Printed class columns as drawn; heavier classes a little larger.
    for (auto& [slot, v] : cls)
      if (slot != 7 && slot != 63 && slot != 69 && FindDrawn(family, slot))
        v = fam.Drawn(slot, 1.0 + 0.02 * c);
    for (int slot : layout.classSlots) t.Add(family, dimtables::kClass, slot, c, cls.at(slot));
    if (c < 2)
      for (int slot : layout.lowClassSlots) t.Add(family, dimtables::kClass, slot, c, cls.at(slot));
  }

  // Frame groups: a larger motor frame stands farther from the housing.
  std::vector<double> g1 = family == 1 ? fam.Length(20, 0.5, {{122, 30}, {300, 47}, {330, 47.75}, {982, 68.25}})
                                       : fam.Length(18, 0.55);
  std::vector<double> g9 = family == 1 ? fam.Length(45, 0.5, {{245, 67}, {300, 69.75}, {982, 92.25}})
                                       : fam.Length(44, 0.55);
  for (int g = 1; g <= 9; ++g) {
    std::vector<double> v89, v87;
    for (int r = 0; r < fam.Rows(); ++r) {
      const std::size_t k = std::size_t(r);
      v89.push_back(Sixteenth(g1[k] + (g9[k] - g1[k]) * (g - 1) / 8.0));
      v87.push_back(Sixteenth(10 + 0.6 * fam.D(r) + 2.0 * g));
    }
    // The largest frames never sit on the smallest family-1 sizes.
    if (family == 1 && g == 9)
      for (std::size_t r = 0; r < 7; ++r) v89[r] = 0;
    const auto rows89 = std::vector<int>(layout.frame89Rows);
    const auto rows87 = std::vector<int>(layout.frame87Rows);
    t.Add(family, dimtables::kFrame, 89, g, v89, rows89.empty() ? -1 : rows89[std::size_t(g - 1)]);
    t.Add(family, dimtables::kFrame, 87, g, v87, rows87.empty() ? -1 : rows87[std::size_t(g - 1)]);
  }

  // Discharge columns: the base grows with how far the outlet stands from the motor end.
  for (int angle : layout.dischargeAngles) {
    const double reach = angle == 0 ? 0.90 : angle == 45 ? 1.05 : angle == 90 ? 1.20
                       : angle == 135 ? 1.10 : angle == 270 ? 1.15 : 1.00;
    t.Add(family, dimtables::kDischargeX, 0, angle, fam.Length(2, reach));
    // At 0 degrees families 1 and 3 take Y from their own column plus slot 31's.
    if (angle != 0 || family == 2)
      t.Add(family, dimtables::kDischargeY, 0, angle, fam.Length(1, 0.45 + 0.1 * reach));
  }
  if (family != 2) t.Add(family, dimtables::kUpBlastY, 0, 0, fam.Length(0, 0.55));
  for (int angle : layout.largeSlot14Angles) {
    const double lift = angle == 180 ? 0.30 : angle == 135 ? 0.08 : angle == 90 || angle == 270 ? 0.05 : 0.02;
    std::vector<double> v = fam.Drawn(14, 1.0 + lift / 10);
    for (int r = 0; r < fam.Rows(); ++r)
      if (fam.SizeAt(r) < layout.smallLimit) v[std::size_t(r)] = 0;
    t.Add(family, dimtables::kLargeSlot14, 0, angle, v);
  }
  t.Add(family, dimtables::kW, 0, 0, fam.Length(6, 0.25));
  t.Add(family, dimtables::kP, 0, 0, fam.Length(6, 0.90), family == 1 ? 11 : family == 2 ? 8 : -1);
  t.Add(family, dimtables::kQ, 0, 0, fam.Length(8, 0.90), family == 2 ? 17 : -1);
  t.Add(family, dimtables::kR, 0, 0, fam.Length(10, 0.90));
  t.Add(family, dimtables::kHalf88, 0, 0, fam.Length(4, 0.30));
}

std::string Number(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <out.cpp>\n", argv[0]);
    return 2;
  }
  Table t;
  for (int family = 1; family <= 3; ++family) AddFamily(t, family);
  std::string out =
      "// Generated by gen_dimension_tables: sample size tables of the three fan families.\n"
      "#include \"drawings/sheet/DimensionLayout.h\"\n\nnamespace dimtables {\n\n"
      "const Column kColumns[] = {\n";
  for (const Column& c : t.columns) {
    out += "    {" + std::to_string(c.family) + ", " + std::to_string(c.kind) + ", " +
           std::to_string(c.key) + ", " + std::to_string(c.sub) + ", " + std::to_string(c.rows) +
           ", {";
    for (int r = 0; r < c.rows; ++r) out += (r ? ", " : "") + Number(c.v[r]);
    out += "}},\n";
  }
  out += "};\nconst int kColumnCount = " + std::to_string(t.columns.size()) +
         ";\n\n}  // namespace dimtables\n";
  FILE* f = std::fopen(argv[1], "wb");
  if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
