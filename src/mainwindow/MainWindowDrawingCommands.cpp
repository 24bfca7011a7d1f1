// The Drawing page's commands: the fan, flange and evase drawings with their file dialog, the
// performance texts of the title block, and the hand-over to the separate fan value tool.
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "drawings/sheet/DrawingRules.h"
#include "drawings/sheet/DrawingTabRules.h"
#include "drawings/sheet/PDFDrawings.h"
#include "engine/FindSolution.h"
#include "engine/Schedule.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PageText.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/UnitText.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Convert.h"
#include "platform/core/Cp1252.h"
#include "platform/core/DataFolder.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/StringGrid.h"

namespace fs = std::filesystem;

namespace {

// A unit label (Windows-1252 bytes) for the title texts, which are UTF-8.
std::string Label(int slot) { return platform::Cp1252ToUtf8(unittext::Label(slot)); }

// The text that follows a pressure figure: a custom unit always shows its label, while the
// standard choices read " SP " in English units and the label in metric.
std::string PressureSuffix() {
  const std::string label = " " + Label(labelslot::kPressure);
  if (unittext::Choice(choiceslot::kPressure) == choiceslot::kCustomPressure) return label;
  return unittext::UnitSystemText(" SP ", label);
}

// For factors used as divisors: a zero factor counts as 1, leaving the figure unconverted instead
// of dividing by zero.
double FactorOrOne(int slot) {
  const double f = unittext::Factor(slot);
  return f != 0 ? f : 1.0;
}

// The selected solution's size against the size text, compared as numbers; a text that is no
// number is not that size.
bool SameSize(int size, const std::string& text) {
  // Comparing as numbers makes "36" and "36.0" both match size 36.
  try {
    return platform::StrToFloat(text) == size;
  } catch (const platform::ConvertError&) {
    return false;
  }
}

// The fan value tool: $DROVAN_FAN_VALUE_TOOL, else "Wendo.exe" in the data folder.
fs::path FanValueTool() {
  const char* set = std::getenv("DROVAN_FAN_VALUE_TOOL");
  // A variable that is set but empty counts as not set.
  if (set && *set) return fs::path(set);
  return platform::DataFolder() / "Wendo.exe";
}

}  // namespace

// Takes a snapshot of the page's choices, titles and units for the drawing writer. The flange and
// evase modes are read here, so a command must set them before it calls SaveDrawingPdf.
DrawingRequest TFormMainWindow::MakeDrawingRequest() const {
  DrawingRequest r;
  r.fanTypeIndex = DrawingFanTypeIndex;
  r.sizeText = ComboBoxSize->currentText().toStdString();
  r.rotationIndex = ComboBoxRot->currentIndex();
  r.dischargeText = ComboBoxDis->currentText().toStdString();
  r.frameText = ComboBoxFrame->currentText().toStdString();
  r.classIndex = ComboBoxClass->currentIndex();
  r.arrangementText = ComboBoxArr->currentText().toStdString();
  r.flangeDrawingMode = flangeDrawingMode;
  r.evaseDrawingMode = evaseDrawingMode;
  r.customerText = EditCustomerID->text().toStdString();
  r.jobLocationText = EditJobLocation->text().toStdString();
  r.fanTagText = EditFanTag->text().toStdString();
  r.quotationText = EditQuotation->text().toStdString();
  r.titles = DrawingTitles;
  r.englishUnits = unittext::EnglishInForce();
  r.volumeChoice = unittext::Choice(choiceslot::kVolume);
  r.pressureChoice = unittext::Choice(choiceslot::kPressure);
  const QString title = QGuiApplication::applicationDisplayName();
  // An empty display name leaves the request's own default title in place.
  if (!title.isEmpty()) r.applicationTitle = title.toStdString();
  return r;
}

