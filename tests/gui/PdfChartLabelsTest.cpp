// The curve labels of the Curve and Proposal pages' charts in PDF stand clear of every line of
// the chart, for the duties whose curves crowd them: a curve that only touches a label counts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "PageSweep.h"
#include "PdfTextBoxes.h"
#include "SweepDuty.h"
#include "engine/FanDBF.h"
#include "engine/FindSolution.h"
#include "output/GlobalObjects.h"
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

  // The duty selected and named by its size and flow where it gives them; false where the
  // search finds no fan for it (which fails the test unless mayFindNone).
  bool SelectNamed(const sweepduty::SweepDuty& duty, bool mayFindNone = false) {
    Select(duty, mayFindNone);
    if (findSolution->SolutionCount == 0) return false;
    if (duty.size >= 0) {
      name_ += " size " + std::to_string(duty.size) + " at " +
               std::to_string(static_cast<int>(std::lround(100 * duty.share)));
    }
    return true;
  }

  // The labels of the Curve and Proposal pages' charts clear of every line drawn and of every
  // other text inside the chart (the efficiency axis's per cents, each other); at least fewest
  // in each chart (a curve that starts past a tenth of the chart's flow or ends before 95 %
  // has none), and the label shown, where one is named, in the Curve page's.
  void ExpectPdfLabelsClear(int fewest = 3, const std::string& shown = "") {
    const struct {
      int index;
      const char* name;
      double width, height;
    } pages[] = {{PageCurve, "curve", 792, 612}, {PageProposal, "proposal", 612, 792}};
    for (const auto& p : pages) {
      std::string base = name_ + "-labels-" + p.name + ".PDF";
      std::replace(base.begin(), base.end(), ' ', '-');
      const std::string path = WritePdf(p.index, base);
      const auto boxes = pagesweep::PdfBoxes(pdfboxes::Read(path, 1), p.height);
      const auto lines = pagesweep::PdfLines(pagesweep::PdfStream(path));
      const std::string what = name_ + " pdf " + p.name;
      pagesweep::ExpectPdfLabelsClearOfLines(lines, boxes, p.height, what, fewest);
      const pagesweep::PdfChart chart = pagesweep::FindPdfChart(lines);
      const QRectF inside(QPointF(chart.left, p.height - chart.top),
                          QPointF(chart.right, p.height - chart.bottom));
      std::vector<pagesweep::Box> within;
      std::copy_if(boxes.begin(), boxes.end(), std::back_inserter(within),
                   [&](const pagesweep::Box& b) { return inside.intersects(b.rect); });
      pagesweep::ExpectReadable(within, QRectF(0, 0, p.width, p.height), {}, {}, what);
      if (p.index == PageCurve && !shown.empty()) {
        EXPECT_TRUE(std::any_of(within.begin(), within.end(),
                                [&](const pagesweep::Box& b) { return b.text == shown; }))
            << what << ": no \"" << shown << "\"";
      }
    }
  }

  void ExpectLabelsClear(const sweepduty::SweepDuty& duty, int fewest = 3,
                         const std::string& shown = "") {
    if (SelectNamed(duty)) ExpectPdfLabelsClear(fewest, shown);
  }

  static int SizesOf(const char* type) {
    int sizes = 0;
    while (fanDBF->GetFan(type, sizes)) ++sizes;
    return sizes;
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

// Steep system curves whose points leave "SYS" no clear place, at the offsets it takes from
// them: it stands beside the curve, between the points (W's smallest size at 40 % and XJ's
// fourth at 70 %, metric). The Proposal page draws no system curve.
TEST_F(CrowdedChartLabels, SteepSystemCurveWithNoRoomAtItsPoints) {
  for (const SweepDuty& duty :
       {SweepDuty{"W", Units::Metric, false, 0, &kCapitals, {}, 0, 0.4},
        SweepDuty{"XJ", Units::Metric, false, 0, &kCapitals, {}, 3, 0.7}}) {
    ExpectLabelsClear(duty, 1, "SYS");
  }
}

// The efficiency and pressure curves run on from their last point to the flow axis; the labels
// are placed once those strokes are known too (J's smallest size at 85 %, metric).
TEST_F(CrowdedChartLabels, LabelsKeepOffTheRunOnToTheFlowAxis) {
  ExpectLabelsClear(SweepDuty{"J", Units::Metric, false, 0, &kCapitals, {}, 0, 0.85}, 1, "SE");
}

// Ordinary duties: every third size of seven types and unit sets, belt drive, at 40, 55, 70 and
// 85 % of the size's wide-open flow, where the search finds a fan. A label with no room at its curve's points stands beside
// the curve between them or further off, never across a stroke.
TEST_F(CrowdedChartLabels, OrdinaryDutiesSweep) {
  const struct {
    const char* type;
    Units units;
  } types[] = {{"W", Units::Metric},     {"XJ", Units::Metric},  {"J", Units::Metric},
               {"HDW", Units::English},  {"ZMN2", Units::English}, {"J", Units::English},
               {"W", Units::English}};
  int tried = 0, found = 0;
  for (const auto& t : types) {
    for (int size = 0; size < SizesOf(t.type); size += 3) {
      for (const double share : {0.4, 0.55, 0.7, 0.85}) {
        ++tried;
        if (!SelectNamed(SweepDuty{t.type, t.units, false, 0, &kCapitals, {}, size, share}, true)) {
          continue;
        }
        ++found;
        ExpectPdfLabelsClear(1);
      }
    }
  }
  // The large sizes at low flows are beyond the search; the rest are the sweep.
  EXPECT_GT(found, 3 * tried / 4);
}

}  // namespace
