/*
 * Lets the user name a unit of their own for volume, pressure and power and give its factor to the
 * base unit. The constructor lays out one row per quantity, and each show that the program asks
 * for refills the rows from the shared settings in pdfFanCurves. Which quantities are being
 * customised is decided by the radio buttons of FormUnits: FormShow leaves those rows alone, and
 * ButtonOKClick checks and stores only those. After storing, OK has the conditions shown again and
 * closes the window.
 */
#include "mainwindow/CustomUnits.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "platform/core/Convert.h"
#include "platform/core/Cp1252.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Handler.h"

using platform::qt::Guarded;
using platform::qt::GuardedWhenChecked;

platform::qt::FormPointer<TFormCustomUnits> FormCustomUnits;

namespace {

// Labels are stored as code page 1252 bytes, so they are converted to UTF-8 before Qt shows them;
// LabelBytes is the way back.
QString ScreenText(const std::string& cp1252) {
  return QString::fromStdString(platform::Cp1252ToUtf8(cp1252));
}

// Unit names are single-byte texts like every unit label.
std::string LabelBytes(const QLineEdit* edit) {
  // One character is one byte here, so the length check in ButtonOKClick counts a superscript
  // three as one, where UTF-8 would count two.
  return platform::Utf8ToCp1252(edit->text().toStdString());
}

// The button is passed as a pointer to member so that the row tables can name it without an
// instance. Without a units form the answer is false: FormShow then refills every row and OK
// stores none.
bool CustomChecked(QRadioButton* TFormUnits::*radio) {
  return FormUnits != nullptr && (FormUnits->*radio)->isChecked();
}

// The label takes the size of its text before it is moved; the constructor relies on that when it
// reads the right edges of the captions.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->adjustSize();
  label->move(left, top);
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(left, top, width, 21);
  return edit;
}

}  // namespace

TFormCustomUnits::TFormCustomUnits(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FormCustomUnits"));
  setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
  setWindowTitle(QStringLiteral("IN-House Custom Units"));
  setFont(platform::qt::MakeFont(QStringLiteral("Tahoma"), 8));

  // Each row reads as an equation under this title. With litres per second, 0.472 x l/s = 1
  // ft3/min, so a typed 236 divided by 0.472 is 500 ft3/min.
  LabelTitle = MakeLabel(this, "LabelTitle",
                         QStringLiteral("Unit Factor   x   Unit Name   =  Base Unit"), 90, 10);
  const int rowTops[] = {40, 72, 104};
  // The captions are created before the fields because Qt stacks later siblings on top, which lets
  // a factor field cover part of its caption. They stand 3 pixels lower than the fields to line up
  // with the text inside.
  LabelVolume = MakeLabel(this, "LabelVolume", QStringLiteral("Volume:                        x"),
                          10, rowTops[0] + 3);
  LabelPressure =
      MakeLabel(this, "LabelPressure", QStringLiteral("Pressure:                        x"), 10,
                rowTops[1] + 3);
  LabelPower = MakeLabel(this, "LabelPower", QStringLiteral("Power:                        x"), 10,
                         rowTops[2] + 3);
  // The factor field covers the blanks of its row caption, ahead of its "x".
  EditVolumeFactor = MakeEdit(this, "EditVolumeFactor", 62, rowTops[0], 80);
  EditPressureFactor = MakeEdit(this, "EditPressureFactor", 62, rowTops[1], 80);
  EditPowerFactor = MakeEdit(this, "EditPowerFactor", 62, rowTops[2], 80);
  // The widest caption sets the unit column, so the fields stay clear of the text whatever width
  // the font gives it. A right edge at 150 puts the units at 160, the base units at 240 and the
  // window width at 330.
  const int unitLeft = std::max({LabelVolume->geometry().right(), LabelPressure->geometry().right(),
                                 LabelPower->geometry().right()}) +
                       10;
  EditVolumeUnit = MakeEdit(this, "EditVolumeUnit", unitLeft, rowTops[0], 70);
  EditPressureUnit = MakeEdit(this, "EditPressureUnit", unitLeft, rowTops[1], 70);
  EditPowerUnit = MakeEdit(this, "EditPowerUnit", unitLeft, rowTops[2], 70);
  const int baseLeft = unitLeft + 80;
  // Byte B3 is the superscript three in code page 1252, hence the conversion.
  LabelCFM = MakeLabel(this, "LabelCFM", ScreenText("=  1 ft\xB3/min"), baseLeft, rowTops[0] + 3);
  Labelinwg = MakeLabel(this, "Labelinwg", QStringLiteral("=  1 in wg"), baseLeft, rowTops[1] + 3);
  LabelHP = MakeLabel(this, "LabelHP", QStringLiteral("=  1 HP"), baseLeft, rowTops[2] + 3);

  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  const int width = baseLeft + 90;
  ButtonOK->setGeometry((width - 75) / 2, 140, 75, 25);
  connect(ButtonOK, &QPushButton::clicked, this, Guarded(this, &TFormCustomUnits::ButtonOKClick));
  resize(width, 180);
  // The centring uses the window's own rectangle, so it has to follow the resize.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->geometry().center() - rect().center());
  }
}

