// The main window: what it shows after construction and first show, the fan-type list, the
// Conditions page's enter and exit steps, showing an entry, the schedule grid and tool windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/FanDBF.h"
#include "engine/FanDbfFile.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowLayout.h"
#include "platform/qt/StringGrid.h"
#include "mainwindow/ToolWindows.h"
#include "platform/qt/Desktop.h"
#include "tools/Conversion.h"
#include "tools/FanDescriptions.h"
#include "tools/FanLaws.h"
#include "tools/SpeedTorque.h"
#include "tools/SpeedTorqueCurveGraph.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/PlotFanCurves.h"
#include "platform/core/MessageRecorder.h"

namespace fs = std::filesystem;

namespace {

// Fields not named here stay zero.
FanRecord Fan(const char* name, uint16_t size, uint8_t allowEvase) {
  FanRecord r{};
  SetFixedText(r.TypeName, name);
  r.Size = size;
  r.AllowEvase = allowEvase;
  return r;
}

// The position in the list is the metal's slot, and an empty string leaves a blank slot. The list
// must not be longer than the table's Metal array.
DerateTable Derate(const char* name, const char* family, std::vector<const char*> metals) {
  DerateTable t{};
  SetFixedText(t.Name, name);
  SetFixedText(t.Family, family);
  for (size_t m = 0; m < metals.size(); ++m) SetFixedText(t.Metal[m], metals[m]);
  return t;
}

// A small database: its records deliberately out of order, one type name longer than five
// characters, derate tables for two of the types.
void WriteDatabase(const fs::path& folder) {
  // J occurs twice, with sizes 20 and 10, so the type list has to merge records as well as sort
  // them. J and ZMN allow an evase, the other types do not.
  const std::vector<FanRecord> fans = {Fan("JDW", 10, 0), Fan("J", 20, 1),   Fan("ABC", 10, 0),
                                       Fan("J", 10, 1),   Fan("ZMN", 27, 1), Fan("LONGER", 5, 0)};
  // The blank third slot of J lies between two named metals; the metal box is expected to skip it
  // and show Steel, SS304 and Alum.
  const std::vector<DerateTable> tables = {
      Derate("J", "Single width", {"Steel", "SS304", "", "Alum"}),
      Derate("ZMN", "Mixed flow", {"Steel"})};
  WriteFanDbfFile(folder / FanDBF::kFileName, fans, tables, FanDBF::kSmoothingMarker);
}

// Runs the main window on its own database, schedule and plot objects by pointing the program's
// globals at them, and puts the old pointers back afterwards. Tests change the fixture's objects
// directly, then call a method of the window to make it read them again.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order must match the members of Saved. Saving comes before the assertion because
    // TearDown runs even when SetUp fails, and it would otherwise overwrite the globals with
    // nulls.
    saved_ = {fanDBF, plotFanCurves, schedule, pdfFanCurves, FormMainWindow, FormUnits};
    ASSERT_TRUE(dir_.isValid());
    folder_ = fs::path(dir_.path().toStdString());
    WriteDatabase(folder_);
    db_ = std::make_unique<FanDBF>(folder_);
    // The globals are set before the window is made, since its constructor already shows the
    // schedule's working entry.
    fanDBF = db_.get();
    plotFanCurves = &plot_;
    schedule = &schedule_;
    pdfFanCurves = &pdf_;
    FormUnits = nullptr;
    window_ = std::make_unique<TFormMainWindow>();
    w = window_.get();
  }
  void TearDown() override {
    // The window goes first, while the globals still point at the objects it was made with.
    window_.reset();
    fanDBF = saved_.db;
    plotFanCurves = saved_.plot;
    schedule = saved_.schedule;
    pdfFanCurves = saved_.pdf;
    FormMainWindow = saved_.main;
    FormUnits = saved_.units;
  }

  // The first show starts an empty project and cuts the schedule back to one entry, so a test that
  // needs stored fans must call this before StoreTwoFans.
  void Show() {
    w->show();
    QApplication::processEvents();
  }

  // Two stored fans and the working entry.
  void StoreTwoFans() {
    // The working entry is copied out first because slot 0 is overwritten below and may be the
    // current one. It ends up in slot 2, after the stored fans, and EntryCount includes it. The
    // grid shows nothing of this until RefreshSchedule is called.
    const ScheduleEntry working = schedule_.Current();
    ScheduleEntry a = working;
    std::strcpy(a.TAG, "EF-1");
    std::strcpy(a.TYPE, "J");
    std::strcpy(a.CL, "II");
    a.SIZE = 245;
    a.WIDTH = 100;
    a.ACFM = 12000;
    a.SP = 4.5;
    a.RPM = 1780;
    a.BHP = 12.34;
    a.AirState.DENSITY = 0.075;
    a.SE = 78.5;
    a.LWA = 101;
    schedule_.Entries[0] = a;
    schedule_.Entries[1] = a;
    schedule_.Entries[1].SIZE = 270;
    schedule_.Entries[2] = working;
    schedule_.EntryCount = 3;
    schedule_.CurrentEntry = 2;
    std::strcpy(schedule_.Customer, "Acme Mills");
  }

  // Changes nothing but the unit settings. The window keeps its old captions and values until
  // LayoutMainWindow, ShowConditions or ConditionsSheetEnter is called.
  void UseMetric() {
    pdf_.englishUnits = 0;
    // Each factor turns an English value into a metric one by multiplying: 10000 ACFM times
    // 0.00047195 is 4.7195 cubic metres per second.
    pdf_.unitFactor = {0.00047195, 249.082, 0.7457, 16.018, 0.3048, 25.4, 0.00508,
                       1.355817952, 0.45359237, 0.00508, 0.0421};
    // Labels hold their signs as single Latin-1 bytes, not UTF-8; the window has to convert them
    // before display.
    pdf_.unitLabel[labelslot::kVolume] = "m\xB3/sec";
    pdf_.unitLabel[labelslot::kPressure] = "Pa";
    pdf_.unitLabel[labelslot::kPower] = "kW";
    pdf_.unitLabel[labelslot::kDensity] = "kg/m\xB3";
    // The literal is split because C is a hexadecimal digit: written in one piece, the escape
    // would take it in as a third digit.
    pdf_.unitLabel[labelslot::kTemperature] = "\xB0" "C";
    pdf_.unitLabel[labelslot::kElevation] = "m";
    pdf_.unitLabel[labelslot::kBarometer] = "mm Hg";
    pdf_.unitChoice = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  }

  // A missing widget is reported by name, but the test goes on with the null that is returned. The
  // tool button loop asserts on it before use.
  template <class T>
  T* Find(const char* name) {
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // Borrowed from window_, which owns the window; not valid after TearDown.
  TFormMainWindow* w = nullptr;
  PDFFanCurves pdf_;
  Schedule schedule_;
  PlotFanCurves plot_;
  fs::path folder_;
  platform::MessageRecorder messages_;

 private:
  struct Saved {
    FanDBF* db;
    PlotFanCurves* plot;
    Schedule* schedule;
    PDFFanCurves* pdf;
    TFormMainWindow* main;
    TFormUnits* units;
  } saved_{};
  // Members are destroyed in reverse order, so the database object is gone before the temporary
  // folder is deleted.
  QTemporaryDir dir_;
  std::unique_ptr<FanDBF> db_;
  std::unique_ptr<TFormMainWindow> window_;
};

