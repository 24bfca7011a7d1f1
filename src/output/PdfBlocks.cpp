// The building blocks of the result pages in PDF: customer lines and the labelled rows of the
// conditions box. Values are formatted by the unit settings at the moment they are written.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/DerateTable.h"
#include "engine/FanDBF.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "engine/ScheduleEntry.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/PdfText.h"
#include "output/PageContext.h"
#include "output/UnitText.h"
#include "platform/core/Convert.h"
#include "platform/core/TextFit.h"

namespace {

// Label widths in points by unit choice; the custom flow unit is choice 7.
constexpr std::array<int, 8> kFlowWidth = {36, 38, 38, 30, 27, 28, 19, 28};
// Six entries for pressure choices 0 to 5. The custom unit, choice 6, has none, so
// PressureLabelWidth has to catch it before the lookup, or ByChoice would give it the width of
// choice 5.
constexpr std::array<int, 6> kPressureWidth = {28, 15, 21, 29, 38, 39};
constexpr std::array<int, 2> kDensityWidth = {79, 86};
constexpr std::array<int, 2> kTemperatureWidth = {5, 6};
constexpr std::array<int, 2> kElevationWidth = {60, 63};
constexpr std::array<int, 2> kBarometerWidth = {97, 108};

// The entry of a table by a unit choice kept inside it.
template <std::size_t N>
int ByChoice(const std::array<int, N>& table, int choice) {
  // Clamping keeps the index inside the table: in the eight-entry flow table choice -1 reads entry
  // 0 and choice 9 reads entry 7.
  if (choice < 0) choice = 0;
  if (choice >= static_cast<int>(N)) choice = static_cast<int>(N) - 1;
  return table[static_cast<std::size_t>(choice)];
}

// For these choices PrintableFlowLabel blanks the label's second character and WriteFlowRow draws
// a small raised 3 there, so both must treat the same choices as cubic metres.
bool IsCubicMetreFlow(int choice) { return choice >= 1 && choice <= 3; }

// The schedule's current row, which supplies the quotation, tag and material. The duty rows read
// searchedEntry instead, the search's own copy, so the two sources must not be swapped.
const ScheduleEntry& CurrentEntry() { return schedule->Current(); }

}  // namespace

// ---- Helpers ----

void PDFFanCurves::Put(double x, double y, const std::string& text, int size) {
  DrawText(fontNumber, size == 0 ? fontSize : size, 0, 0, 0, 1, 1, static_cast<float>(x),
           static_cast<float>(y), text);
}

void PDFFanCurves::PutColoured(double x, double y, const std::string& text, int red, int green,
                               int blue, int size) {
  DrawText(fontNumber, size == 0 ? fontSize : size, red, green, blue, 1, 1,
           static_cast<float>(x), static_cast<float>(y), text);
}

// Finds a size from the given one down at which the text fits the room, draws it once, and
// measures it again at that size, so the returned end matches what was drawn and a caller can
// place something after it.
double PDFFanCurves::PutInCell(int font, int size, int scale, double x, double y, double right,
                               const std::string& text) {
  // A point of air before the rule.
  const double room = right - x - 1.0;
  // TextWidth measures unscaled text, so the scale has to be multiplied in here and again in the
  // returned end.
  const int fitted = platform::FittedTextSize(size, room, [&](int s) {
    return scale * pdftext::TextWidth(font, s, text);
  });
  DrawText(font, fitted, 0, 0, 0, scale, scale, static_cast<float>(x), static_cast<float>(y),
           text);
  return x + scale * pdftext::TextWidth(font, fitted, text);
}

// Draws as much of the text as fits and returns the rest, empty when done. It first tries the
// given x, then a start further left, and breaks the text only when the legible size still does
// not fit.
std::string PDFFanCurves::PutLegible(int font, int size, double x, double leftmost, double y,
                                     double right, const std::string& text) {
  const int legible = platform::LegibleTextSize(size);
  const auto width = [&](const std::string& s, int at) { return pdftext::TextWidth(font, at, s); };
  // Below the floor where it stands: moved left just so far that it keeps its size, or as far
  // as it may.
  if (width(text, legible) > right - x - 1.0) {
    // With x 300, leftmost 50, right 500 and a text 260 wide at full size but 210 at the legible
    // size, 210 exceeds the room of 199, so x becomes 500 - 1 - 260 = 239 and the full size fits
    // exactly. The outer min keeps the text from ever moving right.
    x = std::min(x, std::max(leftmost, right - 1.0 - width(text, size)));
  }
  if (width(text, legible) <= right - x - 1.0) {
    PutInCell(font, size, 1, x, y, right, text);
    return {};
  }
  // The break is measured at the legible size, the smallest allowed, so the line takes as much
  // text as it can hold; PutInCell then picks the size for that part.
  const std::size_t n = platform::LineBreak(
      text, right - x - 1.0, [&](const std::string& s) { return width(s, legible); });
  PutInCell(font, size, 1, x, y, right, text.substr(0, n));
  // Blanks at the break are dropped so that the next line starts with a visible character; a rest
  // of blanks alone counts as finished.
  const std::size_t next = text.find_first_not_of(' ', n);
  return next == std::string::npos ? std::string() : text.substr(next);
}

