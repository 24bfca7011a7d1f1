// The editor's controls at their designed places in a 730 x 489 client area.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "engine/DerateTable.h"
#include "inhouse/DataBaseMain.h"
#include "inhouse/InHouseControls.h"
#include "platform/qt/StringGrid.h"

using inhouse::NewButton;
using inhouse::NewEdit;
using inhouse::NewLabel;

namespace {

// The header labels step by this width too, which keeps them over their columns. Five columns end
// at 10 + 5 * 70 + 4 = 364, 20 pixels short of the buttons at 384.
constexpr int kTestPointColumn = 70;
// Shared by the metal names and the factors below them, so both grids line up. Eight columns end
// at 60 + 8 * 40 + 4 = 384, before the buttons at 400.
constexpr int kDerateColumn = 40;
// Also the step of the temperature labels beside the derate grid, so labels and rows move together
// when it changes.
constexpr int kGridRow = 22;

// Builds an object name counted from 1 while the loops count from 0: "EditWOV" with i + 1 = 1
// gives "EditWOV1".
QString Numbered(const char* prefix, int i) {
  return QString::fromLatin1(prefix) + QString::number(i);
}

// Controls parented to the panel are placed from its corner, not the tab's: an edit at y 24 in a
// panel at y 10 stands at 34 on the tab.
QGroupBox* NewPanel(QWidget* parent, const char* title, int x, int y, int width, int height) {
  auto* panel = new QGroupBox(QString::fromLatin1(title), parent);
  panel->setGeometry(x, y, width, height);
  return panel;
}

// A grid without scroll bars whose cells all show.
StringGrid* NewGrid(QWidget* parent, const char* name, int columns, int rows, int fixedColumns,
                    int columnWidth, int x, int y, int visibleRows) {
  auto* grid = new StringGrid(columns, rows, fixedColumns, 0, parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->SetEditable(true);
  grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->SetDefaultRowHeight(kGridRow);
  // A long text is cut at the cell edge, never shortened with an ellipsis.
  grid->setTextElideMode(Qt::ElideNone);
  for (int c = 0; c < columns; ++c) grid->SetColWidth(c, columnWidth);
  // The size follows from the cells plus 4 pixels: 5 columns of 70 and 15 visible rows give 354 x
  // 334. Rows past visibleRows fall below the edge, with no scroll bar to reach them.
  grid->setGeometry(x, y, columns * columnWidth + 4, visibleRows * kGridRow + 4);
  return grid;
}

QWidget* NewTab(QTabWidget* pages, const char* name, const char* caption) {
  // Made without a parent because addTab takes ownership. It also appends, so the tabs stand in
  // the order their builders run.
  auto* tab = new QWidget();
  tab->setObjectName(QString::fromLatin1(name));
  pages->addTab(tab, QString::fromLatin1(caption));
  return tab;
}

}  // namespace

// Must run before the tab builders: each adds its page to PageControl, and the test points tab
// also needs Sizes, both of which are made here.
void TFormDataBaseView::BuildLeftColumn() {
  Label1 = NewLabel(this, "Fan Name", 8, 8, "Label1");
  ComboBoxFanNames = new QComboBox(this);
  ComboBoxFanNames->setObjectName(QStringLiteral("ComboBoxFanNames"));
  ComboBoxFanNames->setGeometry(8, 24, 121, 22);
  // One model feeds two lists, this column's and OrganizeListBox on the test points tab, so both
  // show the same sizes without being filled separately.
  Sizes = new platform::qt::SizeListModel(this);
  ListBoxFanSizes = new platform::qt::SizeList(Sizes, this);
  ListBoxFanSizes->setObjectName(QStringLiteral("ListBoxFanSizes"));
  ListBoxFanSizes->setGeometry(8, 52, 121, 186);
  ButtonNewFan = NewButton(this, "ButtonNewFan", "New Fan", 8, 248, 121);
  ButtonDeleteFan = NewButton(this, "ButtonDeleteFan", "Delete Fan", 8, 278, 121);
  ButtonPlot = NewButton(this, "ButtonPlot", "Plot", 8, 308, 121);
  ButtonPrint = NewButton(this, "ButtonPrint", "Print", 8, 338, 121);
  DiaButton = NewButton(this, "DiaButton", "New Diameter", 8, 368, 121);
  DiaButton->setToolTip(QStringLiteral("Change current data to reflect a different diameter."));
  ExcelLabel = NewLabel(this, "Microsoft Excel:", 8, 408, "ExcelLabel");
  // The two buttons share the column's width of 121: 58 + a gap of 5 + 58, ending at 129 like the
  // controls above.
  ExportButton = NewButton(this, "ExportButton", "Export", 8, 426, 58);
  ImportButton = NewButton(this, "ImportButton", "Import", 71, 426, 58);

  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  // Leaves a margin of 8 at the right and bottom of the client area: 140 + 582 = 722 of 730, and 8
  // + 473 = 481 of 489.
  PageControl->setGeometry(140, 8, 582, 473);
  // All five tab captions fit side by side, as the window was designed.
  PageControl->setUsesScrollButtons(false);
  PageControl->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 5px; }"));
}

