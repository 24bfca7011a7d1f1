#pragma once
// A duty typed on the Conditions page of the running program, as a person would, for a fan
// type of the sample data: the flow is 60 % of the fourth size's wide-open volume and the
// static pressure that size gives there at its base speed (times pressureScale), in the
// display units.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>
#include <string>

#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"

struct SampleDuty {
  bool metric = false;  // metric units with the volume in m³/hr
  std::string type = "J";
  std::string temperature = "70";
  std::string altitude = "0";
  std::string maxDesign;  // empty: as the page has it
  std::string metal;      // empty: the type's first
  std::string width;      // empty: as the page has it
  bool evase = false;
  bool inletBox = false;
  bool outletDamper = false;
  double pressureScale = 1.0;  // of the fourth size's pressure

  // Fills the page; Make Selection is left to the caller.
  void Prepare(TFormMainWindow& w) const {
    if (metric) {
      FormUnits->show();
      FormUnits->ButtonMetricClick();
      FormUnits->RadioButtonmhr->setChecked(true);
      FormUnits->close();
      QApplication::processEvents();
    }
    std::string item = type;
    item.resize(5, ' ');
    const int index = w.ComboBoxFanName->findText(QString::fromStdString(item), Qt::MatchStartsWith);
    ASSERT_GE(index, 0) << type;
    w.ComboBoxFanName->setCurrentIndex(index);
    w.ComboBoxFanNameChange();
    const FanRecord* record = fanDBF->GetFan(w.FanTypeCode.c_str(), 3);
    ASSERT_NE(record, nullptr);
    const FanData fan(*record, false, true);
    const double flow = std::round(0.6 * record->WOV);
    const double pressure =
        pressureScale * fan.StaticPressure(flow, record->BaseRPM, 0.075, 100.0);
    const auto& factor = pdfFanCurves->unitFactor;
    w.EditCFM->setText(QString::number(std::round(flow * factor[factorslot::kVolume])));
    w.EditSP->setText(
        QString::number(std::floor(pressure * factor[factorslot::kPressure] * 10.0) / 10.0));
    w.EditRPM->setText("1750");
    if (!width.empty()) w.EditFanWidth->setText(QString::fromStdString(width));
    if (!metal.empty()) {
      const int m = w.ComboBoxMetalName->findText(QString::fromStdString(metal),
                                                 Qt::MatchStartsWith);
      ASSERT_GE(m, 0) << metal;
      w.ComboBoxMetalName->setCurrentIndex(m);
    }
    w.EditTempF->setText(QString::fromStdString(temperature));
    w.EditTempFExit();
    if (!maxDesign.empty()) w.EditMaxDesignTemp->setText(QString::fromStdString(maxDesign));
    w.EditBarAlt->setText(QString::fromStdString(altitude));
    w.EditBarAltExit();
    w.CheckBoxEvase->setChecked(evase);
    w.CheckBoxInletBox->setChecked(inletBox);
    w.CheckBoxOutletDamper->setChecked(outletDamper);
  }

  // Fills the page and makes the selection; there must be solutions.
  void Select(TFormMainWindow& w) const {
    Prepare(w);
    if (::testing::Test::HasFatalFailure()) return;
    w.ButtonMakeASelectionClick();
    ASSERT_GT(findSolution->SolutionCount, 0) << "no solution for " << type;
    QApplication::processEvents();
  }
};
