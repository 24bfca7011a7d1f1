// The main window's Curve page chart as a customer reads it on screen, printed and copied: the
// curve labels there, clear of the system curve and of every other stroke, in the chart's
// font; and a steep system curve (the operating point moved to a small flow) ending at the
// chart's frame. With DROVAN_SCREENSHOTS naming a folder, the screen and the copy are saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRectF>
#include <QSize>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ChartStrokes.h"
#include "CurveDuty.h"
#include "PageSweep.h"
#include "SampleProgram.h"
#include "WindowShape.h"
#include "engine/FindSolution.h"
#include "mainwindow/MainWindow.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/PlotFanCurves.h"
#include "output/ResultPages.h"
#include "output/UnitText.h"
#include "platform/core/Convert.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/PaintBox.h"

using platform::qt::RecordingCanvas;

namespace {

class CurvePageChart : public SampleProgram {
 protected:
  // Type J in English units with every accessory and the customer's texts in capitals.
  void Select() { curveduty::Select(*w, "J", 7, curveduty::kCapitals); }
  // The window at the shape named on its Curve page, or the test stops.
  void Show(const QSize& window) {
    ASSERT_TRUE(windowshape::Resize(*w, window));
    w->TabControl->setCurrentIndex(PageCurve);
    QApplication::processEvents();
    ASSERT_EQ(w->size(), window) << "the Curve page's show changed the window's shape";
  }

  RecordingCanvas Screen() const {
    RecordingCanvas c;
    c.surface = w->PaintBoxCurves->size();
    w->PaintBoxCurvesPaint(c);
    return c;
  }
  RecordingCanvas Copied() const {
    const QSize box = w->PaintBoxCurves->size();
    RecordingCanvas c;
    c.surface = QSize(box.width(), static_cast<int>(1.1 * box.height()));
    const PageContext ctx = w->MakePageContext();
    DrawCurvePage(c, CurveTarget::Bitmap, box.width(), box.height(), w->CurveState, ctx);
    return c;
  }
  RecordingCanvas Printed(bool landscape) const {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    RecordingCanvas c;
    c.surface = QSize(printer.width(), printer.height());
    PageContext ctx = w->MakePageContext();
    ctx.printedLandscape = landscape;
    DrawCurvePage(c, CurveTarget::Printer, c.surface.width(), c.surface.height(), w->CurveState,
                  ctx);
    return c;
  }
  // The page's three surfaces (printed on Letter both ways), each drawn as the plotter lays it out
  // for it, with a check run right after the drawing (the one plotter serves every surface in
  // turn).
  template <typename Check>
  void OnEverySurface(const std::string& what, const Check& check) const {
    check(Screen(), what + " screen");
    check(Copied(), what + " copy");
    check(Printed(false), what + " printed portrait");
    check(Printed(true), what + " printed landscape");
  }

  // A click at a fraction of the chart's width inside the fan's data, which moves the
  // operating point there.
  void Click(double fraction) {
    Screen();
    w->PaintBoxCurvesMouseDown(chartstrokes::ClickInData(*plotFanCurves, fraction), 10);
  }

  // The curves' labels each drawn once inside the chart, where the sweep holds them clear of
  // every line drawn.
  static void ExpectLabelsThereAndClear(const RecordingCanvas& c,
                                        const std::vector<std::string>& labels,
                                        const std::string& what) {
    pagesweep::ExpectLabelsClearOfLines(c, *plotFanCurves, what);
    const PlotFanCurves& plot = *plotFanCurves;
    const QRectF inside(QPointF(plot.CurveArea.left, plot.CurveArea.top),
                        QPointF(plot.PowerAxisArea.left, plot.CurveArea.bottom));
    const std::vector<pagesweep::Box> boxes = pagesweep::CanvasBoxes(c);
    for (const std::string& label : labels) {
      int drawn = 0;
      for (const pagesweep::Box& b : boxes) {
        if (b.text != label) continue;
        ++drawn;
        EXPECT_TRUE(inside.contains(b.rect)) << what << ": \"" << label << "\" outside the chart";
      }
      EXPECT_EQ(drawn, 1) << what << ": \"" << label << "\"";
    }
  }

  // The label texts on the canvas by their text.
  static std::vector<const RecordingCanvas::Op*> Labels(const RecordingCanvas& c,
                                                        const std::vector<std::string>& texts) {
    std::vector<const RecordingCanvas::Op*> found;
    for (const std::string& t : texts) found.push_back(c.FindText(QString::fromStdString(t)));
    return found;
  }

