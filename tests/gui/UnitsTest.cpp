// Unit settings, the units dialog, the unit helpers and the custom units dialog.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Startup.h"
#include "engine/Schedule.h"
#include "mainwindow/CustomUnits.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/UnitFactorTables.h"
#include "platform/core/Convert.h"
#include "platform/core/MessageRecorder.h"

namespace {

// Settings of their own and the two dialogs, without a main window.
class UnitsTest : public ::testing::Test {
 protected:
  // The order matters: InitUnitSettings and the dialogs work on whatever pdfFanCurves points to,
  // so it is turned to this fixture's pdf first. The dialogs are built but not shown, which lets a
  // test look at the state before the first showing.
  void SetUp() override {
    savedPdf_ = pdfFanCurves;
    savedUnits_ = FormUnits;
    savedCustom_ = FormCustomUnits;
    savedMain_ = FormMainWindow;
    pdfFanCurves = &pdf;
    // Without a main window, closing the units dialog has no Conditions page to bring up to date.
    FormMainWindow = nullptr;
    TFormUnits::InitUnitSettings();
    units = std::make_unique<TFormUnits>();
    custom = std::make_unique<TFormCustomUnits>();
    FormUnits = units.get();
    FormCustomUnits = custom.get();
  }
  // The dialogs go first, while the globals still point to this fixture's objects; only then do
  // the earlier pointers come back.
  void TearDown() override {
    custom.reset();
    units.reset();
    pdfFanCurves = savedPdf_;
    FormUnits = savedUnits_;
    FormCustomUnits = savedCustom_;
    FormMainWindow = savedMain_;
  }

  // Finds a radio button by its object name, the same name the unit tables hold in radioName. A
  // wrong name is reported by EXPECT, since a fatal ASSERT cannot be used in a function that
  // returns a value; callers use the pointer at once, so the name must exist.
  QRadioButton* Radio(const char* name) {
    auto* radio = units->findChild<QRadioButton*>(QString::fromLatin1(name));
    EXPECT_NE(radio, nullptr) << name;
    return radio;
  }

  // Every unit setting, for whole comparisons.
  struct Snapshot {
    // The members are copies, so a snapshot keeps its values when pdf changes later. The defaulted
    // comparison takes doubles exactly, without tolerance: a restored factor must be the very same
    // number.
    std::uint8_t english;
    std::array<double, factorslot::kCount> factor;
    std::array<std::string, labelslot::kCount> label;
    std::array<std::int32_t, choiceslot::kCount> choice;
    bool operator==(const Snapshot&) const = default;
  };
  // The values are listed in the order of Snapshot's members, and a new member there needs its
  // value here too.
  Snapshot Settings() const {
    return {pdf.englishUnits, pdf.unitFactor, pdf.unitLabel, pdf.unitChoice};
  }

  PDFFanCurves pdf;
  std::unique_ptr<TFormUnits> units;
  std::unique_ptr<TFormCustomUnits> custom;
  platform::MessageRecorder messages;

