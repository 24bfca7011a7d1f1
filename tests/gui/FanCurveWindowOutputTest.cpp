// The fan-curve window with the inlet-vane closure curves on, read as a customer reads it on
// screen, printed, copied and in its PDF: every label (the curves', the system curve's and the
// closures' per cents) clear of every line and of every other text; the header of the print
// and of the copy inside the page and clear of the accessory list for long customer texts; a
// steep system curve ending at the chart's frame; the curves of a fan whose test data start
// late or end early keeping their labels. With DROVAN_SCREENSHOTS naming a folder, the
// window, its copy and its print are saved there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ChartStrokes.h"
#include "CurveDuty.h"
#include "FanCurveWindowSurfaces.h"
#include "PageSweep.h"
#include "SampleProgram.h"
#include "WindowShape.h"
#include "engine/FanDBF.h"
#include "engine/Schedule.h"
#include "mainwindow/MainWindow.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/PlotFanCurves.h"
#include "output/VIVForm.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/PaintBox.h"

using platform::qt::RecordingCanvas;

namespace {

using curveduty::CustomerTexts;
using curveduty::kCapitals;
using curveduty::kShort;
using curveduty::kWidest;

using windowsurfaces::PrinterPage;

class FanCurveWindowOutput : public SampleProgram {
 protected:
  // The duty selected, and the window opened from "VIV Curves" with all five closures, as the
  // closures dialog shows it.
  void Open(const char* type, int accessories, const CustomerTexts& texts) {
    curveduty::Select(*w, type, accessories, texts);
    if (HasFatalFailure()) return;
    w->VIVCurves1Click();
    ASSERT_NE(FormVIVClosures, nullptr);
    for (QCheckBox* box : FormVIVClosures->CheckBoxClosure) box->setChecked(true);
    FormVIVClosures->ButtonAcceptVIVSettingsClick();
    graph = FormGraphSelectedOutput;
    ASSERT_TRUE(graph != nullptr && graph->isVisible() && graph->ShowClosures);
    name_ = type;
  }

  // A click at a fraction of the chart's width, which sets the operating point there.
  void Click(double fraction) {
    Screen();
    const PlotRect area = plotFanCurves->CurveArea;
    graph->PaintBoxCurvesMouseDown(area.left + static_cast<int>(fraction * area.Width()), 10);
  }

  // A click at a fraction of the chart's width inside the fan's data, which sets the operating
  // point there.
  void ClickInData(double fraction) {
    Screen();
    const int x = chartstrokes::ClickInData(*plotFanCurves, fraction);
    graph->PaintBoxCurvesMouseDown(x, 10);
    const PlotFanCurves& plot = *plotFanCurves;
    EXPECT_NEAR(graph->GraphFlow, (x - plot.CurveArea.left) * plot.MaxFlow / plot.CurveArea.Width(),
                1e-6)
        << "the click moved the operating point";
  }

  // The window on type J's fourth size with changed test points (curveduty::ShowChangedCurves).
  std::optional<FanRecord> OpenChangedCurves(int from, int to, int steepFrom) {
    const std::optional<FanRecord> kept = curveduty::ShowChangedCurves(*w, from, to, steepFrom);
    graph = FormGraphSelectedOutput;
    name_ = "J";
    return kept;
  }

  RecordingCanvas Screen() const { return windowsurfaces::Screen(*graph); }
  RecordingCanvas Printed(QPageSize::PageSizeId paper, bool landscape) const {
    return windowsurfaces::Printed(*graph, paper, landscape, w->MakePageContext());
  }
  RecordingCanvas Copied() const { return windowsurfaces::Copied(*graph, w->MakePageContext()); }