int PDFFanCurves::FlowLabelWidth() const {
  return ByChoice(kFlowWidth, unitChoice[choiceslot::kVolume]);
}

int PDFFanCurves::PressureLabelWidth() const {
  // A custom label has no table width, so it is estimated at 7.5 points a character and truncated:
  // five characters give 37.
  if (unitChoice[choiceslot::kPressure] == choiceslot::kCustomPressure) {
    return static_cast<int>(7.5 * static_cast<double>(unitLabel[labelslot::kPressure].size()));
  }
  return ByChoice(kPressureWidth, unitChoice[choiceslot::kPressure]);
}

std::string PDFFanCurves::PrintableFlowLabel() {
  const std::string& label = unitLabel[labelslot::kVolume];
  return IsCubicMetreFlow(unitChoice[choiceslot::kVolume]) ? BlankChars(label, 1, 2) : label;
}

// Replaces the first character of the stored temperature label with the degree byte and keeps what
// follows it.
std::string PDFFanCurves::DegreeLabel() {
  // The Windows-1252 degree sign, which the fonts' WinAnsiEncoding draws as one.
  std::string label(1, '\xB0');
  label += DeleteChars(unitLabel[labelslot::kTemperature], 1, 1);
  return label;
}

std::string PDFFanCurves::PressureAtDensity(double pressure, double density,
                                            const char* separator) {
  const double pf = unitFactor[factorslot::kPressure];
  const double df = unitFactor[factorslot::kDensity];
  return FormatValue(pressure * pf) + separator +
         pdftext::Format("%5.4f", pdftext::Finite(density * df));
}

// ---- Customer lines ----

void PDFFanCurves::WriteCustomerLines(double a, double b, int c, double d, double e, int f,
                                      int left, int width, double stepFactor, double jobRight) {
  // Long texts in capitals are written smaller rather than off the page or into the text
  // that shares their line, down to the legible floor; past it they start further left, from
  // the content's left edge at the most, and go on over the next line where even that is
  // too little.
  const auto put = [&](int size, double x, double right, std::string text) {
    // Only the first piece starts at x; each remainder starts at the left edge, one step lower.
    // cursorY stays on the last line written, so what follows moves down with a wrapped text.
    for (text = PutLegible(fontNumber, size, x, left, cursorY, right, text); !text.empty();
         text = PutLegible(fontNumber, size, left, left, cursorY, right, text)) {
      cursorY -= lineStep * stepFactor;
    }
  };
  const std::string customer = FixedText(schedule->Customer);
  if (!customer.empty()) {
    const int n = static_cast<int>(customer.size());
    // The start moves right by b of the width for each character short of c, which roughly centres
    // the text. With left 50, width 500, a 0.3, b 0.01, c 20 and 10 characters it is 50 + 500 *
    // 0.4 = 250.
    put(titleFontSize, left + width * (a + (c - n) * b), left + width, customer);
  }
  // Stepped even when there is no customer, so the job line keeps its place.
  cursorY -= lineStep * stepFactor;
  const std::string job = FixedText(schedule->JobLocation);
  if (!job.empty()) {
    const int m = static_cast<int>(job.size());
    put(fontSize, left + width * (d + (f - m) * e), jobRight > 0 ? jobRight : left + width, job);
  }
}

// ---- Labelled rows ----

double PDFFanCurves::WriteQuotationRow(int labelX, int valueX, int y, double right) {
  Put(labelX, y, "Quotation:");
  const std::string quotation = FixedText(CurrentEntry().QUOTATION);
  // Without a quotation the value column itself is returned, so the caller still gets a usable end
  // position.
  if (quotation.empty()) return valueX;
  return PutInCell(fontNumber, fontSize, 1, valueX, y, right, quotation);
}

