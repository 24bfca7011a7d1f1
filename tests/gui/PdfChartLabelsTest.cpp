// The curve labels of the Curve and Proposal pages' charts in PDF, one for every curve, stand
// clear of every line of the chart, for the duties whose curves crowd them and for short
// curves: a curve that only touches a label counts. In a chart drawn small, where the curves'
// right ends and the closure curves crowd them, every label, the closures' per cents too,
// stands inside the curve area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <fstream>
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
#include "output/GraphSelectedOutput.h"
#include "output/PDFFanCurves.h"
#include "output/VIVForm.h"
#include "platform/core/ChartPlacement.h"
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

  // The labels of the Curve and Proposal pages' charts there, one for every curve (the system
  // curve drawn on the Curve page alone), and clear of every line drawn and of every other
  // text inside the chart (the efficiency axis's per cents, each other).
  void ExpectPdfLabelsClear() {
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
      pagesweep::ExpectPdfCurveLabelsShown(lines, boxes, p.height, p.index == PageCurve, what);
      pagesweep::ExpectPdfLabelsClearOfLines(lines, boxes, p.height, what);
      const pagesweep::PdfChart chart = pagesweep::FindPdfChart(lines);
      const QRectF inside(QPointF(chart.left, p.height - chart.top),
                          QPointF(chart.right, p.height - chart.bottom));
      std::vector<pagesweep::Box> within;
      std::copy_if(boxes.begin(), boxes.end(), std::back_inserter(within),
                   [&](const pagesweep::Box& b) { return inside.intersects(b.rect); });
      pagesweep::ExpectReadable(within, QRectF(0, 0, p.width, p.height), {}, {}, what);
    }
  }

  void ExpectLabelsClear(const sweepduty::SweepDuty& duty) {
    if (SelectNamed(duty)) ExpectPdfLabelsClear();
  }

  // The fan-curve window opened from "VIV Curves" with the five closures at these per cents,
  // which the Curve page's PDF then draws too.
  void OpenClosures(const std::array<const char*, 5>& percents) {
    w->VIVCurves1Click();
    ASSERT_NE(FormVIVClosures, nullptr);
    for (std::size_t k = 0; k < percents.size(); ++k) {
      FormVIVClosures->CheckBoxClosure[k]->setChecked(true);
      FormVIVClosures->EditClosure[k]->setText(percents[k]);
    }
    FormVIVClosures->ButtonAcceptVIVSettingsClick();
    ASSERT_TRUE(FormGraphSelectedOutput != nullptr && FormGraphSelectedOutput->ShowClosures);
  }
  // The Curve page's chart as the PDF writer draws it at width x height points (the page's is
  // 633 x 367, less the header): every curve's label once and wholly inside the curve area,
  // the closures' per cents too where they are drawn (at least two), and with beside each
  // read as its own closure curve's.
  void ExpectSmallChartLabelsInside(int width, int height, bool closures, const std::string& what,
                                    bool beside = false) {
    // The page's PDF first, which takes the duty, its units and its closures.
    WritePdf(PageCurve, "page-" + std::to_string(++charts_) + ".PDF");
    pdfFanCurves->outFile.clear();
    pdfFanCurves->drawSystemCurve = 1;
    pdfFanCurves->WriteCurvePage(79, 459, width, height, 60, false);
    const std::string path = dir_.filePath(QString("chart-%1.PDF").arg(charts_)).toStdString();
    {
      std::ofstream out(path, std::ios::binary);
      out << "stream\r\n%Page\r\n" << pdfFanCurves->outFile << "endstream";
    }
    const auto lines = pagesweep::PdfLines(pagesweep::PdfStream(path));
    const pdfboxes::Page page = pdfboxes::Read(path, 1);
    // Each label's placement within the bound, for as many curves alike as a chart draws.
    const platform::chartlabels::Work most = platform::chartlabels::MostWork(16);
    EXPECT_LE(pdfFanCurves->MostLabelWork().places, most.places) << what;
    EXPECT_LE(pdfFanCurves->MostLabelWork().segments, most.segments) << what;
    // A chart 180 points wide has its grid's columns narrower than a label: no clear room.
    const bool roomy = width >= 300;
    pagesweep::ExpectPdfCurveLabelsShown(lines, pagesweep::PdfBoxes(page, 612), 612, true, what,
                                         roomy);
    // Read as their own curves' where the chart has room to tell them apart.
    if (beside) pagesweep::ExpectPdfBlackLabelsBesideTheirCurves(lines, page, what);
    if (closures) {
      pagesweep::ExpectPdfClosurePercentsInCurveArea(lines, page, what, roomy ? 2 : 0);
      if (beside) apart_ += pagesweep::ExpectPdfClosurePercentsBesideTheirCurves(lines, page, what);
    }
  }

  static int SizesOf(const char* type) {
    int sizes = 0;
    while (fanDBF->GetFan(type, sizes)) ++sizes;
    return sizes;
  }

  QTemporaryDir dir_;
  int charts_ = 0;
  int apart_ = 0;  // closures' per cents apart from their own curves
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
  for (const SweepDuty& duty : {SweepDuty{"W", Units::Metric, false, 0, &kCapitals, {}, 0, 0.4},
                                SweepDuty{"XJ", Units::Metric, false, 0, &kCapitals, {}, 3, 0.7}}) {
    ExpectLabelsClear(duty);
  }
}