  void Shots(const std::string& name) const {
    const QString folder = QString::fromLocal8Bit(qgetenv("DROVAN_SCREENSHOTS"));
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    const QString prefix = QDir(folder).filePath(QString::fromStdString("curve-page-" + name));
    w->grab().save(prefix + "-screen.png");
    const QSize box = w->PaintBoxCurves->size();
    QImage copy = platform::qt::NewBitmap(box.width(), static_cast<int>(1.1 * box.height()));
    {
      QPainter painter(&copy);
      platform::qt::PainterCanvas canvas(painter);
      DrawCurvePage(canvas, CurveTarget::Bitmap, box.width(), box.height(), w->CurveState,
                    w->MakePageContext());
    }
    copy.save(prefix + "-copy.png");
  }
};

const std::vector<std::string> kCurveLabels = {"SE", "BHP", "SP"};

}  // namespace

// A tall window (768 x 1366) with the searched duty and the operating point clicked along the
// curve: on screen, copied and printed both ways, the curves' labels and the system curve's
// (where the system curve runs past a fifth of the chart, as it does through a point there)
// are drawn inside the chart, clear of the system curve and of every other stroke.
TEST_F(CurvePageChart, LabelsKeepOffTheSystemCurveOnEverySurface) {
  Select();
  ASSERT_NO_FATAL_FAILURE(Show(QSize(768, 1366)));
  std::vector<std::string> all = kCurveLabels;
  all.push_back("SYS");
  OnEverySurface("J 768x1366 searched duty", [&](const RecordingCanvas& c, const std::string& at) {
    ExpectLabelsThereAndClear(c, all, at);
  });
  for (int at = 5; at <= 95; at += 2) {
    Click(at / 100.0);
    OnEverySurface("J 768x1366 clicked at " + std::to_string(at) + " %",
                   [&](const RecordingCanvas& c, const std::string& what) {
                     ExpectLabelsThereAndClear(c, at >= 25 ? all : kCurveLabels, what);
                   });
  }
  Shots("labels");
}

// The Curve page of a window pulled narrow and tall, with the searched duty and the point
// clicked across the chart: on screen and copied, each curve's label once inside the chart,
// clear of every line, every text clear of the others and of the rules, the labels at a
// readable size; the window's own least width holds where it is wider than asked.
TEST_F(CurvePageChart, NarrowTallWindowsKeepTheLabelsLegible) {
  Select();
  for (const QSize& window :
       {QSize(700, 1900), QSize(640, 1900), QSize(500, 1400), QSize(442, 1100)}) {
    ASSERT_NO_FATAL_FAILURE(Show(window));
    const std::string shape = "J " + std::to_string(w->width()) + "x" + std::to_string(w->height());
    const auto check = [&](const RecordingCanvas& c, const std::string& what) {
      ExpectLabelsThereAndClear(c, kCurveLabels, what);
      pagesweep::ExpectLabelsReadableSize(c, *plotFanCurves, what);
      const std::vector<pagesweep::Box> boxes = pagesweep::CanvasBoxes(c);
      pagesweep::ExpectReadable(boxes, QRectF(QPointF(0, 0), QSizeF(c.surface)), {}, {}, what);
      pagesweep::ExpectNoRuleThroughText(c, boxes, std::max(8, c.surface.height() / 20), what);
    };
    check(Screen(), shape + " searched duty screen");
    check(Copied(), shape + " searched duty copy");
    for (const double at : {0.1, 0.3, 0.5, 0.7, 0.9}) {
      Screen();
      const int x = chartstrokes::ClickInData(*plotFanCurves, at);
      w->PaintBoxCurvesMouseDown(x, 10);
      const std::string what =
          shape + " clicked at " + std::to_string(static_cast<int>(std::lround(100 * at))) + " %";
      const RecordingCanvas screen = Screen();
      // The click is read on the chart as it is drawn.
      EXPECT_TRUE(chartstrokes::HasPointLineAt(screen, x))
          << what << ": no operating point's line at the click's x " << x;
      check(screen, what + " screen");
      check(Copied(), what + " copy");
    }
  }
  Shots("narrow");
}

// Clicks across the whole width of the Curve page's chart, as the user makes them, with the
// events they leave handled: the main window keeps its size and the operating point's line
// stands at each click on the fan's data, in a narrow tall window and a wide one.
TEST_F(CurvePageChart, AClickLeavesTheWindowsSizeAlone) {
  Select();
  for (const QSize& window : {QSize(442, 1100), QSize(1280, 900)}) {
    ASSERT_NO_FATAL_FAILURE(Show(window));
    const QSize size = w->size();
    Screen();
    const PlotRect area = plotFanCurves->CurveArea;
    int moved = 0;
    for (int x = area.left; x <= area.right; x += 23) {
      const double before = w->CurveState.operatingFlow;
      QTest::mouseClick(w->PaintBoxCurves, Qt::LeftButton, Qt::NoModifier, QPoint(x, 10));
      QApplication::processEvents();
      const std::string what =
          std::to_string(size.width()) + " wide, clicked at x " + std::to_string(x);
      ASSERT_EQ(w->size(), size) << what;
      if (w->CurveState.operatingFlow == before) continue;
      ++moved;
      EXPECT_TRUE(chartstrokes::HasPointLineAt(Screen(), x)) << what;
    }
    EXPECT_GT(moved, 3);
  }
}

