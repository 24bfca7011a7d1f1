#pragma once
// Common ground of the tool-window tests: a data folder of their own holding the sample fan
// database, English unit settings, recorded messages, and screenshots for a person to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/FanDBF.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/PlotFanCurves.h"
#include "platform/core/MessageRecorder.h"
#include "platform/qt/Desktop.h"

class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedDb_ = fanDBF;
    savedPdf_ = pdfFanCurves;
    savedPlot_ = plotFanCurves;
    ASSERT_TRUE(dir_.isValid());
    folder = std::filesystem::path(dir_.path().toStdString());
    if (const char* sample = std::getenv("DROVAN_SAMPLE_DIR")) {
      std::error_code ec;
      std::filesystem::copy_file(std::filesystem::path(sample) / FanDBF::kFileName,
                                 folder / FanDBF::kFileName, ec);
    }
    db_ = std::make_unique<FanDBF>(folder);
    fanDBF = db_.get();
    pdfFanCurves = &pdf;
    plotFanCurves = &plot_;
    TFormUnits::InitUnitSettings();
  }
  void TearDown() override {
    fanDBF = savedDb_;
    pdfFanCurves = savedPdf_;
    plotFanCurves = savedPlot_;
  }

  static std::filesystem::path SampleFile(const char* name) {
    const char* sample = std::getenv("DROVAN_SAMPLE_DIR");
    return sample != nullptr ? std::filesystem::path(sample) / name : std::filesystem::path();
  }

  // The folder that screenshots go to, created; nullptr when none is named.
  static const char* ScreenshotDir() {
    const char* dir = std::getenv("DROVAN_SCREENSHOTS");
    if (dir == nullptr || *dir == '\0') dir = std::getenv("DROVAN_SHOT_DIR");
    if (dir == nullptr || *dir == '\0') return nullptr;
    std::filesystem::create_directories(dir);
    return dir;
  }

  // Saves a picture for a person to look at when a screenshot folder is named.
  static void Shot(const QImage& image, const char* name) {
    const char* dir = ScreenshotDir();
    if (dir == nullptr) return;
    image.save(QString::fromStdString((std::filesystem::path(dir) / name).string()));
  }

  // The first page of a printed PDF file as a picture (poppler's pdftoppm).
  static void ShotPdfPage(const std::filesystem::path& pdf, const char* name) {
    const char* dir = ScreenshotDir();
    if (dir == nullptr) return;
    const std::filesystem::path out = std::filesystem::path(dir) / name;
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile",
                       QString::fromStdString(pdf.string()),
                       QString::fromStdString(std::filesystem::path(out).replace_extension().string())});
  }

  // Print jobs go to PDF files job1.pdf, job2.pdf ... in the data folder; the print dialog asks
  // for the given number of copies (0 = the dialog is cancelled).
  platform::qt::DesktopHooks PrintToFiles(int copies) {
    platform::qt::DesktopHooks hooks;
    hooks.printDialog = [copies](QPrinter& p) {
      p.setCopyCount(std::max(copies, 1));
      return copies > 0;
    };
    hooks.beginPrintJob = [this](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(QString::fromStdString(JobFile(++jobs).string()));
      copiesInJob = p.copyCount();
    };
    hooks.setClipboardImage = [this](const QImage& image) { clipboard = image; };
    return hooks;
  }
  std::filesystem::path JobFile(int job) const {
    return folder / (std::to_string(job).insert(0, "job") += ".pdf");
  }

  std::filesystem::path folder;
  int jobs = 0;
  int copiesInJob = 0;
  QImage clipboard;
  PDFFanCurves pdf;
  platform::MessageRecorder messages;

 private:
  QTemporaryDir dir_;
  std::unique_ptr<FanDBF> db_;
  PlotFanCurves plot_;
  FanDBF* savedDb_ = nullptr;
  PDFFanCurves* savedPdf_ = nullptr;
  PlotFanCurves* savedPlot_ = nullptr;
};
