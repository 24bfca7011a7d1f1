// The small dialogs of the Conditions page: the specific-gravity calculator, the selection
// criteria and the driver speed, each opened from its main-window button and driven by a script
// in place of the user.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>
#include <functional>
#include <utility>

#include "SampleProgram.h"
#include "ScriptedDialogs.h"
#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "mainwindow/SelCriteria.h"
#include "mainwindow/SelectDriverRPMForm.h"
#include "mainwindow/SpecGravCalc.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "platform/qt/ModalDialog.h"

namespace {

// Drives the calculator through its widgets as a user would. The form is a global object shared by
// the tests, so each test sets the fields it relies on before pressing a button.
class SelectionDialogs : public SampleProgram {
 protected:
  TFormSpecGravCalc& gas() { return *FormSpecGravCalc; }
  // Fills the rows from the top in the order given. The rows left over keep whatever gas they
  // showed before, but at 0 %. The list must not be longer than the form has rows, as the index is
  // not checked.
  void Mixture(std::initializer_list<std::pair<const char*, const char*>> rows) {
    int i = 0;
    // Zeroed first, or a short mixture after a long one would keep the old lower percentages in
    // its sum.
    for (QLineEdit* edit : gas().EditVol) edit->setText("0");
    for (const auto& [percent, name] : rows) {
      gas().EditVol[i]->setText(percent);
      gas().ComboBoxGas[i]->setCurrentText(name);
      ++i;
    }
  }
};

// Name and gravity are checked by position, so a gas inserted or moved in the table fails here
// even when its own figures are right.
TEST_F(SelectionDialogs, GasTableKeepsItsListedGravities) {
  EXPECT_STREQ(GasTable[0].name, "Air -- Default");
  EXPECT_EQ(GasTable[0].gravity, 1.0f);
  EXPECT_STREQ(GasTable[18].name, "Hydrogen");
  EXPECT_EQ(GasTable[18].gravity, 1.27f);
  EXPECT_STREQ(GasTable[37].name, "Water Vapor 212");
  EXPECT_EQ(GasTable[38].gravity, 4.53f);
  // The sixth box lies beyond the rows that the mixtures here fill; it must offer the whole table
  // too.
  EXPECT_EQ(gas().ComboBoxGas[5]->count(), kGasCount);
}

TEST_F(SelectionDialogs, SpecificGravityFromAMixtureOrAMolecularWeight) {
  // A fresh state keeps gravities and mixtures of earlier use out of the figures below.
  gas().CalcAirState = Density();
  gas().show();
  Mixture({{"50", "Methane"}, {"50", "Carbon Dioxide"}});
  gas().ButtonCalcSGClick();
  EXPECT_EQ(gas().LabelSG->text(), "1.04");

  // The thirds add up to 100 on paper, but none of them is exact in binary, so the sum check has
  // to let them through. The 33 % rows below add up to 99 and are refused.
  Mixture({{"33.3333", "Air -- Default"}, {"33.3333", "Argon"}, {"33.3334", "Neon"}});
  gas().ButtonCalcSGClick();
  EXPECT_TRUE(messages.Texts().empty());

  Mixture({{"33", "Air -- Default"}, {"33", "Argon"}, {"33", "Neon"}});
  gas().ButtonCalcSGClick();
  // An assertion that stops the test, because the next lines read element 0.
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Percentages must add up to 100%");
  EXPECT_EQ(messages.Messages()[0].caption, "Percent");

  // A percentage beyond single precision fails the sum too.
  messages.Clear();
  Mixture({{"1e300", "Air -- Default"}});
  gas().ButtonCalcSGClick();
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Percentages must add up to 100%"});

  Mixture({{"100", "Air -- Default"}});
  // 44.01 / 28.966 = 1.5194, shown as 1.519.
  gas().EditMoleWeight->setText("44.01");
  gas().ButtonMoleWeightCalcClick();
  EXPECT_EQ(gas().LabelSG->text(), "1.519");
  gas().EditMoleWeight->setText("0");
  // Comparing the whole list of texts also proves that the click raised one message and no more,
  // which works only from an empty list.
  messages.Clear();
  gas().ButtonMoleWeightCalcClick();
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Enter Positive Mole Weight"});
  gas().hide();
}

// The calculator gives no gravity the Conditions page would refuse: up to a thousand times
// air's, which a molecular weight of 28966 gives (28966 / 28.966); heavier is refused by the
// figure that makes it, and the gravity shown stays.
TEST_F(SelectionDialogs, TheCalculatorGivesNoGravityBeyondThePagesRange) {
  gas().CalcAirState = Density();
  gas().show();
  Mixture({{"100", "Air -- Default"}});
  gas().EditMoleWeight->setText("28966");
  gas().ButtonMoleWeightCalcClick();
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_EQ(gas().LabelSG->text(), "1000");
  // The stored number is kept besides the label, whose rounded text could hide a small change.
  const double heaviest = gas().CalcAirState.SPECIFICGRAVITY;
  const struct {
    bool byWeight;  // else by the mixture
    const char* moleWeight;
    std::pair<const char*, const char*> first, second;
    const char* message;
    const char* caption;
  } cases[] = {
      {true, "28966.1", {"100", "Air -- Default"}, {"0", "Air -- Default"},
       "Mole Weight is out of valid range (0 to 28966)", "Molecular Weight"},
      {true, "1e308", {"100", "Air -- Default"}, {"0", "Air -- Default"},
       "Mole Weight is out of valid range (0 to 28966)", "Molecular Weight"},
      // 1e6 % of bromine less 999900 % of air add up to 100 %: 58700 - 9999 times air's.
      {false, "28.966", {"1e6", "Bromine"}, {"-999900", "Air -- Default"},
       "Specific Gravity is out of valid range (0 to 1000)", "Specific Gravity"},
      // And the other way round, below nothing.
      {false, "28.966", {"-1e6", "Bromine"}, {"1000100", "Air -- Default"},
       "Specific Gravity is out of valid range (0 to 1000)", "Specific Gravity"},
  };
  // Each case must leave the gravity of the accepted weight in place, so the cases do not depend
  // on their order. In the last one -1e6 + 1000100 is again 100 %, but the gravity is -58700 +
  // 10001 = -48699.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Both inputs are set in each case, and the one not under test is valid (100 % air, or a
    // weight of 28.966), so the message can only come from the other.
    Mixture({c.first, c.second});
    gas().EditMoleWeight->setText(c.moleWeight);
    messages.Clear();
    if (c.byWeight) {
      gas().ButtonMoleWeightCalcClick();
    } else {
      gas().ButtonCalcSGClick();
    }
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, c.message);
    EXPECT_EQ(messages.Messages()[0].caption, c.caption);
    EXPECT_EQ(gas().LabelSG->text(), "1000");
    EXPECT_EQ(+gas().CalcAirState.SPECIFICGRAVITY, heaviest);
  }
  gas().hide();
}