void TFormDataBaseView::BuildTestPointsTab() {
  QWidget* tab = TabSheetTestPoints =
      NewTab(PageControl, "TabSheetTestPoints", "Fan Curve Test Points");
  NewLabel(tab, "Base RPM", 12, 14);
  EditBaseRPM = NewEdit(tab, "EditBaseRPM", 70, 10, 80);
  // The order is the grid's column order, which the export relies on by index: column 0 goes to
  // PERCWOV, 1 to FLOWRATE, 2 to RPM, 3 to SP and 4 to BHP. Moving a column means changing the
  // export as well.
  const char* headers[] = {"%", "Flow Rate", "RPM", "SP", "BHP"};
  for (int c = 0; c < 5; ++c) NewLabel(tab, headers[c], 14 + c * kTestPointColumn, 44);
  // Fifteen rows match the most test points the import accepts. The export stops at the first row
  // whose BHP text does not sort after "0", so points have to fill the grid from the top without a
  // gap.
  StringGridTestPoints =
      NewGrid(tab, "StringGridTestPoints", 5, 15, 1, kTestPointColumn, 10, 62, 15);
  OrganizeButton = NewButton(tab, "OrganizeButton", "Organize", 384, 62, 90);
  TestPointClick = NewButton(tab, "TestPointClick", "OK", 384, 94, 90);
  NewLabel(tab, "Import Curve Data", 384, 140);
  EditImportHeader = NewEdit(tab, "EditImportHeader", 384, 158, 90);
  // Disabled, so the user can not type here; its text can change only from code.
  EditImportHeader->setEnabled(false);
  OrganizeListBox = new platform::qt::SizeList(Sizes, tab);
  OrganizeListBox->setObjectName(QStringLiteral("OrganizeListBox"));
  OrganizeListBox->setGeometry(384, 184, 90, 210);
}

