/*
 * Runs the main window for browsing and deleting fan records in fanDBF. Control runs down one
 * chain: FillFanNames lists the type names, FillFanSizes lists the sizes of the chosen name, and
 * ListBoxFanSizesClick reads the selected record and hands it to the Show methods, which copy its
 * fields into the controls. The handlers share the cursor of fanDBF, which GetFan and NextFan
 * move, so a call that acts on the current record needs a GetFan for that record just before it.
 * Signals of the two lists are blocked while they are refilled, and the next step of the chain is
 * then called directly.
 */
#include "inhouse/DataBaseMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>
#include <QTabWidget>
#include <algorithm>
#include <string>

#include "engine/DerateTable.h"
#include "engine/FanDBF.h"
#include "engine/FanRecord.h"
#include "engine/FixedText.h"
#include "inhouse/DatabaseGraph.h"
#include "inhouse/InHouseControls.h"
#include "inhouse/NewFan.h"
#include "inhouse/PrintBataBase.h"
#include "output/GlobalObjects.h"
#include "platform/core/MessageBox.h"
#include "platform/core/TableCursor.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Handler.h"
#include "platform/qt/StringGrid.h"
#include "platform/qt/ValueField.h"

using inhouse::FieldText;
using inhouse::GeneralText;
using inhouse::RoundedText;
using inhouse::ShowNumber;
using platform::qt::Guarded;

// Set by the constructor and reset by the destructor, so it is null while no such window exists.
platform::qt::FormPointer<TFormDataBaseView> FormDataBaseView;

using T = TFormDataBaseView;
// The position in each table is the index into the record's array: entry 2 of kWheelRPMEdits is
// EditWheelRPM3 and shows rec.WheelRPM[2]. Changing the order would show values in the wrong boxes
// without any compile error.
const T::EditMember T::kIdentifierEdits[5] = {&T::EditIdentifiers1, &T::EditIdentifiers2,
                                              &T::EditIdentifiers3, &T::EditIdentifiers4,
                                              &T::EditIdentifiers5};
const T::EditMember T::kFanRPMEdits[5] = {&T::EditFanRPM1, &T::EditFanRPM2, &T::EditFanRPM3,
                                          &T::EditFanRPM4, &T::EditFanRPM5};
const T::EditMember T::kWheelRPMEdits[5] = {&T::EditWheelRPM1, &T::EditWheelRPM2, &T::EditWheelRPM3,
                                            &T::EditWheelRPM4, &T::EditWheelRPM5};
const T::EditMember T::kWR2Edits[5] = {&T::EditWR2_1, &T::EditWR2_2, &T::EditWR2_3, &T::EditWR2_4,
                                       &T::EditWR2_5};
const T::EditMember T::kWeightEdits[5] = {&T::EditWeight1, &T::EditWeight2, &T::EditWeight3,
                                          &T::EditWeight4, &T::EditWeight5};
const T::EditMember T::kBLWEdits[8] = {&T::EditBLW1, &T::EditBLW2, &T::EditBLW3, &T::EditBLW4,
                                       &T::EditBLW5, &T::EditBLW6, &T::EditBLW7, &T::EditBLW8};
const T::EditMember T::kWOVEdits[5] = {&T::EditWOV1, &T::EditWOV2, &T::EditWOV3, &T::EditWOV4,
                                       &T::EditWOV5};
const T::EditMember T::kCorrectionEdits[5] = {&T::EditCorrectionFactor1, &T::EditCorrectionFactor2,
                                              &T::EditCorrectionFactor3, &T::EditCorrectionFactor4,
                                              &T::EditCorrectionFactor5};

// The order matters: the controls are built before ConnectHandlers, which reads pointers that
// start out null, and the lists are filled last because filling writes to controls on several
// tabs.
TFormDataBaseView::TFormDataBaseView(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FormDataBaseView"));
  setWindowTitle(QStringLiteral("Fan Database"));
  setToolTip(QStringLiteral("Calculate Data for Different Diameter."));
  setFont(platform::qt::MakeFont(QStringLiteral("MS Sans Serif"), 8));
  setFixedSize(730, 489);
  BuildLeftColumn();
  BuildTestPointsTab();
  BuildPerformanceTab();
  BuildRatingTab();
  BuildSoundTab();
  BuildDerateTab();
  ConnectHandlers();
  FormDataBaseView = this;
  // Null means no record to select, so the first name and its first size are shown.
  FillFanNames(nullptr);
}