TEST_F(MainWindowTest, AfterConstructionOnlyConditionsAndScheduleTabsShow) {
  EXPECT_EQ(FormMainWindow, w);
  EXPECT_EQ(w->windowTitle(), QGuiApplication::applicationDisplayName());
  EXPECT_EQ(w->windowTitle(), "Drovan2K14-1");
  EXPECT_EQ(w->TabControl->currentIndex(), PageConditions);
  const char* captions[] = {" Conditions ", " Schedule   ", " Selections ", " Curve      ",
                            " Proposal   ", " Sound      ", " Drawing    "};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(w->TabControl->tabText(i), captions[i]);
    // Schedule is page 1, so pages 0 and 1 must show and pages 2 to 6 must not.
    EXPECT_EQ(w->TabControl->isTabVisible(i), i <= PageSchedule) << i;
  }
  EXPECT_TRUE(messages_.Messages().empty());
}

// Making the window only shows the project: the working entry's selection text stays, and so
// does every other byte of the schedule.
TEST_F(MainWindowTest, MakingTheWindowLeavesTheProjectAsItIs) {
  SetFixedText(schedule_.Current().SELECTIONSTRING, "Chosen by hand");
  std::vector<char> before(sizeof schedule_);
  // The whole object is compared as bytes, so a change to a field that no test names is caught as
  // well.
  std::memcpy(before.data(), &schedule_, sizeof schedule_);
  {
    // The second window lives in an inner block, so the comparison below covers its destruction as
    // well as its making.
    TFormMainWindow second;
    EXPECT_EQ(second.LabelSelection->text().toStdString(), "Chosen by hand");
    // Row 0 holds the headers, so row 1 is the working entry.
    EXPECT_EQ(second.StringGridScheduleList->Row(), 1);
  }
  EXPECT_EQ(std::memcmp(before.data(), &schedule_, sizeof schedule_), 0);
  // Making a window sets FormMainWindow, and the second one no longer exists.
  FormMainWindow = w;
}