void TFormDataBaseView::BuildPerformanceTab() {
  QWidget* tab = TabSheet1 = NewTab(PageControl, "TabSheet1", "Performance Specs");
  // Places a caption and its edit on one line, the caption 4 pixels lower to meet the edit's text,
  // and returns the edit for the caller to keep in its member.
  auto pair = [](QWidget* panel, const char* caption, const char* name, int y) {
    NewLabel(panel, caption, 10, y + 4);
    return NewEdit(panel, QString::fromLatin1(name), 120, y, 70);
  };
  QGroupBox* cfm = NewPanel(tab, "CFM Range", 10, 10, 210, 84);
  // The export takes the CFM and width ranges from the selected fan's record, but Multiplier and
  // Offset from their edits.
  EditMinCFM = pair(cfm, "Minimum CFM%", "EditMinCFM", 24);
  EditMaxCFM = pair(cfm, "Maximum CFM%", "EditMaxCFM", 52);
  QGroupBox* width = NewPanel(tab, "Wheel Width Range", 10, 104, 210, 84);
  EditMinWidth = pair(width, "Minimum Width%", "EditMinWidth", 24);
  EditMaxWidth = pair(width, "Maximum Width%", "EditMaxWidth", 52);
  QGroupBox* outlet = NewPanel(tab, "Outlet Area Equation", 10, 198, 210, 84);
  EditMultiplier = pair(outlet, "Multiplier", "EditMultiplier", 24);
  EditOffset = pair(outlet, "Offset", "EditOffset", 52);

  auto field = [&](const char* caption, const char* name, int y) {
    NewLabel(tab, caption, 250, y + 4);
    return NewEdit(tab, QString::fromLatin1(name), 360, y, 90);
  };
  EditVIVTorque = field("VIV Torque", "EditVIVTorque", 14);
  EditOutletArea = field("Outlet Area", "EditOutletArea", 42);
  EditInletArea = field("Inlet Area", "EditInletArea", 70);
  EditInletBoxArea = field("Inlet Box Area", "EditInletBoxArea", 98);
  EditFanDiameter = field("Fan Diameter", "EditFanDiameter", 126);
  // This value and the base speed below are labels, not edits: the speed is entered on the test
  // points tab, and the import works the volume out from the last two points.
  NewLabel(tab, "WOV", 250, 160);
  LabelWOV = NewLabel(tab, "", 360, 160, "LabelWOV");
  NewLabel(tab, "Base RPM", 250, 184);
  LabelBaseRPM = NewLabel(tab, "", 360, 184, "LabelBaseRPM");
  AllowEvaseBox = new QCheckBox(QStringLiteral("Allow Outlet Evase"), tab);
  AllowEvaseBox->setObjectName(QStringLiteral("AllowEvaseBox"));
  AllowEvaseBox->setGeometry(250, 210, 200, 20);
  PerfSpecs = NewButton(tab, "PerfSpecs", "OK", 10, 300, 90);
  Button8 = NewButton(tab, "Button8", "Cancel", 110, 300, 90);
}

void TFormDataBaseView::BuildRatingTab() {
  QWidget* tab = TabSheetFanRatingLimits =
      NewTab(PageControl, "TabSheetFanRatingLimits", "Fan Rating Limits");
  NewLabel(tab, "Label", 12, 14);
  EditLabel = NewEdit(tab, "EditLabel", 90, 10, 110);
  NewLabel(tab, "Identifiers", 12, 46);
  QGroupBox* limits = NewPanel(tab, "Limits", 10, 76, 550, 160);
  const char* rows[] = {"Fan RPM", "Wheel RPM", "WR2", "Weight"};
  for (int r = 0; r < 4; ++r) NewLabel(limits, rows[r], 10, 48 + r * 28);
  // The tables hold pointers to members, so each pass sets five of the form's edit members. The
  // export reads them through the same tables, index i going to the row with NUM i + 1; EditLabel
  // goes to row 6.
  for (int i = 0; i < 5; ++i) {
    const int x = 90 + i * 90;
    this->*kIdentifierEdits[i] = NewEdit(tab, Numbered("EditIdentifiers", i + 1), x, 42, 80);
    // The temporary byte array lives until the end of this statement, which covers the call.
    // Keeping the constData pointer in a variable first would leave it dangling.
    NewLabel(limits, QString::number(i + 1).toLatin1().constData(), x + 36, 22);
    this->*kFanRPMEdits[i] = NewEdit(limits, Numbered("EditFanRPM", i + 1), x, 44, 80);
    this->*kWheelRPMEdits[i] = NewEdit(limits, Numbered("EditWheelRPM", i + 1), x, 72, 80);
    // The underscore keeps the digit of WR2 apart from the counter: "EditWR2_1", not "EditWR21".
    this->*kWR2Edits[i] = NewEdit(limits, Numbered("EditWR2_", i + 1), x, 100, 80);
    this->*kWeightEdits[i] = NewEdit(limits, Numbered("EditWeight", i + 1), x, 128, 80);
  }
  FanRatingButton = NewButton(tab, "FanRatingButton", "OK", 10, 300, 90);
  Button10 = NewButton(tab, "Button10", "Cancel", 110, 300, 90);
}