TEST_F(SelectionDialogs, TheConditionsPageTakesTheGravityOnlyFromOK) {
  {
    // The script has to exist before the button is clicked, since it acts while the click is still
    // being handled; the results are read after its block ends.
    ScriptedDialogs script([&](QDialog&) {
      Mixture({{"50", "Methane"}, {"50", "Carbon Dioxide"}});
      gas().ButtonCalcSGClick();
      gas().ButtonOKClick();
    });
    w->ButtonSpecGravClick();
  }
  EXPECT_EQ(w->EditSpecGrav->text(), "1.04");
  // The unary plus hands the macro a plain value instead of the stored field itself.
  EXPECT_FLOAT_EQ(+w->ConditionsAirState.GasPercent[1], 50.0f);
  EXPECT_EQ(+w->ConditionsAirState.GasIndex[1], 7.0);

  // Reopened, it shows the last mixture; closed without OK, nothing changes.
  {
    ScriptedDialogs script([&](QDialog&) {
      EXPECT_EQ(gas().ComboBoxGas[0]->currentText(), "Methane");
      Mixture({{"100", "Helium"}});
      // Helium's gravity is calculated in the form but never confirmed, so the page must still
      // show 1.04 afterwards.
      gas().ButtonCalcSGClick();
    });
    w->ButtonSpecGravClick();
  }
  EXPECT_EQ(w->EditSpecGrav->text(), "1.04");

  // OK straight away keeps the gravity handed in.
  w->ConditionsAirState.SPECIFICGRAVITY = 1.2345;
  {
    // No calculation is run here: OK must return the 1.2345 it was given, which the page shows to
    // three decimals.
    ScriptedDialogs script([&](QDialog&) { gas().ButtonOKClick(); });
    w->ButtonSpecGravClick();
  }
  EXPECT_EQ(w->EditSpecGrav->text(), "1.235");
}