void PDFFanCurves::WriteFanTagRow(int labelX, int valueX, int y, double right, double leftmost) {
  const std::string tag = FixedText(CurrentEntry().TAG);
  // Too long for its room at the legible floor: the tag and its label move left, just so far
  // that it keeps its size, and no further than leftmost.
  const double need = pdftext::TextWidth(fontNumber, fontSize, tag) + 1.0 - (right - valueX);
  // The floor width decides whether to move at all, the full-size width how far. With room 100, a
  // tag 150 wide at full size and 110 at the floor, floorNeed is 11 and need 51; labelX 300 and
  // leftmost 270 limit the shift to 30. A leftmost of 0 means the row may not move.
  const double floorNeed = pdftext::TextWidth(fontNumber, platform::LegibleTextSize(fontSize),
                                              tag) + 1.0 - (right - valueX);
  double shift = 0;
  if (floorNeed > 0 && leftmost > 0) shift = std::clamp(need, 0.0, std::max(0.0, labelX - leftmost));
  // Label and value take the same shift, which keeps their distance.
  Put(labelX - shift, y, "Fan Tag:");
  if (!tag.empty()) PutInCell(fontNumber, fontSize, 1, valueX - shift, y, right, tag);
}

void PDFFanCurves::WriteFlowRow(int edge, int valueX, int y) {
  const int width = FlowLabelWidth();
  Put(edge - width, y, PrintableFlowLabel() + ":");
  Put(valueX, y, FormatValue(searchedEntry->ACFM * unitFactor[factorslot::kVolume]));
  const int choice = unitChoice[choiceslot::kVolume];
  // The 3 is placed by a fraction of the label width, since the character it replaces sits at a
  // different point in each label: 0.75 * 38 = 28.5 points left of edge for choice 1, 0.67 * 30 =
  // 20.1 for choice 3.
  if (choice == 3) {
    Put(edge - 0.67 * width, y + 6, "3", 6);
  } else if (choice == 1 || choice == 2) {
    Put(edge - 0.75 * width, y + 6, "3", 6);
  }
}

void PDFFanCurves::WriteAirTemperatureRow(int edge, int valueX, int y) {
  const int width = ByChoice(kTemperatureWidth, unitChoice[choiceslot::kTemperature]);
  Put(edge - (width + 107), y, "Air Temperature (" + DegreeLabel() + "):");
  // Written as the Conditions page showed it for the search, already in display units, so no unit
  // factor is applied.
  Put(valueX, y, window_->airTemperatureText);
}

void PDFFanCurves::WriteStartUpTemperatureRow(int edge, int valueX, int y) {
  const int width = ByChoice(kTemperatureWidth, unitChoice[choiceslot::kTemperature]);
  Put(edge - (width + 136), y, "Start Up Temperature (" + DegreeLabel() + "):");
  Put(valueX, y, window_->startTemperatureText);
}

void PDFFanCurves::WriteStaticPressureRow(int edge, int valueX, int y, int form) {
  Put(edge - (PressureLabelWidth() + 95), y,
      "Static Pressure (" + unitLabel[labelslot::kPressure] + "):");
  const ScheduleEntry& e = *searchedEntry;
  const double density = e.AirState.DENSITY;
  // At exactly 0.075, the standard density used below, the actual and standard figures would be
  // equal, so one is written without its density.
  if (density == 0.075) {
    Put(valueX, y, FormatValue(e.SP * unitFactor[factorslot::kPressure]));
    return;
  }
  const char* separator = form == 2 ? " @ " : "@";
  const std::string actual = PressureAtDensity(e.SP, density, separator);
  // At density 0 the standard figure has no meaning; it shows as 0 rather than "inf".
  const double standard = density != 0.0 ? e.SP / density * 0.075 : 0.0;
  // Pressure is scaled in proportion to density: 2 at 0.0625 becomes 2 / 0.0625 * 0.075 = 2.4 at
  // 0.075.
  const std::string atStandard = PressureAtDensity(standard, 0.075, separator);
  if (form == 2) {
    Put(valueX, y, actual);
    // Form 2 puts the standard figure two line steps lower, so the caller has to keep that line
    // free in the value column.
    Put(valueX, y - 2 * lineStep, atStandard);
  } else {
    Put(valueX, y, actual + ",  " + atStandard);
  }
}

void PDFFanCurves::WriteAltitudeRow(int edge, int valueX, int y) {
  const Density& air = searchedEntry->AirState;
  // BBARALT tells which quantity the duty was given by; the label, its width, the factor and the
  // number format all follow it.
  if (air.BBARALT == 1) {
    const int width = ByChoice(kElevationWidth, unitChoice[choiceslot::kElevation]);
    Put(edge - width, y, "Altitude (" + unitLabel[labelslot::kElevation] + "):");
    Put(valueX, y, FormatValue(air.ALTITUDE * unitFactor[factorslot::kElevation]));
  } else {
    const int width = ByChoice(kBarometerWidth, unitChoice[choiceslot::kBarometer]);
    Put(edge - width, y, "Barometer (" + unitLabel[labelslot::kBarometer] + "):");
    const double value = air.BAROMETRICPRESSURE * unitFactor[factorslot::kBarometer];
    // Adding 0.5 before truncating rounds to hundredths: 29.916 becomes 2992.1, then 2992, then
    // 29.92.
    const double hundredths = std::trunc(pdftext::Finite(value) * 100.0 + 0.5) * 0.01;
    Put(valueX, y, platform::FloatToStr(hundredths));
  }
}

