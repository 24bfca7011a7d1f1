// The Conditions page gives back what it was given: temperatures survive storing and showing
// in either unit system, the altitude-or-barometer button changes its mode and caption together
// or not at all, and a driver speed that is not above zero is refused like the flow.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>
#include <string>
#include <vector>

#include "SampleProgram.h"
#include "engine/Schedule.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"

namespace {

QString Whole(int v) { return QString::number(v); }

class ConditionsRoundTrip : public SampleProgram {
 protected:
  // A page that passes every check.
  void ValidPage() {
    w->ComboBoxFanName->setCurrentIndex(0);
    w->ComboBoxFanNameChange();
    w->EditCFM->setText("12000");
    w->EditSP->setText("4");
  }
  // Stores the page into the current entry and shows the entry again, n times.
  void Cycles(int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(w->StoreConditions(true, schedule->CurrentEntry)) << messages.Texts().back();
      w->ShowConditions();
    }
  }
  std::vector<double> StoredFahrenheit() const {
    const ScheduleEntry& e = schedule->Current();
    return {e.AirState.TEMP, e.STARTTEMP, e.MAXTEMP};
  }

  QLineEdit* fields_[3] = {};
  void SetUp() override {
    SampleProgram::SetUp();
    if (HasFatalFailure()) return;
    fields_[0] = w->EditTempF;
    fields_[1] = w->EditTemp;
    fields_[2] = w->EditMaxDesignTemp;
  }
};

// Three neighbouring temperatures at a time, one per field: both ends of the range, the
// degrees around -40 (where both scales meet) and around each scale's zero, and a sample
// between them.
std::vector<int> Starts(int low, int high) {
  std::vector<int> starts = {low, high - 2, -41, -19, -1, 30, 32};
  for (int t = low + 3; t < high - 2; t += 17) starts.push_back(t);
  return starts;
}

TEST_F(ConditionsRoundTrip, TenStoreAndShowCyclesLeaveEveryTemperatureAsItWas) {
  ValidPage();
  struct Range {
    const char* what;
    bool metric;
    int low, high;
  } ranges[] = {{"typed in °C", true, -60, 600}, {"typed in °F", false, -80, 1000}};
  for (const Range& r : ranges) {
    SCOPED_TRACE(r.what);
    SwitchUnits(r.metric);
    ValidPage();
    for (int start : Starts(r.low, r.high)) {
      for (int f = 0; f < 3; ++f) fields_[f]->setText(Whole(start + f));
      Cycles(10);
      for (int f = 0; f < 3; ++f) EXPECT_EQ(fields_[f]->text().toStdString(), std::to_string(start + f)) << fields_[f]->objectName().toStdString();
    }
  }

  // Fahrenheit figures stored in English units and shown in metric units: the unchanged page
  // stores them back as they were.
  SwitchUnits(false);
  ValidPage();
  ASSERT_TRUE(w->StoreConditions(true, schedule->CurrentEntry));
  SwitchUnits(true);
  for (int start : Starts(-80, 1000)) {
    ScheduleEntry& e = schedule->Current();
    e.AirState.TEMP = start;
    e.STARTTEMP = start + 1;
    e.MAXTEMP = start + 2;
    w->ShowConditions();
    QStringList shown;
    for (QLineEdit* field : fields_) shown << field->text();
    Cycles(10);
    EXPECT_EQ(StoredFahrenheit(), (std::vector<double>{double(start), start + 1.0, start + 2.0}));
    for (int f = 0; f < 3; ++f) EXPECT_EQ(fields_[f]->text().toStdString(), shown[f].toStdString()) << start + f << " °F";
  }
}

TEST_F(ConditionsRoundTrip, AnUnreadableAltitudeOrBarometerChangesNeitherModeNorCaption) {
  struct Case {
    bool altitudeMode;
    const char* text;
  } cases[] = {{true, ""}, {true, "25 in"}, {false, "29,9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if ((w->AltitudeMode != 0) != c.altitudeMode) {
      w->EditBarAlt->setText("0");
      w->ButtonAltBarPressClick();
    }
    const QString caption = w->ButtonAltBarPress->text();
    const QString density = w->EditDensity->text();
    w->EditBarAlt->setText(c.text);
    messages.Clear();
    w->ButtonAltBarPress->click();
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"'" + std::string(c.text) + "' is not a valid floating point value"});
    EXPECT_EQ(w->AltitudeMode != 0, c.altitudeMode);
    EXPECT_EQ(w->ButtonAltBarPress->text().toStdString(), caption.toStdString());
    EXPECT_EQ(w->EditBarAlt->text(), c.text);
    EXPECT_EQ(w->EditDensity->text().toStdString(), density.toStdString());
  }
}

TEST_F(ConditionsRoundTrip, ADriverSpeedNotAboveZeroIsRefused) {
  ValidPage();
  for (const char* speed : {"0", "-1750", "0.4", "-0.3"}) {
    SCOPED_TRACE(speed);
    w->EditRPM->setText(speed);
    const ScheduleEntry before = schedule->Current();
    messages.Clear();
    w->ButtonMakeASelectionClick();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Please Enter Driver RPM");
    EXPECT_EQ(messages.Messages()[0].caption, "Driver RPM Error");
    EXPECT_EQ(std::memcmp(&before, &schedule->Current(), sizeof before), 0);
    EXPECT_EQ(w->EditRPM->text(), speed);
  }
  w->EditRPM->setText("0.6");
  ASSERT_TRUE(w->StoreConditions(true, schedule->CurrentEntry));
  EXPECT_EQ(+schedule->Current().RPM, 1);
}

}  // namespace
