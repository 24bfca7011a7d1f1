// The Conditions page on the running program: the air-state fields and their density, storing
// the page into the working entry, the captions that follow their texts, the grid headers after
// a change of units, and where the focus goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <cstring>
#include <string>

#include "HandAir.h"
#include "SampleProgram.h"
#include "engine/Density.h"
#include "engine/Schedule.h"
#include "platform/qt/StringGrid.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "platform/core/Convert.h"

namespace {

QString Num(double v) { return QString::fromStdString(platform::FloatToStr(v)); }

// The text of the one message shown, "text | caption".
std::string Only(const platform::MessageRecorder& messages) {
  if (messages.Messages().size() != 1) return "(" + std::to_string(messages.Messages().size()) + " messages)";
  return messages.Messages()[0].text + " | " + messages.Messages()[0].caption;
}

class ConditionsPage : public SampleProgram {
 protected:
  // The next widget Tab moves to.
  static QWidget* NextTabStop(QWidget* from) {
    QWidget* next = from->nextInFocusChain();
    while (next != from && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
    return next;
  }
  // A caption shows its whole text.
  static bool Unclipped(const QWidget* caption) {
    return caption->width() >= caption->sizeHint().width();
  }
};

TEST_F(ConditionsPage, AltitudeAndBarometerGiveTheDensityShown) {
  w->EditTempFExit();
  EXPECT_EQ(w->EditDensity->text(), "0.0750");

  w->EditBarAlt->setText("5000");
  w->ButtonAltBarPressClick();
  EXPECT_EQ(w->EditBarAlt->text(), "24.896");
  EXPECT_EQ(w->ButtonAltBarPress->text(), "Barometer (in Hg)");
  EXPECT_EQ(w->EditDensity->text(), "0.0624");
  EXPECT_EQ(w->AltitudeMode, 0);
  w->ButtonAltBarPressClick();
  EXPECT_EQ(w->EditBarAlt->text(), "5000");
  EXPECT_EQ(w->AltitudeMode, 1);

  w->EditBarAlt->setText("16000");
  w->EditBarAltExit();
  EXPECT_EQ(Only(messages), "Altitude is out of valid range (-1000 to 15000) | Density");
  EXPECT_EQ(w->EditDensity->text(), "0.0624");
  messages.Clear();

  w->EditBarAlt->setText("");
  w->EditBarAltExit();
  EXPECT_EQ(Only(messages), "Please Enter a Value for the Altitude | Altitude Error");
}

TEST_F(ConditionsPage, LeavingAFieldRunsItsExitHandler) {
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  w->EditBarAlt->setFocus(Qt::MouseFocusReason);
  w->EditBarAlt->setText("16000");
  w->EditCFM->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Only(messages), "Altitude is out of valid range (-1000 to 15000) | Density");

  // The specific-gravity button leaves as the temperature field does.
  messages.Clear();
  w->EditBarAlt->setText("5000");
  w->ButtonSpecGrav->setFocus(Qt::TabFocusReason);
  w->EditTempF->setText("70.9");
  w->EditCFM->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_EQ(w->EditTempF->text(), "70");
  EXPECT_EQ(w->EditDensity->text(), "0.0624");

  w->EditTempF->setFocus(Qt::TabFocusReason);
  w->EditTempF->setText("");
  w->EditCFM->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Only(messages), "Please Enter a Value for the Operating Temperature | Operating Temperature Error");
  EXPECT_EQ(w->focusWidget(), w->EditTempF);
}