TEST_F(SelectionDialogs, CriteriaWriteTheLimitsTheSizeAndTheCriteriaText) {
  // The reference stays bound to the current entry, so the checks after each dialog read what its
  // OK wrote.
  ScheduleEntry& entry = schedule->Current();
  std::strcpy(entry.TYPE, "H");
  {
    ScriptedDialogs script([&](QDialog&) {
      TFormSelCriteria& c = *FormSelCriteria;
      EXPECT_EQ(c.ComboBoxFanSizeList->currentText(), "Computer Select");
      EXPECT_GT(c.ComboBoxFanSizeList->count(), 5);
      c.CheckBoxOV->setChecked(true);
      // Ticking the box is what reveals its limit field.
      EXPECT_TRUE(c.EditOV->isVisibleTo(&c));
      c.EditOV->setText("3000");
      c.CheckBoxBHP->setChecked(true);
      c.EditBHP->setText("40");
      c.CheckBoxRPM->setChecked(true);
      // The fraction is cut, not rounded: 1800.7 is stored as 1800, where rounding would give
      // 1801.
      c.EditRPM->setText("1800.7");
      c.ButtonOK->click();
    });
    w->ButtonAlterCriteriaClick();
  }
  EXPECT_EQ(FixedText(entry.SELECTIONSTRING), "OV BHP RPM Computer Select");
  EXPECT_EQ(w->LabelSelection->text(), "OV BHP RPM Computer Select");
  EXPECT_EQ(+entry.MAXOV, 3000.0);
  EXPECT_EQ(+entry.MAXBHP, 40.0);
  EXPECT_EQ(+entry.MAXRPM, 1800);
  EXPECT_EQ(+entry.SpecificSize, 0);

  // An empty limit is no limit; a size is searched alone; a wrong number changes nothing.
  const QString size = [] {
    // The list is filled outside the dialog to pick a size it really offers, rather than one
    // written into the test.
    FormSelCriteria->showListFanSize();
    return FormSelCriteria->ComboBoxFanSizeList->itemText(3);
  }();
  {
    ScriptedDialogs script([&](QDialog&) {
      TFormSelCriteria& c = *FormSelCriteria;
      c.CheckBoxOV->setChecked(true);
      c.EditOV->setText("");
      c.CheckBoxBHP->setChecked(false);
      c.CheckBoxRPM->setChecked(false);
      c.ComboBoxFanSizeList->setCurrentText("12x");
      c.ButtonOK->click();
      // The refused OK leaves the dialog open, so the same script can correct the size and press
      // OK again. The single text also shows that the first dialog raised no message.
      EXPECT_EQ(messages.Texts(), std::vector<std::string>{"'12x' is not a valid integer value"});
      EXPECT_TRUE(c.isVisible());
      EXPECT_EQ(FixedText(schedule->Current().SELECTIONSTRING), "OV BHP RPM Computer Select");
      c.ComboBoxFanSizeList->setCurrentText(size);
      c.ButtonOK->click();
    });
    w->ButtonAlterCriteriaClick();
  }
  // OV was ticked but left empty, so it is missing from the text as well.
  EXPECT_EQ(FixedText(entry.SELECTIONSTRING), size.toStdString());
  EXPECT_EQ(+entry.OVMAX, 0);
  EXPECT_EQ(+entry.SpecificSize, size.toInt());

  // A size uses all 16 bits: 40000 is taken, 65536 is not a size.
  {
    ScriptedDialogs script([&](QDialog&) {
      TFormSelCriteria& c = *FormSelCriteria;
      // The message about 12x is still recorded and would spoil the comparison below.
      messages.Clear();
      // 65536 is one more than 16 bits hold; cut to them it would become 0, the value that stands
      // for Computer Select. 40000 is above 32767 and would turn negative in a signed 16-bit
      // field.
      c.ComboBoxFanSizeList->setCurrentText("65536");
      c.ButtonOK->click();
      EXPECT_EQ(messages.Texts(), std::vector<std::string>{"'65536' is not a valid integer value"});
      c.ComboBoxFanSizeList->setCurrentText("40000");
      c.ButtonOK->click();
    });
    w->ButtonAlterCriteriaClick();
  }
  EXPECT_EQ(+entry.SpecificSize, 40000);

  // Reset clears the limits and the size.
  w->ButtonResetClick();
  // The size of 40000 from the last dialog is gone from both the text and the entry.
  EXPECT_EQ(FixedText(entry.SELECTIONSTRING), "Computer Select");
  EXPECT_EQ(+entry.SpecificSize, 0);
  EXPECT_EQ(+entry.RPMMAX, 0);
}

