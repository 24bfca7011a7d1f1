// The curve labels of the Curve and Proposal pages' charts in PDF stand clear of every line of
// the chart, for the duties whose curves crowd them: a curve that only touches a label counts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <string>

#include "PageSweep.h"
#include "PdfTextBoxes.h"
#include "SweepDuty.h"
#include "platform/qt/Desktop.h"

namespace {

class CrowdedChartLabels : public sweepduty::DutyProgram {
 protected:
  // The PDF of the page at index, as the page's PDF button writes it.
  std::string WritePdf(int index, const std::string& name) {
    w->TabControl->setCurrentIndex(PageConditions);
    w->TabControl->setCurrentIndex(index);
    QApplication::processEvents();
    const QString file = dir_.filePath(QString::fromStdString(name));
    platform::qt::DesktopHooks hooks;
    hooks.saveFileDialog = [&](const platform::qt::FileDialogRequest&) {
      return std::optional<QString>(file);
    };
    platform::qt::ScopedDesktopHooks scoped(hooks);
    w->ToolButton6Click();
    EXPECT_TRUE(QFile::exists(file)) << name;
    const QString folder = QString::fromLocal8Bit(qgetenv("DROVAN_SCREENSHOTS"));
    if (!folder.isEmpty()) {
      QFile::remove(QDir(folder).filePath(QString::fromStdString(name)));
      QFile::copy(file, QDir(folder).filePath(QString::fromStdString(name)));
    }
    return file.toStdString();
  }

  void ExpectLabelsClear(const sweepduty::SweepDuty& duty) {
    Select(duty);
    const struct {
      int index;
      const char* name;
      double height;
    } pages[] = {{PageCurve, "curve", 612}, {PageProposal, "proposal", 792}};
    for (const auto& p : pages) {
      std::string base = name_ + "-labels-" + p.name + ".PDF";
      std::replace(base.begin(), base.end(), ' ', '-');
      const std::string path = WritePdf(p.index, base);
      const auto boxes = pagesweep::PdfBoxes(pdfboxes::Read(path, 1), p.height);
      pagesweep::ExpectPdfLabelsClearOfLines(pagesweep::PdfLines(pagesweep::PdfStream(path)),
                                             boxes, p.height, name_ + " pdf " + p.name);
    }
  }

  QTemporaryDir dir_;
};

using sweepduty::kCapitals;
using sweepduty::SweepDuty;
using sweepduty::Units;

TEST_F(CrowdedChartLabels, RadialAndWideHousingMetric) {
  for (const SweepDuty& duty : {SweepDuty{"W", Units::Metric, false, 5, &kCapitals, {}},
                                SweepDuty{"XJ", Units::Metric, false, 0, &kCapitals, {}}}) {
    ExpectLabelsClear(duty);
  }
}

TEST_F(CrowdedChartLabels, AirfoilDoubleWidthAndWheelEnglish) {
  for (const SweepDuty& duty : {SweepDuty{"HDW", Units::English, true, 0, &kCapitals, {}},
                                SweepDuty{"ZMN2", Units::English, false, 0, &kCapitals, {}}}) {
    ExpectLabelsClear(duty);
  }
}

// The smallest radial size near wide open, in metric: its system curve climbs steeply through
// the only room near the labels, so the strokes between the curve's points decide.
TEST_F(CrowdedChartLabels, SmallestRadialNearWideOpenMetric) {
  ExpectLabelsClear(SweepDuty{"W", Units::Metric, false, 0, &kCapitals, {}, 0, 0.85});
}

}  // namespace
