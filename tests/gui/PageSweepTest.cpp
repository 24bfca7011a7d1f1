// Every result page and chart of the running program read as a customer reads it: on screen at
// window sizes from 800 x 600 to 1920 x 1200 (square ones too), printed portrait and landscape,
// copied as bitmaps and written as PDF, for duties in English and metric units with the longest
// texts the customer fields take. Every text stays on its surface and inside its frame, clear of
// every other text and of the logo, and the PDF chart's curves stay inside the chart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "PageSweep.h"
#include "PdfTextBoxes.h"
#include "SampleProgram.h"
#include "engine/FindSolution.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/PlotFanCurves.h"
#include "output/ResultPages.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/PaintBox.h"

using pagesweep::Box;
using pagesweep::Exception;
using platform::qt::RecordingCanvas;

namespace {

// Overlaps that the pages fix exactly.
const std::vector<Exception> kSweepExceptions = {
    // The logo's white letters stand inside its emblem, one above the other, as drawn.
    {"^O$", "^V$", "the logo's emblem letters"},
    {"^[OV]$", "<on the emblem>", "the logo's white letters stand on the emblem's strokes"},
    {"^OKV$", "^INC\\.$", "the logo's lettering, set as the logo is designed"},
    // The PDF writer's colour-setting text and the hidden name stand outside the page on purpose.
    {"^ZD$", "<off the page>", "sets the colour of a turned axis title"},
    {"^Tolan Vesk$", "<off the page>", "the logo's hidden name"},
};

enum class Units { English, Metric, MetricHourWatts };

class PageSweep : public SampleProgram {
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

  // Type J: direct drive at 1770 rpm and 200 °F in English units; belt drive otherwise, with
  // every accessory. The customer fields hold texts of their greatest length.
  void Select(Units units) {
    Choose(Units::English);
    EnterTypeJDuty(0);
    w->ComboBoxDrive->setCurrentIndex(units == Units::English ? 1 : 0);
    w->EditRPM->setText("1770");
    w->EditTempF->setText("200");
    w->EditTempFExit();
    w->EditMaxDesignTemp->setText("450");
    w->EditBarAlt->setText("1000");
    w->EditBarAltExit();
    w->EditCustomerID->setText("NORTHWESTERN PAPER MILLS,");  // 25
    w->EditJobLocation->setText("Cogeneration Plant Boiler House, Unit 4");  // 39
    w->EditFanTag->setText("ID FAN EF-1234 NORTH");  // 20
    w->EditQuotation->setText("Q-2026-999");  // 10
    if (units != Units::English) {
      for (QCheckBox* box : {w->CheckBoxInletVanes, w->CheckBoxArrangement3, w->CheckBoxInletBox,
                             w->CheckBoxOutletDamper, w->CheckBoxEvase}) {
        box->setChecked(true);
      }
    }
    MakeSelection();
    // The duty entered in English units, then shown in the other units.
    if (units != Units::English) {
      Choose(units);
      MakeSelection();
    }
  }
  void MakeSelection() {
    w->TabControl->setCurrentIndex(PageConditions);
    w->ButtonMakeASelectionClick();
    ASSERT_GT(findSolution->SolutionCount, 0)
        << (messages.Texts().empty() ? std::string() : messages.Texts().back());
    QApplication::processEvents();
  }

  static void Check(const RecordingCanvas& c, const QSize& surface, const std::string& what,
                    bool rules = true) {
    const std::vector<Box> boxes = pagesweep::CanvasBoxes(c);
    ASSERT_FALSE(boxes.empty()) << what;
    pagesweep::ExpectReadable(boxes, QRectF(QPointF(0, 0), QSizeF(surface)),
                              pagesweep::CanvasPictures(c), kSweepExceptions, what);
    if (rules) pagesweep::ExpectNoRuleThroughText(c, boxes, surface.height() / 20, what);
  }