TEST_F(SelectionDialogs, DriverSpeedsOfTheEntrysLineFrequency) {
  ScheduleEntry& entry = schedule->Current();
  // The frequency is set before the dialog opens, because the dialog takes its radio button and
  // its list of speeds from it.
  entry.DRIVEHZ = 50;
  w->EditRPM->setText("1750");
  {
    ScriptedDialogs script([&](QDialog&) {
      TFormSelectDriverRPM& d = *FormSelectDriverRPM;
      EXPECT_TRUE(d.RadioButton50->isChecked());
      EXPECT_EQ(d.ComboBoxRPM->count(), 6);
      EXPECT_EQ(d.ComboBoxRPM->currentText(), "2950");
      // The second speed of the 50 Hz list is 1460; OK writes it to the entry and to the page's
      // field.
      d.ComboBoxRPM->setCurrentIndex(1);
      d.ButtonOK->click();
    });
    w->ButtonDriverRPMClick();
  }
  EXPECT_EQ(+entry.RPM, 1460);
  EXPECT_EQ(+entry.DRIVEHZ, 50);
  EXPECT_EQ(w->EditRPM->text(), "1460");

  // Same line frequency: the entry's speed stays in the list's text.
  {
    ScriptedDialogs script([&](QDialog&) {
      TFormSelectDriverRPM& d = *FormSelectDriverRPM;
      EXPECT_EQ(d.ComboBoxRPM->currentText(), "1460");
      // Changing the frequency replaces the list, so the 1460 kept until now gives way to 3530.
      d.RadioButton60->setChecked(true);
      EXPECT_EQ(d.ComboBoxRPM->currentText(), "3530");
      d.ButtonOK->click();
    });
    w->ButtonDriverRPMClick();
  }
  EXPECT_EQ(+entry.RPM, 3530);
  EXPECT_EQ(+entry.DRIVEHZ, 60);
}

TEST_F(SelectionDialogs, GenerateSpecificFanCurveNeedsASize) {
  w->ComboBoxFanName->setCurrentIndex(0);
  w->ButtonGenerateRPMCurveClick();
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Specific Fan Size must be selected."});
  messages.Clear();
  // Written straight to the entry, in place of a choice in the criteria dialog.
  schedule->Current().SpecificSize = 245;
  w->EditRPM->setText("1750");
  w->ButtonGenerateRPMCurveClick();
  EXPECT_TRUE(messages.Texts().empty());
  // The one solution has the size and speed asked for and is already selected, so no row has to be
  // picked first.
  EXPECT_EQ(findSolution->SolutionCount, 1);
  EXPECT_EQ(+findSolution->Solutions[0].FanSize, 245);
  EXPECT_EQ(+findSolution->Solutions[0].Speed, 1750.0);
  EXPECT_EQ(findSolution->SelectedIndex, 0);
}

}  // namespace