TEST_F(MainWindowTest, MenusAndToolButtonsStartAsDesigned) {
  // Whether a menu is offered is a property of its action; isVisible on the menu itself would tell
  // whether it is popped open.
  EXPECT_FALSE(w->InHouse1->menuAction()->isVisible());
  EXPECT_FALSE(w->InHouse1->menuAction()->isEnabled());
  EXPECT_FALSE(w->ConversionTable2->isVisible());
  EXPECT_FALSE(w->Help1->menuAction()->isVisible());
  EXPECT_FALSE(w->VIVCurves1->isEnabled());
  EXPECT_FALSE(w->Print->isEnabled());
  EXPECT_FALSE(w->CB->isEnabled());
  EXPECT_TRUE(w->Units->isVisible() && w->Units->isEnabled());
  EXPECT_FALSE(w->ButtonNextFan->isEnabled());
  EXPECT_FALSE(w->ButtonPreviousFan->isEnabled());
  EXPECT_FALSE(w->CheckBoxInletBoxDamper->isEnabled());

  // A separator would appear in this list as an empty text, so the comparison also fixes that the
  // menu has none.
  QStringList file;
  for (QAction* a : w->File1->actions()) file << a->text();
  EXPECT_EQ(file, QStringList({"New", "Open", "Save", "Save As", "Print", "ClipBoard", "Exit"}));
  QStringList inHouse;
  for (QAction* a : w->InHouse1->actions()) inHouse << a->text();
  EXPECT_EQ(inHouse,
            QStringList({"Fan Database", "Ranged Curves", "Fan Tables", "Print Conversion"}));
  EXPECT_EQ(w->Cut1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
  EXPECT_EQ(w->Paste1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));

  struct Hint {
    const char* name;
    const char* hint;
    bool enabled;
  };
  const Hint hints[] = {{"ToolButton2", "New Project", true},
                        {"ToolButton3", "Open Project", true},
                        {"ToolButton4", "Save Project", true},
                        {"ToolButton5", "Print Screen.", false},
                        {"ToolButton6", "Make PDF of screen.", false},
                        {"ToolButton7", "Open Adobe PDF Reader.", true}};
  for (const auto& h : hints) {
    auto* button = Find<QToolButton>(h.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), h.hint);
    EXPECT_EQ(button->isEnabled(), h.enabled) << h.name;
  }
}

