// The Conditions page: showing the current entry, the fan-type and metal lists, the inlet-box
// boxes, entering and leaving the page.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/FanDBF.h"
#include "engine/Schedule.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowLayout.h"
#include "platform/qt/StringGrid.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "engine/FixedText.h"
#include "engine/FindSolution.h"
#include "mainwindow/PageText.h"
#include "platform/core/Convert.h"

using namespace pagetext;

namespace {

// The array length is deduced from the record's field, so a field of any size can be passed
// without stating it.
template <size_t N>
QString ScreenField(const char (&field)[N]) {
  return ScreenText(FixedText(field));
}

QString Text(const std::string& ascii) { return QString::fromStdString(ascii); }

// The name must equal a table entry in full; a shared beginning is not enough.
bool IsDrawingType(const std::string& name) {
  return std::any_of(DrawingFanTypeTable.begin(), DrawingFanTypeTable.end(),
                     [&](const char* t) { return name == t; });
}

}  // namespace

// Walks the fan records from the first to the end and adds one item for each run of records with
// the same type name. Without a database the list is left empty and the drawing flags cleared.
void TFormMainWindow::FillFanTypeCombo() {
  TypeHasDrawings.fill(0);
  ComboBoxFanName->clear();
  if (!fanDBF) return;
  std::string previous;
  bool first = true;
  for (FanRecord* rec = fanDBF->GetFan(nullptr, 0); rec; rec = fanDBF->NextFan()) {
    const std::string name = FixedText(rec->TypeName);
    // Only neighbouring records are compared, so the records of a type must stand together: A, A,
    // B gives A and B, but A, B, A would list A twice.
    if (!first && name == previous) continue;
    first = false;
    previous = name;
    std::string item = name;
    // Names are padded to five characters so the family names line up: a two-letter name gets
    // three blanks, and the family starts at the sixth character.
    if (item.size() < 5) item.resize(5, ' ');
    if (const DerateTable* table = fanDBF->GetDerateTable(name.c_str())) {
      item += FixedText(table->Family);
    }
    const int index = ComboBoxFanName->count();
    // The flag is stored under the item's list index, so TypeHasDrawings and the list must be
    // filled together.
    ComboBoxFanName->addItem(ScreenText(item));
    // Only the first 101 types carry a drawing flag.
    if (index < kMaxFanTypes && IsDrawingType(name)) TypeHasDrawings[index] = 1;
  }
  // A filled list starts with nothing chosen.
  ComboBoxFanName->setCurrentIndex(-1);
}

// Takes the fan type from the current schedule entry, not from the fan list, so the entry's TYPE
// must be written before this is called. It leaves no metal chosen; the callers choose one.
void TFormMainWindow::FillMetalCombo() {
  ComboBoxMetalName->clear();
  if (!fanDBF || !schedule) return;
  const std::string type = FixedText(schedule->Current().TYPE);
  const DerateTable* table = fanDBF->GetDerateTable(type.c_str());
  if (!table) return;
  for (int m = 0; m < DerateTable::kMetals; ++m) {
    const std::string metal = FixedText(table->Metal[m]);
    // Blank slots get no item, so the list index counts named metals only.
    if (!metal.empty()) ComboBoxMetalName->addItem(ScreenText(metal));
  }
  ComboBoxMetalName->setCurrentIndex(-1);
}