 private:
  PDFFanCurves* savedPdf_ = nullptr;
  TFormUnits* savedUnits_ = nullptr;
  TFormCustomUnits* savedCustom_ = nullptr;
  TFormMainWindow* savedMain_ = nullptr;
};

// Needs no fixture, as it reads constant tables only. The index into a table is the row of the
// unit, with row 0 the English one.
TEST(UnitTables, FactorsAndLabelsAsTheProgramUsesThem) {
  using namespace unittables;
  EXPECT_EQ(kVolume[1].factor, 0.00047195);
  // \xB3 is the superscript three as a single Windows-1252 byte. The printable label has a space
  // in its place, so both labels keep the same length.
  EXPECT_STREQ(kVolume[1].label, "m\xB3/sec");
  EXPECT_STREQ(kVolume[1].printableLabel, "m /sec");
  EXPECT_EQ(kVolume[6].factor, 1699.02);
  EXPECT_EQ(kPressure[1].factor, 249.082);
  EXPECT_EQ(kPressure[3].factor, 2.490820083);
  EXPECT_EQ(kPower[1].factor, 0.7457);
  EXPECT_STREQ(kPower[2].wordsLabel, "WATTS");
  EXPECT_EQ(kDensity[1].factor, 16.018);
  EXPECT_STREQ(kDensity[1].printableLabel, "kg/m ");
  // The literal is split because a hex escape takes every hex digit that follows: "\xB0C" would be
  // read as one escape, C included.
  EXPECT_STREQ(kTemperature[1].label, "\xB0" "C");
  EXPECT_EQ(kTorque[1].factor, 1.355817952);
  EXPECT_EQ(kWeight[1].factor, 0.45359237);
  EXPECT_EQ(kWR2[1].factor, 0.0421);
  EXPECT_STREQ(kWR2[1].label, "kg-m\xB2");
  for (const UnitQuantity& q : kQuantities) {
    // A negative slot marks a quantity without a factor of its own. For the others the English row
    // must be 1.0, so that multiplying leaves an English value as it is.
    if (q.factorSlot >= 0) {
      EXPECT_EQ(q.rows[0].factor, 1.0) << q.title;
    }
  }
}

TEST_F(UnitsTest, StartValuesAreEnglish) {
  EXPECT_EQ(pdf.englishUnits, 1);
  for (double f : pdf.unitFactor) EXPECT_EQ(f, 1.0);
  EXPECT_EQ(pdf.unitLabel[labelslot::kDensity], "lb/ft\xB3");
  EXPECT_EQ(pdf.unitLabel[labelslot::kTemperature], "\xB0" "F");
  EXPECT_EQ(pdf.unitLabel[labelslot::kWR2], "lb-ft\xB2");
  EXPECT_EQ(pdf.unitLabel[labelslot::kPrintableDensity], "lb/ft ");
  EXPECT_EQ(pdf.unitLabel[labelslot::kPrintableTemperature], " F");
  EXPECT_EQ(pdf.unitLabel[labelslot::kPowerWords], "HORSEPOWER");
  for (std::int32_t c : pdf.unitChoice) EXPECT_EQ(c, 0);
  // Nothing is checked before the first showing.
  for (QRadioButton* r : units->findChildren<QRadioButton*>()) EXPECT_FALSE(r->isChecked());
}

TEST_F(UnitsTest, TemperatureHelpersRoundToTheNearestWholeDegree) {
  // The helper multiplies by 0.55555555555555, so 212 gives 180 * 0.55555555555555 =
  // 99.999999999999. Rounding makes it 100, where cutting off the decimals would give 99.
  EXPECT_EQ(TFormUnits::FahrenheitToCelsius(212), 100);
  EXPECT_EQ(TFormUnits::FahrenheitToCelsius(70), 21);
  // Below zero too: -39.99 is -40, -17.78 is -18.
  EXPECT_EQ(TFormUnits::FahrenheitToCelsius(-40), -40);
  EXPECT_EQ(TFormUnits::FahrenheitToCelsius(0), -18);
  EXPECT_EQ(TFormUnits::FahrenheitToCelsius(32), 0);
  EXPECT_EQ(TFormUnits::CelsiusToFahrenheit(100), 212);
  EXPECT_EQ(TFormUnits::CelsiusToFahrenheit(-40), -40);
  EXPECT_EQ(TFormUnits::CelsiusToFahrenheit(-60), -76);
  EXPECT_EQ(TFormUnits::CelsiusToFahrenheit(-17.5), 1);  // 0.5: halves away from zero
  EXPECT_EQ(TFormUnits::CelsiusToFahrenheit(-20.25), -4);  // -4.45
  EXPECT_EQ(TFormUnits::CelsiusToFahrenheit(21), 70);
  EXPECT_DOUBLE_EQ(TFormUnits::FahrenheitToCelsiusExact(70), 38 * 0.55555555555555);
  EXPECT_NE(TFormUnits::FahrenheitToCelsiusExact(212), 100.0);  // fourteen fives, not 5/9
  // Values beyond the integer range stay in range.
  EXPECT_EQ(TFormUnits::CelsiusToFahrenheit(1e300), INT32_MAX);
  // Converting a double beyond the integer range is undefined in C++, so such a result has to be
  // limited before the conversion.
  EXPECT_EQ(TFormUnits::FahrenheitToCelsius(-1e300), INT32_MIN);
}

TEST_F(UnitsTest, FormatHelpersFollowTheUnitSystem) {
  EXPECT_EQ(TFormUnits::FormatFixed4(0.075), "0.0750");
  // The first argument is the English value and the second the metric one; under English units the
  // second, here 5.0, is ignored.
  EXPECT_EQ(TFormUnits::FormatUnitValue(1699.4, 5.0, 1), "1699.4");  // English: value as is
  EXPECT_EQ(TFormUnits::UnitSystemText("SP", "Pa"), "SP");
  EXPECT_EQ(TFormUnits::ByUnitSystem(70, 21), 70);

  pdf.englishUnits = 0;
  // With the last argument 1 the metric value becomes a whole number by adding 0.5 and cutting off
  // the decimals: 2.5 gives 3.0 and so 3, but -39.6 gives -39.1 and so -39, not -40. The
  // temperature helpers round differently below zero.
  EXPECT_EQ(TFormUnits::FormatUnitValue(0, 1699.4, 1), "1699");
  EXPECT_EQ(TFormUnits::FormatUnitValue(0, 2.5, 1), "3");
  EXPECT_EQ(TFormUnits::FormatUnitValue(0, -39.6, 1), "-39");
  // With the last argument 0 the metric value keeps two decimals.
  EXPECT_EQ(TFormUnits::FormatUnitValue(0, 0.5, 0), "0.50");
  EXPECT_EQ(TFormUnits::UnitSystemText("SP", "Pa"), "Pa");
  EXPECT_EQ(TFormUnits::ByUnitSystem(70, 21), 21);
}

TEST_F(UnitsTest, FirstShowingChecksEnglishAndDisablesMetric) {
  // Checking a radio from code also runs its click handler, so the snapshot proves that the first
  // showing leaves the settings as they were.
  const Snapshot before = Settings();
  units->show();
  EXPECT_EQ(units->windowTitle(), "Units - English");
  EXPECT_TRUE(units->PanelINHouse->isHidden());
  EXPECT_EQ(Settings(), before);
  for (const UnitQuantity& q : unittables::kQuantities) {
    for (size_t e = 0; e < q.rows.size(); ++e) {
      QRadioButton* r = Radio(q.rows[e].radioName);
      // Row 0 is the English unit: it alone is checked, and the metric rows cannot be chosen until
      // the system is changed.
      EXPECT_EQ(r->isChecked(), e == 0) << q.rows[e].radioName;
      EXPECT_EQ(r->isEnabled(), e == 0) << q.rows[e].radioName;
    }
  }
  // Labels with superscripts read correctly on screen.
  EXPECT_EQ(Radio("RadioButtonkgm")->text(), QString::fromUtf8("Kilograms per cubic meter (kg/m³)"));
  EXPECT_EQ(Radio("RadioButtonF")->text(), QString::fromUtf8("Degrees Fahrenheit (°F)"));
}

TEST_F(UnitsTest, MetricGivesTheFirstMetricUnitsAndEnglishRestoresEverything) {
  const Snapshot english = Settings();
  units->show();
  units->ButtonMetricClick();
  EXPECT_EQ(units->windowTitle(), "Units - Metric");
  EXPECT_EQ(pdf.englishUnits, 0);
  const double factors[] = {0.00047195, 249.082, 0.7457, 16.018, 0.3048, 25.4,
                            0.00508,    1.355817952, 0.45359237, 0.00508, 0.0421};
  // The expected values stand in slot order. A new slot raises kCount, so the factor list above
  // and the label list below must then grow in the same place.
  for (int i = 0; i < factorslot::kCount; ++i) EXPECT_EQ(pdf.unitFactor[i], factors[i]) << i;
  const char* labels[] = {"m\xB3/sec", "Pa", "kW", "KILOWATTS", "kg/m\xB3", "\xB0" "C", "m",
                          "mm Hg", "m/sec", "N-m", "kg", "kg-m\xB2", "m /sec", "kg/m ", " C"};
  for (int i = 0; i < labelslot::kCount; ++i) EXPECT_EQ(pdf.unitLabel[i], labels[i]) << i;
  const std::array<std::int32_t, choiceslot::kCount> choices{1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(pdf.unitChoice, choices);
  EXPECT_FALSE(Radio("RadioButtonCFM")->isEnabled());
  EXPECT_TRUE(Radio("RadioButtonlhr")->isEnabled());

  // Another showing in metric keeps the metric units in force.
  units->ButtonOKClick();
  // Taken after the dialog was closed, this is the state that both the next showing and the later
  // return to metric have to reproduce.
  const Snapshot metric = Settings();
  units->show();
  EXPECT_EQ(Settings(), metric);

  units->ButtonEnglishClick();
  EXPECT_EQ(Settings(), english);
  // Metric choices are not remembered across English.
  Radio("RadioButtonlhr")->click();
  units->ButtonEnglishClick();
  units->ButtonMetricClick();
  EXPECT_EQ(Settings(), metric);
}

TEST_F(UnitsTest, MetricKeepsAMetricUnitInForce) {
  units->show();
  units->ButtonMetricClick();
  // Watts, millimetres of water and metres per hour are not the first metric units, so a later
  // showing that fell back to the first ones would be noticed.
  Radio("RadioButtonw")->setChecked(true);  // runs its click handler
  Radio("RadioButtonmmwg")->setChecked(true);
  Radio("RadioButtonvmhr")->setChecked(true);
  // 0.7457 kW per horsepower times 1000 gives the factor for watts.
  EXPECT_EQ(pdf.unitFactor[factorslot::kPower], 745.7);
  EXPECT_EQ(pdf.unitLabel[labelslot::kPowerWords], "WATTS");
  EXPECT_EQ(pdf.unitChoice[choiceslot::kPower], 2);
  units->close();

  units->show();
  EXPECT_TRUE(Radio("RadioButtonw")->isChecked());
  EXPECT_TRUE(Radio("RadioButtonmmwg")->isChecked());
  EXPECT_TRUE(Radio("RadioButtonvmhr")->isChecked());
  EXPECT_EQ(pdf.unitFactor[factorslot::kPressure], 25.4);
  // 0.3048 m/min per ft/min times 60 minutes gives 18.288 m/h.
  EXPECT_EQ(pdf.unitFactor[factorslot::kVelocity], 18.288);
  units->close();

  // The solution grid switched watts to kilowatts behind the dialog's back.
  pdf.unitFactor[factorslot::kPower] = unittables::kKilowattFactor;
  // Factor, both labels and choice change together, the same four values a click on the kilowatt
  // radio leaves behind.
  pdf.unitLabel[labelslot::kPower] = "kW";
  pdf.unitLabel[labelslot::kPowerWords] = "KILOWATTS";
  pdf.unitChoice[choiceslot::kPower] = 1;
  units->show();
  // The watt radio was checked when the dialog closed, so this shows that a new showing follows
  // the settings and not the buttons' earlier state.
  EXPECT_TRUE(Radio("RadioButtonkw")->isChecked());
  EXPECT_EQ(pdf.unitFactor[factorslot::kPower], 0.7457);
}

TEST_F(UnitsTest, RadioClicksWriteTheirUnit) {
  units->show();
  units->ButtonMetricClick();
  // One click and what it must write. A slot of -1 means that the case checks no label or no
  // choice.
  struct Case {
    const char* radio;
    int factorSlot;
    double factor;
    int labelSlot;
    const char* label;
    int choiceSlot;
    int choice;
  };
  const Case cases[] = {
      {"RadioButtonmhr", factorslot::kVolume, 1.699, labelslot::kPrintableVolume, "m /hr",
       choiceslot::kVolume, 3},
      {"RadioButtonmmhg", factorslot::kPressure, 1.868274, labelslot::kPressure, "mm Hg",
       choiceslot::kPressure, 5},
      {"RadioButtonkPa", factorslot::kPressure, 0.249082, labelslot::kPressure, "kPa",
       choiceslot::kPressure, 2},
      {"RadioButtonlmin", factorslot::kVolume, 28.317, labelslot::kVolume, "l/min",
       choiceslot::kVolume, 5},
      {"RadioButtonvmmin", factorslot::kVelocity, 0.3048, labelslot::kVelocity, "m/min", -1, 0},
      {"RadioButtonmminTS", factorslot::kTipSpeed, 0.3048, -1, nullptr, -1, 0},
  };
  // The clicks build on each other without a reset. The checks after the loop need this order: kPa
  // is the last pressure clicked, and the velocity comes before the tip speed.
  for (const Case& c : cases) {
    Radio(c.radio)->click();
    EXPECT_EQ(pdf.unitFactor[c.factorSlot], c.factor) << c.radio;
    if (c.labelSlot >= 0) {
      EXPECT_EQ(pdf.unitLabel[c.labelSlot], c.label) << c.radio;
    }
    if (c.choiceSlot >= 0) {
      EXPECT_EQ(pdf.unitChoice[c.choiceSlot], c.choice) << c.radio;
    }
  }
  // The tip speed has no label of its own: the velocity label stays.
  EXPECT_EQ(pdf.unitLabel[labelslot::kVelocity], "m/min");
  // Clicking the checked radio again changes nothing.
  pdf.unitFactor[factorslot::kPressure] = 3.0;
  // The 3.0 set by hand is no pressure unit's factor. If the handler ran again, it would put
  // 0.249082 back and show itself.
  Radio("RadioButtonkPa")->click();
  EXPECT_EQ(pdf.unitFactor[factorslot::kPressure], 3.0);
}

TEST_F(UnitsTest, CustomRadiosAndStandardRadiosExcludeEachOther) {
  units->show();
  // A custom radio only marks the quantity; its name and factor come later from the custom units
  // dialog.
  units->RadioButtonCustomVolume->setChecked(true);
  EXPECT_FALSE(Radio("RadioButtonCFM")->isChecked());
  EXPECT_EQ(pdf.unitFactor[factorslot::kVolume], 1.0);  // no factor until the custom dialog

  // Only the quantities without a custom unit go back to their English radio, as the pressure does
  // here.
  units->ButtonEnglishClick();  // the custom volume stays in force
  EXPECT_TRUE(units->RadioButtonCustomVolume->isChecked());
  EXPECT_FALSE(Radio("RadioButtonCFM")->isChecked());
  EXPECT_TRUE(Radio("RadioButtoninwg")->isChecked());

  units->ButtonMetricClick();
  EXPECT_TRUE(units->RadioButtonCustomVolume->isChecked());
  EXPECT_FALSE(Radio("RadioButtonmsec")->isChecked());
  units->RadioButtonCustomPressure->setChecked(true);
  EXPECT_FALSE(Radio("RadioButtonPa")->isChecked());

  Radio("RadioButtonmmin")->click();  // a standard unit ends the custom one
  EXPECT_FALSE(units->RadioButtonCustomVolume->isChecked());
  EXPECT_EQ(pdf.unitFactor[factorslot::kVolume], 0.028317);

  // Closing with a custom radio checked opens the custom units dialog.
  EXPECT_FALSE(custom->isVisible());
  // The volume is a standard unit again, but the custom pressure checked above is still in force,
  // and one custom quantity is enough to open the dialog.
  units->close();
  EXPECT_TRUE(custom->isVisible());
}

TEST_F(UnitsTest, ClosingWithoutCustomUnitsLeavesTheCustomDialogClosed) {
  units->show();
  units->ButtonOKClick();
  EXPECT_FALSE(units->isVisible());
  EXPECT_FALSE(custom->isVisible());
}

// Starts each test with the units dialog shown, so its radios are set and a custom one can be
// checked; the custom dialog stays hidden until ShowCustom.
class CustomUnitsTest : public UnitsTest {
 protected:
  void SetUp() override {
    // The base SetUp creates the dialogs and must run first. GoogleTest calls only the overriding
    // SetUp, so it has to be called by hand.
    UnitsTest::SetUp();
    units->show();
  }
  // The edits are filled when the dialog is shown, and show() does nothing on a visible window.
  // Hiding it first makes sure they reflect the radios just checked.
  void ShowCustom() {
    custom->hide();
    custom->show();
  }
};

TEST_F(CustomUnitsTest, ShowsTheCurrentUnitsOfQuantitiesNotCustomised) {
  units->ButtonMetricClick();
  units->RadioButtonCustomPressure->setChecked(true);
  ShowCustom();
  EXPECT_EQ(custom->EditVolumeUnit->text(), QString::fromUtf8("m³/sec"));
  EXPECT_EQ(custom->EditVolumeFactor->text(), "0.00047195");
  // A customised quantity starts with empty edits, so the name and factor have to be typed.
  EXPECT_EQ(custom->EditPressureUnit->text(), "");
  EXPECT_EQ(custom->EditPressureFactor->text(), "");
  EXPECT_EQ(custom->EditPowerUnit->text(), "kW");

  // OK stores only the customised quantity; the others are not written back.
  custom->EditPressureUnit->setText("psf");
  custom->EditPressureFactor->setText("5.2023");
  custom->EditVolumeFactor->setText("99");
  custom->ButtonOKClick();
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_EQ(pdf.unitFactor[factorslot::kPressure], 5.2023);
  EXPECT_EQ(pdf.unitLabel[labelslot::kPressure], "psf");
  // Choice 6 marks a custom pressure; for volume and power the custom choices are 7 and 3.
  EXPECT_EQ(pdf.unitChoice[choiceslot::kPressure], 6);
  // The 99 typed above is dropped because the volume radio is not the custom one.
  EXPECT_EQ(pdf.unitFactor[factorslot::kVolume], 0.00047195);
  EXPECT_FALSE(custom->isVisible());
}

TEST_F(CustomUnitsTest, CustomVolumeAndPowerStoreFactorLabelsAndChoice) {
  units->RadioButtonCustomVolume->setChecked(true);
  units->RadioButtonCustomPower->setChecked(true);
  ShowCustom();
  custom->EditVolumeUnit->setText(QString::fromUtf8("dm³"));
  custom->EditVolumeFactor->setText("0.5");
  custom->EditPowerUnit->setText("PS");
  custom->EditPowerFactor->setText("1.01387");
  custom->ButtonOKClick();
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_EQ(pdf.unitFactor[factorslot::kVolume], 0.5);
  EXPECT_EQ(pdf.unitLabel[labelslot::kVolume], "dm\xB3");  // stored as a single-byte label
  // A standard unit's printable label has a space for the superscript, but a custom name goes into
  // both labels unchanged.
  EXPECT_EQ(pdf.unitLabel[labelslot::kPrintableVolume], "dm\xB3");
  EXPECT_EQ(pdf.unitChoice[choiceslot::kVolume], 7);
  EXPECT_EQ(pdf.FormatValue(1000 * pdf.unitFactor[factorslot::kVolume]), "500");
  EXPECT_EQ(pdf.unitLabel[labelslot::kPower], "PS");
  // The dialog takes one power name, which serves as the short label and as the words label.
  EXPECT_EQ(pdf.unitLabel[labelslot::kPowerWords], "PS");
  EXPECT_EQ(pdf.unitChoice[choiceslot::kPower], 3);
}

TEST_F(CustomUnitsTest, RefusesLongNamesMissingFieldsAndFactorsNotAboveZero) {
  units->RadioButtonCustomVolume->setChecked(true);
  ShowCustom();
  // Taken after the custom radio is checked, so a difference found later can only come from the OK
  // button.
  const Snapshot before = Settings();
  struct Case {
    const char* volumeName;
    const char* volumeFactor;
    const char* powerName;  // also tested when power is not customised
    const char* message;
    const char* caption;
  };
  // A null message means the input must be accepted. The limit counts characters with spaces:
  // "horses" has six and passes, "horse p" has seven and is refused.
  const Case cases[] = {
      {"abcdefg", "2", "BHP", "Unit names are restricted to six characters.", "Unit Name Error"},
      {"abc", "2", "horses", nullptr, nullptr},  // six characters pass
      {"abc", "2", "horse p", "Unit names are restricted to six characters.", "Unit Name Error"},
      {"", "2", "BHP", "Please enter a volume unit name and factor.", "Volume Error"},
      {"abc", "", "BHP", "Please enter a volume unit name and factor.", "Volume Error"},
      {"abc", "0", "BHP", "Please enter a volume unit name and factor.", "Volume Error"},
      {"abc", "-1.5", "BHP", "Please enter a volume unit name and factor.", "Volume Error"},
  };
  for (const Case& c : cases) {
    messages.Clear();
    // The accepted case stores a factor of 2 and its labels, so the settings are put back before
    // each case; otherwise the cases after it would differ from the snapshot.
    pdfFanCurves->unitFactor = before.factor;
    pdfFanCurves->unitLabel = before.label;
    pdfFanCurves->unitChoice = before.choice;
    // Opens the dialog again after the accepted case closed it; after a refusal it is still open
    // and this changes nothing.
    custom->show();
    custom->EditVolumeUnit->setText(c.volumeName);
    custom->EditVolumeFactor->setText(c.volumeFactor);
    custom->EditPowerUnit->setText(c.powerName);
    custom->ButtonOKClick();
    if (c.message == nullptr) {
      EXPECT_TRUE(messages.Texts().empty()) << c.powerName;
      EXPECT_EQ(pdf.unitFactor[factorslot::kVolume], 2.0);
      // The checks below are for refusals and would fail here, since an accepted input changes the
      // settings.
      continue;
    }
    ASSERT_EQ(messages.Messages().size(), 1u) << c.volumeName << "/" << c.volumeFactor;
    EXPECT_EQ(messages.Messages()[0].text, c.message);
    EXPECT_EQ(messages.Messages()[0].caption, c.caption);
    EXPECT_EQ(Settings(), before) << c.volumeName << "/" << c.volumeFactor;
    EXPECT_TRUE(custom->isVisible()) << "the dialog stays open with the input";
    EXPECT_EQ(custom->EditVolumeUnit->text(), c.volumeName);
  }
}

TEST_F(CustomUnitsTest, AFactorThatIsNotANumberStopsAfterWhatWasStored) {
  units->RadioButtonCustomVolume->setChecked(true);
  units->RadioButtonCustomPressure->setChecked(true);
  ShowCustom();
  custom->EditVolumeUnit->setText("cfh");
  custom->EditVolumeFactor->setText("60");
  custom->EditPressureUnit->setText("psi");
  custom->EditPressureFactor->setText("0,036");
  // The exception is caught by hand so that its text can be checked too; ADD_FAILURE reports a
  // call that returns normally.
  try {
    custom->ButtonOKClick();
    ADD_FAILURE() << "no conversion error";
  } catch (const platform::ConvertError& e) {
    EXPECT_STREQ(e.what(), "'0,036' is not a valid floating point value");
  }
  // Volume is handled before pressure, and nothing is rolled back: the volume keeps 60 and choice
  // 7, while the pressure keeps its English factor and choice.
  EXPECT_EQ(pdf.unitFactor[factorslot::kVolume], 60.0);  // stored before the failure
  EXPECT_EQ(pdf.unitChoice[choiceslot::kVolume], 7);
  EXPECT_EQ(pdf.unitFactor[factorslot::kPressure], 1.0);
  EXPECT_EQ(pdf.unitChoice[choiceslot::kPressure], 0);
  // The exception leaves the OK handler before it closes the dialog, so the input can still be
  // corrected.
  EXPECT_TRUE(custom->isVisible());
  EXPECT_TRUE(messages.Texts().empty());
}

// The whole program on the sample data: closing the units dialog shows the Conditions page in
// the new units.
class UnitsOnMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* sample = std::getenv("DROVAN_SAMPLE_DIR");
    // A fatal failure here ends SetUp before started_ is set. GoogleTest still calls TearDown,
    // which then returns without shutting down an application that was not started.
    ASSERT_TRUE(sample != nullptr &&
                std::filesystem::exists(std::filesystem::path(sample) / "fandbf.dat"))
        << "DROVAN_SAMPLE_DIR names no sample data";
    const char* data = std::getenv("DROVAN_DATA_DIR");
    // Kept as a string of its own, since the pointer from getenv may no longer be valid after
    // setenv.
    savedData_ = data ? data : "";
    // The data folder is named before the start, so the program works in the temporary folder from
    // the beginning and not in the one set outside the test.
    setenv("DROVAN_DATA_DIR", (root_.path() + "/Drovan").toUtf8().constData(), 1);
    app::StartApplication(sample);
    started_ = true;
  }
  void TearDown() override {
    if (!started_) return;
    // The application is shut down while the temporary data folder still exists; root_ removes it
    // only when the fixture is destroyed.
    app::ShutdownApplication();
    setenv("DROVAN_DATA_DIR", savedData_.c_str(), 1);
  }