TFormDataBaseView::~TFormDataBaseView() {
  // A window built later has taken over the pointer; the test keeps the end of an older one from
  // clearing it.
  if (FormDataBaseView == this) FormDataBaseView = nullptr;
}

void TFormDataBaseView::ConnectHandlers() {
  // QComboBox sends activated only for a choice made by the user, also when the same name is
  // picked again, so setting the index in code does not start a refill.
  connect(ComboBoxFanNames, &QComboBox::activated, this,
          Guarded([this] { ComboBoxFanNamesChange(); }));
  connect(ListBoxFanSizes, &platform::qt::SizeList::currentRowChanged, this,
          Guarded([this] { ListBoxFanSizesClick(); }));
  connect(OrganizeListBox, &QAbstractItemView::doubleClicked, this,
          Guarded([this] { zListBoxClickOrganize(); }));
  const std::pair<QPushButton*, void (T::*)()> buttons[] = {
      {ButtonNewFan, &T::ButtonNewFanClick},
      {ButtonDeleteFan, &T::ButtonDeleteFanClick},
      {ButtonPlot, &T::ButtonPlotClick},
      {ButtonPrint, &T::ButtonPrintClick},
      {DiaButton, &T::DiaButtonClick},
      {ExportButton, &T::ExportButtonClick},
      {ImportButton, &T::ImportButtonClick},
      {OrganizeButton, &T::OrganizeButtonClick},
      {TestPointClick, &T::TestPointClickClick},
      {PerfSpecs, &T::PerfSpecsClick},
      {FanRatingButton, &T::FanRatingButtonClick},
      {SoundButton, &T::SoundButtonClick},
      {DerateOK, &T::DerateOKClick},
      // Each tab's Cancel drops what was typed there, so a later OK of another tab that reads
      // the same controls stores nothing the user cancelled.
      {Button8, &T::ButtonCancelClick},
      {Button10, &T::ButtonCancelClick},
      {Button4, &T::ButtonCancelClick}};
  // Every button goes through the same Guarded wrapper; a new button needs only a line in the
  // table above.
  for (const auto& [button, handler] : buttons) {
    connect(button, &QPushButton::clicked, this, Guarded(this, handler));
  }
}

void TFormDataBaseView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. Skipping them keeps the window where the user put it and leaves the print choices
  // alone.
  if (!event->spontaneous()) FormShow();
}

void TFormDataBaseView::FormShow() {
  inhouse::CentreOnScreen(this);
  // Each opening selects all five sections again; DrawFanData tests these flags.
  PrintTestPoints = PrintPerformanceSpecs = PrintRatingLimits = PrintSoundInput = PrintDerateTable =
      1;
}

// The row counts sizes within the chosen name, not records of the whole database. This holds
// because FillFanSizes lists the sizes in the order in which the cursor meets them. No selected
// row (-1) or no open database gives null.
FanRecord* TFormDataBaseView::SelectedFan() {
  const int index = ListBoxFanSizes->currentRow();
  if (!fanDBF || index < 0) return nullptr;
  const std::string name = inhouse::TextBytes(ComboBoxFanNames->currentText());
  return fanDBF->GetFan(name.c_str(), index);
}

// Walks the whole database and lists each run of equal names once. Only neighbouring names are
// compared, so the records of a type must lie together: A, A, B gives the entries A and B, and a
// rec of type B selects index 1. A null rec, or a name not found, selects the first entry.
void TFormDataBaseView::FillFanNames(const FanRecord* rec) {
  PageControl->setCurrentIndex(0);
  const QSignalBlocker quiet(ComboBoxFanNames);
  ComboBoxFanNames->clear();
  const std::string wanted = rec ? FixedText(rec->TypeName) : std::string();
  int selected = 0;
  std::string last;
  int count = 0;
  for (FanRecord* r = fanDBF ? fanDBF->GetFan(nullptr, 0) : nullptr; r; r = fanDBF->NextFan()) {
    const std::string name = FixedText(r->TypeName);
    // Until a first record was read, last holds no name to compare with, hence the test of count.
    if (count > 0 && name == last) continue;
    if (rec && name == wanted) selected = count;
    ComboBoxFanNames->addItem(inhouse::ScreenText(name));
    last = name;
    ++count;
  }
  // An index of -1 leaves the combo box without a selection when the database holds no fans.
  ComboBoxFanNames->setCurrentIndex(count > 0 ? selected : -1);
  FillFanSizes(rec);
}