  // Every curve with its label, every label clear of every line of the chart, every text on
  // the surface and clear of the others, and no rule through a text.
  static void ExpectReadable(const RecordingCanvas& c, const std::string& what) {
    pagesweep::ExpectCurveLabelsShown(c, true, what);
    pagesweep::ExpectLabelsClearOfLines(c, *plotFanCurves, what);
    const std::vector<pagesweep::Box> boxes = pagesweep::CanvasBoxes(c);
    pagesweep::ExpectReadable(boxes, QRectF(QPointF(0, 0), QSizeF(c.surface)), {}, {}, what);
    pagesweep::ExpectNoRuleThroughText(c, boxes, std::max(8, c.surface.height() / 20), what);
  }

  // The pressure and efficiency curves' labels within a tenth of the chart's width of their
  // curve's point nearest the column they are named at (a tenth and four fifths of the width):
  // the curve's first point where it starts past the column, else the point at the column.
  static void ExpectLabelsNearTheirColumns(const RecordingCanvas& c, const std::string& what) {
    const PlotFanCurves& plot = *plotFanCurves;
    const int width = plot.CurveArea.Width();
    int first = 0;
    while (first < width && first * plot.MaxFlow / width < plot.FirstFlow()) ++first;
    const std::vector<pagesweep::Box> boxes = pagesweep::CanvasBoxes(c);
    for (const auto& [text, column] :
         {std::pair{"SP", width / 10}, std::pair{"SE", 4 * width / 5}}) {
      const double x = plot.CurveArea.left + std::max(column, first);
      const auto label = std::find_if(boxes.begin(), boxes.end(),
                                      [&](const pagesweep::Box& b) { return b.text == text; });
      if (label == boxes.end()) continue;  // reported by ExpectReadable
      const double off = std::max({0.0, label->rect.left() - x, x - label->rect.right()});
      EXPECT_LE(off, width / 10.0) << what << ": \"" << text << "\" stands " << off
                                   << " px from its curve's point at x " << x;
    }
  }

  // The header above the chart's frame (the pressure axis, the longest black upright): no
  // text below 60 % of the chart's text font, a thirtieth of its height (less on a narrow
  // window's copy, as the chart's text is), and the customer's texts there whole.
  void ExpectWholeHeader(const RecordingCanvas& c, const CustomerTexts& texts, bool copied,
                         const std::string& what) const {
    const auto [axisTop, axisLength] = pagesweep::CanvasPressureAxis(c);
    ASSERT_GT(axisLength, 0) << what;
    // The header's lines in the order written, a line broken in two read on as one.
    QString header;
    for (const auto& op : c.ops) {
      if (op.kind != RecordingCanvas::Kind::Text || op.points[0].y() + op.font.height > axisTop) {
        continue;
      }
      EXPECT_GE(op.font.height,
                0.6 * std::min(axisLength / 30, plotFanCurves->FurnitureFontHeight()))
          << what << ": \"" << op.text.toStdString() << "\"";
      header += QString(op.text).remove(QLatin1Char(' '));
    }
    // The copy names the fan's tag beside the model.
    for (const char* text : {texts.customer, texts.job, copied ? texts.tag : ""}) {
      EXPECT_TRUE(header.contains(QString(text).remove(QLatin1Char(' '))))
          << what << ": \"" << text << "\" lost from " << header.toStdString();
    }
  }

  // The window's PDF, made by its command, read by check(path).
  template <typename Check>
  void WithPdf(const std::string& what, const Check& check) const {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("window.PDF"));
    platform::qt::DesktopHooks hooks;
    hooks.saveFileDialog = [&](const platform::qt::FileDialogRequest&) {
      return std::optional<QString>(file);
    };
    platform::qt::ScopedDesktopHooks scoped(hooks);
    graph->PDFClick();
    ASSERT_TRUE(QFile::exists(file)) << what;
    check(file.toStdString());
  }