void TFormDataBaseView::BuildSoundTab() {
  QWidget* tab = TabSheetSoundInput = NewTab(PageControl, "TabSheetSoundInput", "Sound Input");
  QGroupBox* bands = NewPanel(tab, "Base LW", 10, 10, 550, 74);
  // Eight bands, as the import expects: index i is the sound row with NUM i + 1. The last edit
  // ends at 10 + 7 * 66 + 58 = 530, inside the panel's 550.
  for (int i = 0; i < 8; ++i) {
    const int x = 10 + i * 66;
    NewLabel(bands, QString::number(i + 1).toLatin1().constData(), x + 24, 22);
    this->*kBLWEdits[i] = NewEdit(bands, Numbered("EditBLW", i + 1), x, 40, 58);
  }
  NewLabel(tab, "Sound Base Diameter", 12, 102);
  EditSoundBaseDia = NewEdit(tab, "EditSoundBaseDia", 140, 98, 80);
  NewLabel(tab, "Sound Base RPM", 12, 130);
  EditSoundBaseRPM = NewEdit(tab, "EditSoundBaseRPM", 140, 126, 80);
  QGroupBox* corrections = NewPanel(tab, "Point of Operation Corrections", 250, 94, 250, 190);
  NewLabel(corrections, "% of WOV", 20, 22);
  NewLabel(corrections, "Correction Factor", 120, 22);
  // Each line is one pair, percent and factor, stored together in the same sound row; only the
  // first five of the eight rows carry a pair.
  for (int i = 0; i < 5; ++i) {
    const int y = 44 + i * 28;
    this->*kWOVEdits[i] = NewEdit(corrections, Numbered("EditWOV", i + 1), 20, y, 80);
    this->*kCorrectionEdits[i] =
        NewEdit(corrections, Numbered("EditCorrectionFactor", i + 1), 120, y, 80);
  }
  SoundButton = NewButton(tab, "SoundButton", "OK", 10, 300, 90);
}

void TFormDataBaseView::BuildDerateTab() {
  QWidget* tab = TabSheet2 = NewTab(PageControl, "TabSheet2", "Fan Temp Derate Table");
  NewLabel(tab, "Fan Family Description:", 12, 14);
  EditFanFamilyDescription = NewEdit(tab, "EditFanFamilyDescription", 150, 10, 280);
  NewLabel(tab, "Metal:", 12, 46);
  // Same left edge, column width and count as the factor grid below, because column c names the
  // metal whose factors stand in column c there. The export stops at the first column whose top
  // factor does not sort after "0", so metals have to fill from the left.
  StringGrid1 = NewGrid(tab, "StringGrid1", 8, 1, 0, kDerateColumn, 60, 42, 1);
  // The 14th row lies below the visible height and carries no data.
  FanTempDerateTable = NewGrid(tab, "FanTempDerateTable", 8, 14, 0, kDerateColumn, 60, 74, 13);
  // Labels start 4 pixels below the grid's top at 74 and step by its row height, so label r stands
  // beside row r: row 12 is at 78 + 12 * 22 = 342.
  for (int r = 0; r < 13; ++r) {
    NewLabel(tab, QString::number(DerateTable::kRowTemperature[r]).toLatin1().constData(), 20,
             78 + r * kGridRow);
  }
  DerateOK = NewButton(tab, "DerateOK", "OK", 400, 74, 90);
  Button4 = NewButton(tab, "Button4", "Cancel", 400, 106, 90);
}
