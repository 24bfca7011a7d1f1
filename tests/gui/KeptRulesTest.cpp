// Rules of the main window that only a chosen input tells right from wrong, each on the running
// program with its figure worked out by hand: the vapour check at the inlet's pressure, a cut
// line pasted after a refused copy, a wet-bulb duty's density and a direct-drive width.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <cstring>
#include <string>
#include <vector>

#include "HandAir.h"
#include "StoredFanFixture.h"
#include "engine/Schedule.h"
#include "platform/core/Convert.h"

namespace {

constexpr const char* kVapourRefused = "Vapor pressure can not be greater than Barometer.";
// The barometer at altitude 0, in Hg.
constexpr double kSeaLevel = 29.921;

class KeptRules : public StoredFanProgram {
 protected:
  double Shown(const QLineEdit* field) const { return platform::StrToFloat(field->text().toStdString()); }
  bool Said(const std::string& text) const {
    for (const std::string& t : messages.Texts()) {
      if (t == text) return true;
    }
    return false;
  }
};

// At 220 °F and 80 % the vapour carries 0.8 x 34.99 = 28.0 in Hg: under the barometer's
// 29.92 with no suction (29.92) and with 10 in wg of it (29.19), over it with 40 (26.98).
TEST_F(KeptRules, TheVapourCheckWeighsTheVapourAgainstTheBarometerLessTheSuction) {
  const double vapour = 0.8 * handair::SaturationInHg(220.0);
  const struct {
    const char* inlet;
    bool refused;
  } cases[] = {{"0", false}, {"-10", false}, {"-40", true}};
  EnterTypeJDuty(0);
  w->EditTempF->setText("220");
  w->EditHumTemp->setText("80");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inlet);
    const double inlet = platform::StrToFloat(c.inlet);
    const double absolute = kSeaLevel + handair::kInHgPerInWg * inlet;
    ASSERT_EQ(vapour > absolute, c.refused) << "the case's figures";
    w->TabControl->setCurrentIndex(PageConditions);
    const QString before = w->EditDensity->text();
    w->EditInlet->setText(c.inlet);
    messages.Clear();
    w->EditInletExit();
    if (c.refused) {
      EXPECT_EQ(messages.Texts(), std::vector<std::string>{kVapourRefused});
      EXPECT_EQ(w->EditDensity->text(), before);
    } else {
      EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
      EXPECT_NEAR(Shown(w->EditDensity), handair::PageRounded(handair::MoistDensity(220.0, absolute, 1.0, 80.0)),
                  0.00011);
    }
    // Make Selection checks the same, whatever the density field shows.
    messages.Clear();
    w->ButtonMakeASelectionClick();
    EXPECT_EQ(Said(kVapourRefused), c.refused);
    EXPECT_EQ(+schedule->Current().AirState.INLETSP == inlet, !c.refused);
  }
}

// The copy of a working row that holds no search cannot be pasted; lines cut after it can.
TEST_F(KeptRules, ACutLineCanBePastedAfterACopyOfAnUnsearchedWorkingRow) {
  AddTypeJ(0);
  AddTypeJ(1);
  ASSERT_EQ(schedule->EntryCount, 3);
  const ScheduleEntry first = schedule->Entries[0];
  const ScheduleEntry second = schedule->Entries[1];
  // A duty no fan meets: the working row holds no search of its own.
  w->TabControl->setCurrentIndex(PageConditions);
  EnterTypeJDuty(2);
  w->EditSP->setText("400");
  w->ButtonMakeASelectionClick();
  ASSERT_EQ(findSolution->SolutionCount, 0);

  w->TabControl->setCurrentIndex(PageSchedule);
  StringGrid* grid = w->StringGridScheduleList;
  grid->SetSelection(3, 3);
  w->Copy1->trigger();
  messages.Clear();
  w->Paste1->trigger();
  ASSERT_EQ(messages.Texts(),
            std::vector<std::string>{"There is no selected fan to add.  Please Make a Selection first."});
  ASSERT_EQ(schedule->EntryCount, 3);

  grid->SetSelection(1, 1);
  w->Cut1->trigger();
  ASSERT_EQ(schedule->EntryCount, 2);
  grid->SetSelection(2, 2);
  messages.Clear();
  w->Paste1->trigger();
  EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  ASSERT_EQ(schedule->EntryCount, 3);
  EXPECT_EQ(std::memcmp(&schedule->Entries[0], &second, sizeof second), 0);
  EXPECT_EQ(std::memcmp(&schedule->Entries[1], &first, sizeof first), 0);
}

// The humidity of a wet bulb of 90 °F (32 °C) at the start temperature of 110 °F (43 °C) is
// 46 %; its vapour is weighed at the operating 120 °F. Dry air there is 0.0685 lb/ft³ itself,
// and the same vapour at 110 °F would give 0.0686.
TEST_F(KeptRules, AWetBulbDutysDensityIsTakenAtItsOwnOperatingTemperature) {
  const double humidity =
      handair::Humidity(handair::WholeCelsius(110.0), handair::WholeCelsius(90.0), kSeaLevel);
  const double density = handair::PageRounded(handair::MoistDensity(120.0, kSeaLevel, 1.0, humidity));
  ASSERT_LT(density, 0.0685);
  ASSERT_NEAR(humidity, 46.2, 0.1);

  EnterTypeJDuty(0);
  w->EditTemp->setText("110");
  w->EditTempF->setText("120");
  w->EditTempFExit();
  w->RadioButtonWBTemp->setChecked(true);
  w->EditHumTemp->setText("90");
  messages.Clear();
  w->EditHumTempExit();
  EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  EXPECT_NEAR(Shown(w->EditDensity), density, 0.00011);

  // The line stored from that page keeps the density and the humidity it came from.
  w->ButtonMakeASelectionClick();
  ASSERT_GT(findSolution->SolutionCount, 0) << messages.Texts().back();
  w->StringGridSolution->SetRow(1);
  w->AddFanButtonClick();
  ASSERT_EQ(schedule->EntryCount, 2);
  const Density& stored = schedule->Entries[0].AirState;
  EXPECT_NEAR(+stored.DENSITY, density, 0.00011);
  EXPECT_NEAR(+stored.RELATIVEHUMIDITY, humidity, 1e-9);
  EXPECT_EQ(+stored.BHUMWB, 1);
  EXPECT_EQ(+stored.TEMP, 120.0);
}

// The width a direct-drive search found is stored in whole per cent, halves up.
TEST_F(KeptRules, ADirectDriveWidthIsStoredRoundedHalfUp) {
  const struct {
    double found;
    double stored;
  } cases[] = {{86.5, 87.0}, {86.49, 86.0}, {99.5, 100.0}, {72.5, 73.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.found);
    w->TabControl->setCurrentIndex(PageConditions);
    EnterTypeJDuty(0);
    w->ComboBoxDrive->setCurrentIndex(1);
    w->EditRPM->setText("1180");
    w->ButtonMakeASelectionClick();
    ASSERT_GT(findSolution->SolutionCount, 0) << messages.Texts().back();
    findSolution->Solutions[0].Width = c.found;
    w->StringGridSolution->SetRow(1);
    const int count = schedule->EntryCount;
    w->AddFanButtonClick();
    ASSERT_EQ(schedule->EntryCount, count + 1);
    EXPECT_EQ(+schedule->Entries[count - 1].WIDTH, c.stored);
  }
}

}  // namespace
