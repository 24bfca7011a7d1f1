// Entering the Drawing tab shows the fan that is selected, whatever happened before: a search,
// a grid filled in other units, a project opened again, a stored line clicked.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "StoredFanFixture.h"
#include "drawings/sheet/DrawingRules.h"
#include "engine/FanDBF.h"
#include "engine/FixedText.h"
#include "output/PDFFanCurves.h"
#include "platform/core/Convert.h"

namespace {

// Each test brings the program into some state by its own handlers, then enters the Drawing tab
// and compares the fields with the solution record selected at that moment. The expected values
// are worked out from that record and the fan table, not from the tab, so a field left over from
// an earlier fan shows up as a difference.
class DrawingTabSelectedFan : public StoredFanProgram {
 protected:
  const SolutionRecord& Selected() const {
    return findSolution->Solutions[findSolution->SelectedIndex];
  }

  // The tab shows the selected solution's size, class, speed and motor power in the units in
  // force, with their label, and the frame of that power.
  void ExpectSelectedFanShown(const char* powerLabel) {
    ASSERT_TRUE(w->TabControl->isTabVisible(PageDrawing));
    w->TabControl->setCurrentIndex(PageDrawing);
    const SolutionRecord& s = Selected();
    EXPECT_EQ(w->ComboBoxSize->currentText(), QString::number(+s.FanSize));
    const FanRecord* record = fanDBF->FindFan(FixedText(s.ModelCode).c_str(), s.FanSize);
    ASSERT_NE(record, nullptr);
    // The class is used as an index less one, so class 1 reads Identifiers[0] and class 4 reads
    // Identifiers[3]; the bounds are asserted before the read.
    ASSERT_GE(+s.ConstructionClass, 1);
    ASSERT_LE(+s.ConstructionClass, 4);
    EXPECT_EQ(w->ComboBoxClass->currentText().toStdString(),
              FixedText(record->Identifiers[s.ConstructionClass - 1]));
    EXPECT_EQ(w->EditSpeed->text().toStdString(), platform::FloatToStr(s.Speed));
    // The motor also carries the 3 % belt loss: a fan of 10 BHP needs 10.3.
    const double horsepower = s.BrakeHP * 1.03;  // belt drive
    const double factor = pdfFanCurves->unitFactor[factorslot::kPower];
    // Dividing by the power factor takes the shown value back to horsepower in either unit system.
    // The 1 % tolerance, 0.103 for 10.3, leaves room for the rounding of the text.
    EXPECT_NEAR(w->EditPower->text().toDouble() / factor, horsepower, 0.01 * horsepower);
    EXPECT_EQ(w->LabelPower->text().toStdString(), powerLabel);
    const int frame = drawing::SelectMotorFrame(static_cast<int>(s.Speed), horsepower).frameIndex;
    EXPECT_EQ(w->ComboBoxFrame->currentText().toStdString(), drawing::kMotorFrameTable[frame]);
  }

  // The save is answered with a bare name and the open with the same name plus .MDB. New1Click
  // stands between them so that the project shown afterwards comes from the file.
  std::string SaveAndReopen() {
    const std::string file = (w->ScheduleFolder / "drawn").string();
    answers_ = {file};
    w->SaveAs1Click();
    w->New1Click();
    answers_ = {file + ".MDB"};
    w->Open1Click();
    return file + ".MDB";
  }
};

TEST_F(DrawingTabSelectedFan, EnteringTheTabShowsTheSelectedSolutionWhateverCameBefore) {
  struct Path {
    const char* what;
    bool metric;
    std::function<void()> steps;
  } paths[] = {
      {"a search, the second row chosen", false, [&] { SelectTypeJ(0, 2); }},
      {"the grid filled in English, then metric units", true,
       [&] {
         SelectTypeJ(1, 2);
         SwitchUnits(true);
       }},
      {"a project saved and opened again", false,
       [&] {
         AddTypeJ(0, 2);
         SaveAndReopen();
       }},
      {"the Drawing tab, metric units, the Drawing tab again", true,
       [&] {
         SelectTypeJ(2, 3);
         w->TabControl->setCurrentIndex(PageDrawing);
         SwitchUnits(true);
       }},
  };
  for (const Path& p : paths) {
    SCOPED_TRACE(p.what);
    // A path may end in metric units, so each one starts again from English units and a new
    // project.
    SwitchUnits(false);
    w->New1Click();
    p.steps();
    // A failed ASSERT inside a helper leaves only that helper; this stops the test as well.
    ASSERT_FALSE(HasFatalFailure());
    ExpectSelectedFanShown(p.metric ? "Power (kW):" : "Power (bhp):");
  }
}

TEST_F(DrawingTabSelectedFan, AReopenedJobShowsTheScheduledSizeOfTheClickedLine) {
  AddTypeJ(0, 1);
  AddTypeJ(1, 3);
  AddTypeJ(2, 2);
  ASSERT_EQ(schedule->EntryCount, 4);
  SaveAndReopen();
  ASSERT_EQ(schedule->EntryCount, 4);
  for (int line = 1; line <= 3; ++line) {
    SCOPED_TRACE(line);
    const double scheduled = schedule->Entries[line - 1].SIZE;
    w->TabControl->setCurrentIndex(PageSchedule);
    w->StringGridScheduleList->SetRow(line);
    for (int page : {PageCurve, PageProposal, PageSound, PageSelections}) {
      w->TabControl->setCurrentIndex(page);
      EXPECT_EQ(+Selected().FanSize, scheduled) << "page " << page;
    }
    ExpectSelectedFanShown("Power (bhp):");
  }
}

}  // namespace