// Copies the current entry into the page's fields. The order matters: the type is settled before
// the metal list that depends on it, and the metal is chosen after its list is filled.
void TFormMainWindow::ShowConditions() {
  if (!schedule || !pdfFanCurves) return;
  ScheduleEntry& entry = schedule->Current();
  PageUnits = UnitsInForce();

  EditQuotation->setText(ScreenField(entry.QUOTATION));
  EditFanTag->setText(ScreenField(entry.TAG));

  const QString type = ScreenField(entry.TYPE);
  for (int i = 0; i < ComboBoxFanName->count(); ++i) {
    // An item's text is the type name followed by its family, so only the beginning is compared
    // and the first match wins. An empty type matches the first item.
    if (ComboBoxFanName->itemText(i).startsWith(type)) {
      ComboBoxFanName->setCurrentIndex(i);
      break;
    }
  }
  FanTypeCode = ModelCode(ComboBoxFanName->currentText());
  // The entry takes the code of the item now chosen, so the entry and the list agree before
  // FillMetalCombo reads the type back.
  SetFixedText(entry.TYPE, FanTypeCode);

  // The first record of the type decides whether the evase box is offered; without a record it is
  // hidden.
  const FanRecord* first = fanDBF ? fanDBF->GetFan(FanTypeCode.c_str(), 0) : nullptr;
  CheckBoxEvase->setVisible(first && first->AllowEvase);

  // Each converted field remembers the figure it shows, to store it back unchanged.
  ShowFigure(EditCFM, entry.ACFM);
  ShowFigure(EditSP, entry.SP);
  ShowFigure(EditTempF, entry.AirState.TEMP);
  ShowFigure(EditMaxDesignTemp, entry.MAXTEMP);

  AltitudeMode = entry.AirState.BBARALT;
  // The conversions between the page's modes start from the entry shown.
  PageAltitude = entry.AirState.ALTITUDE;
  PageBarometer = entry.AirState.BAROMETRICPRESSURE;
  if (AltitudeMode) {
    ButtonAltBarPress->setText(QStringLiteral("Altitude (") +
                               ScreenText(pdfFanCurves->unitLabel[labelslot::kElevation]) + u')');
    ShowFigure(EditBarAlt, entry.AirState.ALTITUDE);
  } else {
    ButtonAltBarPress->setText(QStringLiteral("Barometer (") +
                               ScreenText(pdfFanCurves->unitLabel[labelslot::kBarometer]) + u')');
    ShowFigure(EditBarAlt, entry.AirState.BAROMETRICPRESSURE);
  }

  // An index beyond the list shows as no choice rather than as a wrong one.
  ComboBoxDrive->setCurrentIndex(entry.DIRECTDRIVE < ComboBoxDrive->count() ? entry.DIRECTDRIVE
                                                                             : -1);
  EditFanWidth->setText(Text(platform::FloatToStr(entry.WIDTH) + "%"));
  EditRPM->setText(Text(platform::FloatToStr(entry.DRIVERRPM)));

  FillMetalCombo();
  ComboBoxMetalName->setCurrentIndex(
      entry.METALTYPE < ComboBoxMetalName->count() ? entry.METALTYPE : -1);

  ShowFigure(EditInlet, entry.AirState.INLETSP);
  ShowFigure(EditASP, entry.ADDITIONALLOSS);
  ShowFigure(EditTemp, entry.STARTTEMP);

  if (entry.AirState.BHUMWB) {
    RadioButtonWBTemp->setChecked(true);
    ShowFigure(EditHumTemp, entry.AirState.WETBULB);
    LabelTop->setText(QStringLiteral("Wet Bulb (") +
                      ScreenText(pdfFanCurves->unitLabel[labelslot::kTemperature]) + u')');
  } else {
    RadioButtonRelHum->setChecked(true);
    EditHumTemp->setText(Text(platform::FloatToStr(entry.AirState.RELATIVEHUMIDITY)));
    // A humidity has no unit to convert, so the figure remembered for a wet bulb shown earlier in
    // this field is dropped; otherwise it could be taken for the new text's value.
    FiguresShown.Forget(EditHumTemp);
    LabelTop->setText(QStringLiteral("% Relative Humidity"));
  }

  EditSpecGrav->setText(Text(platform::FloatToStr(entry.AirState.SPECIFICGRAVITY)));
  ShowFigure(EditDensity, entry.AirState.DENSITY);

  // In this order: a change of an inlet-box box can clear the damper box set just before.
  CheckBoxInletVanes->setChecked(entry.IV != 0);
  CheckBoxArrangement3->setChecked(entry.ARNG3 != 0);
  CheckBoxInletBox->setChecked(entry.INLETBOX != 0);
  CheckBoxInletBoxDamper->setChecked(entry.IBDAMPER != 0);
  CheckBoxInletBoxVanes->setChecked(entry.IBWITHVANES != 0);
  CheckBoxOutletDamper->setChecked(entry.OUTLETDAMPER != 0);
  CheckBoxEvase->setChecked(entry.EVASE != 0);

  LabelSelection->setText(ScreenField(entry.SELECTIONSTRING));
  // The captions written here take the width of their new texts.
  PlaceControls();
}