// Rebuilds the title block's performance texts from the chosen solution and the searched entry.
// Without a solution, or with too small a frame, all of them stay blank and only the motor texts
// survive.
void TFormMainWindow::SetDrawingPerformanceTexts() {
  DrawingTitleTexts& t = DrawingTitles;
  const SolutionRecord* solution = DrawingSolution();
  // The density is converted before the titles are touched, so a text that is no number raises its
  // error with the old titles intact. Dividing by the factor brings the shown figure back to the
  // base unit that 0.075 below is in.
  const double density =
      platform::StrToFloat(EditDensity->text().toStdString()) / FactorOrOne(factorslot::kDensity);
  // The motor texts are not performance figures, so they are carried across the reset.
  const std::string motorText = t.motorText;
  const bool customMotor = t.customMotor;
  t = DrawingTitleTexts{};
  t.motorText = motorText;
  t.customMotor = customMotor;
  if (solution == nullptr || findSolution == nullptr) return;
  // A frame picked below the one chosen for the motor drops the performance texts.
  const int frame = drawing::MotorFrameIndex(ComboBoxFrame->currentText().toStdString());
  if (frame < AutoFrameIndex) return;

  const ScheduleEntry& searched = findSolution->SearchedEntry;
  const double volume = unittext::Factor(factorslot::kVolume);
  const double pressure = unittext::Factor(factorslot::kPressure);
  const double power = unittext::Factor(factorslot::kPower);
  // The flow comes from the current solution when there is one, while speed and power come from
  // the solution being drawn.
  const SolutionRecord* flowSource = CurrentSolution ? CurrentSolution : solution;
  t.flowText = unittext::FormatValue(flowSource->Flow * volume) + " " +
               Label(labelslot::kPrintableVolume) + " ";
  // This is the static pressure that was searched for; the standard-density text below starts from
  // the pressure the solution reached.
  t.staticPressureText = unittext::FormatValue(searched.SP * pressure) + PressureSuffix();
  t.speedText = platform::FloatToStr(solution->Speed) + " RPM";
  const std::string powerLabel = " " + Label(labelslot::kPower) + " ";
  t.brakeHorsepowerText = ", " + unittext::FormatValue(solution->BrakeHP * power) + powerLabel;
  // Without a density there is no standard-density pressure or power.
  if (density > 0) {
    // Pressure and power grow in proportion to density, so this ratio brings them to standard
    // density: at 0.06 it is 1.25, and 10 horsepower becomes 12.5.
    const double ratio = 0.075 / density;
    t.standardStaticPressureText =
        unittext::FormatValue(solution->StaticPressure * ratio * pressure) + PressureSuffix();
    t.standardBrakeHorsepowerText =
        ", " + unittext::FormatValue(solution->BrakeHP * ratio * power) + powerLabel;
  }
  const std::string densityLabel = " " + Label(labelslot::kPrintableDensity) + ", ";
  t.densityText = EditDensity->text().toStdString() + densityLabel;
  t.standardDensityText =
      unittext::FormatFixed4(0.075 * unittext::Factor(factorslot::kDensity)) + densityLabel;
  const std::string temperatureLabel = Label(labelslot::kPrintableTemperature);
  t.temperatureText = EditTempF->text().toStdString() + " " + temperatureLabel;
  t.standardTemperatureText = unittext::UnitSystemText("70 ", "21 ") + temperatureLabel;
  // A search made at standard density needs no second static pressure, so that text is dropped
  // again; the standard power text stays.
  if (searched.AirState.DENSITY == 0.075) t.standardStaticPressureText.clear();
}

// Asks for a file name until one is free, may be replaced, or the user cancels, then writes the
// drawing. False means cancelled, no output object, or a failed write, and the callers then open
// nothing.
bool TFormMainWindow::SaveDrawingPdf() {
  if (!pdfFanCurves) return false;
  pdfFanCurves->projectPath.clear();
  platform::qt::FileDialogRequest request;
  request.folder = QString::fromStdString(PdfFolder.string());
  request.filter = QStringLiteral("PDF files (*.pdf)|*.PDF");
  for (;;) {
    // Each round starts with an empty name, so a refused file is not offered again.
    request.fileName.clear();
    const auto chosen = platform::qt::Desktop().saveFileDialog(request);
    // The window's one save dialog: a later Save names what it holds.
    if (!chosen) {
      SaveDialogFileName.clear();
      return false;
    }
    ChosenFileName = chosen->toStdString();
    SaveDialogFileName = ChosenFileName;
    // The extension letters are passed last to first. The check and the write below use
    // outputFileName, not the name as typed.
    pdfFanCurves->AddExtension(ChosenFileName, 'F', 'D', 'P');
    std::error_code ec;
    // With an error code this call does not throw, and a path that cannot be examined counts as
    // not existing. Any answer but Yes goes back to the dialog.
    if (fs::exists(fs::path(pdfFanCurves->outputFileName), ec) &&
        platform::ShowMessage("File already exists! Do you want to replace it?", "File Error",
                              platform::Buttons::YesNo) != platform::Answer::Yes) {
      continue;
    }
    break;
  }
  PDFDrawings own;
  // The shared writer is used when there is one; otherwise a local one serves for this drawing.
  PDFDrawings& writer = pdfDrawings ? *pdfDrawings : own;
  return writer.MakeDrawing(pdfFanCurves->outputFileName, MakeDrawingRequest());
}

// Call only after SaveDrawingPdf returned true: that proves pdfFanCurves exists and outputFileName
// names the file just written.
void TFormMainWindow::OpenWrittenDrawing() {
  const std::string& file = pdfFanCurves->outputFileName;
  ShowWrittenFile(file, platform::qt::Desktop().shellOpen(QString::fromStdString(file)));
}

