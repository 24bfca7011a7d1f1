// Make Selection on the sample database: the result tabs, the messages, the maximum temperature
// in either unit system, and the sound results that reach the main window and the PDF writer.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "SampleProgram.h"
#include "engine/CalcSoundPower.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "platform/core/Convert.h"

namespace {

QString Num(double v) { return QString::fromStdString(platform::FloatToStr(v)); }

class MakeSelection : public SampleProgram {
 protected:
  // Picks the fan type as the user would.
  void ChooseType(int item) {
    w->ComboBoxFanName->setCurrentIndex(item);
    w->ComboBoxFanNameChange();
  }

  // A duty in the middle of the type's range: its middle size at the usual driver speed
  // nearest its rating, full width, 70 % of the wide-open volume.
  void TypeMiddleDuty(const std::string& code) {
    int count = 0;
    while (fanDBF->GetFan(code.c_str(), count)) ++count;
    ASSERT_GT(count, 0) << code;
    const FanRecord record = *fanDBF->GetFan(code.c_str(), count / 2);
    int driver = 1750;
    for (int rpm : {3500, 1750, 1170, 870}) {
      if (std::abs(rpm - double(record.BaseRPM)) < std::abs(driver - double(record.BaseRPM))) {
        driver = rpm;
      }
    }
    const FanData fan(record, false, true);
    const double acfm = std::round(0.70 * record.WOV * driver / record.BaseRPM);
    const double sp = std::round(fan.StaticPressure(acfm, driver, 0.075, 100.0) * 100.0) / 100.0;
    w->EditCFM->setText(Num(acfm));
    w->EditSP->setText(Num(sp));
    w->EditRPM->setText(Num(driver));
  }

  bool ResultTabsVisible() const {
    for (int page : {PageSelections, PageCurve, PageProposal, PageSound}) {
      if (!w->TabControl->isTabVisible(page)) return false;
    }
    return true;
  }

  // Size and class of every solution found.
  std::vector<std::pair<int, int>> SizesAndClasses() const {
    std::vector<std::pair<int, int>> found;
    for (int i = 0; i < findSolution->SolutionCount; ++i) {
      // Copies: the records are byte-packed.
      found.emplace_back(+findSolution->Solutions[i].FanSize,
                         +findSolution->Solutions[i].ConstructionClass);
    }
    return found;
  }

  void SetTemperatures(const char* t) {
    for (QLineEdit* field : {w->EditTempF, w->EditTemp, w->EditMaxDesignTemp}) field->setText(t);
    w->EditTempFExit();  // leaving the field gives the density of the new temperature
  }
};

TEST_F(MakeSelection, EveryFanTypeFindsSolutionsAndLeavesItsSoundOnTheWindowAndThePdfWriter) {
  ASSERT_GT(w->ComboBoxFanName->count(), 10);
  for (int item = 0; item < w->ComboBoxFanName->count(); ++item) {
    ChooseType(item);
    const std::string code = w->FanTypeCode;
    SCOPED_TRACE(code);
    TypeMiddleDuty(code);
    w->TabControl->setCurrentIndex(PageConditions);
    w->OctaveBandLw.fill(0);
    w->SoundPowerLwA = 0;
    w->CurrentInput = nullptr;

    w->ButtonMakeASelectionClick();

    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
    messages.Clear();
    ASSERT_GT(findSolution->SolutionCount, 0);
    EXPECT_EQ(findSolution->SelectedIndex, 0);
    EXPECT_EQ(FixedText(findSolution->SearchedEntry.TYPE), code);
    EXPECT_TRUE(ResultTabsVisible());
    EXPECT_EQ(w->TabControl->currentIndex(), PageSelections);
    EXPECT_EQ(w->TabControl->isTabVisible(PageDrawing),
              bool(TypeHasDrawings[static_cast<size_t>(item)]));

    EXPECT_EQ(w->CurrentInput, &findSolution->SearchedEntry);
    EXPECT_GT(w->SoundPowerLwA, 50.0);
    EXPECT_NEAR(AWeightedTotal(w->OctaveBandLw.data()), w->SoundPowerLwA, 1e-9);
    EXPECT_EQ(pdfFanCurves->soundPowerLwA, w->SoundPowerLwA);
    EXPECT_EQ(pdfFanCurves->octaveBandLw, w->OctaveBandLw);
  }
}

TEST_F(MakeSelection, ADutyNoFanMeetsReportsTheConditionErrorWithTheResultTabsShown) {
  ChooseType(0);
  w->EditCFM->setText("5");
  w->EditSP->setText("90");
  w->ButtonMakeASelectionClick();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text,
            "Operating Conditions do not meet the specifications for the selected fan type.");
  EXPECT_EQ(messages.Messages()[0].caption, "Condition Error");
  EXPECT_EQ(findSolution->SolutionCount, 0);
  EXPECT_TRUE(ResultTabsVisible());
  EXPECT_EQ(w->TabControl->currentIndex(), PageConditions);
}