// On screen the curves' labels are written in the chart's font, also under a long title that
// is set smaller to fit: no lower than the third of it that the label placing goes down to
// where a tall chart leaves no room, and where a wide window leaves room, all in it.
TEST_F(CurvePageChart, ScreenLabelsInTheChartsFont) {
  Select();
  const std::vector<std::string> all = {"SE", "BHP", "SP", "SYS"};
  for (const QSize& window : {QSize(640, 480), QSize(1280, 1024), QSize(1920, 1080),
                              QSize(768, 1366), QSize(640, 1440), QSize(1080, 1920)}) {
    ASSERT_NO_FATAL_FAILURE(Show(window));
    const RecordingCanvas c = Screen();
    const int font = plotFanCurves->FontHeight;
    const std::string what =
        "J " + std::to_string(window.width()) + "x" + std::to_string(window.height());
    const auto labels = Labels(c, all);
    for (std::size_t i = 0; i < all.size(); ++i) {
      ASSERT_NE(labels[i], nullptr) << what << ": \"" << all[i] << "\"";
      EXPECT_GE(labels[i]->font.height, std::max(1, font / 3))
          << what << ": \"" << all[i] << "\" of the chart's font " << font;
      if (window.width() > window.height()) {
        EXPECT_EQ(labels[i]->font.height, font) << what << ": \"" << all[i] << "\"";
      }
    }
  }
}

// The operating point clicked at a small flow (3, 5 and 10 % of the chart's width, inside the
// fan's data, which start at about 3 % of its last flow) makes the system curve through it
// steep: on screen, copied and printed it ends where it meets the frame's top, and no stroke of
// the chart leaves the frame.
TEST_F(CurvePageChart, SteepSystemCurveEndsAtTheFrame) {
  Select();
  ASSERT_NO_FATAL_FAILURE(Show(QSize(768, 1366)));
  for (const double at : {0.03, 0.05, 0.10}) {
    Click(at);
    const PlotFanCurves& plot = *plotFanCurves;
    ASSERT_GE(w->CurveState.operatingFlow, plot.FirstFlow()) << at;
    OnEverySurface("J clicked at " + std::to_string(static_cast<int>(100 * at)) + " %",
                   [&](const RecordingCanvas& c, const std::string& what) {
                     chartstrokes::ExpectStrokesInsideFrame(c, plot, what);
                     chartstrokes::ExpectSystemCurveEndsAtTheTop(c, plot, what);
                   });
  }
  Shots("steep");
}

// A click beside the fan's data (at the chart's left end, no flow, and at its right end, where
// the pressure gives out) moves nothing, so it changes no figure: in metric units and in
// English ones, the title, the copy and the print keep the duty's pressure as before the
// click; a click amid the data then takes the clicked point's.
TEST_F(CurvePageChart, AClickBesideTheDataChangesNoFigure) {
  for (const bool metric : {true, false}) {
    SwitchUnits(false);
    Select();
    SwitchUnits(metric);
    ASSERT_NO_FATAL_FAILURE(Show(QSize(1280, 1024)));
    const std::string units = metric ? "metric" : "english";
    const auto texts = [&] {
      Screen();
      std::vector<std::string> all = {"title: " + w->CurveTitle};
      for (const QString& t : Copied().Texts()) all.push_back("copy: " + t.toStdString());
      for (const QString& t : Printed(false).Texts()) all.push_back("print: " + t.toStdString());
      return all;
    };
    const std::vector<std::string> before = texts();
    // The metric title shows the duty's pressure in its unit.
    const std::string pressure = unittext::FormatValue(findSolution->SearchedEntry.SP *
                                                       unittext::Factor(factorslot::kPressure));
    if (metric) {
      EXPECT_NE(before.front().find(" " + pressure + " Pa"), std::string::npos)
          << pressure << " Pa in " << before.front();
    }
    Screen();
    const PlotRect area = plotFanCurves->CurveArea;
    for (const int x : {area.left, area.right}) {
      w->PaintBoxCurvesMouseDown(x, 10);
      EXPECT_EQ(texts(), before) << units << " clicked at x " << x;
    }
    Click(0.4);
    EXPECT_NE(texts().front(), before.front()) << units << ": a click amid the data";
    w->TabControl->setCurrentIndex(PageSelections);
  }
}
