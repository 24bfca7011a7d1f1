// The table generator's window: the fan lists, the section and motor-frame edits, and Generate,
// which checks the sections and prints the page.
#include "inhouse/TableGenerate.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <cmath>
#include <string>

#include "engine/FanData.h"
#include "engine/FanRecord.h"
#include "inhouse/FanLists.h"
#include "inhouse/InHouseControls.h"
#include "platform/core/Convert.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Handler.h"

using platform::qt::Guarded;

platform::qt::FormPointer<TFormTableGenerator> FormTableGenerator;

namespace {

QFrame* Panel(QWidget* parent, const char* name, int x, int y, int width, int height) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setGeometry(x, y, width, height);
  return panel;
}

// An empty edit reads as 0; other text must be a number.
double EditValue(const QLineEdit* edit) {
  const QString text = edit->text();
  // Text that is no number throws here and ends the whole Generate click. The 0 of an empty edit
  // is turned down later by the greater-than-zero tests in ReadSections.
  return text.isEmpty() ? 0.0 : platform::StrToFloat(platform::qt::TextBytes(text));
}

// The section number s (0-based) into "<what> Section <s + 1> ranges are invalid.".
void InvalidSection(const char* what, const char* caption, int s) {
  platform::ShowMessage(
      std::string(what) + " Section " + std::to_string(s + 1) + " ranges are invalid.", caption);
}

}  // namespace

TFormTableGenerator::TFormTableGenerator(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FormTableGenerator"));
  setWindowTitle(QStringLiteral("Table Generator"));
  setFont(platform::qt::MakeFont(QStringLiteral("MS Sans Serif"), 8));
  setFixedSize(680, 380);

  Label16 = inhouse::NewLabel(this, "Fan Selection", 16, 8, "Label16");
  QFrame* panel1 = Panel(this, "Panel1", 16, 28, 160, 336);
  ComboBoxFanNames = new QComboBox(panel1);
  ComboBoxFanNames->setObjectName(QStringLiteral("ComboBoxFanNames"));
  ComboBoxFanNames->setGeometry(8, 8, 144, 22);
  ListBoxFanSizes = new platform::qt::SizeList(panel1);
  ListBoxFanSizes->setObjectName(QStringLiteral("ListBoxFanSizes"));
  ListBoxFanSizes->setGeometry(8, 40, 144, 288);
  for (int s = 0; s < 3; ++s) BuildSection(s);

  inhouse::NewLabel(this, "Max Motor Frame", 192, 196, "Label20");
  QFrame* panel5 = Panel(this, "Panel5", 192, 216, 472, 48);
  // Captions, object names and members must keep the same order. Each pair takes 156 pixels, so
  // the third edit starts at 64 + 312 = 376 and ends at 456 of the panel's 472.
  const char* frames[] = {"ARR 9", "ARR 9F", "ARR 10"};
  const char* frameEdits[] = {"EditARR9", "EditARR9F", "EditARR10"};
  QLineEdit** frameMembers[] = {&EditARR9, &EditARR9F, &EditARR10};
  for (int i = 0; i < 3; ++i) {
    inhouse::NewLabel(panel5, frames[i], 12 + 156 * i, 16);
    *frameMembers[i] =
        inhouse::NewEdit(panel5, QString::fromLatin1(frameEdits[i]), 64 + 156 * i, 12, 80);
  }

  ButtonGenerate = inhouse::NewButton(this, "ButtonGenerate", "Generate", 192, 300, 100);
  // Margins are the printer's; the button stays without a command.
  ButtonSetMargins = inhouse::NewButton(this, "ButtonSetMargins", "Set Margins", 378, 300, 100);
  ButtonCancel = inhouse::NewButton(this, "ButtonCancel", "Cancel", 564, 300, 100);

  // A combo box sends activated only for a choice by the user, so code that sets the index must
  // call ComboBoxFanNamesChange itself, as TableCreate does.
  connect(ComboBoxFanNames, &QComboBox::activated, this,
          Guarded([this] { ComboBoxFanNamesChange(); }));
  connect(ListBoxFanSizes, &platform::qt::SizeList::currentRowChanged, this,
          Guarded([this] { ListBoxFanSizesClick(); }));
  connect(ButtonGenerate, &QPushButton::clicked, this,
          Guarded(this, &TFormTableGenerator::ButtonGenerateClick));
  connect(ButtonCancel, &QPushButton::clicked, this,
          Guarded(this, &TFormTableGenerator::ButtonCancelClick));
  FormTableGenerator = this;
  // Comes last because it fills the two lists made above and loads the first fan.
  platform::qt::RunHandler([this] { TableCreate(); });
}