  // The window's PDF, every curve with its label, its labels and the closures' per cents inside
  // the curve area and clear of every line.
  void ExpectPdfReadable(const std::string& what) const {
    WithPdf(what, [&](const std::string& path) {
      const auto lines = pagesweep::PdfLines(pagesweep::PdfStream(path));
      const pdfboxes::Page page = pdfboxes::Read(path, 1);
      const auto boxes = pagesweep::PdfBoxes(page, 612);
      pagesweep::ExpectPdfCurveLabelsShown(lines, boxes, 612, true, what);
      pagesweep::ExpectPdfClosurePercentsInCurveArea(lines, page, what, 2);
      pagesweep::ExpectPdfBlackLabelsBesideTheirCurves(lines, page, what);
      pagesweep::ExpectPdfLabelsClearOfLines(lines, boxes, 612, what);
    });
  }

  void Shot(const QImage& image, const std::string& name) const {
    const QString folder = QString::fromLocal8Bit(qgetenv("DROVAN_SCREENSHOTS"));
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(QString::fromStdString("fan-curve-window-" + name + ".png")));
  }
  // The copy as the clipboard gets it, and the print at a quarter of the printer's pixels.
  void ShotOfOutputs(const std::string& name) const {
    if (qgetenv("DROVAN_SCREENSHOTS").isEmpty()) return;
    Shot(graph->grab().toImage(), name + "-screen");
    const QSize box = graph->PaintBoxCurves->size();
    QImage copy = platform::qt::NewBitmap(box.width(), box.height() + box.height() / 10);
    {
      QPainter painter(&copy);
      platform::qt::PainterCanvas canvas(painter);
      graph->DrawClipboardBitmap(canvas, box.width(), box.height(), w->MakePageContext());
    }
    Shot(copy, name + "-copy");
    const QSize page = PrinterPage(QPageSize::Letter, false) / 4;
    QImage print = platform::qt::NewBitmap(page.width(), page.height());
    {
      QPainter painter(&print);
      platform::qt::PainterCanvas canvas(painter);
      graph->DrawPrintedPage(canvas, page.width(), page.height(), w->MakePageContext());
    }
    Shot(print, name + "-print");
  }

  TFormGraphSelectedOutput* graph = nullptr;
  std::string name_;
};

}  // namespace

// Closure curves, their per cents, the fan's curves and the system curve through the clicked
// point, for points along the curve at the window's first size and two other shapes, on
// screen and in the copy; in the PDF at the first size; printed portrait and landscape at two
// of the points.
TEST_F(FanCurveWindowOutput, ClosureCurvesCrossNoLabelAndNoLabelsMeet) {
  for (const char* type : {"J", "W", "H"}) {
    Open(type, 1, kShort);
    const QSize first = graph->size();
    for (const QSize& size : {first, QSize(1200, 700), QSize(600, 800)}) {
      ASSERT_TRUE(windowshape::Resize(*graph, size)) << name_;
      for (const double at : {0.15, 0.35, 0.55, 0.75, 0.95}) {
        Click(at);
        const std::string what = name_ + " " + std::to_string(size.width()) + "x" +
                                 std::to_string(size.height()) + " clicked at " +
                                 std::to_string(static_cast<int>(100 * at)) + " %";
        ExpectReadable(Screen(), what + " screen");
        ExpectReadable(Copied(), what + " copy");
        // The PDF's page is the same at every shape of the window.
        if (size == first) ExpectPdfReadable(what + " pdf");
        if (size == first && (at == 0.35 || at == 0.75)) {
          ExpectReadable(Printed(QPageSize::Letter, false), what + " printed portrait");
          ExpectReadable(Printed(QPageSize::Letter, true), what + " printed landscape");
        }
      }
    }
    ASSERT_TRUE(windowshape::Resize(*graph, first)) << name_;
    Click(0.55);
    ShotOfOutputs(name_ + "-closures");
    graph->close();
  }
}

