// The converted fields of the Conditions page give back what they were given: a figure typed in
// any unit survives storing and showing, a stored figure is shown rounded to its field's
// precision in any unit and comes back unchanged, and Reset shows standard air in the units
// shown.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <cstring>
#include <string>
#include <vector>

#include "SampleProgram.h"
#include "engine/Schedule.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"

namespace {

// The unit systems: English and metric with each volume and pressure unit.
struct UnitSystem {
  const char* what;
  QRadioButton* TFormUnits::*volume;    // nullptr: English
  QRadioButton* TFormUnits::*pressure;
};
const UnitSystem kUnitSystems[] = {
    {"English", nullptr, nullptr},
    {"m³/sec, Pa", &TFormUnits::RadioButtonmsec, &TFormUnits::RadioButtonPa},
    {"m³/min, kPa", &TFormUnits::RadioButtonmmin, &TFormUnits::RadioButtonkPa},
    {"m³/hr, mBar", &TFormUnits::RadioButtonmhr, &TFormUnits::RadioButtonmBar},
    {"l/sec, mm wg", &TFormUnits::RadioButtonlsec, &TFormUnits::RadioButtonmmwg},
    {"l/min, mm Hg", &TFormUnits::RadioButtonlmin, &TFormUnits::RadioButtonmmhg},
    {"l/hr, Pa", &TFormUnits::RadioButtonlhr, &TFormUnits::RadioButtonPa},
};

enum class Mode { Plain, Altitude, Barometer, WetBulb };

// A field with figures typed at its precision, in English and in metric units.
struct FieldFigures {
  const char* what;
  QLineEdit* TFormMainWindow::*field;
  Mode mode;
  std::vector<const char*> english, metric;
};
const FieldFigures kFields[] = {
    {"flow", &TFormMainWindow::EditCFM, Mode::Plain, {"12000", "5663.5", "123457"}, {"5.663", "0.4719", "12000", "123457"}},
    {"static pressure", &TFormMainWindow::EditSP, Mode::Plain, {"4", "0.25", "12.75"}, {"4", "0.25", "996.3", "1250"}},
    {"additional SP", &TFormMainWindow::EditASP, Mode::Plain, {"0", "0.75"}, {"0", "0.75", "12.5", "187.3"}},
    {"inlet static", &TFormMainWindow::EditInlet, Mode::Plain, {"-2.5", "0", "1.25"}, {"-2.5", "0", "1.25", "-62.27"}},
    {"temperature", &TFormMainWindow::EditTempF, Mode::Plain, {"-40", "70", "650"}, {"-40", "21", "343"}},
    {"start temperature", &TFormMainWindow::EditTemp, Mode::Plain, {"-40", "0", "68"}, {"-41", "20", "100"}},
    {"maximum design temperature", &TFormMainWindow::EditMaxDesignTemp, Mode::Plain, {"0", "451"}, {"0", "-19", "233"}},
    {"wet bulb", &TFormMainWindow::EditHumTemp, Mode::WetBulb, {"85", "95"}, {"30", "35"}},
    {"altitude", &TFormMainWindow::EditBarAlt, Mode::Altitude, {"839", "-1000", "15000"}, {"256", "-300", "1000", "4500"}},
    {"barometer", &TFormMainWindow::EditBarAlt, Mode::Barometer, {"29.921", "25.5", "17"}, {"760", "650.5", "500.125"}},
    {"density", &TFormMainWindow::EditDensity, Mode::Plain, {"0.0750", "0.0612"}, {"1.2014", "0.9800"}},
    {"driver speed", &TFormMainWindow::EditRPM, Mode::Plain, {"1750", "3550", "900"}, {"1750", "1180"}},
};

class ConditionsFigures : public SampleProgram {
 protected:
  static void UseUnits(const UnitSystem& u) {
    FormUnits->show();
    if (u.volume == nullptr) {
      FormUnits->ButtonEnglishClick();
    } else {
      FormUnits->ButtonMetricClick();
      (FormUnits->*u.volume)->setChecked(true);
      (FormUnits->*u.pressure)->setChecked(true);
    }
    FormUnits->close();
  }
  // A page that passes every check, in the units shown.
  void ValidPage() {
    w->ComboBoxFanName->setCurrentIndex(0);
    w->ComboBoxFanNameChange();
    w->EditCFM->setText("12000");
    w->EditSP->setText("4");
    w->RadioButtonRelHum->setChecked(true);
    w->EditHumTemp->setText("0");
    w->AltitudeMode = 1;
    w->EditBarAlt->setText("0");
    w->EditInlet->setText("0");
  }
  void SetMode(Mode mode, bool metric) {
    if (mode == Mode::Altitude || mode == Mode::Barometer) w->AltitudeMode = mode == Mode::Altitude;
    if (mode == Mode::WetBulb) {
      w->RadioButtonWBTemp->setChecked(true);
      w->EditTemp->setText(metric ? "40" : "100");
    }
  }
  // Stores the page into the current entry and shows it again, n times; the entry stays as the
  // first store left it.
  void Cycles(int n) {
    ASSERT_TRUE(w->StoreConditions(true, schedule->CurrentEntry)) << messages.Texts().back();
    w->ShowConditions();
    const ScheduleEntry first = schedule->Current();
    for (int i = 1; i < n; ++i) {
      ASSERT_TRUE(w->StoreConditions(true, schedule->CurrentEntry)) << messages.Texts().back();
      w->ShowConditions();
    }
    EXPECT_EQ(std::memcmp(&first, &schedule->Current(), sizeof first), 0);
  }
};

TEST_F(ConditionsFigures, TenStoreAndShowCyclesLeaveEveryFieldUnchangedInEveryUnitSystem) {
  for (const UnitSystem& u : kUnitSystems) {
    SCOPED_TRACE(u.what);
    UseUnits(u);
    const bool metric = u.volume != nullptr;
    for (const FieldFigures& f : kFields) {
      SCOPED_TRACE(f.what);
      for (const char* typed : metric ? f.metric : f.english) {
        SCOPED_TRACE(typed);
        ValidPage();
        SetMode(f.mode, metric);
        QLineEdit* field = w->*f.field;
        field->setText(typed);
        Cycles(10);
        EXPECT_EQ(field->text().toStdString(), typed);
      }
    }
  }
}

// The significant digits of a number text with a fraction (0 for a whole number, which has
// no digit to spare).
int SignificantDigits(const QString& text) {
  if (!text.contains('.')) return 0;
  QString digits;
  for (QChar c : text) {
    if (c.isDigit()) digits += c;
  }
  while (digits.startsWith('0')) digits.remove(0, 1);
  return static_cast<int>(digits.size());
}

TEST_F(ConditionsFigures, StoredFiguresShowRoundedInOtherUnitsAndComeBackUntouched) {
  const UnitSystem& english = kUnitSystems[0];
  for (const UnitSystem& u : kUnitSystems) {
    SCOPED_TRACE(u.what);
    const bool metric = u.volume != nullptr;
    UseUnits(u);
    ValidPage();
    // Every plain field typed but the density, which the page computes when a field is left.
    for (const FieldFigures& f : kFields) {
      if (f.mode == Mode::Plain && f.field != &TFormMainWindow::EditDensity) {
        (w->*f.field)->setText((metric ? f.metric : f.english).back());
      }
    }
    ASSERT_TRUE(w->RefreshConditionsDensity());
    ASSERT_TRUE(w->StoreConditions(true, schedule->CurrentEntry)) << messages.Texts().back();
    w->ShowConditions();
    const ScheduleEntry stored = schedule->Current();
    std::vector<QString> shown;
    for (const FieldFigures& f : kFields) shown.push_back((w->*f.field)->text());

    // Shown in the other system, each figure is rounded to its field's precision; stored from
    // there unchanged, it stays what it was; shown again, each field reads as before.
    for (const UnitSystem& other : {english, kUnitSystems[1], kUnitSystems[3], kUnitSystems[6]}) {
      if ((other.volume != nullptr) == metric) continue;
      SCOPED_TRACE(other.what);
      UseUnits(other);
      for (const FieldFigures& f : kFields) {
        EXPECT_LE(SignificantDigits((w->*f.field)->text()), 6) << f.what << " " << (w->*f.field)->text().toStdString();
      }
      ASSERT_TRUE(w->StoreConditions(true, schedule->CurrentEntry)) << messages.Texts().back();
      EXPECT_EQ(std::memcmp(&stored, &schedule->Current(), sizeof stored), 0);
      UseUnits(u);
      for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ((w->*kFields[i].field)->text().toStdString(), shown[i].toStdString()) << kFields[i].what;
      }
    }
  }
}