TFormTableGenerator::~TFormTableGenerator() {
  FormDestroy();
  // Leaves the pointer alone when it already names another window.
  if (FormTableGenerator == this) FormTableGenerator = nullptr;
}

// Builds one section's label and panel with four captioned edits. s must be 0, 1 or 2, since it
// indexes the member tables below.
void TFormTableGenerator::BuildSection(int s) {
  // The sections start at 192, 352 and 512; with panels 152 wide this leaves gaps of 8, and the
  // last one ends at 664, level with the motor frame panel.
  const int x = 192 + 160 * s;
  const QString section = QString::number(s + 1);
  auto* label = new QLabel(QStringLiteral("Section ") + section, this);
  label->setObjectName(QStringLiteral("Label") + QString::number(17 + s));
  label->move(x, 8);
  label->adjustSize();
  QFrame* panel = Panel(this, "", x, 28, 152, 160);
  // Numbers go on from the fixed controls: section index 0 gets Label17 and Panel2.
  panel->setObjectName(QStringLiteral("Panel") + QString::number(2 + s));
  QLineEdit** cfm1[] = {&EditCFM11, &EditCFM12, &EditCFM13};
  QLineEdit** cfm2[] = {&EditCFM21, &EditCFM22, &EditCFM23};
  QLineEdit** start[] = {&EditStartingSP1, &EditStartingSP2, &EditStartingSP3};
  QLineEdit** increment[] = {&EditIncrement1, &EditIncrement2, &EditIncrement3};
  // The section number is added to each name, so the last digit is the section: for s = 1 the
  // first row makes an edit named EditCFM12 and stores it in the member EditCFM12.
  const struct {
    const char* caption;
    const char* name;
    QLineEdit** member;
  } rows[] = {{"CFM 1:", "EditCFM1", cfm1[s]},
              {"CFM 2:", "EditCFM2", cfm2[s]},
              {"Starting SP:", "EditStartingSP", start[s]},
              {"Increment:", "EditIncrement", increment[s]}};
  for (int i = 0; i < 4; ++i) {
    inhouse::NewLabel(panel, rows[i].caption, 8, 16 + 36 * i);
    *rows[i].member =
        inhouse::NewEdit(panel, QString::fromLatin1(rows[i].name) + section, 76, 12 + 36 * i, 68);
  }
}

void TFormTableGenerator::TableCreate() {
  // Dropped first, because ListBoxFanSizesClick keeps the loaded fan when it finds no record; an
  // empty database would otherwise leave the old one in place.
  fanData.reset();
  {
    const QSignalBlocker quiet(ComboBoxFanNames);
    inhouse::RefillTypeNames(ComboBoxFanNames);
    // Goes to the first name even where the refill kept an earlier selection; -1 leaves an empty
    // list without one.
    ComboBoxFanNames->setCurrentIndex(ComboBoxFanNames->count() > 0 ? 0 : -1);
  }
  ComboBoxFanNamesChange();
}

void TFormTableGenerator::ComboBoxFanNamesChange() {
  inhouse::RefillSizes(ListBoxFanSizes, ComboBoxFanNames->currentText());
  // RefillSizes selects the first size without a signal, so the fan is loaded by a direct call.
  ListBoxFanSizesClick();
}

void TFormTableGenerator::ListBoxFanSizesClick() {
  const FanRecord* rec =
      inhouse::FanOfType(ComboBoxFanNames->currentText(), ListBoxFanSizes->currentRow());
  if (!rec) return;
  // The old fan is freed before the new one is built, so the two never exist together. If the
  // constructor throws, fanData stays empty and ReadSections reports that no fan is selected.
  fanData.reset();
  fanData = std::make_unique<FanData>(*rec, false, true);
}