// Customer, job location and tag as long as their fields take beside 2 and 7 accessories:
// printed on Letter, Legal and B5 and copied at the window's first size and a narrow one,
// every header line stays on the page, clear of the list and of the chart, at no less than
// 60 % of the page's font, and loses no word.
TEST_F(FanCurveWindowOutput, LongHeaderKeepsOnThePageAndClearOfTheAccessoryList) {
  struct Case {
    const CustomerTexts* texts;
    int accessories;
  } const cases[] = {{&kCapitals, 2}, {&kWidest, 2}, {&kCapitals, 7}, {&kWidest, 7}};
  for (const Case& k : cases) {
    Open("J", k.accessories, *k.texts);
    Click(0.55);
    const std::string what = std::string(k.texts == &kWidest ? "widest" : "capitals") + " " +
                             std::to_string(k.accessories) + " accessories";
    const QSize first = graph->size();
    for (const QSize& size : {first, QSize(600, 800)}) {
      ASSERT_TRUE(windowshape::Resize(*graph, size)) << name_;
      const RecordingCanvas copy = Copied();
      const std::string at =
          what + " copy " + std::to_string(size.width()) + "x" + std::to_string(size.height());
      ExpectReadable(copy, at);
      ExpectWholeHeader(copy, *k.texts, true, at);
    }
    ASSERT_TRUE(windowshape::Resize(*graph, first)) << name_;
    for (const QPageSize::PageSizeId paper : {QPageSize::Letter, QPageSize::Legal, QPageSize::B5}) {
      for (const bool landscape : {false, true}) {
        const RecordingCanvas page = Printed(paper, landscape);
        const std::string at = what + " " + QPageSize::name(paper).toStdString() +
                               (landscape ? " landscape" : " portrait");
        ExpectReadable(page, at);
        ExpectWholeHeader(page, *k.texts, false, at);
      }
    }
    ShotOfOutputs(std::string(k.texts == &kWidest ? "widest-" : "capitals-") +
                  std::to_string(k.accessories));
    graph->close();
  }
}

// A tall window (J, 7 accessories, capitals, 768 x 1366) with the operating point clicked along
// the curve: on screen, copied, printed both ways and in the window's PDF, every curve keeps
// its label (the steep system curve of a click near no flow, which leaves the chart early, its
// "SYS" too), no label runs into a line as drawn, a thick pen's ink too (the system curve's on
// the printed page), and the PDF's labels and closure per cents keep off the closure curves.
TEST_F(FanCurveWindowOutput, TallWindowLabelsKeepOffEveryStrokeOnEverySurface) {
  Open("J", 7, kCapitals);
  ASSERT_TRUE(windowshape::Resize(*graph, QSize(768, 1366))) << name_;
  for (int at = 5; at <= 95; at += 2) {
    Click(at / 100.0);
    const std::string what = "J 768x1366 clicked at " + std::to_string(at) + " %";
    ExpectReadable(Screen(), what + " screen");
    ExpectReadable(Copied(), what + " copy");
    ExpectReadable(Printed(QPageSize::Letter, false), what + " printed portrait");
    ExpectReadable(Printed(QPageSize::Letter, true), what + " printed landscape");
    ExpectPdfReadable(what + " pdf");
  }
  ShotOfOutputs("tall");
}