  platform::MessageRecorder messages;
  QTemporaryDir root_;
  std::string savedData_;
  bool started_ = false;
};

TEST_F(UnitsOnMainWindow, ClosingTheDialogShowsConditionsInTheNewUnits) {
  ASSERT_NE(FormMainWindow, nullptr);
  ASSERT_NE(FormUnits, nullptr);
  TFormMainWindow* main = FormMainWindow;
  schedule->Current().ACFM = 10000;
  main->ShowConditions();
  // Moves away from the Conditions page, so that finding it current after the close shows that
  // closing brought it up.
  main->TabControl->setCurrentIndex(PageSchedule);
  EXPECT_EQ(main->EditCFM->text(), "10000");

  FormUnits->show();
  FormUnits->ButtonMetricClick();
  // The Conditions page keeps the old units while the dialog is open.
  EXPECT_EQ(main->LabelSP->text(), "Static Press (in wg)");
  FormUnits->close();

  EXPECT_EQ(main->TabControl->currentIndex(), PageConditions);
  EXPECT_EQ(main->LabelSP->text(), "Static Press (Pa)");
  EXPECT_EQ(main->LabelTemp->text(), QString::fromUtf8("Temperature (°C)"));
  EXPECT_EQ(main->LabelACFM->text(), QString::fromUtf8("m³/sec"));
  // (70 - 32) * 5 / 9 = 21.1, shown as 21.
  EXPECT_EQ(main->EditTempF->text(), "21");  // the 70 °F start temperature
  // 10000 * 0.00047195 = 4.7195.
  EXPECT_EQ(main->EditCFM->text(), "4.7195");

  FormUnits->show();
  FormUnits->ButtonEnglishClick();
  // Leaving through OK must refresh the page just as close() did above.
  FormUnits->ButtonOKClick();
  EXPECT_EQ(main->LabelSP->text(), "Static Press (in wg)");
  EXPECT_EQ(main->EditTempF->text(), "70");
  // The round trip through metric units loses nothing: the flow reads exactly 10000 again.
  EXPECT_EQ(main->EditCFM->text(), "10000");
}

}  // namespace