TEST_F(ConditionsFigures, ResetShowsStandardAirInTheUnitsShown) {
  struct Case {
    const UnitSystem& units;
    std::vector<std::string> texts;  // temperature, start, maximum design, density
  } cases[] = {
      {kUnitSystems[0], {"70", "0", "0", "0.075"}},
      {kUnitSystems[1], {"21", "-18", "-18", "1.2013"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units.what);
    UseUnits(c.units);
    w->ButtonResetClick();
    EXPECT_EQ((std::vector<std::string>{w->EditTempF->text().toStdString(), w->EditTemp->text().toStdString(),
                                        w->EditMaxDesignTemp->text().toStdString(),
                                        w->EditDensity->text().toStdString()}),
              c.texts);
    // The page stores standard air whatever the units.
    w->EditCFM->setText("12000");
    w->EditSP->setText("4");
    ASSERT_TRUE(w->StoreConditions(true, schedule->CurrentEntry)) << messages.Texts().back();
    const ScheduleEntry& e = schedule->Current();
    EXPECT_EQ(+e.AirState.TEMP, 70.0);
    EXPECT_EQ(+e.STARTTEMP, 0.0);
    EXPECT_EQ(+e.MAXTEMP, 0.0);
    EXPECT_EQ(+e.AirState.DENSITY, 0.075);
  }
}

}  // namespace