void PDFFanCurves::WriteDensityRow(int edge, int valueX, int y) {
  const int width = ByChoice(kDensityWidth, unitChoice[choiceslot::kDensity]);
  const std::string& label = unitLabel[labelslot::kDensity];
  // The position equals the label's length because BlankChars counts from 1, so the last character
  // is blanked; the raised 3 drawn next stands in for it.
  Put(edge - width, y,
      "Density (" + BlankChars(label, 1, static_cast<int>(label.size())) + " ):");
  Put(edge - 11, y + 6, "3", 6);
  Put(valueX, y,
      pdftext::Format("%5.4f", pdftext::Finite(searchedEntry->AirState.DENSITY *
                                               unitFactor[factorslot::kDensity])));
}

void PDFFanCurves::WriteInletStaticRow(int edge, int valueX, int y) {
  Put(edge - (PressureLabelWidth() + 69), y,
      "Inlet Static (" + unitLabel[labelslot::kPressure] + "):");
  Put(valueX, y,
      FormatValue(searchedEntry->AirState.INLETSP * unitFactor[factorslot::kPressure]));
}

void PDFFanCurves::WriteDriveRows(int edge, int valueX, int y, int steps) {
  const ScheduleEntry& e = *searchedEntry;
  // steps sets how many text lines lie between the two rows, so each page can use its own spacing.
  const int second = y - steps * lineStep;
  Put(edge - 103, y, "Drive Arrangement:");
  // A direct drive is described by its speed, a belt drive by its width in per cent, so the second
  // row changes both label and value.
  if (e.DIRECTDRIVE != 0) {
    Put(valueX, y, "Direct Drive");
    Put(edge - 29, second, "RPM:");
    Put(valueX, second, platform::IntToStr(e.RPM));
  } else {
    Put(valueX, y, "V-Belt");
    Put(edge - 33, second, "Width:");
    Put(valueX, second, platform::FloatToStr(pdftext::Finite(e.WIDTH)) + "%");
  }
}

void PDFFanCurves::WriteMaterialRow(int edge, int valueX, int y) {
  Put(edge - 45, y, "Material:");
  const ScheduleEntry& current = CurrentEntry();
  const DerateTable* table = fanDBF ? fanDBF->GetDerateTable(current.TYPE) : nullptr;
  // The metal type indexes the table's names and is checked against their number first. Without a
  // table or a valid type the label stands with no value.
  if (table != nullptr && current.METALTYPE < DerateTable::kMetals) {
    Put(valueX, y, FixedText(table->Metal[current.METALTYPE]));
  }
}

// Rebuilds accessoriesText from the searched entry's flags, not from the window's accessory boxes.
// The order is this list's own and differs from the Accessory enum.
void PDFFanCurves::BuildAccessoriesText() {
  accessoriesText.clear();
  accessoryListStarted = 0;
  const ScheduleEntry& e = *searchedEntry;
  const std::array<std::pair<bool, const char*>, 7> items = {{
      {e.IV != 0, "Inlet Vane"},
      {e.ARNG3 != 0, "Arrangement 3"},
      {e.EVASE != 0, "Evase"},
      {e.IBDAMPER != 0, "Inlet Box Damper"},
      {e.INLETBOX != 0, "Inlet Box"},
      {e.IBWITHVANES != 0, "Inlet Box w/Vanes"},
      {e.OUTLETDAMPER != 0, "Outlet Damper"},
  }};
  for (const auto& [set, name] : items) {
    if (!set) continue;
    // The flag is still 0 at the first name, so no comma leads the list: inlet vane and evase give
    // "Inlet Vane, Evase".
    if (accessoryListStarted) accessoriesText += ", ";
    accessoriesText += name;
    accessoryListStarted = 1;
  }
}

void PDFFanCurves::WriteAccessoriesRow(int edge, int valueX, int y, int right) {
  Put(edge - 66, y, "Accessories:");
  BuildAccessoriesText();
  // A long list is written smaller rather than past the box.
  if (!accessoriesText.empty()) {
    PutInCell(fontNumber, fontSize, 1, valueX, y, right, accessoriesText);
  }
}

// Entry n - 1 serves a text of n characters, so three characters pick values[2]; an empty text or
// one over eight gives 0. The length also stays in textLength.
int PDFFanCurves::PickByLength(const std::string& text, const std::array<int, 8>& values) {
  textLength = static_cast<int>(text.size());
  return textLength >= 1 && textLength <= 8 ? values[static_cast<std::size_t>(textLength - 1)]
                                            : 0;
}