TEST_F(ConditionsPage, RangeChecksReportAndKeepTheDensity) {
  const struct {
    QLineEdit* field;
    const char* text;
    const char* message;
  } cases[] = {
      {w->EditSpecGrav, "0", "Error, Specific Gravity has to be greater than zero | Specific Gravity"},
      {w->EditHumTemp, "120", "Relative Humidity must be between 0% and 100%. | Humidity"},
      // At or below absolute zero there is no density to give.
      {w->EditTempF, "-500", "Operating Temperature must be above absolute zero. | Operating Temperature Error"},
      // A suction deeper than the barometer leaves no absolute pressure.
      {w->EditInlet, "-500",
       "The Inlet Static leaves no absolute pressure.  Please Enter a smaller suction. | Inlet Static Error"},
      // Beyond any fan's inlet, and a figure whose density, rounded to four places, would be
      // beyond any number: from the suction of the whole barometer (29.921 / 0.0735) to 1000.
      {w->EditInlet, "1000.001", "Inlet Static is out of valid range (-407.088 to 1000) | Inlet Static Error"},
      {w->EditInlet, "1e308", "Inlet Static is out of valid range (-407.088 to 1000) | Inlet Static Error"},
      // 1e306 x 29.921 / 399.28 = 7.5e304 is a figure, but not ten thousand times it.
      {w->EditSpecGrav, "1000.001", "Specific Gravity is out of valid range (0 to 1000) | Specific Gravity"},
      {w->EditSpecGrav, "1e306", "Specific Gravity is out of valid range (0 to 1000) | Specific Gravity"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const QString before = c.field->text();
    c.field->setText(c.text);
    messages.Clear();
    EXPECT_FALSE(w->RefreshConditionsDensity());
    EXPECT_EQ(Only(messages), c.message);
    EXPECT_EQ(w->EditDensity->text(), "0.0750");
    c.field->setText(before);
  }
  // The ends of the ranges give their densities, by hand: 29.921 + 0.0735 x 1000 in Hg, and
  // a thousand times standard air.
  const struct {
    QLineEdit* field;
    const char* text;
    double absolute, gravity;
  } ends[] = {{w->EditInlet, "1000", 29.921 + handair::kInHgPerInWg * 1000.0, 1.0},
              {w->EditInlet, "-400", 29.921 - handair::kInHgPerInWg * 400.0, 1.0},
              {w->EditSpecGrav, "1000", 29.921, 1000.0}};
  for (const auto& e : ends) {
    SCOPED_TRACE(e.text);
    const QString before = e.field->text();
    e.field->setText(e.text);
    messages.Clear();
    EXPECT_TRUE(w->RefreshConditionsDensity());
    EXPECT_TRUE(messages.Texts().empty());
    const double hand = handair::PageRounded(handair::MoistDensity(70.0, e.absolute, e.gravity, 0.0));
    EXPECT_NEAR(platform::StrToFloat(w->EditDensity->text().toStdString()), hand, 1e-9 * hand + 1e-5);
    e.field->setText(before);
  }
  ASSERT_TRUE(w->RefreshConditionsDensity());

  // A hot humid gas is taken as dry.
  w->EditHumTemp->setText("50");
  w->EditTempF->setText("450");
  messages.Clear();
  EXPECT_TRUE(w->RefreshConditionsDensity());
  EXPECT_EQ(Only(messages), "Extreme Temperatures.  Assuming Relative Humidity of 0% | Temperature");
  EXPECT_EQ(w->EditDensity->text(), "0.0436");  // 29.921 / (909.7 x 0.7538)
}

// The suction bound follows the barometer in force. At 5,000 ft that is 29.921 (1 - 6.875e-6
// x 5000)^5.2559 = 24.896 in Hg, so the bound is -24.896 / 0.0735 = -338.722 in wg (-407.088 at
// sea level), and no suction gives 0.0624 lb/ft3. A suction of 338 leaves 24.896 - 24.843 = 0.053
// in Hg, 0.053 / (529.7 x 0.7538) = 0.00013 lb/ft3, shown 0.0001; one of 340 or 400, which sea
// level takes, leaves none, and Make Selection says so before any search.
TEST_F(ConditionsPage, TheSuctionBoundIsThatOfTheBarometerInForce) {
  const std::string none =
      "The Inlet Static leaves no absolute pressure.  Please Enter a smaller suction. | "
      "Inlet Static Error";
  const struct {
    const char* inlet;
    std::string message;
    const char* density;
  } cases[] = {
      {"-338", "", "0.0001"},
      {"-340", none, "0.0624"},
      {"-400", none, "0.0624"},
      {"1000.001", "Inlet Static is out of valid range (-338.722 to 1000) | Inlet Static Error",
       "0.0624"},
  };
  w->EditBarAlt->setText("5000");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inlet);
    w->EditInlet->setText("0");
    ASSERT_TRUE(w->RefreshConditionsDensity());
    ASSERT_EQ(w->EditDensity->text(), "0.0624");
    w->EditInlet->setText(c.inlet);
    messages.Clear();
    EXPECT_EQ(w->RefreshConditionsDensity(), c.message.empty());
    EXPECT_EQ(messages.Messages().empty() ? "" : Only(messages), c.message);
    EXPECT_EQ(w->EditDensity->text().toStdString(), c.density);
  }

  w->ComboBoxFanName->setCurrentIndex(0);
  w->EditCFM->setText("12000");
  w->EditSP->setText("4");
  w->EditInlet->setText("-400");
  messages.Clear();
  w->ButtonMakeASelectionClick();
  EXPECT_EQ(Only(messages), none);
  EXPECT_FALSE(w->TabControl->isTabVisible(PageSelections));
}

