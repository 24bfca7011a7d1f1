#pragma once
// The result-page PDF writer. Besides its own state it carries the program's unit settings
// (one instance, pdfFanCurves, shared by every window), the page the next PDF shows, the
// accessory and inlet-vane flags of the PDF pages, the last sound result and the last output
// file name, together with the small text helpers the whole program formats its figures with.
#include <array>
#include <cstdint>
#include <string>

// Slots of unitFactor: display value = internal English value x factor.
namespace factorslot {
inline constexpr int kVolume = 0;
inline constexpr int kPressure = 1;
inline constexpr int kPower = 2;
inline constexpr int kDensity = 3;
inline constexpr int kElevation = 4;
inline constexpr int kBarometer = 5;
inline constexpr int kVelocity = 6;
inline constexpr int kTorque = 7;
inline constexpr int kWeight = 8;
inline constexpr int kTipSpeed = 9;
inline constexpr int kWR2 = 10;
inline constexpr int kCount = 11;
}  // namespace factorslot

// Slots of unitLabel (Windows-1252 bytes; the printable ones have blanks for the superscript and
// degree signs that the PDF standard fonts lack).
namespace labelslot {
inline constexpr int kVolume = 0;
inline constexpr int kPressure = 1;
inline constexpr int kPower = 2;
inline constexpr int kPowerWords = 3;
inline constexpr int kDensity = 4;
inline constexpr int kTemperature = 5;
inline constexpr int kElevation = 6;
inline constexpr int kBarometer = 7;
inline constexpr int kVelocity = 8;
inline constexpr int kTorque = 9;
inline constexpr int kWeight = 10;
inline constexpr int kWR2 = 11;
inline constexpr int kPrintableVolume = 12;
inline constexpr int kPrintableDensity = 13;
inline constexpr int kPrintableTemperature = 14;
inline constexpr int kCount = 15;
}  // namespace labelslot

// Slots of unitChoice: the entry number of the chosen unit in its factor table.
namespace choiceslot {
inline constexpr int kVolume = 0;       // 0..6, 7 = custom
inline constexpr int kPressure = 1;     // 0..5, 6 = custom
inline constexpr int kPower = 2;        // 0..2, 3 = custom
inline constexpr int kDensity = 3;
inline constexpr int kTemperature = 4;
inline constexpr int kElevation = 5;
inline constexpr int kBarometer = 6;
inline constexpr int kWeight = 7;
inline constexpr int kWR2 = 8;
inline constexpr int kCount = 9;

inline constexpr int kCustomVolume = 7;
inline constexpr int kCustomPressure = 6;
inline constexpr int kCustomPower = 3;
}  // namespace choiceslot

// The page that the next PDF shows.
enum OutputKind : int {
  OutputNone = 0,
  OutputSelections = 1,
  OutputCurve = 2,
  OutputProposal = 3,
  OutputSound = 4,
  OutputSchedule = 5,
  OutputFanCurveWindow = 9,
};

class PDFFanCurves {
 public:
  PDFFanCurves() = default;
  PDFFanCurves(const PDFFanCurves&) = delete;
  PDFFanCurves& operator=(const PDFFanCurves&) = delete;

  // Output figures as text: "0"; below 1 (negatives too) two decimals; below 100 one decimal;
  // otherwise the value truncated to a whole number. Also left in numberText.
  std::string FormatValue(double value);
  // Sets outputFileName to name, followed by "." c3 c2 c1 unless name already ends in exactly
  // that extension (letters given last first: 'F', 'D', 'P' for ".PDF").
  void AddExtension(const std::string& name, char c1, char c2, char c3);
  // text without count characters from position on (positions from 1).
  std::string DeleteChars(const std::string& text, int count, int position);
  // text with count characters from position on replaced by one blank.
  std::string BlankChars(const std::string& text, int count, int position);

  int selectedRow = 0;  // the solution the Curve, Proposal and Sound pages show
  int outputKind = OutputNone;
  int nameLength = 0;  // scratch of AddExtension

  std::array<double, 8> octaveBandLw{};  // last sound calculation, 63 Hz .. 8 kHz
  double soundPowerLwA = 0.0;
  std::array<double, 5> vivClosure{};  // per cent closed of the five inlet-vane curves
  // inlet vane, arrangement 3, inlet box, inlet box damper, inlet box with vanes, outlet
  // damper, evase
  std::array<std::uint8_t, 7> accessoryFlags{};
  std::array<std::uint8_t, 5> vivCurveOn{};

  // Unit settings; every start is English (TFormUnits::InitUnitSettings) and nothing saves them.
  std::uint8_t englishUnits = 0;  // 1 = English, 0 = metric
  std::uint8_t noOperatingPoint = 0;  // 1 = the next chart shows the curves only

  std::string pageText;
  std::string projectPath;
  std::string outputFileName;  // set by AddExtension
  std::string numberText;      // scratch of FormatValue, DeleteChars and BlankChars

  std::array<double, factorslot::kCount> unitFactor{};
  std::array<std::string, labelslot::kCount> unitLabel{};
  std::array<std::int32_t, choiceslot::kCount> unitChoice{};
};