// Expects the combo box to show the right name already, since rec is matched by size alone. With
// sizes 12, 15 and 18 and a rec of size 15, row 1 is selected; without a match it is row 0.
void TFormDataBaseView::FillFanSizes(const FanRecord* rec) {
  int selected = 0;
  {
    // Keeps setCurrentRow from starting ListBoxFanSizesClick in mid-fill. The block ends before
    // the explicit call below, so the record is displayed once, after both lists are complete.
    const QSignalBlocker quietSizes(ListBoxFanSizes);
    platform::qt::ShowValue(EditImportHeader, ComboBoxFanNames->currentText());
    const std::string name = inhouse::TextBytes(ComboBoxFanNames->currentText());
    // One walk along the type's sizes.
    std::vector<std::uint16_t> sizes;
    const FanRecord* r =
        fanDBF && ComboBoxFanNames->count() > 0 ? fanDBF->GetFan(name.c_str(), 0) : nullptr;
    // NextFan runs on into the following type, so the name test ends the walk.
    for (int i = 0; r && FixedText(r->TypeName) == name; r = fanDBF->NextFan(), ++i) {
      sizes.push_back(r->Size);
      if (rec && rec->Size == r->Size) selected = i;
    }
    Sizes->SetSizes(std::move(sizes));
    if (ListBoxFanSizes->count() > 0) ListBoxFanSizes->setCurrentRow(selected);
  }
  ListBoxFanSizesClick();
}

void TFormDataBaseView::ComboBoxFanNamesChange() { FillFanSizes(nullptr); }

// Reloads all tabs from the stored record, not only the one whose Cancel was pressed.
void TFormDataBaseView::ButtonCancelClick() { ListBoxFanSizesClick(); }

// Without a selected record it returns early and the tabs keep what they show.
void TFormDataBaseView::ListBoxFanSizesClick() {
  const FanRecord* found = SelectedFan();
  if (!found) return;
  // A copy: resolving the derate table may not move anything, but the display outlives no
  // event either way.
  const FanRecord rec = *found;
  const std::string name = inhouse::TextBytes(ComboBoxFanNames->currentText());
  // Looked up by name alone: all sizes of a type share one derate table. The result may be null,
  // which ShowDerate accepts.
  const DerateTable* table = fanDBF->GetDerateTable(name.c_str());
  ShowRatingAndSound(rec);
  ShowPerformance(rec);
  ShowTestPoints(rec);
  ShowDerate(table);
}

void TFormDataBaseView::ShowRatingAndSound(const FanRecord& rec) {
  EditLabel->setText(FieldText(rec.Label));
  for (int i = 0; i < 5; ++i) {
    Edit(kIdentifierEdits, i)->setText(FieldText(rec.Identifiers[i]));
    // ShowNumber gets the text to display and the unrounded value beside it, so both arguments
    // must come from the same field.
    ShowNumber(Edit(kFanRPMEdits, i), RoundedText(rec.FanRPM[i]), rec.FanRPM[i]);
    Edit(kWheelRPMEdits, i)->setText(QString::number(rec.WheelRPM[i]));
    // The first class's WR2 shows as stored, the others rounded.
    ShowNumber(Edit(kWR2Edits, i), i == 0 ? GeneralText(rec.WR2[i]) : RoundedText(rec.WR2[i]),
               rec.WR2[i]);
    ShowNumber(Edit(kWeightEdits, i), RoundedText(rec.Weight[i]), rec.Weight[i]);
    Edit(kCorrectionEdits, i)->setText(QString::number(rec.CorrectionFactor[i]));
    Edit(kWOVEdits, i)->setText(QString::number(rec.PercentWOV[i]));
  }
  for (int i = 0; i < 8; ++i) Edit(kBLWEdits, i)->setText(QString::number(rec.BaseLW[i]));
  ShowNumber(EditSoundBaseDia, GeneralText(rec.SoundBaseDia), rec.SoundBaseDia);
  EditSoundBaseRPM->setText(QString::number(rec.SoundBaseRPM));
}