  // The chart's curves inside its curve area (the plotter keeps the last layout).
  static void CheckChart(const RecordingCanvas& c, std::size_t from, const std::string& what) {
    const PlotRect& area = plotFanCurves->CurveArea;
    const int right = plotFanCurves->PowerAxisArea.left;
    int outside = 0;
    for (std::size_t i = from; i < c.ops.size(); ++i) {
      const auto& op = c.ops[i];
      if (op.kind != RecordingCanvas::Kind::Line) continue;
      if (op.pen.color != QColor(Qt::blue) && op.pen.color != QColor(Qt::red)) continue;
      for (const QPoint& p : op.points) {
        if (p.x() < area.left - 1 || p.x() > right + 1 || p.y() < area.top - 1 ||
            p.y() > area.bottom + 1) {
          if (++outside <= 3) ADD_FAILURE() << what << ": a curve point leaves the chart";
        }
      }
    }
  }

  void Screens(const std::string& name) {
    const QSize sizes[] = {{800, 600},   {1024, 768},  {1024, 1024}, {1280, 1024},
                           {1600, 1200}, {1600, 1600}, {1920, 1080}, {1920, 1200}};
    for (const QSize& size : sizes) {
      w->resize(size);
      QApplication::processEvents();
      const std::string at =
          name + " " + std::to_string(size.width()) + "x" + std::to_string(size.height());
      struct Page {
        int index;
        platform::qt::PaintBox* box;
        const char* name;
      } pages[] = {{PageSelections, w->PaintBoxSelections, "selections"},
                   {PageCurve, w->PaintBoxCurves, "curve"},
                   {PageProposal, w->PaintBoxProposal, "proposal"},
                   {PageSound, w->PaintBoxSoundOutput, "sound"}};
      for (const Page& p : pages) {
        w->TabControl->setCurrentIndex(p.index);
        QApplication::processEvents();
        RecordingCanvas c;
        c.surface = p.box->size();
        if (p.index == PageSelections) w->PaintBoxSelectionsPaint(c);
        if (p.index == PageCurve) w->PaintBoxCurvesPaint(c);
        if (p.index == PageProposal) w->PaintBoxProposalPaint(c);
        if (p.index == PageSound) w->PaintBoxSoundOutputPaint(c);
        if (size == QSize(1280, 1024) && p.index != PageSelections) Shot(name + "-" + p.name);
        // The Selections screen's frame runs to the paint box's foot behind the grid control.
        Check(c, c.surface, at + " screen " + p.name, p.index != PageCurve);
        if (p.index == PageCurve) CheckChart(c, 0, at + " screen curve");
      }
    }
  }

  // With DROVAN_SCREENSHOTS naming a folder, the window as it stands is saved there as PNG.
  void Shot(const std::string& name) {
    const QString folder = QString::fromLocal8Bit(qgetenv("DROVAN_SCREENSHOTS"));
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    EXPECT_TRUE(w->grab().save(QDir(folder).filePath(
        QStringLiteral("sweep-%1-1280x1024.png").arg(QString::fromStdString(name)))));
  }

  // The printable page of the program's printer, portrait or landscape.
  static QSize PrinterPage(bool landscape) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return QSize(printer.width(), printer.height());
  }