void TFormTableGenerator::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Restoring a minimized window is a spontaneous show and leaves the window where the user put
  // it.
  if (!event->spontaneous()) FormShow();
}

void TFormTableGenerator::FormShow() { inhouse::CentreOnScreen(this); }

void TFormTableGenerator::ButtonCancelClick() { close(); }

void TFormTableGenerator::FormDestroy() { fanData.reset(); }

// Checks in a fixed order: the CFM ranges of all three sections, then the pressures, then the fan.
// The first failure shows one message and returns false, with some members already overwritten, so
// their values are fit for a page only after true.
bool TFormTableGenerator::ReadSections() {
  QLineEdit* const from[] = {EditCFM11, EditCFM12, EditCFM13};
  QLineEdit* const to[] = {EditCFM21, EditCFM22, EditCFM23};
  QLineEdit* const start[] = {EditStartingSP1, EditStartingSP2, EditStartingSP3};
  QLineEdit* const increment[] = {EditIncrement1, EditIncrement2, EditIncrement3};
  // All six edits are read before any range is judged, so a text that is no number in section 3
  // throws before a bad range in section 1 is reported.
  for (int s = 0; s < 3; ++s) {
    cfmFrom[s] = EditValue(from[s]);
    cfmTo[s] = EditValue(to[s]);
  }
  // A number too large for a double counts as invalid too.
  for (int s = 0; s < 3; ++s) {
    // 500 to 2000 passes, 500 to 500 does not. Negating the whole condition makes a NaN fail as
    // well, and testing cfmTo alone for infinity is enough because cfmFrom must lie below it.
    if (!(cfmFrom[s] > 0.0 && cfmTo[s] > 0.0 && cfmFrom[s] < cfmTo[s] && std::isfinite(cfmTo[s]))) {
      InvalidSection("CFM", "CFM Error", s);
      return false;
    }
  }
  for (int s = 0; s < 3; ++s) {
    startSP[s] = EditValue(start[s]);
    incrementSP[s] = EditValue(increment[s]);
  }
  for (int s = 0; s < 3; ++s) {
    // Start and increment are not compared with each other, so each needs its own test for
    // infinity. An increment of 0, also from an empty edit, is refused.
    if (!(startSP[s] > 0.0 && incrementSP[s] > 0.0 && std::isfinite(startSP[s]) &&
          std::isfinite(incrementSP[s]))) {
      InvalidSection("SP", "SP Error", s);
      return false;
    }
  }
  QLineEdit* const frames[] = {EditARR9, EditARR9F, EditARR10};
  for (int i = 0; i < 3; ++i) {
    // The frames stay text and are not checked as numbers.
    motorFrameText[i] = frames[i]->text().isEmpty() ? QStringLiteral("0") : frames[i]->text();
  }
  // Tested last, so this message appears only once all the sections have passed.
  if (!fanData) {
    platform::ShowMessage("Please select a Fan", "Fan Error");
    return false;
  }
  return true;
}

void TFormTableGenerator::ButtonGenerateClick() {
  // Input errors are reported before a printer dialog opens.
  if (!ReadSections()) return;
  QPrinter& printer = platform::qt::ThePrinter();
  // A print to a file, or without a printer, asks for its destination in the print dialog each
  // time, as the other outputs do: the page setup dialog shows no file, and would let the page
  // silently replace the file of the last print.
  const bool chosen = platform::qt::PrintsToPrinter(printer)
                          ? platform::qt::Desktop().printerSetupDialog(printer)
                          : platform::qt::Desktop().printDialog(printer);
  // Cancelling either dialog ends here, before a job is started.
  if (!chosen) return;
  // The page as the setup dialog left it, in the page's own units.
  platform::qt::PrintJob job(printer);
  // Must come before the canvas and the page size are taken, as DrawPage gets both in these units.
  job.UseUnitsPerInch(kUnitsPerInch);
  DrawPage(job.GetCanvas(), job.Width(), job.Height());
  // Not reached when DrawPage throws; the job's destructor then does the ending.
  job.End();
}
