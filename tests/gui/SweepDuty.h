#pragma once
// The duties the page tests select in the running program: a fan type's middle size at 70 % of
// its wide-open flow, belt or direct drive, hot air designed for more, with customer texts as
// long as their fields, in English units or shown in metric ones.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPageSize>
#include <QTabWidget>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "SampleProgram.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "output/GlobalObjects.h"
#include "output/ResultPages.h"

namespace sweepduty {

enum class Units { English, Metric, MetricHourWatts };

// The four customer texts of a duty, each as long as its field takes.
struct SweepTexts {
  const char* customer;  // 25
  const char* job;       // 39
  const char* tag;       // 20
  const char* quotation;  // 10
};
const SweepTexts kCapitals = {"NORTHWESTERN PULP & PAPER", "SPRINGFIELD MUNICIPAL WATER WORKS PLANT",
                              "ID FAN EF-1234 NORTH", "Q-2026-999"};
// The widest letters of the pages' faces.
const SweepTexts kWidest = {"WWWWWWWWWWWWWWWWWWWWWWWWW", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
                            "WWWWWWWWWWWWWWWWWWWW", "WWWWWWWWWW"};

struct SweepDuty {
  const char* type;
  Units units;
  bool direct;      // direct drive (or belt), 1770 rpm at 200 °F, designed for 450 °F
  int accessories;  // the first this many of the seven accessory boxes are checked
  const SweepTexts* texts;
  // Printed on Letter and on these two of the other papers a customer prints on (A4, Legal,
  // A3, A5, Tabloid), so that every paper has duties of both text sets in turn.
  std::array<QPageSize::PageSizeId, 2> papers;
  int size = -1;       // the type's size by its place in the list; the middle one when -1
  double share = 0.7;  // of the size's wide-open flow
};

// The program with a duty selected.
class DutyProgram : public SampleProgram {
 protected:
  void Choose(Units units) {
    FormUnits->show();
    FormUnits->ButtonEnglishClick();
    if (units != Units::English) {
      FormUnits->ButtonMetricClick();
      if (units == Units::MetricHourWatts) {
        FormUnits->RadioButtonmhrClick();
        FormUnits->RadioButtonwClick();
      }
    }
    FormUnits->ButtonOKClick();
    QApplication::processEvents();
  }

  // The duty for the type's middle size, entered in English units and then shown in the
  // duty's units. With mayFindNone, a duty the search finds no fan for leaves the results
  // empty instead of failing.
  void Select(const SweepDuty& duty, bool mayFindNone = false) {
    Choose(Units::English);
    const int item = w->ComboBoxFanName->findText(
        QString::fromStdString(std::string(duty.type) + std::string(5 - std::strlen(duty.type), ' ')),
        Qt::MatchStartsWith);
    ASSERT_GE(item, 0) << duty.type;
    w->ComboBoxFanName->setCurrentIndex(item);
    w->ComboBoxFanNameChange();
    int sizes = 0;
    while (fanDBF->GetFan(duty.type, sizes)) ++sizes;
    ASSERT_LT(duty.size, sizes) << duty.type;
    const FanRecord record = *fanDBF->GetFan(duty.type, duty.size < 0 ? sizes / 2 : duty.size);
    const FanData curve(record, false, true);
    const double acfm = std::round(duty.share * record.WOV * 1750.0 / record.BaseRPM);
    const double sp = std::round(curve.StaticPressure(acfm, 1750, 0.075, 100.0) * 100.0) / 100.0;
    w->EditCFM->setText(QString::fromStdString(platform::FloatToStr(acfm)));
    w->EditSP->setText(QString::fromStdString(platform::FloatToStr(sp)));
    w->ComboBoxDrive->setCurrentIndex(duty.direct ? 1 : 0);
    w->EditRPM->setText("1770");
    w->EditTempF->setText("200");
    w->EditTempFExit();
    w->EditMaxDesignTemp->setText("450");
    w->EditBarAlt->setText("1000");
    w->EditBarAltExit();
    w->EditCustomerID->setText(duty.texts->customer);
    w->EditJobLocation->setText(duty.texts->job);
    w->EditFanTag->setText(duty.texts->tag);
    w->EditQuotation->setText(duty.texts->quotation);
    accessories_ = duty.accessories;
    papers_ = duty.papers;
    CheckAccessories(accessories_);
    MakeSelection(mayFindNone);
    if (duty.units != Units::English && findSolution->SolutionCount > 0) {
      Choose(duty.units);
      MakeSelection();
    }
    name_ = std::string(duty.type) + (duty.units == Units::English ? " english"
                                      : duty.units == Units::Metric ? " metric"
                                                                    : " m3hr-w");
  }
  // The first count of the seven accessory boxes checked, in the order the pages list them. A
  // box that is unchecked unchecks the damper, so the boxes are set until they stand.
  void CheckAccessories(int count) {
    QCheckBox* const boxes[] = {w->CheckBoxInletVanes,    w->CheckBoxArrangement3,
                                      w->CheckBoxInletBox,      w->CheckBoxInletBoxDamper,
                                      w->CheckBoxInletBoxVanes, w->CheckBoxOutletDamper,
                                      w->CheckBoxEvase};
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < 7; ++i) boxes[i]->setChecked(i < count);
    }
    for (int i = 0; i < 7; ++i) ASSERT_EQ(boxes[i]->isChecked(), i < count) << "box " << i;
    QApplication::processEvents();
  }

  void MakeSelection(bool mayFindNone = false) {
    w->TabControl->setCurrentIndex(PageConditions);
    w->ButtonMakeASelectionClick();
    if (mayFindNone && findSolution->SolutionCount == 0) return;
    ASSERT_GT(findSolution->SolutionCount, 0)
        << (messages.Texts().empty() ? std::string() : messages.Texts().back());
    QApplication::processEvents();
  }

  std::string name_;
  int accessories_ = 0;
  std::array<QPageSize::PageSizeId, 2> papers_{};
};

}  // namespace sweepduty