  void Outputs(const std::string& name) {
    // The Curve page builds its fan data when it is shown.
    w->TabControl->setCurrentIndex(PageCurve);
    QApplication::processEvents();
    ASSERT_NE(w->CurveState.fan, nullptr);
    PageContext ctx = w->MakePageContext();
    ctx.elevationWarningArmed = nullptr;
    const auto trunc = [](double v) { return static_cast<int>(v); };
    for (bool landscape : {false, true}) {
      const QSize page = PrinterPage(landscape);
      const int pw = page.width(), ph = page.height();
      const std::string at = name + (landscape ? " print landscape " : " print portrait ");
      ctx.printedLandscape = landscape;
      {
        RecordingCanvas c;
        c.surface = page;
        DrawSelectionsPage(c, trunc(0.85 * pw), trunc(0.7 * ph), true, true, trunc(0.08 * pw),
                           ctx);
        Check(c, page, at + "selections");
      }
      {
        RecordingCanvas c;
        c.surface = page;
        DrawProposalPage(c, trunc(0.8 * pw), trunc(0.95 * ph), true, true, trunc(0.1 * pw), ctx);
        Check(c, page, at + "proposal", false);
      }
      {
        RecordingCanvas c;
        c.surface = page;
        DrawSoundPage(c, trunc(0.82 * pw), trunc(0.9 * ph), true, true, ctx);
        Check(c, page, at + "sound");
      }
      {
        RecordingCanvas c;
        c.surface = page;
        DrawCurvePage(c, CurveTarget::Printer, pw, ph, w->CurveState, ctx);
        Check(c, page, at + "curve", false);
        CheckChart(c, 0, at + "curve");
      }
    }
    ctx.printedLandscape = false;
    const std::string at = name + " bitmap ";
    {
      RecordingCanvas c;
      c.surface = QSize(900, 650);
      DrawSelectionsPage(c, 900, 525, true, false, 0, ctx);
      Check(c, c.surface, at + "selections");
    }
    {
      RecordingCanvas c;
      c.surface = QSize(775, 1100);
      DrawProposalPage(c, 774, 1199, true, false, 0, ctx);
      Check(c, c.surface, at + "proposal", false);
    }
    {
      RecordingCanvas c;
      c.surface = QSize(600, 800);
      DrawSoundPage(c, 525, 800, true, false, ctx);
      Check(c, c.surface, at + "sound");
    }
    for (const QSize& box : {QSize(1276, 930), QSize(1916, 960), QSize(760, 760)}) {
      RecordingCanvas c;
      c.surface = QSize(box.width(), static_cast<int>(1.1 * box.height()));
      DrawCurvePage(c, CurveTarget::Bitmap, box.width(), box.height(), w->CurveState, ctx);
      Check(c, c.surface, at + "curve", false);
      CheckChart(c, 0, at + "curve");
    }
  }

  void Pdfs(const std::string& name) {
    struct Page {
      int index;
      const char* name;
      QSizeF size;
    } pages[] = {{PageSelections, "selections", {792, 612}},
                 {PageCurve, "curve", {792, 612}},
                 {PageProposal, "proposal", {612, 792}},
                 {PageSound, "sound", {612, 792}}};
    for (const Page& p : pages) {
      // Entered afresh, as a person enters the page before asking for its PDF.
      w->TabControl->setCurrentIndex(PageConditions);
      w->TabControl->setCurrentIndex(p.index);
      QApplication::processEvents();
      const QString file = dir_.filePath(QString::fromStdString(name + "-" + p.name + ".PDF"));
      platform::qt::DesktopHooks hooks;
      hooks.saveFileDialog = [&](const platform::qt::FileDialogRequest&) {
        return std::optional<QString>(file);
      };
      platform::qt::ScopedDesktopHooks scoped(hooks);
      w->ToolButton6Click();
      ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
      const std::string what = name + " pdf " + p.name;
      const pdfboxes::Page written = pdfboxes::Read(file.toStdString(), 1);
      const std::vector<Box> boxes = pagesweep::PdfBoxes(written, p.size.height());
      pagesweep::ExpectReadable(boxes, QRectF(QPointF(0, 0), p.size), {}, kSweepExceptions, what);
      const auto lines = pagesweep::PdfLines(pagesweep::PdfStream(file.toStdString()));
      pagesweep::ExpectNoPdfRuleThroughText(lines, boxes, p.size.height(), kSweepExceptions, what);
      if (p.index == PageCurve || p.index == PageProposal) {
        pagesweep::ExpectPdfCurvesInChart(lines, what);
      }
    }
  }

  QTemporaryDir dir_;
};

}  // namespace

TEST_F(PageSweep, EnglishDirectDriveOnScreen) {
  Select(Units::English);
  Screens("english");
}

TEST_F(PageSweep, EnglishDirectDrivePrintedCopiedAndInPdf) {
  Select(Units::English);
  Outputs("english");
  Pdfs("english");
}

TEST_F(PageSweep, MetricBeltDriveOnScreen) {
  Select(Units::Metric);
  Screens("metric");
}

TEST_F(PageSweep, MetricBeltDrivePrintedCopiedAndInPdf) {
  Select(Units::Metric);
  Outputs("metric");
  Pdfs("metric");
}

TEST_F(PageSweep, CubicMetresPerHourAndWattsOnScreen) {
  Select(Units::MetricHourWatts);
  Screens("m3hr-w");
}

TEST_F(PageSweep, CubicMetresPerHourAndWattsPrintedCopiedAndInPdf) {
  Select(Units::MetricHourWatts);
  Outputs("m3hr-w");
  Pdfs("m3hr-w");
}
