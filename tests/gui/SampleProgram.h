#pragma once
// The whole program started on the shipped sample data in a data folder of its own, with its
// main window shown and every message recorded; shut down again after the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Startup.h"
#include "mainwindow/MainWindow.h"
#include "platform/core/MessageRecorder.h"

class SampleProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* sample = std::getenv("DROVAN_SAMPLE_DIR");
    ASSERT_TRUE(sample && std::filesystem::exists(std::filesystem::path(sample) / "fandbf.dat"))
        << "DROVAN_SAMPLE_DIR names no sample data";
    const char* data = std::getenv("DROVAN_DATA_DIR");
    savedData_ = data ? data : "";
    setenv("DROVAN_DATA_DIR", (root_.path() + "/Drovan").toUtf8().constData(), 1);
    app::StartApplication(sample);
    started_ = true;
    ASSERT_NE(FormMainWindow, nullptr);
    w = FormMainWindow;
    w->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    if (!started_) return;
    app::ShutdownApplication();
    setenv("DROVAN_DATA_DIR", savedData_.c_str(), 1);
  }

  platform::MessageRecorder messages;
  TFormMainWindow* w = nullptr;

 private:
  QTemporaryDir root_;
  std::string savedData_;
  bool started_ = false;
};