// Runs when the user picks a type: the type goes into the working entry, then the metal list, the
// evase box and the focus follow from it.
void TFormMainWindow::ComboBoxFanNameChange() {
  const QString text = ComboBoxFanName->currentText();
  if (text.isEmpty() || !schedule) return;
  FanTypeCode = ModelCode(text);
  SetFixedText(schedule->Entries[WorkOnWorkingEntry()].TYPE, FanTypeCode);
  const int group = FindSolution::ModelGroup(FanTypeCode.c_str());
  // The evase starts ticked for model groups 10 and 11 and unticked for the others; the AllowEvase
  // check below can still take the tick away.
  CheckBoxEvase->setChecked(group == 10 || group == 11);
  FillMetalCombo();
  // A new type starts with its first metal, as the previous choice belonged to another list.
  ComboBoxMetalName->setCurrentIndex(ComboBoxMetalName->count() > 0 ? 0 : -1);
  const FanRecord* first = fanDBF ? fanDBF->GetFan(FanTypeCode.c_str(), 0) : nullptr;
  const bool evase = first && first->AllowEvase;
  if (!evase) CheckBoxEvase->setChecked(false);
  CheckBoxEvase->setVisible(evase);
  EditCFM->setFocus();
}

// The plain inlet box and the one with vanes exclude each other: ticking one disables the other.
// The damper can be ticked only while one of them is, so clearing the box also clears the damper
// before disabling it.
void TFormMainWindow::CheckBoxInletBoxClick() {
  if (CheckBoxInletBox->isChecked()) {
    CheckBoxInletBoxVanes->setEnabled(false);
    CheckBoxInletBoxDamper->setEnabled(true);
  } else {
    CheckBoxInletBoxVanes->setEnabled(true);
    CheckBoxInletBoxDamper->setChecked(false);
    CheckBoxInletBoxDamper->setEnabled(false);
  }
}

// The mirror of CheckBoxInletBoxClick; a change to the rules of one box belongs in both handlers.
void TFormMainWindow::CheckBoxInletBoxVanesClick() {
  if (CheckBoxInletBoxVanes->isChecked()) {
    CheckBoxInletBox->setEnabled(false);
    CheckBoxInletBoxDamper->setEnabled(true);
  } else {
    CheckBoxInletBox->setEnabled(true);
    CheckBoxInletBoxDamper->setChecked(false);
    CheckBoxInletBoxDamper->setEnabled(false);
  }
}

// Prepares the page on entry: switches off the commands that do not apply here, writes the
// unit-dependent grid headers and makes the last schedule entry the current one.
void TFormMainWindow::ConditionsSheetEnter() {
  CB->setEnabled(false);
  Print->setEnabled(false);
  ToolButton5->setEnabled(false);
  ToolButton6->setEnabled(false);

  if (pdfFanCurves) {
    const PDFFanCurves& units = *pdfFanCurves;
    ScheduleGridHeaders[5] = units.unitLabel[labelslot::kVolume];
    ScheduleGridHeaders[8] = units.unitLabel[labelslot::kPower];
    // English units with a standard pressure choice are headed "SP"; a custom pressure unit or
    // metric units show the unit's own label.
    ScheduleGridHeaders[6] =
        units.englishUnits && units.unitChoice[choiceslot::kPressure] < choiceslot::kCustomPressure
            ? std::string("SP")
            : units.unitLabel[labelslot::kPressure];
    for (int c : {5, 6, 8}) StringGridScheduleList->SetCell(c, 0, ScreenText(ScheduleGridHeaders[c]));
  }

  if (!schedule) return;
  const int count = schedule->EntryCount;
  // The last entry is the working one that the page edits; the entries before it are the stored
  // lines.
  schedule->CurrentEntry = count - 1;
  // A stored line selected in the schedule grid lends the working entry its specific size.
  const int row = StringGridScheduleList->Row();
  // Row 0 holds the headers, so row r belongs to entry r - 1. With four entries, rows 1 to 3 match
  // entries 0 to 2, and the working entry never copies from itself.
  if (row >= 1 && row < count) {
    schedule->Entries[count - 1].SpecificSize = schedule->Entries[row - 1].SpecificSize;
  }
}

// Gives back CB and Print only; ToolButton5 and ToolButton6 are left as they are.
void TFormMainWindow::ConditionsSheetExit() {
  CB->setEnabled(true);
  Print->setEnabled(true);
}
