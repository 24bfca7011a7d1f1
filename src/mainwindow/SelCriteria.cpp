/*
 * Moves the search limits and fan size between the current schedule entry and a modal dialog. Each
 * showing runs FormShow, which fills the controls from schedule->Current(), turns velocity and
 * power into display units and lists the sizes fanDBF holds for the entry's fan type.
 * ButtonOKClick goes the other way: it reads the controls, divides the same unit factors out again
 * and writes the entry. Without a schedule neither of them touches an entry.
 */
#include "mainwindow/SelCriteria.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/FanDBF.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "mainwindow/PageText.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "platform/core/Convert.h"
#include "platform/qt/Handler.h"

using namespace pagetext;
using platform::qt::Guarded;

platform::qt::FormPointer<TFormSelCriteria> FormSelCriteria;

namespace {

// One constant serves as the first list item, the text ButtonOKClick compares with and the words
// stored in SELECTIONSTRING, so the three can not drift apart.
constexpr const char* kComputerSelect = "Computer Select";

// A whole number that must fit the type T; a text beyond its range is no valid integer.
template <typename T>
T WholeIn(const std::string& text, double value) {
  // Written as a negated "inside the range" so that NaN, which fails every comparison, is refused
  // too. The cast below is undefined for a value outside T: for std::uint16_t, 65535 passes and
  // 65536 or -1 throws.
  if (!(value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max())) {
    throw platform::ConvertError("'" + text + "' is not a valid integer value");
  }
  return static_cast<T>(value);
}

}  // namespace

TFormSelCriteria::TFormSelCriteria(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormSelCriteria"));
  setWindowTitle(QStringLiteral("Selection Criteria"));
  setModal(true);
  auto* layout = new QGridLayout(this);

  auto* limits = new QGroupBox(QStringLiteral("Operating Limits"), this);
  auto* limitGrid = new QGridLayout(limits);
  // The pointers come in by reference, so each call fills two members of the form. The edit starts
  // hidden to match its unchecked box.
  auto row = [&](QCheckBox*& box, QLineEdit*& edit, const char* boxName, const char* editName,
                 const char* caption, int r) {
    box = new QCheckBox(QString::fromLatin1(caption), limits);
    box->setObjectName(QString::fromLatin1(boxName));
    edit = new QLineEdit(limits);
    edit->setObjectName(QString::fromLatin1(editName));
    edit->hide();
    limitGrid->addWidget(box, r, 0);
    limitGrid->addWidget(edit, r, 1);
  };
  row(CheckBoxOV, EditOV, "CheckBoxOV", "EditOV", "Max OV", 0);
  row(CheckBoxBHP, EditBHP, "CheckBoxBHP", "EditBHP", "Max Power", 1);
  row(CheckBoxRPM, EditRPM, "CheckBoxRPM", "EditRPM", "Max RPM", 2);
  // The edits come and go; their column keeps its width.
  limitGrid->setColumnMinimumWidth(1, 90);

  auto* size = new QGroupBox(QStringLiteral("Fan Size"), this);
  auto* sizeLayout = new QGridLayout(size);
  ComboBoxFanSizeList = new QComboBox(size);
  ComboBoxFanSizeList->setObjectName(QStringLiteral("ComboBoxFanSizeList"));
  // A size may be typed as well as picked. NoInsert keeps typed text out of the list, and
  // ButtonOKClick reads it from currentText.
  ComboBoxFanSizeList->setEditable(true);
  ComboBoxFanSizeList->setInsertPolicy(QComboBox::NoInsert);
  sizeLayout->addWidget(ComboBoxFanSizeList, 0, 0);

  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  layout->addWidget(limits, 0, 0);
  layout->addWidget(size, 1, 0);
  layout->addWidget(ButtonOK, 2, 0, Qt::AlignHCenter);

  connect(CheckBoxOV, &QCheckBox::toggled, this, Guarded(this, &TFormSelCriteria::showEdit));
  connect(CheckBoxBHP, &QCheckBox::toggled, this, Guarded(this, &TFormSelCriteria::showBHP));
  connect(CheckBoxRPM, &QCheckBox::toggled, this, Guarded(this, &TFormSelCriteria::showRPM));
  connect(ButtonOK, &QPushButton::clicked, this, Guarded(this, &TFormSelCriteria::ButtonOKClick));
}

void TFormSelCriteria::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, such as a restore after minimizing;
  // loading the entry again then would discard what the user has typed.
  if (!event->spontaneous()) FormShow();
}