// The operating point clicked at a small flow (3, 5 and 10 % of the chart's width, inside the
// fan's data) makes the system curve through it steep: at the window's first size and a tall
// one, on screen, copied, printed both ways and in the PDF, the system curve ends where it meets
// the chart's frame and no stroke of the chart leaves the frame. The airfoil fan's PDF samples
// its first flow further from where its data start, where a steep curve has passed the top.
TEST_F(FanCurveWindowOutput, SteepSystemCurveEndsAtTheFrameOnEverySurface) {
  QSize first;
  for (const char* type : {"J", "H"}) {
    Open(type, 7, kCapitals);
    if (!first.isValid()) first = graph->size();
    for (const QSize& size : {first, QSize(768, 1366)}) {
      ASSERT_TRUE(windowshape::Resize(*graph, size)) << name_;
      for (const double at : {0.03, 0.05, 0.10}) {
        ClickInData(at);
        const std::string what = name_ + " " + std::to_string(size.width()) + "x" +
                                 std::to_string(size.height()) + " clicked at " +
                                 std::to_string(static_cast<int>(100 * at)) + " %";
        const auto check = [&](const RecordingCanvas& c, const std::string& surface) {
          chartstrokes::ExpectStrokesInsideFrame(c, *plotFanCurves, what + " " + surface);
          chartstrokes::ExpectSystemCurveEndsAtTheTop(c, *plotFanCurves, what + " " + surface);
        };
        check(Screen(), "screen");
        check(Copied(), "copy");
        check(Printed(QPageSize::Letter, false), "printed portrait");
        check(Printed(QPageSize::Letter, true), "printed landscape");
        // The PDF draws its curves from the first of its flow steps that has the fan's data: a
        // curve that has left the chart by then is not drawn; through a point at a tenth of the
        // flow it ends at the top.
        WithPdf(what + " pdf", [&](const std::string& path) {
          chartstrokes::ExpectPdfCurvesInsideFrame(pagesweep::PdfLines(pagesweep::PdfStream(path)),
                                                   at >= 0.1, what + " pdf");
        });
        if (at == 0.05 && size == first) ShotOfOutputs(name_ + "-steep");
      }
    }
    graph->close();
  }
}

// A fan entered with test data that start late or end early against the chart's flows: a
// curve that starts past its label's column (the pressure curve's at a tenth of the width, the
// efficiency curve's at four fifths) is labelled at its first point, and an efficiency that
// falls under a tenth past half the width, which closes the curve on the right edge before its
// column (a power rising steeply), on that closing stroke, through the same placer. With the
// operating point clicked amid the data, on screen, copied and printed both ways, every curve
// keeps its label, clear of every stroke, near the curve's point nearest its column.
TEST_F(FanCurveWindowOutput, CurvesStartingLateOrEndingEarlyKeepTheirLabels) {
  const struct {
    const char* name;
    int from, to, steepFrom;
    double startsPast;  // the curves' first flow as a fraction of their last
    bool closesEarly;   // the efficiency under a tenth at four fifths of the last flow
  } kCases[] = {{"test points from the eleventh", 10, 15, 15, 0.1, false},
                {"test points up to the twelfth", 0, 12, 15, 0.0, false},
                {"the eleventh to the thirteenth test point", 10, 13, 15, 0.8, false},
                {"the power rising steeply from the fifth test point", 0, 15, 4, 0.0, true}};
  for (const auto& shape : kCases) {
    const std::optional<FanRecord> kept = OpenChangedCurves(shape.from, shape.to, shape.steepFrom);
    if (!kept) return;
    Screen();
    const PlotFanCurves& plot = *plotFanCurves;
    const double first = plot.FirstFlow() / plot.MaxFlow;
    EXPECT_GT(first, shape.startsPast) << shape.name;
    if (shape.closesEarly) {
      EXPECT_LT(graph->GraphFan->StaticEfficiency(0.8 * plot.MaxFlow), 0.1) << shape.name;
    }
    ClickInData((1.0 + first) / 2);
    const std::string what = std::string("J ") + shape.name;
    const auto check = [&](const RecordingCanvas& c, const std::string& surface) {
      ExpectReadable(c, what + " " + surface);
      ExpectLabelsNearTheirColumns(c, what + " " + surface);
    };
    check(Screen(), "screen");
    check(Copied(), "copy");
    check(Printed(QPageSize::Letter, false), "printed portrait");
    check(Printed(QPageSize::Letter, true), "printed landscape");
    ShotOfOutputs("changed-" + std::to_string(&shape - kCases));
    graph->close();
    *fanDBF->GetFan("J", 3) = *kept;
  }
}