// Results cleared as a command starts refill the page under the user's click: nothing is
// written of what it showed.
void TFormMainWindow::SpeedButtonFanClick() {
  if (!ResultsMatchDatabase()) return;
  // Cleared first so that figures from an earlier drawing cannot appear on this one when the size
  // check below fails.
  DrawingTitles.flowText.clear();
  DrawingTitles.staticPressureText.clear();
  DrawingTitles.standardStaticPressureText.clear();
  const SolutionRecord* solution = DrawingSolution();
  // The performance texts describe the solution's own size. With a solution of size 36 and 40
  // chosen in the list, the drawing goes out without its flow and pressure texts.
  if (solution && SameSize(solution->FanSize, ComboBoxSize->currentText().toStdString()))
    SetDrawingPerformanceTexts();
  flangeDrawingMode = false;
  if (SaveDrawingPdf())
    OpenWrittenDrawing();
}

// A flange drawing carries no flow or pressure texts, so they are cleared and not rebuilt.
void TFormMainWindow::SpeedButtonFlangeClick() {
  if (!ResultsMatchDatabase()) return;
  DrawingTitles.flowText.clear();
  DrawingTitles.staticPressureText.clear();
  DrawingTitles.standardStaticPressureText.clear();
  flangeDrawingMode = true;
  const bool written = SaveDrawingPdf();
  // The mode is reset after a cancelled or failed save too; left on, it would turn the next evase
  // request into a flange one as well.
  flangeDrawingMode = false;
  if (written)
    OpenWrittenDrawing();
}

// Works like the flange command with the evase mode. Resetting that mode matters to
// SpeedButtonFanClick, which clears only the flange mode itself.
void TFormMainWindow::SpeedButtonEvaseClick() {
  if (!ResultsMatchDatabase()) return;
  DrawingTitles.flowText.clear();
  DrawingTitles.staticPressureText.clear();
  DrawingTitles.standardStaticPressureText.clear();
  evaseDrawingMode = true;
  const bool written = SaveDrawingPdf();
  evaseDrawingMode = false;
  if (written)
    OpenWrittenDrawing();
}

// Writes the chosen fan's values to a text file and then starts the separate tool. The drawing
// choices come from the page's lists, the duty figures from the searched entry and the speed and
// power cells from the selected solution row.
void TFormMainWindow::SpeedButtonWendoClick() {
  if (!findSolution || !ResultsMatchDatabase()) return;
  const ScheduleEntry& searched = findSolution->SearchedEntry;
  const int row = StringGridSolution->Row();
  drawing::FanValueInput in;
  in.directDrive = searched.DIRECTDRIVE != 0;
  in.fanTypeIndex = DrawingFanTypeIndex;
  in.sizeText = ComboBoxSize->currentText().toStdString();
  in.classText = pagetext::RecordText(ComboBoxClass->currentText());
  in.arrangementText = ComboBoxArr->currentText().toStdString();
  in.rotationText = ComboBoxRot->currentText().toStdString();
  in.dischargeText = ComboBoxDis->currentText().toStdString();
  in.frameText = ComboBoxFrame->currentText().toStdString();
  in.speedText = EditSpeed->text().toStdString();
  // The shown power is divided by its factor to get back to horsepower, whatever unit the page
  // uses.
  in.motorHorsepower = platform::StrToFloat(EditPower->text().toStdString()) /
                       FactorOrOne(factorslot::kPower);
  in.rpmCell = pagetext::RecordText(StringGridSolution->Cell(3, row));
  in.motorPowerCell = pagetext::RecordText(StringGridSolution->Cell(5, row));
  in.startPowerCell = pagetext::RecordText(StringGridSolution->Cell(6, row));
  in.flow = searched.ACFM;
  in.staticPressure = searched.SP;
  in.density = searched.AirState.DENSITY;
  in.temperature = searched.AirState.TEMP;
  std::string bytes;
  // Every line ends in CR LF, the last one included.
  for (const std::string& line : drawing::FanValueLines(in)) bytes += line + "\r\n";

  std::error_code ec;
  // The error code is not examined: if the folder cannot be made, the write below fails and
  // reports it.
  fs::create_directories(FanValueFolder, ec);
  fanValueFile = FanValueFolder / "Wendo.txt";
  std::string error;
  const bool written = platform::WriteFileAtomically(fanValueFile, bytes, &error);
  // fanValueFile names the file only while it is being written and is cleared on success and
  // failure alike.
  fanValueFile.clear();
  if (!written) {
    platform::ShowMessage("The fan value file could not be written.\n" + error, "Fan Value");
    return;
  }
  // The tool is started only after the file is written, so it finds the new values. It gets no
  // arguments, and being detached it keeps running when this program closes.
  const fs::path tool = FanValueTool();
  const QFileInfo info(QString::fromStdString(tool.string()));
  // A missing file, one that may not be executed and a failed start all end in the same message;
  // the value file stays written.
  if (!info.isFile() || !info.isExecutable() ||
      !QProcess::startDetached(QString::fromStdString(tool.string()), {})) {
    platform::ShowMessage("The fan value tool " + tool.string() + " was not found.", "Fan Value");
  }
}