TEST_F(MainWindowTest, CaptionsShowUnitLabelsWithTheirSigns) {
  EXPECT_EQ(Find<QLabel>("LabelACFM")->text(), "ACFM");
  EXPECT_EQ(Find<QLabel>("LabelSP")->text(), "Static Press (in wg)");
  EXPECT_EQ(Find<QLabel>("LabelTemp")->text(), QString::fromUtf8("Temperature (°F)"));
  EXPECT_EQ(Find<QLabel>("LabelDensity")->text(), QString::fromUtf8("Density (lb/ft³)"));
  EXPECT_EQ(Find<QLabel>("LabelMaxDesignTemp")->text(), QString::fromUtf8("Max Design Temp (°F)"));
  EXPECT_EQ(Find<QPushButton>("ButtonAltBarPress")->text(), "Altitude (ft)");
  EXPECT_EQ(Find<QLabel>("LabelTop")->text(), "% Relative Humidity");
  EXPECT_EQ(Find<QPushButton>("SpeedButtonFan")->text(), "     Fan Drawing");
  EXPECT_EQ(Find<QLineEdit>("EditCustomerID")->maxLength(), 25);
  EXPECT_EQ(Find<QLineEdit>("EditJobLocation")->maxLength(), 39);

  UseMetric();
  schedule_.Current().AirState.BHUMWB = 1;  // the page follows the entry's humidity mode
  // UseMetric and the humidity mode reach the page only through this call.
  w->LayoutMainWindow();
  // Read after the new layout, so this is the caption's place with the metric unit in it.
  const QRect before = w->LabelSP->geometry();
  EXPECT_EQ(w->LabelACFM->text(), QString::fromUtf8("m³/sec"));
  EXPECT_EQ(w->LabelSP->text(), "Static Press (Pa)");
  EXPECT_EQ(w->LabelTemp->text(), QString::fromUtf8("Temperature (°C)"));
  EXPECT_EQ(w->ButtonAltBarPress->text(), "Altitude (m)");
  EXPECT_EQ(w->LabelDensity->text(), QString::fromUtf8("Density (kg/m³)"));
  EXPECT_EQ(w->LabelTop->text(), QString::fromUtf8("Wet Bulb (°C)"));
  // Right-aligned captions keep their right edge at the field column.
  const int column = static_cast<int>(0.473 * w->PanelStandCond->width());
  // Left plus width is used because QRect::right() is one pixel less. The column is cut to a whole
  // pixel: a panel 400 wide would give 189.2, so 189.
  EXPECT_EQ(before.left() + before.width(), column);
  EXPECT_EQ(w->LabelACFM->geometry().left() + w->LabelACFM->geometry().width(), column);
}