TEST_F(MakeSelection, AChosenSizeLimitsTheSearchUntilTheCaptionNamesAProjectFile) {
  ChooseType(0);
  TypeMiddleDuty(w->FanTypeCode);
  w->ButtonMakeASelectionClick();
  ASSERT_GT(findSolution->SolutionCount, 1);
  const int size = findSolution->Solutions[1].FanSize;

  w->TabControl->setCurrentIndex(PageConditions);
  schedule->Current().SpecificSize = static_cast<uint16_t>(size);
  w->ButtonMakeASelectionClick();
  ASSERT_EQ(findSolution->SolutionCount, 1);
  EXPECT_EQ(+findSolution->Solutions[0].FanSize, size);

  w->TabControl->setCurrentIndex(PageConditions);
  w->setWindowTitle(w->windowTitle() + "    /data/Schedule/job1.MDB");
  w->ButtonMakeASelectionClick();
  EXPECT_EQ(+schedule->Current().SpecificSize, 0);
  EXPECT_GT(findSolution->SolutionCount, 1);
}

TEST_F(MakeSelection, TheHighestOfTheThreeTemperaturesIsTheMaximum) {
  ChooseType(0);
  TypeMiddleDuty(w->FanTypeCode);
  w->EditTempF->setText("70");
  w->EditTemp->setText("150");
  w->EditMaxDesignTemp->setText("120");
  w->ButtonMakeASelectionClick();
  EXPECT_EQ(w->MaxTemperature, 150);

  // A fraction is no whole number: the command ends after showing the tabs.
  w->TabControl->setCurrentIndex(PageConditions);
  w->EditMaxDesignTemp->setText("120.5");
  findSolution->SolutionCount = 0;
  w->ButtonMakeASelection->click();
  ASSERT_FALSE(messages.Texts().empty());
  EXPECT_EQ(messages.Texts().back(), "'120.5' is not a valid integer value");
  EXPECT_EQ(findSolution->SolutionCount, 0);
  EXPECT_TRUE(ResultTabsVisible());
}

TEST_F(MakeSelection, MetricTemperaturesAreDeratedAsTheirFahrenheitEquivalents) {
  // A hot duty near the top speeds of the type, where the wheel-speed derate decides classes.
  int item = 0;
  while (item < w->ComboBoxFanName->count() &&
         !w->ComboBoxFanName->itemText(item).startsWith("H ")) {
    ++item;
  }
  ASSERT_LT(item, w->ComboBoxFanName->count());
  ChooseType(item);
  const FanRecord record = *fanDBF->GetFan("H", 8);
  const double speed = record.FanRPM[0] * 0.97;
  const FanData fan(record, false, true);
  const double acfm = std::round(0.6 * record.WOV * speed / record.BaseRPM);
  const double sp = std::round(fan.StaticPressure(acfm, speed, 0.0406, 100.0) * 100.0) / 100.0;
  w->EditCFM->setText(Num(acfm));
  w->EditSP->setText(Num(sp));
  SetTemperatures("572");
  w->ButtonMakeASelectionClick();
  ASSERT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  const auto english = SizesAndClasses();
  ASSERT_FALSE(english.empty());

  // The same duty at 300 °F would be rated differently, so the conversion matters.
  w->TabControl->setCurrentIndex(PageConditions);
  w->EditMaxDesignTemp->setText("300");
  w->EditTemp->setText("300");
  w->EditTempF->setText("300");
  w->ButtonMakeASelectionClick();
  ASSERT_NE(SizesAndClasses(), english);

  // Metric: the page shows the stored entry in metric units; 300 °C is 572 °F.
  SetTemperatures("572");
  w->ButtonMakeASelectionClick();
  FormUnits->show();
  FormUnits->ButtonMetricClick();
  FormUnits->close();
  SetTemperatures("300");
  messages.Clear();
  w->ButtonMakeASelectionClick();
  ASSERT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  EXPECT_EQ(w->MaxTemperature, 300);
  EXPECT_EQ(SizesAndClasses(), english);
}

}  // namespace
