#pragma once
// The whole program started on the shipped sample data in a data folder of its own, with its
// main window shown and every message recorded; shut down again after the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/Startup.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "platform/core/Convert.h"
#include "platform/core/MessageRecorder.h"

class SampleProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* sample = std::getenv("DROVAN_SAMPLE_DIR");
    ASSERT_TRUE(sample && std::filesystem::exists(std::filesystem::path(sample) / "fandbf.dat"))
        << "DROVAN_SAMPLE_DIR names no sample data";
    const char* data = std::getenv("DROVAN_DATA_DIR");
    savedData_ = data ? data : "";
    const std::string folder = (root_.path() + "/Drovan").toStdString();
    setenv("DROVAN_DATA_DIR", folder.c_str(), 1);
    if (prepareDataFolder_) {
      std::filesystem::create_directories(folder);
      prepareDataFolder_(folder);
      if (HasFatalFailure()) return;
    }
    app::StartApplication(sample, inHouseTools_);
    started_ = true;
    ASSERT_NE(FormMainWindow, nullptr);
    w = FormMainWindow;
    if (!showMainWindow_) return;
    w->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    if (!started_) return;
    Shutdown();
    setenv("DROVAN_DATA_DIR", savedData_.c_str(), 1);
  }
  // The program's shutdown, once (a test may run it itself).
  void Shutdown() {
    if (!shutDown_) app::ShutdownApplication();
    shutDown_ = true;
  }

  // Metric or English units chosen in the units dialog, which is closed again.
  static void SwitchUnits(bool metric) {
    FormUnits->show();
    if (metric) {
      FormUnits->ButtonMetricClick();
    } else {
      FormUnits->ButtonEnglishClick();
    }
    FormUnits->close();
  }

  // Type "J" with a duty for its middle size at 1750 rpm, nearer the wide-open volume for a
  // higher fan number, so that each fan differs.
  void EnterTypeJDuty(int fan) {
    const int item = w->ComboBoxFanName->findText(QStringLiteral("J    "), Qt::MatchStartsWith);
    ASSERT_GE(item, 0);
    w->ComboBoxFanName->setCurrentIndex(item);
    w->ComboBoxFanNameChange();
    int sizes = 0;
    while (fanDBF->GetFan("J", sizes)) ++sizes;
    const FanRecord record = *fanDBF->GetFan("J", sizes / 2);
    const FanData curve(record, false, true);
    const double acfm = std::round((0.7 - 0.03 * fan) * record.WOV * 1750.0 / record.BaseRPM);
    const double sp = std::round(curve.StaticPressure(acfm, 1750, 0.075, 100.0) * 100.0) / 100.0;
    w->EditCFM->setText(QString::fromStdString(platform::FloatToStr(acfm)));
    w->EditSP->setText(QString::fromStdString(platform::FloatToStr(sp)));
  }

  // The texts, lists and boxes of the Conditions page as the user sees them.
  std::string ConditionsPageTexts() const {
    QStringList shown;
    for (const QLineEdit* e : w->ConditionsSheet->findChildren<QLineEdit*>()) {
      shown << e->objectName() + "=" + e->text();
    }
    for (const QComboBox* c : w->ConditionsSheet->findChildren<QComboBox*>()) {
      shown << c->objectName() + "=" + c->currentText();
    }
    return shown.join(QStringLiteral("; ")).toStdString();
  }

  platform::MessageRecorder messages;
  TFormMainWindow* w = nullptr;
  // Set by a derived fixture's constructor: start with the in-house tools; leave the main
  // window hidden, as the start-up leaves it for the event loop.
  bool inHouseTools_ = false;
  bool showMainWindow_ = true;
  // Set by a derived fixture: files of its own put into the data folder before the start, which
  // copies in only the sample files that are missing.
  std::function<void(const std::filesystem::path&)> prepareDataFolder_;

 private:
  QTemporaryDir root_;
  std::string savedData_;
  bool started_ = false;
  bool shutDown_ = false;
};
