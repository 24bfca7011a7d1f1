#include "SampleFans.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <span>
#include <string_view>

#include "platform/core/StringOrder.h"
#include "engine/FixedText.h"

namespace sample {
namespace {

// ---------------------------------------------------------------------------------------------
// Kinds of centrifugal fan. x is the flow over the wide-open volume (0 at shut-off, 1 wide
// open). Static pressure has the shape (1 - x^n)(s0 + g x), scaled to its peak; power has the
// shape l0 + l1 x + l2 x², scaled so that the best static efficiency is peakEff.

enum Kind { Airfoil, BackwardCurved, BackwardInclined, RadialTip, RadialBlade, PressureBlower };

struct FanKind {
  double n, s0, g;     // static pressure shape
  double l0, l1, l2;   // power shape
  double peakEff;      // best static efficiency of the single-width fan, fraction
  double psiPeak;      // peak static pressure over the velocity pressure of the tip speed
  double phiWov;       // wide-open volume over tip speed times wheel disc area
  double ratingTip;    // tip speed of the rated performance, ft/min
  double classTip[5];  // fan-speed limit of each construction class as tip speed, ft/min
  int minCfm;          // right of the pressure peak: the stable part starts here
  double outletK;      // outlet area over the square of the wheel diameter
  double inletRatio;   // inlet diameter over wheel diameter
  double wr2Ref;       // class-1 wheel WR² of a 36.5 in wheel, lb-ft²
  double weightRef;    // class-1 fan weight with a 36.5 in wheel, lbs
  double vivRef;       // inlet-vane torque factor of a 36.5 in wheel
  double soundK;       // specific sound power: Lw = K + 10 lg(ACFM) + 20 lg(in wg)
  double spectrum[8];  // octave-band shape, dB
  bool allowEvase;
};

// clang-format off
constexpr FanKind kKinds[] = {
  // Airfoil: non-overloading power, peak efficiency 80-86 %.
  {3.0, 0.86, 0.40,  0.35, 1.30, -0.75,  0.835, 0.80, 0.37, 10000,
   {12000, 14000, 16000, 18000, 20000}, 40, 0.55, 0.70,  80, 950, 8.0, 38,
   {-4, -4, -5, -6, -8, -11, -15, -21}, true},
  // Backward-curved plate blades, 75-80 %.
  {2.6, 0.84, 0.45,  0.33, 1.25, -0.65,  0.78, 0.82, 0.36, 9500,
   {11500, 13500, 15500, 17500, 19500}, 38, 0.55, 0.70,  75, 900, 8.0, 40,
   {-4, -4, -5, -6, -8, -11, -15, -20}, true},
  // Backward-inclined flat blades, 75-80 %.
  {2.8, 0.85, 0.40,  0.34, 1.20, -0.60,  0.775, 0.78, 0.34, 9500,
   {11500, 13500, 15500, 17500, 19500}, 40, 0.55, 0.70,  70, 880, 8.0, 41,
   {-3, -4, -5, -6, -8, -11, -14, -19}, true},
  // Radial tip: stable almost to shut-off, 60-72 %.
  {2.2, 0.93, 0.22,  0.28, 0.95, -0.15,  0.69, 0.95, 0.30, 9000,
   {10500, 12000, 13500, 15000, 16500}, 25, 0.35, 0.62, 110, 1100, 7.0, 45,
   {-2, -3, -4, -6, -9, -12, -16, -21}, true},
  // Radial blade, material handling: overloading power, 60-72 %.
  {2.0, 0.97, 0.12,  0.25, 0.95,  0.00,  0.645, 1.00, 0.20, 8000,
   {9500, 10500, 11500, 12500, 13500}, 20, 0.22, 0.60, 140, 1200, 7.0, 47,
   {-1, -2, -4, -7, -10, -13, -17, -22}, false},
  // Radial pressure blower: narrow wheel, high pressure, 60-72 %.
  {1.8, 0.98, 0.10,  0.30, 0.85,  0.00,  0.625, 1.10, 0.06, 15000,
   {16500, 18000, 19500, 21000, 22500}, 20, 0.12, 0.45,  60, 800, 4.0, 46,
   {-6, -5, -4, -4, -6, -9, -13, -18}, false},
};
// clang-format on

// ---------------------------------------------------------------------------------------------
// Size series. The 22-, 20- and 11-size series are those of the dimension drawings; the other
// types use stretches of the first.

constexpr int kSeries1[] = {122, 135, 150, 165, 182, 200, 222, 245, 270, 300, 330,
                            365, 402, 445, 490, 542, 600, 660, 730, 807, 890, 982};
constexpr int kSeries2[] = {5,  7,  9,  11, 13, 15, 17, 19, 21, 23,
                            26, 29, 33, 37, 41, 45, 49, 54, 60, 66};
constexpr int kSeries3[] = {270, 300, 330, 365, 402, 445, 490, 542, 600, 660, 730};

struct FanType {
  const char* code;
  Kind kind;
  bool doubleWidth;
  const char* family;  // shown after the code in the fan-type list
  std::span<const int> sizes;
  bool catalogueSizes;  // size numbers of the 20-size series are not inches
};

const FanType kTypes[] = {
    {"H", Airfoil, false, "Airfoil, single width", kSeries1, false},
    {"HDW", Airfoil, true, "Airfoil, double width", kSeries1, false},
    {"J", BackwardCurved, false, "Backward curved, single width", kSeries1, false},
    {"JDW", BackwardCurved, true, "Backward curved, double width", kSeries1, false},
    {"K", BackwardInclined, false, "Backward inclined flat, single width",
     std::span(kSeries1).subspan(0, 19), false},
    {"KDW", BackwardInclined, true, "Backward inclined flat, double width",
     std::span(kSeries1).subspan(4), false},
    {"W", RadialBlade, false, "Radial blade, material handling", kSeries2, true},
    {"KVL", RadialTip, false, "Radial tip, single width", kSeries2, true},
    {"XJ", PressureBlower, false, "Radial pressure blower", kSeries2, true},
    {"NVE", BackwardInclined, false, "Backward inclined, outlet evase",
     std::span(kSeries1).subspan(7), false},
    {"ZMN", Airfoil, false, "Airfoil, heavy duty, single width", kSeries3, false},
    {"ZMN2", Airfoil, true, "Airfoil, heavy duty, double width", kSeries3, false},
    {"UC", BackwardCurved, false, "Backward curved, utility", std::span(kSeries1).subspan(0, 15),
     false},
    {"GOX", RadialTip, false, "Radial tip, hot gas", std::span(kSeries1).subspan(2, 16), false},
};

constexpr int kTestPoints = 15;
constexpr int kMinWidth = 30;
constexpr int kMaxWidth = 100;
constexpr int kMaxCfm = 90;
constexpr double kReferenceDiameter = 36.5;
// Wheel-speed limits sit this much above the fan-speed limits, so mild heat keeps the class.
constexpr double kWheelMargin = 1.06;
// Heavier classes: thicker wheels and housings.
constexpr double kClassWR2[5] = {1.0, 1.12, 1.25, 1.4, 1.6};
constexpr double kClassWeight[5] = {1.0, 1.1, 1.2, 1.32, 1.45};
constexpr const char* kClassNames[5] = {"I", "II", "III", "IV", "V"};
// The radial and the heavy-duty airfoil types name fewer classes, as their drawings do; the
// classes past them repeat the last one, so the search never picks an unnamed class.
constexpr const char* kRadialClassNames[3] = {"20", "30", "50"};
constexpr const char* kHeavyDutyClassNames[2] = {"20", "40"};

std::span<const char* const> ClassNames(std::string_view code) {
  if (code == "W" || code == "KVL" || code == "XJ") return kRadialClassNames;
  if (code == "ZMN") return kHeavyDutyClassNames;
  return kClassNames;
}
// Sound correction off the best-efficiency point, dB; limits are set around that point.
constexpr int16_t kSoundCorrection[5] = {6, 3, 0, 2, 5};

// Temperature derate factors (wheel-speed ratio) of the eight metals at the rows
// 70, 200, 250, 300, 400, 500, 600, 650, 700, 750, 800, 900 and 1000 °F.
constexpr const char* kMetalNames[DerateTable::kMetals] = {"Steel",  "304SS", "316SS",   "Alum",
                                                           "Corten", "Monel", "Inconel", "Hast C"};
// clang-format off
constexpr float kMetalFactors[DerateTable::kMetals][DerateTable::kRows] = {
  {1.00f, 0.97f, 0.96f, 0.95f, 0.92f, 0.89f, 0.85f, 0.83f, 0.80f, 0.76f, 0.71f, 0.60f, 0.47f},
  {1.00f, 0.93f, 0.91f, 0.89f, 0.86f, 0.83f, 0.81f, 0.80f, 0.79f, 0.78f, 0.77f, 0.75f, 0.72f},
  {1.00f, 0.94f, 0.92f, 0.90f, 0.87f, 0.84f, 0.82f, 0.81f, 0.80f, 0.79f, 0.78f, 0.76f, 0.74f},
  {1.00f, 0.96f, 0.93f, 0.88f, 0.72f, 0.50f, 0.30f, 0.22f, 0.16f, 0.12f, 0.09f, 0.05f, 0.03f},
  {1.00f, 0.97f, 0.96f, 0.95f, 0.93f, 0.90f, 0.86f, 0.84f, 0.81f, 0.77f, 0.72f, 0.61f, 0.48f},
  {1.00f, 0.95f, 0.94f, 0.93f, 0.91f, 0.90f, 0.89f, 0.88f, 0.87f, 0.85f, 0.82f, 0.74f, 0.62f},
  {1.00f, 0.97f, 0.965f, 0.96f, 0.955f, 0.95f, 0.94f, 0.935f, 0.93f, 0.92f, 0.91f, 0.90f, 0.88f},
  {1.00f, 0.96f, 0.95f, 0.94f, 0.93f, 0.92f, 0.915f, 0.91f, 0.905f, 0.90f, 0.89f, 0.88f, 0.86f},
};
// clang-format on

double RawPressure(const FanKind& k, double x) {
  return (1.0 - std::pow(x, k.n)) * (k.s0 + k.g * x);
}
double RawPower(const FanKind& k, double x) { return k.l0 + k.l1 * x + k.l2 * x * x; }

// What the scaling needs of a kind: its pressure peak, its best-efficiency point and the power
// scale that puts the best static efficiency where the kind has it.
struct Characteristic {
  double pressurePeak = 0;  // of RawPressure
  double bestX = 0;         // flow fraction of the best efficiency
  double powerScale = 0;    // power = wov × spPeak / 6356 × RawPower × powerScale
};

Characteristic Characterise(const FanKind& k, double peakEff) {
  Characteristic c;
  constexpr int kSteps = 2000;
  for (int i = 0; i <= kSteps; ++i)
    c.pressurePeak = std::max(c.pressurePeak, RawPressure(k, double(i) / kSteps));
  double best = 0;
  for (int i = 1; i < kSteps; ++i) {
    const double x = double(i) / kSteps;
    const double ratio = x * RawPressure(k, x) / c.pressurePeak / RawPower(k, x);
    if (ratio > best) {
      best = ratio;
      c.bestX = x;
    }
  }
  c.powerScale = best / peakEff;
  return c;
}

// Inches. The 20-size series numbers its wheels from 16 in (size 5) up; the other series give
// the diameter in tenths of an inch.
double WheelDiameter(const FanType& t, int size) {
  return t.catalogueSizes ? 12.0 + 0.8 * size : size * 0.1;
}

FanRecord MakeRecord(const FanType& t, int size) {
  const FanKind& k = kKinds[t.kind];
  const double inlets = t.doubleWidth ? 2.0 : 1.0;
  // Two inlets share one housing: a little less efficient than two single fans.
  const double peakEff = k.peakEff - (t.doubleWidth ? 0.015 : 0.0);
  const Characteristic ch = Characterise(k, peakEff);

  FanRecord r{};
  SetFixedText(r.TypeName, t.code);
  r.Size = static_cast<uint16_t>(size);

  const double diameter = WheelDiameter(t, size);
  const double dft = diameter / 12.0;
  const double circumference = std::numbers::pi * dft;
  const double scale = diameter / kReferenceDiameter;

  // Rated at a round speed near the kind's rating tip speed.
  r.BaseRPM = static_cast<uint32_t>(std::lround(k.ratingTip / circumference / 5.0) * 5);
  const double tip = circumference * r.BaseRPM;
  const double spPeak = k.psiPeak * (tip / 4005.0) * (tip / 4005.0);
  const double disc = std::numbers::pi * dft * dft / 4.0;
  r.WOV = static_cast<uint32_t>(std::lround(k.phiWov * inlets * tip * disc));
  const double wov = r.WOV;

  for (int i = 0; i < kTestPoints; ++i) {
    const double x = 0.03 + 0.97 * i / (kTestPoints - 1);
    r.FlowRate[i] = static_cast<uint32_t>(std::lround(x * wov));
    const double xr = r.FlowRate[i] / wov;
    r.TestRPM[i] = static_cast<uint16_t>(r.BaseRPM);
    r.TestSP[i] = static_cast<float>(spPeak * RawPressure(k, xr) / ch.pressurePeak);
    r.TestBHP[i] = static_cast<float>(wov * spPeak / 6356.0 * RawPower(k, xr) * ch.powerScale);
  }
  r.TestSP[kTestPoints - 1] = 0.0f;  // wide open

  r.MinCFM = static_cast<uint16_t>(k.minCfm);
  r.MaxCFM = kMaxCfm;
  r.MinWidth = kMinWidth;
  r.MaxWidth = kMaxWidth;
  r.VIVTorque = static_cast<float>(k.vivRef * scale * scale * scale * inlets);
  r.OutletArea = static_cast<float>(k.outletK * dft * dft * (t.doubleWidth ? 1.9 : 1.0));
  const double inletDia = k.inletRatio * dft;
  r.InletArea = static_cast<float>(inlets * std::numbers::pi * inletDia * inletDia / 4.0);
  r.InletBoxArea = static_cast<float>(1.7 * r.InletArea);
  r.AllowEvase = k.allowEvase ? 1 : 0;
  r.FanDiameter = static_cast<float>(diameter);
  // The scroll sides keep a fifth of the outlet when the wheel is narrowed.
  r.Multiplier = 0.8f;
  r.Offset = 0.2f;
  SetFixedText(r.Label, "SAMPLE");

  const std::span<const char* const> names = ClassNames(t.code);
  for (int named = 0; named < 5; ++named) {
    SetFixedText(r.Identifiers[named],
                 named < static_cast<int>(names.size()) ? names[std::size_t(named)] : "");
    const int c = std::min(named, static_cast<int>(names.size()) - 1);
    r.FanRPM[named] =
        static_cast<uint16_t>(std::min(65535.0, std::floor(k.classTip[c] / circumference)));
    r.WheelRPM[named] = static_cast<uint16_t>(
        std::min(65535.0, std::floor(k.classTip[c] * kWheelMargin / circumference)));
    r.WR2[named] = static_cast<float>(std::round(100.0 * k.wr2Ref * std::pow(scale, 5.0) *
                                             (t.doubleWidth ? 1.8 : 1.0) * kClassWR2[c]) /
                                  100.0);
    r.Weight[named] = static_cast<float>(std::round(k.weightRef * std::pow(scale, 2.6) *
                                                (t.doubleWidth ? 1.5 : 1.0) * kClassWeight[c]));
  }

  // Sound measured at the rating, at the best-efficiency point.
  const double bestFlow = ch.bestX * wov;
  const double bestSP = spPeak * RawPressure(k, ch.bestX) / ch.pressurePeak;
  const double lw = k.soundK + 10.0 * std::log10(bestFlow) + 20.0 * std::log10(bestSP);
  double shapeSum = 0;
  for (double s : k.spectrum) shapeSum += std::pow(10.0, 0.1 * s);
  const double shapeTotal = 10.0 * std::log10(shapeSum);
  for (int b = 0; b < 8; ++b)
    r.BaseLW[b] = static_cast<uint16_t>(std::lround(lw + k.spectrum[b] - shapeTotal));
  r.SoundBaseDia = static_cast<float>(diameter);
  r.SoundBaseRPM = r.BaseRPM;
  const double bestPercent = 100.0 * ch.bestX;
  const double limits[5] = {bestPercent - 30, bestPercent - 12, bestPercent + 12, bestPercent + 25,
                            100};
  for (int j = 0; j < 5; ++j) {
    r.PercentWOV[j] = static_cast<int16_t>(std::lround(std::clamp(limits[j], 5.0, 100.0)));
    r.CorrectionFactor[j] = kSoundCorrection[j];
  }
  r.Reserved406 = 100.0;
  return r;
}

bool TypeBefore(const FanType* a, const FanType* b) {
  return platform::CompareFanNames(a->code, b->code) < 0;
}

std::vector<const FanType*> TypesInListOrder() {
  std::vector<const FanType*> types;
  for (const FanType& t : kTypes) types.push_back(&t);
  std::stable_sort(types.begin(), types.end(), TypeBefore);
  return types;
}

}  // namespace

std::vector<FanRecord> BuildFanRecords() {
  std::vector<FanRecord> records;
  for (const FanType* t : TypesInListOrder()) {
    for (int size : t->sizes) records.push_back(MakeRecord(*t, size));  // series ascend
  }
  return records;
}

std::vector<DerateTable> BuildDerateTables() {
  std::vector<DerateTable> tables;
  for (const FanType* t : TypesInListOrder()) {
    DerateTable d{};
    SetFixedText(d.Name, t->code);
    std::memset(d.Family, 0, sizeof d.Family);
    std::memcpy(d.Family, t->family, std::min(std::strlen(t->family), sizeof d.Family));
    for (int m = 0; m < DerateTable::kMetals; ++m) {
      for (int row = 0; row < DerateTable::kRows; ++row) d.Factor[m][row] = kMetalFactors[m][row];
      SetFixedText(d.Metal[m], kMetalNames[m]);
    }
    tables.push_back(d);
  }
  return tables;
}

std::vector<FanTypeName> FanTypeNames() {
  std::vector<FanTypeName> names;
  for (const FanType& t : kTypes) names.push_back({t.code, t.family});
  return names;
}

}  // namespace sample