void TFormCustomUnits::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. Refilling then would discard what has been typed in rows that are not marked custom.
  if (!event->spontaneous()) FormShow();
}

void TFormCustomUnits::FormShow() {
  // Without the settings object the fields stay as they are.
  if (pdfFanCurves == nullptr) return;
  const PDFFanCurves& s = *pdfFanCurves;
  struct Row {
    QRadioButton* TFormUnits::*custom;
    QLineEdit* unit;
    QLineEdit* factor;
    int labelSlot;
    int factorSlot;
  };
  // Labels and factors are numbered separately in the settings, so each row carries a slot for
  // both.
  const Row rows[] = {
      {&TFormUnits::RadioButtonCustomVolume, EditVolumeUnit, EditVolumeFactor, labelslot::kVolume,
       factorslot::kVolume},
      {&TFormUnits::RadioButtonCustomPressure, EditPressureUnit, EditPressureFactor,
       labelslot::kPressure, factorslot::kPressure},
      {&TFormUnits::RadioButtonCustomPower, EditPowerUnit, EditPowerFactor, labelslot::kPower,
       factorslot::kPower},
  };
  for (const Row& row : rows) {
    // The row being customised keeps what the user typed before.
    if (CustomChecked(row.custom)) continue;
    row.unit->setText(ScreenText(s.unitLabel[row.labelSlot]));
    row.factor->setText(QString::fromStdString(platform::FloatToStr(s.unitFactor[row.factorSlot])));
  }
}

void TFormCustomUnits::ButtonOKClick() {
  // All three names are checked, including rows not being customised, before anything is stored.
  // Six bytes pass, seven are refused, and the window stays open.
  for (const QLineEdit* edit : {EditVolumeUnit, EditPressureUnit, EditPowerUnit}) {
    if (LabelBytes(edit).size() > 6) {
      platform::ShowMessage("Unit names are restricted to six characters.", "Unit Name Error");
      return;
    }
  }

  struct Quantity {
    QRadioButton* TFormUnits::*custom;
    QLineEdit* unit;
    QLineEdit* factor;
    const char* message;
    const char* caption;
  };
  // The order matters: the switch below picks the settings slots by the index in this array, 0 for
  // volume, 1 for pressure and 2 for power.
  const Quantity quantities[] = {
      {&TFormUnits::RadioButtonCustomVolume, EditVolumeUnit, EditVolumeFactor,
       "Please enter a volume unit name and factor.", "Volume Error"},
      {&TFormUnits::RadioButtonCustomPressure, EditPressureUnit, EditPressureFactor,
       "Please enter a pressure unit name and factor.", "Pressure Error"},
      {&TFormUnits::RadioButtonCustomPower, EditPowerUnit, EditPowerFactor,
       "Please enter a power unit name and factor.", "Power Error"},
  };
  for (int i = 0; i < 3; ++i) {
    const Quantity& q = quantities[i];
    if (!CustomChecked(q.custom)) continue;
    if (q.unit->text().isEmpty() || q.factor->text().isEmpty()) {
      platform::ShowMessage(q.message, q.caption);
      return;
    }
    const double factor = platform::StrToFloat(q.factor->text().toStdString());
    // Every typed value is divided by the factor, so only a positive factor makes a unit.
    if (!(factor > 0.0)) {
      // The test is written as a negation so that a NaN is refused here as well; a comparison with
      // <= would let it through.
      platform::ShowMessage(q.message, q.caption);
      return;
    }
    // Without the settings object the entries are still checked, but nothing is stored.
    if (pdfFanCurves == nullptr) continue;
    PDFFanCurves& s = *pdfFanCurves;
    const std::string name = LabelBytes(q.unit);
    switch (i) {
      case 0:
        // Volume has a second label slot for printing, and power below has one for its wording;
        // both slots must take the name or the two texts would disagree. Pressure has a single
        // slot. The choice is set along with them so that it matches the stored factor.
        s.unitFactor[factorslot::kVolume] = factor;
        s.unitLabel[labelslot::kVolume] = name;
        s.unitLabel[labelslot::kPrintableVolume] = name;
        s.unitChoice[choiceslot::kVolume] = choiceslot::kCustomVolume;
        break;
      case 1:
        s.unitFactor[factorslot::kPressure] = factor;
        s.unitLabel[labelslot::kPressure] = name;
        s.unitChoice[choiceslot::kPressure] = choiceslot::kCustomPressure;
        break;
      default:
        s.unitFactor[factorslot::kPower] = factor;
        s.unitLabel[labelslot::kPower] = name;
        s.unitLabel[labelslot::kPowerWords] = name;
        s.unitChoice[choiceslot::kPower] = choiceslot::kCustomPower;
        break;
    }
  }

  // Reached only when no row was refused, and placed after the loop so that every new factor and
  // name is already in the settings.
  ShowConditionsInNewUnits();
  close();
}