TEST_F(ConditionsPage, WetBulbAndRelativeHumidityConvertAtTheFieldsBarometer) {
  w->EditTemp->setText("70");
  w->EditHumTemp->setText("50");
  w->RadioButtonWBTemp->setChecked(true);
  const double wetBulb = Density::WetBulb((70 - 32) * 0.55555555555555, 50, 29.921);
  EXPECT_EQ(w->EditHumTemp->text(), Num(std::trunc((wetBulb + 0.005) * 100) / 100));
  EXPECT_EQ(w->LabelTop->text(), QString::fromUtf8(" Wet Bulb (°F)"));
  EXPECT_TRUE(messages.Texts().empty());

  // Back to humidity gives about the 50 % again.
  w->RadioButtonRelHum->setChecked(true);
  EXPECT_NEAR(platform::StrToFloat(w->EditHumTemp->text().toStdString()), 50.0, 0.6);

  // An altitude typed but not yet left is the one converted at.
  w->EditHumTemp->setText("50");
  w->EditBarAlt->setText("5000");
  w->RadioButtonWBTemp->setChecked(true);
  const double high =
      Density::WetBulb((70 - 32) * 0.55555555555555, 50, Density::BarometerFromAltitude(5000));
  EXPECT_EQ(w->EditHumTemp->text(), Num(std::trunc((high + 0.005) * 100) / 100));
  EXPECT_NE(high, wetBulb);

  // A humidity above 100 is taken as 100: the wet bulb is about the start temperature.
  w->RadioButtonRelHum->setChecked(true);
  w->EditHumTemp->setText("120");
  messages.Clear();
  w->RadioButtonWBTemp->setChecked(true);
  EXPECT_EQ(Only(messages), "Number must be between 0 and 100 | Relative Humidity Error");
  EXPECT_NEAR(platform::StrToFloat(w->EditHumTemp->text().toStdString()), 70.0, 0.05);
}

TEST_F(ConditionsPage, StoringChecksTheFieldsInOrderAndReadsEveryNumberFirst) {
  ScheduleEntry& entry = schedule->Current();
  const ScheduleEntry before = entry;
  w->ComboBoxFanName->setCurrentIndex(0);
  w->EditCFM->setText("0");
  w->EditSP->setText("");
  EXPECT_FALSE(w->StoreConditions(true, schedule->CurrentEntry));
  EXPECT_EQ(Only(messages), "Please Enter a Positive Value for the Flow Rate | Flow Rate Error");
  EXPECT_EQ(std::memcmp(&before, &entry, sizeof entry), 0);

  // A width that is no number: nothing of the entry changes, its fan type included.
  w->EditCFM->setText("12000");
  w->EditSP->setText("4");
  w->EditFanWidth->setText("wide");
  EXPECT_THROW(w->StoreConditions(true, schedule->CurrentEntry), platform::ConvertError);
  EXPECT_EQ(std::memcmp(&before, &entry, sizeof entry), 0);

  messages.Clear();
  w->EditFanWidth->setText("80%");
  w->EditASP->setText("");
  w->EditRPM->setText("1750.6");
  w->ComboBoxMetalName->setCurrentIndex(-1);
  ASSERT_TRUE(w->StoreConditions(true, schedule->CurrentEntry));
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_EQ(w->EditASP->text(), "0");
  EXPECT_EQ(+entry.ADDITIONALLOSS, 0.0);
  EXPECT_EQ(+entry.WIDTH, 80.0);
  EXPECT_EQ(w->EditRPM->text(), "1751");
  EXPECT_EQ(+entry.RPM, 1751);
  EXPECT_EQ(+entry.DRIVERRPM, 1751.0);
  EXPECT_EQ(+entry.METALTYPE, 255);
  EXPECT_EQ(+entry.ACFM, 12000.0);

  w->EditRPM->setText("900");
  ASSERT_TRUE(w->StoreConditions(true, schedule->CurrentEntry));
  EXPECT_EQ(w->EditRPM->text(), " 900");

  // A start temperature at or below absolute zero would give a start-up density below zero.
  w->EditTemp->setText("-460");
  EXPECT_FALSE(w->StoreConditions(true, schedule->CurrentEntry));
  EXPECT_EQ(Only(messages), "Start Temperature must be above absolute zero. | Start Temp Error");
}