void TFormSelCriteria::FormShow() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize s = screen->geometry().size();
    move(s.width() / 2 - width() / 2, s.height() / 2 - height() / 2);
  }
  CheckBoxOV->setText(QStringLiteral("Max OV (") + UnitLabelText(labelslot::kVelocity) + u')');
  CheckBoxBHP->setText(QStringLiteral("Max Power (") + UnitLabelText(labelslot::kPower) + u')');
  if (!schedule) return;
  const ScheduleEntry& entry = schedule->Current();
  CheckBoxOV->setChecked(entry.OVMAX != 0);
  CheckBoxBHP->setChecked(entry.BHPMAX != 0);
  CheckBoxRPM->setChecked(entry.RPMMAX != 0);
  // Shown in display units: with a factor of 0.5 a stored 2000 appears as 1000, and OK divides it
  // back to 2000. RPM has no unit and goes in unscaled.
  SetFieldText(EditOV, platform::FloatToStr(entry.MAXOV * UnitFactor(factorslot::kVelocity)));
  SetFieldText(EditBHP, platform::FloatToStr(entry.MAXBHP * UnitFactor(factorslot::kPower)));
  SetFieldText(EditRPM, platform::IntToStr(entry.MAXRPM));
  // setChecked signals only a change, so these calls bring the edits in line where a box kept its
  // state. The last checked box gets the focus: RPM if all three are checked.
  showEdit();
  showBHP();
  showRPM();
  showListFanSize();
}

// The edit beside a box is there while the box is checked, and takes the focus when it comes.
static void ShowBeside(const QCheckBox* box, QLineEdit* edit) {
  edit->setVisible(box->isChecked());
  if (box->isChecked()) edit->setFocus();
}

void TFormSelCriteria::showEdit() { ShowBeside(CheckBoxOV, EditOV); }
void TFormSelCriteria::showBHP() { ShowBeside(CheckBoxBHP, EditBHP); }
void TFormSelCriteria::showRPM() { ShowBeside(CheckBoxRPM, EditRPM); }

void TFormSelCriteria::showListFanSize() {
  ComboBoxFanSizeList->clear();
  ComboBoxFanSizeList->addItem(QString::fromLatin1(kComputerSelect));
  if (fanDBF && schedule) {
    // One byte longer than TYPE and zeroed, so the copy is terminated even when the type name
    // fills its whole field.
    char type[sizeof(ScheduleEntry::TYPE) + 1] = {};
    std::memcpy(type, schedule->Current().TYPE, sizeof(ScheduleEntry::TYPE));
    // The walk ends at the first record of another type, so it relies on the records of one type
    // following each other.
    for (FanRecord* rec = fanDBF->GetFan(type, 0);
         rec && std::strncmp(rec->TypeName, type, sizeof(ScheduleEntry::TYPE)) == 0;
         rec = fanDBF->NextFan()) {
      ComboBoxFanSizeList->addItem(QString::fromStdString(platform::IntToStr(rec->Size)));
    }
  }
  ComboBoxFanSizeList->setCurrentIndex(0);
}

void TFormSelCriteria::ButtonOKClick() {
  if (!schedule) return;
  // Every number is read before the entry changes, so a wrong one leaves it as it was.
  const bool ov = CheckBoxOV->isChecked() && !EditOV->text().isEmpty();
  // A checked box with an empty edit counts as no limit, so its flag is stored as 0.
  const double maxOV = ov ? FieldNumber(EditOV) / UnitFactor(factorslot::kVelocity) : 0.0;
  const bool bhp = CheckBoxBHP->isChecked() && !EditBHP->text().isEmpty();
  const double maxBHP = bhp ? FieldNumber(EditBHP) / UnitFactor(factorslot::kPower) : 0.0;
  const bool rpm = CheckBoxRPM->isChecked();
  // The fraction is cut before the range check: 1750.9 becomes 1750.
  const std::int32_t maxRPM =
      rpm ? WholeIn<std::int32_t>(FieldText(EditRPM), std::trunc(FieldNumber(EditRPM))) : 0;
  const std::string sizeText = RecordText(ComboBoxFanSizeList->currentText());
  const bool anySize = sizeText.empty() || sizeText == kComputerSelect;
  // Size 0 stands for no specific size. The field is 16 bits wide, so 70000 throws here instead of
  // wrapping.
  const std::uint16_t size =
      anySize ? 0 : WholeIn<std::uint16_t>(sizeText, platform::StrToInt(sizeText));

  ScheduleEntry& entry = schedule->Current();
  std::string text;
  // With the limit off just the flag is cleared; MAXOV keeps its last number, which FormShow puts
  // in the edit again.
  entry.OVMAX = ov ? 1 : 0;
  if (ov) {
    text += "OV ";
    entry.MAXOV = maxOV;
  }
  entry.BHPMAX = bhp ? 1 : 0;
  if (bhp) {
    text += "BHP ";
    entry.MAXBHP = maxBHP;
  }
  entry.RPMMAX = rpm ? 1 : 0;
  if (rpm) {
    text += "RPM ";
    entry.MAXRPM = maxRPM;
  }
  entry.SpecificSize = size;
  // OV and RPM limits with size 24 give "OV RPM 24"; no limit and no size give "Computer Select".
  text += anySize ? std::string(kComputerSelect) : sizeText;
  SetFixedText(entry.SELECTIONSTRING, text);
  accept();
}
