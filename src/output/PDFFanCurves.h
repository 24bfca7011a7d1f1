#pragma once
// The result-page PDF writer. Besides its own state it carries the program's unit settings
// (one instance, pdfFanCurves, shared by every window), the page the next PDF shows, the
// accessory and inlet-vane flags of the PDF pages, the last sound result and the last output
// file name, together with the small text helpers the whole program formats its figures with.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ChartLabels.h"
#include "platform/core/ChartPlacement.h"

struct ScheduleEntry;
struct SolutionRecord;
class FanData;
struct PageContext;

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
inline constexpr int kVolume = 0;    // 0..6, 7 = custom
inline constexpr int kPressure = 1;  // 0..5, 6 = custom
inline constexpr int kPower = 2;     // 0..2, 3 = custom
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

  // ---- The whole file ----
  // Lays out the page of outputKind from the engine's results and the window texts and
  // replaces fileName with it; vivCurvesOn: the fan-curve window shows the inlet-vane
  // closures. False with a readable reason in *error when the file could not be written; no
  // file or a half file is then left behind. Needs no printer and no window.
  bool WritePDF(const PageContext& window, bool vivCurvesOn, const std::string& fileName,
                std::string* error = nullptr);

  // ---- File frame (PdfFrame.cpp); texts are Windows-1252 bytes ----
  void WriteHeader(const std::string& title);
  void WriteFontObject(int objectNumber, const std::string& baseFont);
  void StartSecondPage(int pageNumber, int objectNumber);
  void WriteTrailer();

  // ---- Drawing primitives (PdfPrimitives.cpp) ----
  void DrawLine(double red, double green, double blue, int width, int x1, int y1, int x2, int y2);
  void DrawDashedLine(int red, int green, int blue, int width, int x1, int y1, int x2, int y2,
                      int dash, int gap);
  void DrawText(int font, int size, int red, int green, int blue, int scaleX, int scaleY, float x,
                float y, const std::string& text);
  // In the font, size and fill colour of the last DrawText; the font arguments are not written.
  void DrawRotatedText(int font, int size, int red, int green, int blue, int scaleX, int scaleY,
                       double x, double y, double angle, const std::string& text);
  // One line of the content stream or of the frame, ended with CR LF.
  void WriteLine(const std::string& line);

  // ---- Page composers ----
  void WriteSelectionsPage();
  void WriteCurvePage(int x, int top, int width, int height, int margin, bool withTitle);
  void WriteProposalPage(int x, int top, int width, int height, int margin);
  void WriteSoundPage(int x, int top, int width, int height, int left);
  void WriteSchedulePage(int x, int top, int width, int height, int left, int page, int rows);

  // ---- Page blocks ----
  // The customer and job lines; the job line ends before jobRight when it is given (another
  // text shares its line), otherwise at the content's right edge.
  void WriteCustomerLines(double a, double b, int c, double d, double e, int f, int left, int width,
                          double stepFactor, double jobRight = 0);
  // The label and its value, which ends before right; the quotation row returns where its
  // value ends. A tag too long for its room at a legible size moves left with its label, as
  // far as leftmost when it is given.
  double WriteQuotationRow(int labelX, int valueX, int y, double right);
  void WriteFanTagRow(int labelX, int valueX, int y, double right, double leftmost = 0);
  void WriteFlowRow(int edge, int valueX, int y);
  void WriteAirTemperatureRow(int edge, int valueX, int y);
  void WriteStartUpTemperatureRow(int edge, int valueX, int y);
  void WriteStaticPressureRow(int edge, int valueX, int y, int form);
  void WriteAltitudeRow(int edge, int valueX, int y);
  void WriteDensityRow(int edge, int valueX, int y);
  void WriteInletStaticRow(int edge, int valueX, int y);
  void WriteDriveRows(int edge, int valueX, int y, int steps);
  void WriteMaterialRow(int edge, int valueX, int y);
  // right: the box's right edge, which the list stays inside.
  void WriteAccessoriesRow(int edge, int valueX, int y, int right);
  void BuildAccessoriesText();
  int PickByLength(const std::string& text, const std::array<int, 8>& values);
  void WriteSelectionTable(int y, int rowStep, int x, bool proposal);
  void WriteChartFrame(int x, int top, int width, int height);
  // An inlet-vane closure curve of the chart as drawn, from left to right, in one colour, and
  // its per cent, which stands at the curve's end, rise points higher, where that is clear.
  struct ClosureCurve {
    std::string label;
    platform::chartlabels::Curve points;
    int red = 0, blue = 0;
    double rise = 0;
  };
  // The closure curves that are on, power then pressure for each; none unless vivCurvesOn_.
  // After the frame, whose scales they take.
  std::vector<ClosureCurve> ClosureCurves(const FanData& fan, int height) const;
  // The fan's curves and the system curve, then every curve label, the closures' per cents
  // among them, placed clear of all of these strokes and of the closure curves.
  void WriteChartCurves(const FanData& fan, const SolutionRecord& solution, int height,
                        const std::vector<ClosureCurve>& closures);
  void WriteOperatingPoint(const FanData& fan, const SolutionRecord& solution, int width, int top,
                           int height);
  void WriteVIVCurves(const std::vector<ClosureCurve>& closures);
  void WriteFlowSuperscript(double flowValue, double powerValue);
  void WriteLogo(int x, int y);

  int leftMargin = 0;
  int contentWidth = 0;
  int lineWidth = 1;    // width of the next table rule
  int lineStep = 0;     // distance between text lines
  int selectedRow = 0;  // the solution the Curve, Proposal and Sound pages show
  int outputKind = OutputNone;
  // The file being written, built whole in memory and saved in one step at the end.
  std::string outFile;
  int fontNumber = 11;  // F1 .. F14
  int fontSize = 12;
  int titleFontSize = 18;
  int textScaleX = 1;
  int textScaleY = 1;
  int pageHeight = 0;
  int pageWidth = 0;
  int chartBottom = 0;
  int flowDivisions = 0;
  int spDivisions = 0;
  int bhpDivisions = 0;
  int bhpAxisWidth = 0;
  int seAxisWidth = 0;
  int plotIndent = 0;
  int plotLeft = 0;
  int plotWidth = 0;
  int plotX = 0;
  int spMinorTicks = 0;
  int bhpMinorTicks = 0;
  int flowMinorTicks = 0;
  int pageCount = 1;
  int scratchInt = 0;
  int textLength = 0;
  int accessoryLines = 0;
  int accessoryY = 0;
  int nameLength = 0;  // scratch of AddExtension

  std::array<double, 8> octaveBandLw{};  // last sound calculation, 63 Hz .. 8 kHz
  double soundPowerLwA = 0.0;
  std::array<double, 5> vivClosure{};  // per cent closed of the five inlet-vane curves
  // inlet vane, arrangement 3, inlet box, inlet box damper, inlet box with vanes, outlet
  // damper, evase
  std::array<std::uint8_t, 7> accessoryFlags{};
  std::array<std::uint8_t, 5> vivCurveOn{};
  std::uint8_t accessoryListStarted = 0;
  std::uint8_t drawSystemCurve = 0;  // the chart may still draw the system curve
  float maxSp = 0.0f;
  float maxBhp = 0.0f;

  // Unit settings; every start is English (TFormUnits::InitUnitSettings) and nothing saves them.
  std::uint8_t englishUnits = 0;      // 1 = English, 0 = metric
  std::uint8_t noOperatingPoint = 0;  // 1 = the next chart shows the curves only

  std::string accessoriesText;
  std::string pageText;
  std::string projectPath;
  std::string outputFileName;  // set by AddExtension
  std::string numberText;      // scratch of FormatValue, DeleteChars and BlankChars

  double curveFlow = 0.0;
  double maxFlow = 0.0;
  double labelXFraction = 0.0;
  double labelXFractionBefore = 0.0;
  double seY = 0.0, seYBefore = 0.0;
  double seValue = 0.0;
  double bhpY = 0.0, bhpYBefore = 0.0;
  double spY = 0.0, spYBefore = 0.0;
  double curveXPoints = 0.0;
  double systemY = 0.0, systemYBefore = 0.0;
  double operatingSp = 0.0;
  double operatingBhp = 0.0;
  double cursorX = 0.0;
  double cursorY = 0.0;
  double footerX = 0.0;
  double footerY = 0.0;

  std::array<double, factorslot::kCount> unitFactor{};
  std::array<std::string, labelslot::kCount> unitLabel{};
  std::array<std::int32_t, choiceslot::kCount> unitChoice{};

  double flowAxisMax = 0.0;
  double spAxisMax = 0.0;
  double bhpAxisMax = 0.0;
  double labelShift = 0.0;
  const ScheduleEntry* searchedEntry = nullptr;  // the search's copy of its entry

  // The most any curve label of the pages written so far cost to place.
  const platform::chartlabels::Work& MostLabelWork() const { return mostLabelWork_; }

 private:
  platform::chartlabels::Work mostLabelWork_;
  // Object offsets of the file, by object number; 0 until written.
  std::array<std::size_t, 22> objectOffset_{};
  std::size_t lengthAt_ = 0;     // where the pending stream's "/Length" line goes
  std::size_t streamStart_ = 0;  // first byte of the pending stream
  void StartObject(int number);
  void WritePageObject(int number, int contentsNumber);
  void OpenStream(int number, const std::string& firstLine);
  void CloseStream();

  double firstFlow_ = 0.0;  // the charted fan's first rated flow, internal units

  // What the composers read besides the engine's globals; set for one WritePDF.
  const PageContext* window_ = nullptr;
  bool vivCurvesOn_ = false;
  std::string date_;  // today, "mmmm dd, yyyy"
  // The solution the page shows, copied when the page starts.
  const SolutionRecord* solution_ = nullptr;
  // A text at (x, y) in fontNumber at the given size (fontSize when 0), black, scale 1.
  void Put(double x, double y, const std::string& text, int size = 0);
  // A text in fontNumber and fontSize with a colour.
  void PutColoured(double x, double y, const std::string& text, int red, int green, int blue,
                   int size = 0);
  // A schedule row's tag in its cell under top (the row's upper rule), over up to three lines
  // where one would take it below the legible floor.
  void WriteTagCell(double x, double top, double right, const std::string& tag);
  // A table cell's text from x on, black, in font at size and text scale; drawn smaller until
  // it ends before the cell's right edge. Returns where the text ends.
  double PutInCell(int font, int size, int scale, double x, double y, double right,
                   const std::string& text);
  // A line's text from x on, ending before right, at size or smaller but never below the
  // legible floor of size: where it needs less it starts further left, as far as leftmost, and
  // what still does not fit there is returned (broken at a blank where it has one) for the
  // next line.
  std::string PutLegible(int font, int size, double x, double leftmost, double y, double right,
                         const std::string& text);
  // Width of the unit label of a quantity, by its unit choice.
  int FlowLabelWidth() const;
  int PressureLabelWidth() const;
  // The flow label with the superscript of m³-based units blanked.
  std::string PrintableFlowLabel();
  // " °F" or " °C" style temperature unit: the degree sign and the label's letter.
  std::string DegreeLabel();
  // The static pressure at standard density text of a row, with its separator.
  std::string PressureAtDensity(double pressure, double density, const char* separator);
  // A curve label of the chart: the points of its curve, the one the chart names it at and the
  // label's offset from that point, and its colour.
  struct ChartLabel {
    std::string text;
    const std::vector<std::pair<int, double>>* points = nullptr;  // the whole curve's
    // Its curve's strokes as drawn, joined where one starts at the last's end.
    std::vector<platform::chartlabels::Curve> drawn;
    std::size_t at = 0;
    double dx = 0, dy = 0;
    int red = 0, green = 0, blue = 0;
  };
  // Writes the closures' per cents, then the labels, each at its point, or at the nearest
  // point of its curve (above or below it), or else beside its curve, inside the curve area
  // (clear of the efficiency axis's per cents beyond it), where it crosses no rule of the chart
  // (frame, grid, operating-point lines), no stroke and no label written before it.
  // strokes: every stroke of the chart's curves as drawn, each from left to right, the
  // closure curves' too.
  void PutChartLabels(const std::vector<ChartLabel>& labels,
                      const std::vector<platform::chartlabels::Curve>& strokes,
                      const std::vector<ClosureCurve>& closures, const FanData& fan,
                      const SolutionRecord& solution, int height);
  // The room of the efficiency axis's per-cent numbers (20 % to 100 %) with a little air: the
  // curve labels keep off it and the power operating-point line pauses there.
  std::vector<platform::chartlabels::Box> PercentNumbers(int height) const;
  int chartSpan_ = 0;  // the flow axis's length in points
  // The grid lines and ticks inside the chart's plot as the frame drew them.
  std::vector<platform::chartlabels::Rule> frameRules_;
  // Sets searchedEntry and solution_ from the search; false when there is no solution.
  bool TakeSelectedSolution();
  void WriteCurveTitle(int margin);
  // Octave bands and LwA of the shown solution, calculated for it (not the last search's).
  void CalculateSound();
};