// An inlet static or gravity beyond its range is refused by name when the page is stored, even
// with a density typed in: checked or not, the entry never takes the figure.
TEST_F(ConditionsPage, AFigureBeyondItsRangeIsNeverStoredWhateverTheDensityShows) {
  ScheduleEntry& entry = schedule->Current();
  w->ComboBoxFanName->setCurrentIndex(0);
  w->EditCFM->setText("12000");
  w->EditSP->setText("4");
  ASSERT_TRUE(w->StoreConditions(true, schedule->CurrentEntry));
  const struct {
    QLineEdit* field;
    const char* message;
  } cases[] = {
      {w->EditInlet, "Inlet Static is out of valid range (-407.088 to 1000) | Inlet Static Error"},
      {w->EditSpecGrav, "Specific Gravity is out of valid range (0 to 1000) | Specific Gravity"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const QString good = c.field->text();
    const QString density = w->EditDensity->text();
    c.field->setText("1e308");
    messages.Clear();
    EXPECT_FALSE(w->RefreshConditionsDensity());
    EXPECT_EQ(w->EditDensity->text(), density);
    w->EditDensity->setText("0.075");
    const ScheduleEntry before = entry;
    messages.Clear();
    EXPECT_FALSE(w->StoreConditions(true, schedule->CurrentEntry));
    EXPECT_EQ(Only(messages), c.message);
    EXPECT_EQ(std::memcmp(&before, &entry, sizeof entry), 0);
    // Stored unchecked, as a page left for another line is, the figure stays the entry's own.
    messages.Clear();
    w->StoreConditions(false, schedule->CurrentEntry);
    EXPECT_EQ(+entry.AirState.INLETSP, 0.0);
    EXPECT_EQ(+entry.AirState.SPECIFICGRAVITY, 1.0);
    c.field->setText(good);
  }
}

TEST_F(ConditionsPage, MetricTemperaturesAreStoredInWholeFahrenheit) {
  SwitchUnits(true);
  w->ComboBoxFanName->setCurrentIndex(0);
  w->EditCFM->setText("5");
  w->EditSP->setText("1000");
  w->EditTemp->setText("20");
  ASSERT_TRUE(w->StoreConditions(true, schedule->CurrentEntry)) << (messages.Texts().empty() ? "" : messages.Texts().back());
  EXPECT_EQ(+schedule->Current().STARTTEMP, 68.0);
  EXPECT_NEAR(+schedule->Current().SP, 1000 / 249.082, 1e-12);
}

TEST_F(ConditionsPage, ChoosingAFanTypeSetsTheEvaseAndTheMetals) {
  for (int item = 0; item < w->ComboBoxFanName->count(); ++item) {
    w->ComboBoxFanName->setCurrentIndex(item);
    w->ComboBoxFanNameChange();
    SCOPED_TRACE(w->FanTypeCode);
    EXPECT_EQ(w->ComboBoxMetalName->currentIndex(), 0);
    const bool zmn = w->FanTypeCode.rfind("ZMN", 0) == 0;
    if (!w->CheckBoxEvase->isVisibleTo(w)) {
      EXPECT_FALSE(w->CheckBoxEvase->isChecked());
    } else {
      EXPECT_EQ(w->CheckBoxEvase->isChecked(), zmn);
    }
  }
}

TEST_F(ConditionsPage, CaptionsTakeTheWidthOfTheirTexts) {
  // Wet bulb, then metric: the page keeps its wet bulb with the caption in the new unit; the
  // relative humidity chosen then writes the longer caption after the layout.
  w->RadioButtonWBTemp->setChecked(true);
  SwitchUnits(true);
  EXPECT_EQ(w->LabelTop->text(), QString::fromUtf8("Wet Bulb (°C)"));
  EXPECT_TRUE(Unclipped(w->LabelTop));
  w->RadioButtonRelHum->setChecked(true);
  EXPECT_EQ(w->LabelTop->text(), "% Relative Humidity");
  EXPECT_TRUE(Unclipped(w->LabelTop));

  w->EditBarAlt->setText("0");
  w->ButtonAltBarPressClick();
  EXPECT_EQ(w->ButtonAltBarPress->text(), "Barometer (mm Hg)");
  EXPECT_TRUE(Unclipped(w->ButtonAltBarPress));

  // An entry in barometer mode shown after the layout wrote the altitude caption.
  schedule->Current().AirState.BBARALT = 0;
  SwitchUnits(false);
  EXPECT_EQ(w->ButtonAltBarPress->text(), "Barometer (in Hg)");
  EXPECT_TRUE(Unclipped(w->ButtonAltBarPress));
}

TEST_F(ConditionsPage, ClosingTheUnitsDialogOnThePageRewritesTheGridHeaders) {
  ASSERT_EQ(w->TabControl->currentIndex(), PageConditions);
  SwitchUnits(true);
  EXPECT_EQ(w->StringGridScheduleList->Cell(5, 0), QString::fromUtf8("m³/sec"));
  EXPECT_EQ(w->StringGridScheduleList->Cell(6, 0), "Pa");
  EXPECT_EQ(w->StringGridScheduleList->Cell(8, 0), "kW");
  SwitchUnits(false);
  EXPECT_EQ(w->StringGridScheduleList->Cell(5, 0), "ACFM");
  EXPECT_EQ(w->StringGridScheduleList->Cell(6, 0), "SP");
}

TEST_F(ConditionsPage, FocusStartsAtTheCustomerAndFollowsEnterAndTab) {
  EXPECT_EQ(w->focusWidget(), w->EditCustomerID);
  QTest::keyClick(w->EditCustomerID, Qt::Key_Return);
  EXPECT_EQ(w->focusWidget(), w->EditJobLocation);
  QTest::keyClick(w->EditBarAlt, Qt::Key_Return);
  EXPECT_EQ(w->focusWidget(), w->ButtonMakeASelection);
  QTest::keyClick(w->ComboBoxMetalName, Qt::Key_Enter);
  EXPECT_EQ(w->focusWidget(), w->ButtonMakeASelection);
  // Other keys stay with the field.
  w->EditCFM->setFocus();
  QTest::keyClick(w->EditCFM, Qt::Key_5);
  EXPECT_EQ(w->focusWidget(), w->EditCFM);

  EXPECT_EQ(NextTabStop(w->EditQuotation), w->ComboBoxFanName);
  EXPECT_EQ(NextTabStop(w->EditTempF), w->ButtonAltBarPress);
  EXPECT_EQ(NextTabStop(w->ButtonAltBarPress), w->EditBarAlt);
  EXPECT_EQ(NextTabStop(w->ButtonMakeASelection), w->EditInlet);
  EXPECT_EQ(NextTabStop(w->ButtonNextFan), w->CheckBoxInletVanes);
}

TEST_F(ConditionsPage, AfterASelectionInEitherUnitSystemNothingIsClipped) {
  const QString folder = QString::fromLocal8Bit(qgetenv("DROVAN_SCREENSHOTS"));
  auto check = [&](const char* name, QWidget* focus) {
    w->TabControl->setCurrentIndex(PageConditions);
    QApplication::processEvents();
    // The captions that the units and the modes rewrite.
    for (QWidget* caption : std::initializer_list<QWidget*>{
             w->LabelACFM, w->LabelSP, w->LabelTemp, w->ButtonAltBarPress, w->LabelIS, w->LabelASP,
             w->LabelStartTemp, w->LabelTop, w->LabelMaxDesignTemp, w->LabelDensity,
             w->LabelSelection}) {
      EXPECT_TRUE(Unclipped(caption)) << name << " " << caption->objectName().toStdString();
    }
    EXPECT_EQ(w->focusWidget(), focus) << name;
    if (!folder.isEmpty()) {
      QDir().mkpath(folder);
      EXPECT_TRUE(w->grab().save(QDir(folder).filePath(QString::fromLatin1(name))));
    }
  };
  check("conditions-start.png", w->EditCustomerID);
  w->ComboBoxFanName->setCurrentIndex(2);
  w->ComboBoxFanNameChange();
  w->EditCustomerID->setText("Northfield Mill");
  w->EditJobLocation->setText("Line 3 dryer exhaust");
  w->EditFanTag->setText("EF-301");
  w->EditCFM->setText("12000");
  w->EditSP->setText("4");
  w->EditTempF->setText("150");
  w->EditBarAlt->setText("1200");
  w->EditHumTemp->setText("40");
  w->EditTempFExit();
  w->RadioButtonWBTemp->setChecked(true);
  w->ButtonMakeASelectionClick();
  EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  check("conditions-english.png", w->EditCFM);

  SwitchUnits(true);
  w->EditBarAlt->setText("400");
  w->EditBarAltExit();
  w->ButtonAltBarPressClick();
  w->ButtonMakeASelectionClick();
  EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  check("conditions-metric.png", w->EditCFM);
  EXPECT_EQ(w->TabControl->isTabVisible(PageSelections), true);
}

}  // namespace