void TFormDataBaseView::ShowPerformance(const FanRecord& rec) {
  const QString percent = QStringLiteral("%");
  // These four boxes carry a percent sign after the number, which code reading them back has to
  // allow for.
  EditMinCFM->setText(QString::number(rec.MinCFM) + percent);
  EditMaxCFM->setText(QString::number(rec.MaxCFM) + percent);
  EditMinWidth->setText(QString::number(rec.MinWidth) + percent);
  EditMaxWidth->setText(QString::number(rec.MaxWidth) + percent);
  ShowNumber(EditVIVTorque, RoundedText(rec.VIVTorque), rec.VIVTorque);
  ShowNumber(EditOutletArea, RoundedText(rec.OutletArea), rec.OutletArea);
  ShowNumber(EditInletArea, RoundedText(rec.InletArea), rec.InletArea);
  ShowNumber(EditInletBoxArea, RoundedText(rec.InletBoxArea), rec.InletBoxArea);
  ShowNumber(EditFanDiameter, GeneralText(rec.FanDiameter), rec.FanDiameter);
  ShowNumber(EditMultiplier, RoundedText(rec.Multiplier), rec.Multiplier);
  ShowNumber(EditOffset, RoundedText(rec.Offset), rec.Offset);
  LabelWOV->setText(QString::number(rec.WOV));
  // A label does not grow with its text by itself; without this a longer number could be cut off.
  LabelWOV->adjustSize();
  AllowEvaseBox->setChecked(rec.AllowEvase != 0);
  LabelBaseRPM->setText(QString::number(rec.BaseRPM));
  LabelBaseRPM->adjustSize();
  // The base RPM appears twice: as a label among the performance specs and as an edit on the test
  // points tab.
  EditBaseRPM->setText(QString::number(rec.BaseRPM));
}

// Grid columns are metals and rows are temperatures, matching Factor[metal][row]. Every cell is
// written in both cases, so no factor of the type shown before stays behind.
void TFormDataBaseView::ShowDerate(const DerateTable* table) {
  // A type without a table shows empty cells.
  for (int c = 0; c < DerateTable::kMetals; ++c) {
    for (int r = 0; r < DerateTable::kRows; ++r) {
      if (table) {
        const float factor = table->Factor[c][r];
        FanTempDerateTable->SetCell(c, r, RoundedText(factor), factor);
      } else {
        FanTempDerateTable->SetCell(c, r, QString());
      }
    }
    // The metal names sit in a grid of their own with a single row, one column for each column of
    // factors.
    StringGrid1->SetCell(c, 0, table ? FieldText(table->Metal[c]) : QString());
  }
  EditFanFamilyDescription->setText(table ? FieldText(table->Family) : QString());
}

void TFormDataBaseView::ButtonPlotClick() {
  // The graph reads this window's name and size itself.
  if (SelectedFan() && FormDatabaseGraph) FormDatabaseGraph->show();
}

void TFormDataBaseView::ButtonNewFanClick() {
  if (FormNewFan) FormNewFan->show();
}

void TFormDataBaseView::ButtonPrintClick() {
  if (FormPrintDataBase) FormPrintDataBase->show();
}

// Deletes the selected size after a confirmation, and the type's derate table along with its last
// size.
void TFormDataBaseView::ButtonDeleteFanClick() {
  const int index = ListBoxFanSizes->currentRow();
  if (!fanDBF || !SelectedFan()) return;
  const std::string name = inhouse::TextBytes(ComboBoxFanNames->currentText());
  // The record to show afterwards: the next size after the first one, else the previous size.
  const int neighbour = index < 1 ? index + 1 : index - 1;
  // Copied before anything is deleted, because the record behind the pointer may not outlast the
  // deletion. Deleting row 0 picks row 1, deleting row 3 picks row 2.
  const FanRecord* next = fanDBF->GetFan(name.c_str(), neighbour);
  FanRecord after{};
  if (next) after = *next;
  if (platform::ShowMessage("Are you sure you want to delete fan?", "Confirm",
                            platform::Buttons::YesNo) != platform::Answer::Yes) {
    return;
  }
  // The neighbour lookup moved the cursor, and DeleteFan takes no argument but removes the current
  // record. Without this second lookup the neighbour would be deleted.
  if (!fanDBF->GetFan(name.c_str(), index)) return;
  fanDBF->DeleteFan();
  fanDBF->SetAltered();
  // No record is left under this name, so its table would belong to nothing. DeleteDerateTable
  // takes no name either, which is why the table is looked up directly before it.
  if (!fanDBF->GetFan(name.c_str(), 0) && fanDBF->GetDerateTable(name.c_str())) {
    fanDBF->DeleteDerateTable();
  }
  // From here next only tells whether a neighbour existed; the data comes from the copy. Without
  // one the display falls back to the first fan.
  FillFanNames(next ? &after : nullptr);
}
