#pragma once
// The duty the fan-curve tests select in the running program: a type's middle size at 70 % of
// its wide-open volume in standard air, belt drive at 1770 rpm, with the first count of the
// seven accessories and the customer's texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "engine/Schedule.h"
#include "mainwindow/MainWindow.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"

namespace curveduty {

struct CustomerTexts {
  const char* customer;
  const char* job;
  const char* tag;
};
const CustomerTexts kShort = {"Acme Mills", "Springfield", "EF-1"};
// As long as the fields take, in capitals and in the widest letters.
const CustomerTexts kCapitals = {"NORTHWESTERN PULP & PAPER",
                                 "SPRINGFIELD MUNICIPAL WATER WORKS PLANT", "ID FAN EF-1234 NORTH"};
const CustomerTexts kWidest = {"WWWWWWWWWWWWWWWWWWWWWWWWW",
                               "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "WWWWWWWWWWWWWWWWWWWW"};

// Picks the fan type in the Conditions page's list as a user does; false where it is not listed.
inline bool ChooseType(TFormMainWindow& w, const char* type) {
  const int item = w.ComboBoxFanName->findText(
      QString::fromStdString(std::string(type) + std::string(5 - std::strlen(type), ' ')),
      Qt::MatchStartsWith);
  if (item < 0) return false;
  w.ComboBoxFanName->setCurrentIndex(item);
  w.ComboBoxFanNameChange();
  return true;
}

// Enters the duty on the Conditions page (at `open` of the middle size's wide-open volume) and
// makes the selection; there must be solutions.
inline void Select(TFormMainWindow& w, const char* type, int accessories,
                   const CustomerTexts& texts, double open = 0.7) {
  ASSERT_TRUE(ChooseType(w, type)) << type;
  int sizes = 0;
  while (fanDBF->GetFan(type, sizes)) ++sizes;
  const FanRecord record = *fanDBF->GetFan(type, sizes / 2);
  const FanData curve(record, false, true);
  const double acfm = std::round(open * record.WOV * 1750.0 / record.BaseRPM);
  const double sp = std::round(curve.StaticPressure(acfm, 1750, 0.075, 100.0) * 100.0) / 100.0;
  w.EditCFM->setText(QString::number(acfm));
  w.EditSP->setText(QString::number(sp));
  w.ComboBoxDrive->setCurrentIndex(0);
  w.EditRPM->setText("1770");
  w.EditCustomerID->setText(texts.customer);
  w.EditJobLocation->setText(texts.job);
  w.EditFanTag->setText(texts.tag);
  QCheckBox* const boxes[] = {w.CheckBoxInletVanes,    w.CheckBoxArrangement3,
                              w.CheckBoxInletBox,      w.CheckBoxInletBoxDamper,
                              w.CheckBoxInletBoxVanes, w.CheckBoxOutletDamper,
                              w.CheckBoxEvase};
  // An unchecked box unchecks the damper: the boxes are set until they stand.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 7; ++i) boxes[i]->setChecked(i < accessories);
  }
  w.ButtonMakeASelectionClick();
  ASSERT_GT(findSolution->SolutionCount, 0) << type;
  QApplication::processEvents();
}

// The curves of type J's fourth size with only its test points from..to - 1 (the others
// without a test speed, as a fan entered with gaps), the power of those from steepFrom on
// raised more at each, as Generate Specific Fan RPM Curve shows them at 1750 rpm; the record
// as it was is returned, none where the window is not open.
inline std::optional<FanRecord> ShowChangedCurves(TFormMainWindow& w, int from, int to,
                                                  int steepFrom = 15) {
  w.TabControl->setCurrentIndex(PageConditions);
  EXPECT_TRUE(ChooseType(w, "J"));
  FanRecord* record = fanDBF->GetFan("J", 3);
  EXPECT_NE(record, nullptr);
  if (record == nullptr) return std::nullopt;
  const FanRecord kept = *record;
  for (int i = 0; i < 15; ++i) {
    if (i < from || i >= to) record->TestRPM[i] = 0;
    if (i >= steepFrom) record->TestBHP[i] *= 1.0f + 0.5f * (i - steepFrom) * (i - steepFrom);
  }
  schedule->Current().SpecificSize = record->Size;
  w.EditCFM->setText(QStringLiteral("0"));
  w.EditRPM->setText(QStringLiteral("1750"));
  w.ButtonGenerateRPMCurveClick();
  const TFormGraphSelectedOutput* graph = FormGraphSelectedOutput;
  EXPECT_TRUE(graph != nullptr && graph->isVisible());
  if (graph == nullptr || !graph->isVisible()) {
    *record = kept;
    return std::nullopt;
  }
  return kept;
}

}  // namespace curveduty
