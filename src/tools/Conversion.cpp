/*
 * Converts a value between two units with the factor found in tables, and keeps those tables in
 * step with Convert.dat. FormShow reads the file and lists the units; choosing a from-unit lists
 * its partners, and choosing a partner fetches the pair's factor into base and multiplier, which
 * ButtonConvertClick then applies. The factor editor changes the same tables and sets altered, and
 * FormClose acts on that flag when the window closes. Printing reads the file into a separate
 * copy, so it shows what is saved and leaves the edits in memory alone.
 */
#include "tools/Conversion.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/FanDBF.h"
#include "output/GlobalObjects.h"
#include "platform/core/Convert.h"
#include "platform/core/DataFolder.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/Handler.h"
#include "platform/qt/SimpleComboBox.h"
#include "tools/AddConvFactor.h"
#include "tools/ToolControls.h"

using platform::qt::Guarded;

platform::qt::FormPointer<TFormConversion> FormConversion;

namespace {

constexpr const char* kCaption = "Conversion Table";
constexpr const char* kConvertChangedText =
    "Convert.dat has been changed since it was loaded. Replace it?";

QLabel* NewStaticText(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return label;
}

}  // namespace

// Qt deletes the controls together with this window, their parent. The members are plain pointers
// for the handlers to use.
TFormConversion::TFormConversion(QWidget* parent) : tools::ToolWindow(parent) {
  setObjectName(QStringLiteral("FormConversion"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QString::fromLatin1(kCaption));

  Label1 = tools::NewLabel(this, "Label1", "Convert From");
  ComboBoxConvertFrom = new platform::qt::SimpleComboBox(this);
  ComboBoxConvertFrom->setObjectName(QStringLiteral("ComboBoxConvertFrom"));
  ComboBoxConvertFrom->setSorted(true);
  Label2 = tools::NewLabel(this, "Label2", "Convert To");
  ComboBoxConvertTo = new QComboBox(this);
  ComboBoxConvertTo->setObjectName(QStringLiteral("ComboBoxConvertTo"));
  ComboBoxConvertTo->setEditable(true);
  // Typed text is never added as an item, so the list holds nothing but the partners put there by
  // AddToUnit.
  ComboBoxConvertTo->setInsertPolicy(QComboBox::NoInsert);
  Label3 = tools::NewLabel(this, "Label3", "From");
  EditFrom = tools::NewEdit(this, "EditFrom");
  Label4 = tools::NewLabel(this, "Label4", "Conversion Factor");
  Label5 = tools::NewLabel(this, "Label5", "Base");
  LabelBase = NewStaticText(this, "LabelBase");
  Label6 = tools::NewLabel(this, "Label6", "Multiplier");
  LabelMultiplier = NewStaticText(this, "LabelMultiplier");
  Label7 = tools::NewLabel(this, "Label7", "To");
  LabelCalculate = NewStaticText(this, "LabelCalculate");
  ButtonConvert = tools::NewButton(this, "ButtonConvert", "Convert");
  ButtonFactors = tools::NewButton(this, "ButtonFactors", "Edit Factors");

  // Design layout: the from-list on the left, the rest in a column on the right.
  Label1->move(12, 10);
  ComboBoxConvertFrom->setGeometry(12, 28, 180, 260);
  constexpr int kCol = 210, kWidth = 180;
  Label2->move(kCol, 10);
  ComboBoxConvertTo->setGeometry(kCol, 28, kWidth, 24);
  Label3->move(kCol, 62);
  EditFrom->setGeometry(kCol, 80, kWidth, 22);
  Label4->move(kCol, 112);
  Label5->move(kCol, 132);
  LabelBase->setGeometry(kCol + 70, 130, kWidth - 70, 20);
  Label6->move(kCol, 158);
  LabelMultiplier->setGeometry(kCol + 70, 156, kWidth - 70, 20);
  Label7->move(kCol, 190);
  LabelCalculate->setGeometry(kCol + 70, 188, kWidth - 70, 20);
  ButtonConvert->setGeometry(kCol, 226, 85, 26);
  // Two buttons of 85 with a gap of 10 fill the column: the second ends at 210 + 95 + 85 = 390,
  // which is kCol + kWidth.
  ButtonFactors->setGeometry(kCol + 95, 226, 85, 26);
  setFixedSize(kCol + kWidth + 14, 300);

  connect(ComboBoxConvertFrom, &platform::qt::SimpleComboBox::clicked, this,
          Guarded([this] { ComboBoxConvertFromClick(); }));
  // Qt sends activated for a choice by the user, not for setCurrentText, so filling the list in
  // ComboBoxConvertFromClick does not run this handler.
  connect(ComboBoxConvertTo, &QComboBox::activated, this,
          Guarded([this] { ComboBoxConvertToClick(); }));
  connect(ButtonConvert, &QPushButton::clicked, this, Guarded([this] { ButtonConvertClick(); }));
  connect(ButtonFactors, &QPushButton::clicked, this, Guarded([this] { ButtonFactorsClick(); }));
}

TFormConversion::~TFormConversion() {
  // Other code tests this global for null before using the tables, so it must not outlive the
  // window it points to.
  if (FormConversion == this) FormConversion = nullptr;
}

// Worked out anew at each call and used for loading, for saving and in the messages, so all of
// them follow the folder of fanDBF once that exists.
std::filesystem::path TFormConversion::FilePath() const {
  const std::filesystem::path folder =
      fanDBF != nullptr ? fanDBF->DataFolder : platform::DataFolder();
  return folder / ConversionTables::kFileName;
}

void TFormConversion::FormShow() {
  tools::CentreOnScreen(this);
  ComboBoxConvertFrom->clear();
  // Reset before loading, since the flag describes edits made after the file was read. This also
  // ends the state left behind when the user closes without saving.
  altered = false;
  fromUnit = -1;
  LoadTables();
  ListUnits();
}

// Called by FormShow and by the factor editor as it hides. It rebuilds only the from-list; the
// partners are listed again at the next click on a from-unit.
void TFormConversion::ListUnits() {
  ComboBoxConvertFrom->clear();
  for (int u = 0; u < tables.unitCount; ++u) {
    ComboBoxConvertFrom->addItem(tools::ScreenText(tables.Name(u)));
  }
}

// Loads the file into the given tables, either the window's own or the copy for printing, and
// tells the user about any failure itself. Callers therefore need no message of their own.
bool TFormConversion::ReadFile(ConversionTables& into) const {
  std::string trouble;
  switch (into.Load(FilePath(), &trouble)) {
    case ConversionTables::LoadResult::Ok:
      return true;
    case ConversionTables::LoadResult::Missing:
      platform::ShowMessage("Could Not find the Conversion file in the execute directory.",
                            kCaption);
      return false;
    case ConversionTables::LoadResult::Unreadable:
      platform::ShowMessage("The conversion file '" + FilePath().string() + "' " + trouble,
                            kCaption);
      return false;
    case ConversionTables::LoadResult::Malformed: {
      // Named for what it is; one left empty or cut short by a start that could not finish
      // has the sample back at the next start.
      std::error_code ec;
      const std::uintmax_t size = std::filesystem::file_size(FilePath(), ec);
      // A size that cannot be read, or one that is at least the full size, leaves only damage as
      // the explanation. Otherwise 0 bytes gives "is empty", and a shorter file of 100 bytes gives
      // "holds 100 of its" full number.
      const std::string what =
          ec || size >= ConversionTables::kFileSize ? std::string("is damaged and was not read.")
          : size == 0 ? std::string("is empty.")
                      : "is cut short: it holds " + std::to_string(size) + " of its " +
                            std::to_string(ConversionTables::kFileSize) + " bytes.";
      platform::ShowMessage("The conversion file '" + FilePath().string() + "' " + what + " " +
                                platform::kSampleBackAdvice,
                            kCaption);
      return false;
    }
  }
  return false;
}

void TFormConversion::LoadTables() { ReadFile(tables); }

void TFormConversion::AddToUnit(const QString& name) {
  // The list keeps its items in order.
  int at = 0;
  while (at < ComboBoxConvertTo->count() && ComboBoxConvertTo->itemText(at) <= name) ++at;
  // Goes in after the names that sort before it or equal it: with Feet and Metres in the list,
  // Inches passes Feet, stops at Metres and lands at index 1. This relies on the list being in
  // order already, which holds because it is emptied first and filled only here.
  ComboBoxConvertTo->insertItem(at, name);
}

void TFormConversion::ComboBoxConvertFromClick() {
  const int found = tables.FindLastUnit(tools::TextBytes(ComboBoxConvertFrom->text()));
  // A name that is not found leaves fromUnit as it was; the -1 is never stored.
  if (found >= 0) fromUnit = static_cast<std::int16_t>(found);
  ComboBoxConvertTo->clear();
  bool first = true;
  // A factor row can serve both directions. A row from unit 2 to unit 5 makes 5 a partner of 2,
  // and makes 2 a partner of 5 only if ServesReverse allows it.
  for (int r = 0; r < tables.factorCount; ++r) {
    const ConversionFactor& row = tables.factors[r];
    int partner = -1;
    if (row.fromUnit == fromUnit) {
      partner = row.toUnit;
    } else if (row.toUnit == fromUnit && ConversionTables::ServesReverse(row)) {
      partner = row.fromUnit;
    }
    if (partner < 0) continue;
    const QString name = tools::ScreenText(tables.Name(partner));
    AddToUnit(name);
    // The partner preselected is the first in table order, not the first in the sorted list. With
    // rows for 2 to 5 and then 2 to 3, unit 5 is shown wherever its name falls in the list.
    if (first) {
      ComboBoxConvertTo->setCurrentText(name);
      toUnit = static_cast<std::uint16_t>(partner);
      first = false;
    }
  }
  ShowPairFactor();
}

void TFormConversion::ShowFactor() {
  LabelBase->setText(tools::NumberText(base));
  LabelMultiplier->setText(tools::NumberText(multiplier));
}

// Takes the pair from fromUnit and toUnit, not from the texts on screen. The stored base and
// multiplier change only when a factor is found, and the labels are then written from them.
void TFormConversion::ShowPairFactor() {
  const PairFactor pair = tables.FindPair(fromUnit, toUnit);
  if (pair.found) {
    multiplier = pair.multiplier;
    base = pair.base;
  }
  ShowFactor();
}

void TFormConversion::ComboBoxConvertToClick() {
  const int from = tables.FindLastUnit(tools::TextBytes(ComboBoxConvertFrom->text()));
  const int to = tables.FindLastUnit(tools::TextBytes(ComboBoxConvertTo->currentText()));
  const PairFactor pair = tables.FindPair(from, to);
  // Nothing is stored until the factor is found, so a text that matches no unit, or a pair without
  // a factor, leaves the units, the numbers and the labels as they were.
  if (!pair.found) return;
  fromUnit = static_cast<std::int16_t>(from);
  toUnit = static_cast<std::uint16_t>(to);
  multiplier = pair.multiplier;
  base = pair.base;
  ShowFactor();
}

void TFormConversion::ButtonConvertClick() {
  if (EditFrom->text().isEmpty()) {
    platform::ShowMessage("Please enter a value to Convert.", "Conversion Error");
    return;
  }
  const double value = platform::StrToFloat(EditFrom->text().toStdString());
  if (ComboBoxConvertTo->currentText().isEmpty()) {
    platform::ShowMessage("Please enter a measurement to Convert with.", "Conversion Error");
    return;
  }
  // The base is added before multiplying: with base -32 and multiplier 0.5, 212 gives (212 - 32) *
  // 0.5 = 90, whereas multiplying first would give 74. Both numbers are those last put in the
  // labels by ShowFactor.
  LabelCalculate->setText(tools::NumberText((value + base) * multiplier));
}

void TFormConversion::ButtonFactorsClick() {
  if (FormAddConvFactors != nullptr) FormAddConvFactors->ShowModal();
}

void TFormConversion::closeEvent(QCloseEvent* event) {
  if (FormClose()) {
    event->accept();
  } else {
    event->ignore();
  }
}

// Returns whether the window may close; closeEvent turns false into an ignored event, which keeps
// it open.
bool TFormConversion::FormClose() {
  if (!altered) return true;
  if (platform::ShowMessage("Conversion Tables have been altered.  Save the new Data?", "Confirm",
                            platform::Buttons::YesNo) != platform::Answer::Yes) {
    // Answering no closes the window with altered still set; the next FormShow clears it and reads
    // the file again.
    return true;
  }
  // Another program's save since this window read the file is replaced only when the user says
  // so. Otherwise the edits stay in memory and the window open, so nothing is lost.
  std::string reason;
  switch (tables.SaveIfAgreed(
      FilePath(),
      [] {
        return platform::ShowMessage(kConvertChangedText, "File Changed",
                                     platform::Buttons::YesNo) == platform::Answer::Yes;
      },
      &reason)) {
    case platform::ReplaceResult::Written:
      // Cleared only once the file is written. After a refusal or a failure it stays set, so the
      // next attempt to close asks again.
      altered = false;
      return true;
    case platform::ReplaceResult::Declined:
      platform::ShowMessage("The altered conversion tables were not saved.", kCaption);
      return false;
    case platform::ReplaceResult::Failed:
    // Both failures share the message after the switch, which adds the reason given by
    // SaveIfAgreed.
    case platform::ReplaceResult::InUse:
      break;
  }
  platform::ShowMessage("Could not save the conversion file Convert.dat.\n" + reason, kCaption);
  return false;
}

void TFormConversion::PrintTable() {
  QPrinter& printer = platform::qt::ThePrinter();
  if (!platform::qt::Desktop().printDialog(printer)) return;
  // The file's contents, in a copy of their own: edits not yet saved stay in the window.
  auto file = std::make_unique<ConversionTables>(tables);
  ReadFile(*file);
  platform::qt::PrintJob job(printer);
  platform::qt::Canvas& canvas = job.GetCanvas();
  // Set before DrawTable, which measures its line height with this font. The height is worked out
  // from 10 points at the printer's own vertical resolution.
  canvas.font.height = tools::CellHeightForPoints(canvas.font.face, 10, printer.logicalDpiY());
  DrawTable(canvas, *file, platform::qt::PageWidth(printer), platform::qt::PageHeight(printer),
            [&job] { job.NewPage(); });
  job.End();
}

// Draws on the given canvas and asks for further pages through newPage, so it depends on no
// printer. A table without factors still gets its header.
void TFormConversion::DrawTable(platform::qt::Canvas& canvas, const ConversionTables& t, int w,
                                int h, const std::function<void()>& newPage) {
  const int left = w / 10;
  const int step = (w - left) / 6;
  const int margin = h / 20;
  // For a width of 6000, left is 600 and step is 900, so the columns start at 1500, 2400, 3300 and
  // 4200, and the last has two steps of room.
  const int column[4] = {left + step, left + 2 * step, left + 3 * step, left + 4 * step};
  canvas.brush.style = platform::qt::BrushStyle::Clear;
  auto header = [&] {
    canvas.TextOut(column[0], margin, QStringLiteral("Convert From"));
    canvas.TextOut(column[1], margin, QStringLiteral("Convert To"));
    canvas.TextOut(column[2], margin, QStringLiteral("Base"));
    canvas.TextOut(column[3], margin, QStringLiteral("Multiplier"));
  };
  // One blank line between the header and the first row.
  const int firstRow = margin + 2 * canvas.TextHeight(QStringLiteral("Convert From"));
  header();
  int y = firstRow;
  for (int r = 0; r < t.factorCount; ++r) {
    const ConversionFactor& row = t.factors[r];
    const QString from = tools::ScreenText(t.Name(row.fromUnit));
    // An empty name still takes its line.
    const int lineHeight = std::max(canvas.TextHeight(from), canvas.TextHeight(QStringLiteral("Tolan")));
    // A row that ends exactly at the bottom margin still fits. With h 8000, margin 400 and lines
    // of 100, rows start at 600 and the last at 7500, 70 to a page. The test against firstRow
    // keeps a page too short for even one row from being left blank before each row.
    if (y + lineHeight > h - margin && y > firstRow) {
      newPage();
      // Each page repeats the header, and rows restart below it at the same height as on the first
      // page.
      header();
      y = firstRow;
    }
    canvas.TextOut(column[0], y, from);
    canvas.TextOut(column[1], y, tools::ScreenText(t.Name(row.toUnit)));
    canvas.TextOut(column[2], y, tools::NumberText(row.base));
    canvas.TextOut(column[3], y, tools::NumberText(row.multiplier));
    y += lineHeight;
  }
}