TEST_F(MainWindowTest, FanTypesListedOnceEachInListOrderWithTheirFamilies) {
  QStringList items;
  for (int i = 0; i < w->ComboBoxFanName->count(); ++i) items << w->ComboBoxFanName->itemText(i);
  // Six records give five items, J being listed once. A name is padded to five characters before
  // its family, while LONGER, with six, is not cut. Types without a derate table have no family
  // text.
  EXPECT_EQ(items, QStringList({"ABC  ", "J    Single width", "JDW  ", "LONGER",
                                "ZMN  Mixed flow"}));
  // These flags do not follow the evase permission: JDW is stored with 0 for that and still has 1
  // here.
  const std::uint8_t flags[] = {0, 1, 1, 0, 1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TypeHasDrawings[i], flags[i]) << i;
  // The entry after the last type must stay zero.
  EXPECT_EQ(TypeHasDrawings[5], 0);
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(MainWindowTest, FirstShowStartsAnEmptyProjectAndSetsTheFolders) {
  // Values left over from before, so that the checks below prove the first show resets them.
  schedule_.EntryCount = 3;
  plot_.ShowGrid = 1;
  Show();
  EXPECT_EQ(schedule_.EntryCount, 1);
  EXPECT_EQ(plot_.ShowGrid, 0);
  EXPECT_EQ(w->TemplatePath, folder_ / "Table.mdb");
  EXPECT_EQ(w->PdfFolder, folder_ / "PDF");
  EXPECT_EQ(w->ScheduleFolder, folder_ / "Schedule");
  EXPECT_EQ(w->FanValueFolder, folder_ / "Fan Value");

  // The header row and the working entry's blank row.
  EXPECT_EQ(w->StringGridScheduleList->RowCount(), 2);
  EXPECT_EQ(w->StringGridScheduleList->Cell(0, 0), "TAG");
  EXPECT_EQ(w->StringGridScheduleList->Cell(6, 0), "SP");
  EXPECT_EQ(w->StringGridScheduleList->Cell(11, 0), "LwA");
  EXPECT_EQ(w->StringGridScheduleList->Cell(0, 1), "");
  EXPECT_EQ(w->StringGridSolution->Cell(9, 0), "MAX RPM");

  // The default entry on the page: the first type beginning with "J".
  EXPECT_EQ(w->ComboBoxFanName->currentIndex(), 1);
  EXPECT_EQ(w->FanTypeCode, "J");
  EXPECT_TRUE(w->CheckBoxEvase->isVisibleTo(w));
  QStringList metals;
  for (int i = 0; i < w->ComboBoxMetalName->count(); ++i) metals << w->ComboBoxMetalName->itemText(i);
  EXPECT_EQ(metals, QStringList({"Steel", "SS304", "Alum"}));
  EXPECT_EQ(w->EditTempF->text(), "70");
  EXPECT_EQ(w->EditDensity->text(), "0.0750");
  EXPECT_EQ(w->EditFanWidth->text(), "100%");
  EXPECT_EQ(w->EditRPM->text(), "1750");
  EXPECT_EQ(w->LabelSelection->text(), "Computer Select");
  EXPECT_EQ(w->TabControl->count(), 7);
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(MainWindowTest, ShowConditionsInMetricUnitsAndBarometerMode) {
  Show();
  UseMetric();
  // Taken after Show, because the first show starts a new project. The reference stays on the
  // working entry as long as CurrentEntry is not changed.
  ScheduleEntry& e = schedule_.Current();
  std::strcpy(e.TYPE, "ABC");
  // The entry keeps English units and the page converts: 212 °F is 100 °C, 70 °F is 21.1 and shows
  // as 21, 29.92 times 25.4 is 759.968, and a density of 0.1 times 16.018 is 1.6018.
  e.ACFM = 10000;
  e.AirState.TEMP = 212;
  e.MAXTEMP = -40;
  e.STARTTEMP = 70;
  e.AirState.BBARALT = 0;
  e.AirState.BAROMETRICPRESSURE = 29.92;
  e.AirState.BHUMWB = 1;
  e.AirState.WETBULB = 70;
  e.AirState.DENSITY = 0.1;
  // ABC has no derate table, so the metal list is empty. The out-of-range metal must then leave
  // nothing selected.
  e.METALTYPE = 255;
  e.INLETBOX = 1;
  e.IBDAMPER = 1;
  w->ShowConditions();

  EXPECT_EQ(w->ComboBoxFanName->currentText(), "ABC  ");
  EXPECT_FALSE(w->CheckBoxEvase->isVisibleTo(w));  // ABC allows none
  EXPECT_EQ(w->EditCFM->text(), "4.7195");
  EXPECT_EQ(w->EditTempF->text(), "100");
  // -39.99 to the nearest whole degree, and not rounded a second time.
  EXPECT_EQ(w->EditMaxDesignTemp->text(), "-40");
  EXPECT_EQ(w->EditTemp->text(), "21");
  EXPECT_EQ(w->AltitudeMode, 0);
  EXPECT_EQ(w->ButtonAltBarPress->text(), "Barometer (mm Hg)");
  EXPECT_EQ(w->EditBarAlt->text(), "759.968");
  EXPECT_TRUE(w->RadioButtonWBTemp->isChecked());
  EXPECT_EQ(w->EditHumTemp->text(), "21");
  EXPECT_EQ(w->LabelTop->text(), QString::fromUtf8("Wet Bulb (°C)"));
  EXPECT_EQ(w->EditDensity->text(), "1.6018");
  EXPECT_EQ(w->ComboBoxMetalName->count(), 0);
  EXPECT_EQ(w->ComboBoxMetalName->currentIndex(), -1);
  // Inlet Box checked: the damper stays checked and usable, the vanes box is locked out.
  EXPECT_TRUE(w->CheckBoxInletBoxDamper->isChecked());
  EXPECT_TRUE(w->CheckBoxInletBoxDamper->isEnabled());
  EXPECT_FALSE(w->CheckBoxInletBoxVanes->isEnabled());

  // Back to altitude mode: the altitude to the nearest whole metre; then the inlet box off.
  e.AirState.BBARALT = 1;
  e.AirState.ALTITUDE = 1000;  // 304.8 m
  e.AirState.BHUMWB = 0;
  e.AirState.RELATIVEHUMIDITY = 55.5;
  e.INLETBOX = 0;
  e.IBDAMPER = 0;
  w->ShowConditions();
  EXPECT_EQ(w->EditBarAlt->text(), "305");
  EXPECT_EQ(w->ButtonAltBarPress->text(), "Altitude (m)");
  EXPECT_EQ(w->EditHumTemp->text(), "55.5");
  EXPECT_EQ(w->LabelTop->text(), "% Relative Humidity");
  EXPECT_FALSE(w->CheckBoxInletBoxDamper->isChecked());
  EXPECT_FALSE(w->CheckBoxInletBoxDamper->isEnabled());
  EXPECT_TRUE(w->CheckBoxInletBoxVanes->isEnabled());
}

TEST_F(MainWindowTest, ScheduleGridShowsStoredFansAndTheResultTabs) {
  Show();
  StoreTwoFans();
  w->RefreshSchedule();
  StringGrid* grid = w->StringGridScheduleList;
  // One header row, two stored fans and the working entry.
  EXPECT_EQ(grid->RowCount(), 4);
  // The grid has its own formats: power is rounded to one decimal, so 12.34 gives 12.3; density is
  // padded on the left to nine characters; and the width has a space before its percent sign,
  // unlike the field on the Conditions page.
  const char* row1[] = {"EF-1", "245", "J",   "II",         "100 %", "12000",
                        "4.5",  "1780", "12.3", "   0.0750", "78.5",  "101"};
  for (int c = 0; c < 12; ++c) EXPECT_EQ(grid->Cell(c, 1), row1[c]) << c;
  EXPECT_EQ(grid->Cell(1, 2), "270");
  // The working entry's row stays blank although the entry itself holds values.
  EXPECT_EQ(grid->Cell(0, 3), "");
  // StoreTwoFans does not set this field; RefreshSchedule derives it from SIZE.
  EXPECT_EQ(static_cast<int>(schedule_.Entries[0].SpecificSize), 245);
  EXPECT_EQ(grid->Row(), 3);  // the working row
  EXPECT_EQ(w->Label16->text(), "Acme Mills");
  EXPECT_EQ(w->EditCustomerID->text(), "Acme Mills");
  for (int page : {PageSelections, PageCurve, PageProposal, PageSound}) {
    EXPECT_TRUE(w->TabControl->isTabVisible(page)) << page;
  }
  EXPECT_FALSE(w->TabControl->isTabVisible(PageDrawing));
  // The working entry is the last one, so there is a fan before it but none after.
  EXPECT_FALSE(w->ButtonNextFan->isEnabled());
  EXPECT_TRUE(w->ButtonPreviousFan->isEnabled());

  // A size uses all 16 bits; a damaged size never reaches the specific size as garbage.
  const struct {
    double size;
    int specific;
  } sizes[] = {{40000, 40000}, {65535, 65535}, {65536, 0}, {-1, 0}, {1e300, 0}};
  // 65535 is the largest value 16 bits can hold. The next number, a negative one and 1e300 must
  // all give 0 rather than a wrapped or undefined result.
  for (const auto& c : sizes) {
    schedule_.Entries[1].SIZE = c.size;
    w->RefreshSchedule();
    EXPECT_EQ(static_cast<int>(schedule_.Entries[1].SpecificSize), c.specific) << c.size;
  }
}

TEST_F(MainWindowTest, EnteringConditionsAfterAStoredLineLendsItsSpecificSize) {
  Show();
  StoreTwoFans();
  w->RefreshSchedule();
  w->TabControl->setCurrentIndex(PageSchedule);
  EXPECT_FALSE(w->CB->isEnabled());  // the Schedule page is never copied
  EXPECT_TRUE(w->Print->isEnabled());

  // Grid rows are one ahead of entries because of the header, so row 2 is entry 1, the fan of size
  // 270.
  w->StringGridScheduleList->SetRow(2);
  // Moved off the working entry on purpose: entering Conditions must set it back to 2.
  schedule_.CurrentEntry = 1;
  w->TabControl->setCurrentIndex(PageConditions);
  EXPECT_EQ(schedule_.CurrentEntry, 2);
  EXPECT_EQ(static_cast<int>(schedule_.Entries[2].SpecificSize), 270);
  EXPECT_FALSE(w->CB->isEnabled());
  EXPECT_FALSE(w->Print->isEnabled());
  EXPECT_FALSE(w->ToolButton5->isEnabled());

  // With the working row selected nothing is lent.
  schedule_.Entries[2].SpecificSize = 0;
  // The page has to be left and entered again, since choosing the page already shown raises no
  // change. The size was cleared first because the earlier part left 270 in it.
  w->TabControl->setCurrentIndex(PageSchedule);
  w->StringGridScheduleList->SetRow(3);
  w->TabControl->setCurrentIndex(PageConditions);
  EXPECT_EQ(static_cast<int>(schedule_.Entries[2].SpecificSize), 0);
}

TEST_F(MainWindowTest, ScheduleHeaderShowsThePressureUnitOnlyInMetricOrCustom) {
  Show();
  struct Case {
    bool metric;
    int pressureChoice;
    const char* sp;
    const char* volume;
  };
  // The middle case keeps English units but chooses a custom pressure, so the SP header alone
  // turns into a unit.
  const Case cases[] = {{false, 0, "SP", "ACFM"},
                        {false, choiceslot::kCustomPressure, "in wg", "ACFM"},
                        {true, 1, "Pa", "m\xC2\xB3/sec"}};
  for (const auto& c : cases) {
    // Each round starts from the default settings, so nothing carries over from the case before.
    TFormUnits::InitUnitSettings();
    if (c.metric) UseMetric();
    // Set after UseMetric, which fills in all the choices itself.
    pdf_.unitChoice[choiceslot::kPressure] = c.pressureChoice;
    // The page's enter step rebuilds the grid headers; it is called directly, so no page change is
    // needed.
    w->ConditionsSheetEnter();
    EXPECT_EQ(w->StringGridScheduleList->Cell(6, 0), QString::fromUtf8(c.sp)) << c.sp;
    EXPECT_EQ(w->StringGridScheduleList->Cell(5, 0), QString::fromUtf8(c.volume));
  }
  // The header array still holds the last, metric case.
  EXPECT_EQ(ScheduleGridHeaders[6], "Pa");
  EXPECT_EQ(ScheduleGridHeaders[5], "m\xB3/sec");  // kept as the unit label's bytes
  EXPECT_EQ(ScheduleGridHeaders[8], "kW");
}

TEST_F(MainWindowTest, ToolsUnitsShowsMinimisesAndRestoresTheDialog) {
  TFormUnits units;
  FormUnits = &units;
  Show();
  // The same command goes round in turn: it shows a hidden dialog, minimises a shown one and
  // restores a minimised one.
  w->Units->trigger();
  EXPECT_TRUE(units.isVisible());
  EXPECT_FALSE(units.windowState() & Qt::WindowMinimized);
  w->Units->trigger();
  EXPECT_TRUE(units.windowState() & Qt::WindowMinimized);
  w->Units->trigger();
  EXPECT_FALSE(units.windowState() & Qt::WindowMinimized);
  units.hide();
  // The dialog lives on this function's stack, so the global must not outlast it.
  FormUnits = nullptr;

  // Windows not built yet: the commands do nothing.
  w->FanLaws1->trigger();
  w->FanDescriptions1->trigger();
  w->FanDatabase1->trigger();
  w->ToolButtonSpeedTorqueClick();
}

TEST_F(MainWindowTest, SpeedTorqueGraphFollowsItsWindow) {
  TFormSpeedTorque speedTorque;
  TFormSpeedTorqueCurveGraph graph;
  // The fixture does not save these two globals, so the test clears them itself before its windows
  // go out of scope.
  FormSpeedTorque = &speedTorque;
  FormSpeedTorqueCurveGraph = &graph;
  w->ToolButtonSpeedTorqueClick();
  EXPECT_TRUE(speedTorque.isVisible());
  EXPECT_FALSE(graph.isVisible());  // a hidden graph stays hidden
  graph.show();
  // The second click minimises both windows, as the graph is now showing, and the third restores
  // both.
  w->ToolButtonSpeedTorqueClick();
  EXPECT_TRUE(speedTorque.windowState() & Qt::WindowMinimized);
  EXPECT_TRUE(graph.windowState() & Qt::WindowMinimized);
  w->ToolButtonSpeedTorqueClick();
  EXPECT_FALSE(graph.windowState() & Qt::WindowMinimized);
  FormSpeedTorque = nullptr;
  FormSpeedTorqueCurveGraph = nullptr;
}

TEST_F(MainWindowTest, ToolsMenuReachesFanLawsAndDescriptionsOnly) {
  TFormFanLaws fanLaws;
  TFormFanDescriptions descriptions;
  TFormConversion conversion;
  FormFanLaws = &fanLaws;
  FormFanDescriptions = &descriptions;
  FormConversion = &conversion;
  Show();
  EXPECT_TRUE(w->FanLaws1->isVisible());
  EXPECT_TRUE(w->FanDescriptions1->isVisible());
  EXPECT_FALSE(w->ConversionTable2->isVisible());
  EXPECT_FALSE(w->InHouse1->menuAction()->isVisible());
  w->FanLaws1->trigger();
  EXPECT_TRUE(fanLaws.isVisible());
  w->FanDescriptions1->trigger();
  EXPECT_TRUE(descriptions.isVisible());
  // The hidden print command runs the conversion print; a cancelled dialog prints nothing.
  platform::qt::DesktopHooks hooks;
  // Stands in for the print dialog and answers as if the user had cancelled; the hooks apply while
  // the scoped object lives.
  hooks.printDialog = [](QPrinter&) { return false; };
  const platform::qt::ScopedDesktopHooks scoped(hooks);
  // The counter may already stand above zero from other tests, so it is compared with its earlier
  // value.
  const int jobs = platform::qt::PrintJob::JobsBegun();
  w->ConversionTable1Click();
  EXPECT_EQ(platform::qt::PrintJob::JobsBegun(), jobs);
  fanLaws.hide();
  descriptions.hide();
  FormFanLaws = nullptr;
  FormFanDescriptions = nullptr;
  FormConversion = nullptr;
}

TEST_F(MainWindowTest, ExitClosesTheWindow) {
  Show();
  // The window must be closed, not deleted: it is read on the next line and still belongs to
  // window_.
  w->Exit->trigger();
  EXPECT_FALSE(w->isVisible());
}

}  // namespace

namespace {

TEST_F(MainWindowTest, DestroyAsksAboutAModifiedProjectOnly) {
  w->FormDestroy();
  EXPECT_TRUE(messages_.Messages().empty());
  schedule_.IsModified = 1;
  // The answer has to be queued before the question is raised. No lets the call go on without
  // saving.
  messages_.Script({platform::Answer::No});
  w->FormDestroy();
  // The size is asserted before the first message is read. Exactly one also shows that the earlier
  // call, on an unmodified project, asked nothing.
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Project has changed. Save before Proceeding?");
  EXPECT_EQ(messages_.Messages()[0].caption, "");
  EXPECT_EQ(messages_.Messages()[0].buttons, platform::Buttons::YesNo);
  // Cleared so that the window is not torn down with a modified project and no answer left in the
  // script.
  schedule_.IsModified = 0;
}

}  // namespace