// The efficiency and pressure curves run on from their last point to the flow axis; the labels
// are placed once those strokes are known too (J's smallest size at 85 %, metric, whose short
// curves also keep their labels, as below).
TEST_F(CrowdedChartLabels, LabelsKeepOffTheRunOnToTheFlowAxis) {
  ExpectLabelsClear(SweepDuty{"J", Units::Metric, false, 0, &kCapitals, {}, 0, 0.85});
}

// A narrow plot's curves pass the fraction of the plot their label is named at between two of
// the chart's steps, where the step past it is the plot's end, or a curve starts past it: each
// is labelled at its point nearest there (ZMN2's smallest size at 85 %, English, had no power
// label on the Proposal page; W's smallest at 40 % and XJ's seventh at 85 %, metric and direct
// drive, none on the Curve page and no pressure label either on the Proposal page).
TEST_F(CrowdedChartLabels, ShortCurvesKeepTheirLabels) {
  for (const SweepDuty& duty :
       {SweepDuty{"ZMN2", Units::English, false, 0, &kCapitals, {}, 0, 0.85},
        SweepDuty{"W", Units::Metric, true, 0, &kCapitals, {}, 0, 0.4},
        SweepDuty{"XJ", Units::Metric, true, 0, &kCapitals, {}, 6, 0.85}}) {
    ExpectLabelsClear(duty);
  }
}

// Ordinary duties: every third size of seven types and unit sets, belt drive, at 40, 55, 70 and
// 85 % of the size's wide-open flow, where the search finds a fan. Every curve keeps its label;
// a label with no room at its curve's points stands beside the curve between them or further
// off, never across a stroke.
TEST_F(CrowdedChartLabels, OrdinaryDutiesSweep) {
  const struct {
    const char* type;
    Units units;
  } types[] = {{"W", Units::Metric},    {"XJ", Units::Metric},    {"J", Units::Metric},
               {"HDW", Units::English}, {"ZMN2", Units::English}, {"J", Units::English},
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
        ExpectPdfLabelsClear();
      }
    }
  }
  // The large sizes at low flows are beyond the search; the rest are the sweep.
  EXPECT_GT(found, 3 * tried / 4);
}

// The chart drawn small (180 points wide, 90 to 200 high), where the curves' right ends crowd
// their labels against the efficiency axis and the closure curves' per cents crowd them more:
// each label written stands inside the curve area, never in the band of the efficiency axis's
// per cents beside it nor above the axes' tops; where the grid leaves no clear room for it, it
// is left out rather than written across a line (type J, 70 % of the middle size's wide-open
// flow, metric and English, and type W in English).
TEST_F(CrowdedChartLabels, SmallChartKeepsEveryLabelInsideTheCurveArea) {
  const struct {
    const char* type;
    Units units;
    bool closures;
    std::vector<int> heights;
  } cases[] = {{"J", Units::Metric, true, {90, 130, 200}},
               {"J", Units::English, false, {200}},
               {"W", Units::English, true, {130}}};
  for (const auto& c : cases) {
    if (!SelectNamed(SweepDuty{c.type, c.units, false, 1, &kCapitals, {}, -1, 0.7})) continue;
    if (c.closures) OpenClosures({"100", "80", "60", "40", "20"});
    if (HasFatalFailure()) return;
    for (const int height : c.heights) {
      ExpectSmallChartLabelsInside(180, height, c.closures,
                                   name_ + " 180x" + std::to_string(height));
    }
    if (c.closures) FormGraphSelectedOutput->close();
  }
}

// Each closure's per cent stands beside its own closure curve, not beside a neighbour of its
// colour, in the PDF chart of every type with the five closures, metric and English in turn: at
// the Curve page's and the Proposal page's sizes, and drawn narrow and low.
TEST_F(CrowdedChartLabels, ClosurePercentsBesideTheirOwnCurves) {
  const char* const kTypes[] = {"J", "W", "H", "XJ", "HDW", "ZMN2", "KVL", "UC", "JDW", "KDW"};
  int charts = 0;
  for (std::size_t k = 0; k < std::size(kTypes); ++k) {
    const Units units = k % 2 == 0 ? Units::Metric : Units::English;
    if (!SelectNamed(SweepDuty{kTypes[k], units, false, 1, &kCapitals, {}, -1, 0.7})) continue;
    OpenClosures({"100", "80", "60", "40", "20"});
    if (HasFatalFailure()) return;
    for (const auto& [width, height] :
         {std::pair{633, 367}, std::pair{453, 237}, std::pair{300, 330}, std::pair{633, 150}}) {
      ExpectSmallChartLabelsInside(
          width, height, true, name_ + " " + std::to_string(width) + "x" + std::to_string(height),
          true);
      ++charts;
    }
    FormGraphSelectedOutput->close();
  }
  EXPECT_GE(charts, 24);
  // Two closures of one per cent (the one past 100 % clamped to it) draw one curve twice: each
  // per cent stands beside it, neither on the other.
  ASSERT_TRUE(SelectNamed(SweepDuty{"J", Units::Metric, false, 1, &kCapitals, {}, -1, 0.7}));
  OpenClosures({"100", "120", "60", "40", "20"});
  if (HasFatalFailure()) return;
  ExpectSmallChartLabelsInside(633, 367, true, name_ + " 100 % twice", true);
  FormGraphSelectedOutput->close();
  RecordProperty("apart", apart_);
}

}  // namespace
