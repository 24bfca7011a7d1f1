// Where the fan-curve charts put their curve labels, read as a customer reads them at every
// window shape a user can make (wide, square and tall ones, a portrait monitor's): each curve's
// label (the pressure, power and efficiency curves', and the system curve's once a point is
// clicked) is written, whole inside the curve area (the frame from the pressure axis to the
// efficiency axis, never among the efficiency axis's numbers), near its own curve as drawn, and
// clear of every stroke and every number, on screen, copied and printed, with the operating
// point clicked across the chart's width. With DROVAN_SCREENSHOTS naming a folder, the tall
// window and its copy are saved there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ChartStrokes.h"
#include "CurveDuty.h"
#include "CurveLabelChecks.h"
#include "FanCurveWindowSurfaces.h"
#include "PageSweep.h"
#include "SampleProgram.h"
#include "WindowShape.h"
#include "mainwindow/MainWindow.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/PlotFanCurves.h"
#include "output/PlotLabels.h"
#include "output/ResultPages.h"
#include "output/VIVForm.h"
#include "platform/core/ChartLabels.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/PaintBox.h"

using platform::qt::RecordingCanvas;
using namespace curvelabelchecks;

namespace {

// The window's least width, which its figures set for each fan and units.
constexpr int kLeast = windowshape::kLeastWidth;

// The window shapes: the usual landscape ones and the tall ones of a portrait monitor or of a
// window pulled long.
const QSize kShapes[] = {QSize(742, 650),  QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080),
                         QSize(600, 1000), QSize(900, 1200), QSize(768, 1366),  QSize(1080, 1920)};

class CurveLabelPlaces : public SampleProgram {
 protected:
  // The duty of the type selected in the units given, and the fan-curve window opened from
  // "VIV Curves" with all five closures or none, at the curves alone until a click.
  // The duty at `open` of the middle size's wide-open volume; the closures' per cents where
  // given instead of the dialog's own.
  void Open(const std::string& type, int accessories, bool metric, bool closures = false,
            double open = 0.7, const std::vector<const char*>& percents = {}) {
    SwitchUnits(false);
    curveduty::Select(*w, type.c_str(), accessories, curveduty::kShort, open);
    if (HasFatalFailure()) return;
    SwitchUnits(metric);
    w->VIVCurves1Click();
    ASSERT_NE(FormVIVClosures, nullptr);
    for (QCheckBox* box : FormVIVClosures->CheckBoxClosure) box->setChecked(closures);
    for (std::size_t k = 0; k < percents.size() && k < 5; ++k) {
      FormVIVClosures->EditClosure[k]->setText(QString::fromLatin1(percents[k]));
    }
    FormVIVClosures->ButtonAcceptVIVSettingsClick();
    graph = FormGraphSelectedOutput;
    ASSERT_TRUE(graph != nullptr && graph->isVisible());
    name_ = type + (metric ? " metric" : " english") + (closures ? " closures" : "");
  }

  // The window at the shape named (the least width where it names kLeast), or the test stops.
  void Resize(const QSize& size) {
    ASSERT_TRUE(windowshape::Resize(*graph, size)) << name_;
    shape_ = windowshape::Name(graph->size());
  }
  // The window pulled as narrow as it goes at the height given (as low as it goes at 1): the
  // shape it takes.
  void Shrink(int height) {
    graph->resize(1, height);
    QApplication::processEvents();
    shape_ = windowshape::Name(graph->size());
  }

  // A click at a fraction of the chart's width (beside the fan's data it leaves the point);
  // the x clicked.
  int Click(double fraction) {
    Screen();
    const PlotRect area = plotFanCurves->CurveArea;
    const int x = area.left + static_cast<int>(fraction * area.Width());
    graph->PaintBoxCurvesMouseDown(x, 10);
    return x;
  }

  RecordingCanvas Screen() const { return windowsurfaces::Screen(*graph); }
  RecordingCanvas Copied() const { return windowsurfaces::Copied(*graph, w->MakePageContext()); }
  RecordingCanvas Printed(bool landscape) const {
    return windowsurfaces::Printed(*graph, QPageSize::Letter, landscape, w->MakePageContext());
  }

  // The window's surfaces with the point clicked at each of the fractions: screen and copy,
  // printed both ways at the fractions listed in printedAt.
  void ExpectEverySurface(const std::vector<double>& clicks, const std::vector<double>& printedAt,
                          bool everything = true) {
    for (const double at : clicks) {
      Click(at);
      const bool system = graph->CurveOnly == 0;
      const std::string what = name_ + " " + shape_ + " clicked at " +
                               std::to_string(static_cast<int>(std::lround(100 * at))) + " %";
      ExpectLabelsInPlace(Screen(), system, what + " screen", everything);
      ExpectLabelsInPlace(Copied(), system, what + " copy", everything);
      if (std::find(printedAt.begin(), printedAt.end(), at) != printedAt.end()) {
        ExpectLabelsInPlace(Printed(false), system, what + " printed portrait", everything);
        ExpectLabelsInPlace(Printed(true), system, what + " printed landscape", everything);
      }
    }
  }

  // The window and its copy as PNGs, named by the shape.
  void Shots(const std::string& name) const {
    const QString folder = QString::fromLocal8Bit(qgetenv("DROVAN_SCREENSHOTS"));
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    const QString base = QDir(folder).filePath(QString::fromStdString("curve-labels-" + name));
    // As a person sees it: the row laid out for the figures last shown.
    QApplication::processEvents();
    graph->grab().toImage().save(base + "-screen.png");
    const QSize box = graph->PaintBoxCurves->size();
    QImage copy = platform::qt::NewBitmap(box.width(), box.height() + box.height() / 10);
    {
      QPainter painter(&copy);
      platform::qt::PainterCanvas canvas(painter);
      graph->DrawClipboardBitmap(canvas, box.width(), box.height(), w->MakePageContext());
    }
    copy.save(base + "-copy.png");
  }

  // Every fan type the Conditions page lists.
  std::vector<std::string> Types() const {
    std::vector<std::string> types;
    for (int i = 0; i < w->ComboBoxFanName->count(); ++i) {
      types.push_back(w->ComboBoxFanName->itemText(i).left(5).trimmed().toStdString());
    }
    return types;
  }

  // The sweep over the types listed from `from` to before `to`.
  void SweepTypes(std::size_t from, std::size_t to);
  // The closures' per cents of the types listed from `from` to before `to`.
  void ClosurePercentsOfTypes(std::size_t from, std::size_t to);

  TFormGraphSelectedOutput* graph = nullptr;
  std::string name_, shape_;
};

}  // namespace

// Three types (a forward-curved, a radial and an airfoil fan), English and metric, at every
// window shape: before any click (the curves alone) and with the point clicked at seven places
// across the width, on screen and copied; printed both ways at one point of the tall shapes. At
// the tall shapes also without the grid, where nothing marks the frame's top.
TEST_F(CurveLabelPlaces, FanCurveWindowAtEveryShape) {
  const struct {
    const char* type;
    int accessories;
    bool metric;
  } kDuties[] = {{"J", 7, true}, {"W", 2, false}, {"H", 0, true}};
  for (const auto& duty : kDuties) {
    Open(duty.type, duty.accessories, duty.metric);
    if (HasFatalFailure()) return;
    for (const QSize& shape : kShapes) {
      ASSERT_NO_FATAL_FAILURE(Resize(shape));
      const bool tall = shape.height() > shape.width();
      const std::string what = name_ + " " + shape_ + " curves alone";
      if (graph->CurveOnly != 0) {
        ExpectLabelsInPlace(Screen(), false, what + " screen");
        ExpectLabelsInPlace(Copied(), false, what + " copy");
      }
      ExpectEverySurface({0.05, 0.2, 0.35, 0.5, 0.65, 0.8, 0.95},
                         tall ? std::vector<double>{0.8} : std::vector<double>{});
      if (tall) {
        plotFanCurves->ShowGrid = 0;
        name_ += " no grid";
        ExpectEverySurface({0.1, 0.5, 0.9}, {});
        name_.resize(name_.size() - 8);
        plotFanCurves->ShowGrid = 1;
      }
      if (shape == QSize(1080, 1920) && std::string(duty.type) == "J") Shots("tall-1080x1920");
    }
    graph->close();
  }
}

// Every type the sample data hold, English and metric in turn, with 0 to 7 accessories: at the
// tall shapes with the point clicked every 4 % of the width from 1 % to 97 %, at the others
// every 12 %, on screen and copied, and printed both ways at three points of the tallest. In
// three parts of the types, which run side by side.
void CurveLabelPlaces::SweepTypes(std::size_t from, std::size_t to) {
  std::vector<double> fine, coarse;
  for (int at = 1; at <= 99; at += 4) fine.push_back(at / 100.0);
  for (int at = 1; at <= 99; at += 12) coarse.push_back(at / 100.0);
  const std::vector<std::string> types = Types();
  ASSERT_GE(types.size(), 10U);
  for (std::size_t k = from; k < std::min(to, types.size()); ++k) {
    Open(types[k], static_cast<int>(k % 8), k % 2 == 1);
    if (HasFatalFailure()) return;
    for (const QSize& shape : kShapes) {
      ASSERT_NO_FATAL_FAILURE(Resize(shape));
      ExpectEverySurface(shape.height() > shape.width() ? fine : coarse,
                         shape == QSize(1080, 1920) ? std::vector<double>{0.21, 0.49, 0.81}
                                                    : std::vector<double>{},
                         false);
    }
    graph->close();
  }
}

// The narrow tall windows a person makes by pulling the window long and thin, metric with the
// five closure curves and English without: the curves alone and with the point clicked across
// the width, on screen and copied, every label (the closures' per cents too) once, inside the
// curve area, near its curve, clear of every line and text, at a readable size.
TEST_F(CurveLabelPlaces, NarrowTallWindowsKeepEveryLabelLegible) {
  const QSize kNarrow[] = {QSize(700, 1900), QSize(640, 1900), QSize(kLeast, 1400),
                           QSize(kLeast, 1100), QSize(kLeast, 1900)};
  const struct {
    const char* type;
    int accessories;
    bool metric, closures;
  } kDuties[] = {{"J", 7, true, true}, {"W", 2, false, false}};
  for (const auto& duty : kDuties) {
    Open(duty.type, duty.accessories, duty.metric, duty.closures);
    if (HasFatalFailure()) return;
    for (const QSize& shape : kNarrow) {
      ASSERT_NO_FATAL_FAILURE(Resize(shape));
      const auto check = [&](const RecordingCanvas& c, bool system, const std::string& what) {
        ExpectLabelsInPlace(c, system, what);
        ExpectClosureLabelsInPlace(c, what);
        pagesweep::ExpectLabelsReadableSize(c, *plotFanCurves, what);
      };
      const std::string what = name_ + " " + shape_;
      check(Screen(), false, what + " curves alone screen");
      check(Copied(), false, what + " curves alone copy");
      for (const double at : {0.1, 0.3, 0.5, 0.7, 0.9}) {
        const int x = Click(at);
        const std::string clicked =
            what + " clicked at " + std::to_string(static_cast<int>(std::lround(100 * at))) + " %";
        const RecordingCanvas screen = Screen();
        // The click is read on the chart as it is drawn: the operating point's line stands
        // where the click was.
        EXPECT_TRUE(chartstrokes::HasPointLineAt(screen, x))
            << clicked << ": no operating point's line at the click's x " << x;
        check(screen, graph->CurveOnly == 0, clicked + " screen");
        check(Copied(), graph->CurveOnly == 0, clicked + " copy");
      }
      if (duty.closures) Shots("narrow-" + shape_);
    }
    graph->close();
  }
}

// Each closure's per cent stands beside its own closure curve, not beside a neighbour of its
// colour, with the five closures, for every type in metric or in English units: at the least
// width pulled tall and at a portrait monitor's shape for every type, at each of the other
// narrow tall shapes and the usual window shapes for every third type in turn; the curves alone
// and with the point clicked at three places, on screen and copied; and printed both ways. In
// parts of the types, which run side by side.
void CurveLabelPlaces::ClosurePercentsOfTypes(std::size_t from, std::size_t to) {
  std::vector<QSize> shapes = {QSize(kLeast, 1900), QSize(1080, 1920),   QSize(700, 1900),
                               QSize(640, 1900),    QSize(kLeast, 1400), QSize(kLeast, 1100)};
  for (const QSize& shape : kShapes) {
    if (std::find(shapes.begin(), shapes.end(), shape) == shapes.end()) shapes.push_back(shape);
  }
  const std::vector<std::string> types = Types();
  ASSERT_GE(types.size(), 10U);
  int apart = 0, shown = 0;
  for (std::size_t k = from; k < std::min(to, types.size()); ++k) {
    for (const bool other : {false, true}) {
      // In the other units at the two tallest shapes only.
      Open(types[k], static_cast<int>(k % 8), (k % 2 == 0) != other, true);
      if (HasFatalFailure()) return;
      for (std::size_t s = 0; s < shapes.size(); ++s) {
        if ((s >= 2 && (s + k) % 3 != 0) || (other && s >= 2)) continue;
        const QSize& shape = shapes[s];
        ASSERT_NO_FATAL_FAILURE(Resize(shape));
        for (const double at : {-1.0, 0.3, 0.6, 0.9}) {
          if (at >= 0) Click(at);
          const std::string what = name_ + " " + shape_ + (at < 0 ? " curves alone" : " clicked");
          for (const bool copy : {false, true}) {
            const RecordingCanvas drawn = copy ? Copied() : Screen();
            const std::string surface = what + (copy ? " copy" : " screen");
            apart += ExpectClosureLabelsInPlace(drawn, surface);
            // The curves' labels too, and no line through any label or per cent.
            ExpectLabelsInPlace(drawn, graph->CurveOnly == 0, surface, false);
            shown += 10;
          }
        }
      }
      if (other) {
        graph->close();
        continue;
      }
      // Printed both ways, with the point last clicked: the page's chart whatever the window.
      for (const bool landscape : {false, true}) {
        apart += ExpectClosureLabelsInPlace(
            Printed(landscape), name_ + (landscape ? " printed landscape" : " printed portrait"));
        shown += 10;
      }
      graph->close();
    }
  }
  RecordProperty("apart", std::to_string(apart) + " of " + std::to_string(shown));
}

// A narrow tall window crowded with closure curves, where a per cent finds free room near its
// curve only far along it from its end, or none within reach of it: every per cent and label
// stands clear of every line, each per cent nearer its own closure curve than any other of its
// colour (further off where it must).
TEST_F(CurveLabelPlaces, CrowdedClosurePercentsKeepClearOfEveryLine) {
  const std::vector<std::string> types = Types();
  const auto type = std::find(types.begin(), types.end(), "HDW");
  ASSERT_NE(type, types.end());
  Open(*type, static_cast<int>((type - types.begin()) % 8), true, true);
  if (HasFatalFailure()) return;
  // Its least width (wider than 500) pulled tall.
  const std::pair<QSize, std::vector<double>> kClicks[] = {
      {QSize(kLeast, 1900), {0.25, 0.41, 0.65}}};
  for (const auto& [shape, clicks] : kClicks) {
    ASSERT_NO_FATAL_FAILURE(Resize(shape));
    for (const double at : clicks) {
      Click(at);
      const std::string what = name_ + " " + shape_ + " clicked at " + std::to_string(at);
      for (const bool copy : {false, true}) {
        const RecordingCanvas drawn = copy ? Copied() : Screen();
        ExpectClosureLabelsInPlace(drawn, what + (copy ? " copy" : " screen"), false);
        ExpectLabelsInPlace(drawn, true, what + (copy ? " copy" : " screen"), false);
      }
    }
  }
}

// A closure of 0 % is the open fan: its power curve is the fan's power curve and its pressure
// curve runs on the fan's until it parts from it near its end. Each per cent stands near its own
// curve, read as its own among the others of its colour, and so does every curve's label (the
// pressure label beside the closure of none as beside any other), on screen and copied.
TEST_F(CurveLabelPlaces, AClosureOfNoneIsTheFansCurve) {
  SwitchUnits(false);
  curveduty::Select(*w, "J", 3, curveduty::kShort);
  if (HasFatalFailure()) return;
  SwitchUnits(true);
  w->VIVCurves1Click();
  ASSERT_NE(FormVIVClosures, nullptr);
  const char* const kPercents[] = {"0", "30", "50", "70", "100"};
  for (int k = 0; k < 5; ++k) {
    FormVIVClosures->CheckBoxClosure[k]->setChecked(true);
    FormVIVClosures->EditClosure[k]->setText(QString::fromLatin1(kPercents[k]));
  }
  FormVIVClosures->ButtonAcceptVIVSettingsClick();
  graph = FormGraphSelectedOutput;
  ASSERT_TRUE(graph != nullptr && graph->isVisible());
  name_ = "J metric closures from 0 %";
  for (const QSize& shape : {QSize(1024, 768), QSize(700, 1900)}) {
    ASSERT_NO_FATAL_FAILURE(Resize(shape));
    for (const double at : {-1.0, 0.5}) {
      if (at >= 0) Click(at);
      const std::string what = name_ + " " + shape_ + (at < 0 ? " curves alone" : " clicked");
      for (const bool copy : {false, true}) {
        const RecordingCanvas drawn = copy ? Copied() : Screen();
        ExpectClosureLabelsInPlace(drawn, what + (copy ? " copy" : " screen"));
        ExpectLabelsInPlace(drawn, graph->CurveOnly == 0, what + (copy ? " copy" : " screen"));
      }
    }
  }
}

TEST_F(CurveLabelPlaces, ClosurePercentsBesideTheirOwnCurvesFirstHalf) {
  ClosurePercentsOfTypes(0, 7);
}

TEST_F(CurveLabelPlaces, ClosurePercentsBesideTheirOwnCurvesSecondHalf) {
  ClosurePercentsOfTypes(7, 100);
}

// The smallest window a person can make (its least size, as narrow as the figures' row under
// the chart lets it and as low as it goes), and that least width pulled tall: metric with the
// five closures, the curves are drawn and every label is legible on screen and copied.
TEST_F(CurveLabelPlaces, TheSmallestWindowKeepsItsCurvesAndLabels) {
  Open("J", 7, true, true);
  if (HasFatalFailure()) return;
  Shrink(1);
  const QSize least = graph->size();
  for (const QSize& shape : {least, QSize(least.width(), 1900)}) {
    ASSERT_NO_FATAL_FAILURE(Resize(shape));
    for (const double at : {-1.0, 0.2, 0.5, 0.8}) {
      if (at >= 0) Click(at);
      const std::string what = name_ + " " + shape_ + (at < 0 ? " curves alone" : " clicked");
      // Each surface checked right after it is drawn: the plotter then holds its layout.
      const auto check = [&](const RecordingCanvas& c, const std::string& surface) {
        EXPECT_GT(plotFanCurves->CurveArea.Width(), c.surface.width() / 4) << surface;
        ExpectLabelsInPlace(c, graph->CurveOnly == 0, surface);
        ExpectClosureLabelsInPlace(c, surface);
        pagesweep::ExpectLabelsReadableSize(c, *plotFanCurves, surface);
      };
      check(Screen(), what + " screen");
      check(Copied(), what + " copy");
    }
    Shots("smallest-" + shape_);
  }
  RecordProperty("least", std::to_string(least.width()) + "x" + std::to_string(least.height()));
}

// The figures' row under the chart shows each field's whole text, as drawn, at the least
// window and at a few widths above it: metric and English, the curves alone and with the point
// clicked, and a large fan's large figures (its largest size near wide open).
TEST_F(CurveLabelPlaces, TheFiguresRowShowsEveryFigureWhole) {
  const auto expectWhole = [&](const std::string& what) {
    EXPECT_EQ(windowsurfaces::CutField(*graph), "") << what;
  };
  for (const bool metric : {true, false}) {
    Open("J", 3, metric, true);
    if (HasFatalFailure()) return;
    for (const int large : {0, 1}) {
      if (large == 1) {
        // The largest size's figures near wide open: the flow and the power take most digits.
        graph->PaintBoxCurvesMouseDown(plotFanCurves->CurveArea.right - 2, 10);
      }
      Shrink(416);
      const int least = graph->width();
      for (const int width : {least, least + 40, 600, 742}) {
        ASSERT_NO_FATAL_FAILURE(Resize(QSize(width, 700)));
        for (const double at : {-1.0, 0.15, 0.5, 0.85}) {
          if (at >= 0) Click(at);
          Screen();
          QApplication::processEvents();
          graph->grab();
          expectWhole(name_ + " " + std::to_string(graph->width()) + " wide" +
                      (at < 0 ? "" : " clicked at " + std::to_string(at)));
        }
      }
      RecordProperty(metric ? "least metric" : "least english", least);
    }
    graph->close();
  }
}

// The charts where a label once stood nearer another curve of its colour than its own, level
// with one, past its reach or across two curves: a closure of 0 % among the five at a wide
// window and a duty near wide open; the dialog's closures at a duty of 40 % in narrow tall
// windows; clicks at a quarter to a third of the width at the least width pulled tall; the
// landscape print. Every label, the per cents too, stands beside its own curve or off in clear
// room joined to it, on screen, copied and printed.
TEST_F(CurveLabelPlaces, LabelsOnceReadAsAnotherCurvesStandBesideTheirOwn) {
  const struct {
    const char* type;
    bool metric;
    double open;
    QSize shape;
    std::vector<const char*> percents;
    std::vector<double> clicks;
    bool printed;
    // Every label held a plain place beside its curve here: none is joined now.
    bool plain = false;
  } cases[] = {
      {"H", false, 0.9, QSize(2400, 1200), {"0", "80", "60", "40", "100"}, {0.09}, false},
      {"NVE", false, 0.4, QSize(600, 1900), {}, {-1, 0.16, 0.5}, false, true},
      {"UC", true, 0.4, QSize(600, 1900), {}, {-1, 0.5}, false},
      {"XJ", true, 0.4, QSize(600, 1900), {}, {-1, 0.5}, false},
      {"HDW", false, 0.4, QSize(600, 1900), {}, {-1, 0.5}, false},
      {"J", false, 0.7, QSize(kLeast, 1900), {}, {0.25, 0.31, 0.37}, false},
      {"K", false, 0.7, QSize(kLeast, 1900), {}, {0.25, 0.37}, false},
      {"W", true, 0.7, QSize(kLeast, 1900), {}, {0.25, 0.37}, false},
      {"J", true, 0.4, QSize(1024, 768), {}, {0.4}, true},
      {"JDW", true, 0.4, QSize(1024, 768), {}, {0.4}, true},
  };
  for (const auto& c : cases) {
    // The dialog's own per cents where the case names none.
    Open(c.type, 3, c.metric, true, c.open,
         c.percents.empty() ? std::vector<const char*>{"100", "80", "60", "40", "20"} : c.percents);
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(Resize(c.shape));
    for (const double at : c.clicks) {
      if (at >= 0) Click(at);
      const std::string what = name_ + " at " + std::to_string(c.open) + " " + shape_ +
                               (at < 0 ? " curves alone" : " clicked at " + std::to_string(at));
      // Each surface checked right after it is drawn: the plotter then holds its layout.
      const auto check = [&](const RecordingCanvas& drawn, const std::string& surface) {
        ExpectClosureLabelsInPlace(drawn, what + " " + surface);
        ExpectLabelsInPlace(drawn, graph->CurveOnly == 0, what + " " + surface, false);
        if (!c.plain) return;
        for (const RecordingCanvas::Op& op : drawn.ops) {
          if (op.kind != RecordingCanvas::Kind::Text || JointOf(drawn, op) == nullptr) continue;
          ADD_FAILURE() << what << " " << surface << ": \"" << op.text.toStdString()
                        << "\" is joined where a place beside its curve held it";
        }
      };
      check(Screen(), "screen");
      check(Copied(), "copy");
      if (c.printed) check(Printed(true), "printed landscape");
    }
    graph->close();
  }
}

TEST_F(CurveLabelPlaces, EveryTypeShapeAndClickSweepFirstThird) { SweepTypes(0, 5); }

TEST_F(CurveLabelPlaces, EveryTypeShapeAndClickSweepSecondThird) { SweepTypes(5, 9); }

TEST_F(CurveLabelPlaces, EveryTypeShapeAndClickSweepLastThird) { SweepTypes(9, 100); }

// The heights a label tries, for every font a chart may have: its own first, then a tenth of it
// (rounded) lower each time down to a third of it or the smallest read (8), never more than
// nine of them; a font of 15 to 19 once stepped by one and tried up to twelve.
TEST(CurveLabelPlacer, EveryFontTriesAtMostNineHeightsATenthApart) {
  const std::pair<int, std::vector<int>> fixed[] = {
      {5, {5}},
      {8, {8}},
      {14, {14, 13, 12, 11, 10, 9, 8}},
      {19, {19, 17, 15, 13, 11, 9, 8}},
      {20, {20, 18, 16, 14, 12, 10, 8}},
      {25, {25, 22, 19, 16, 13, 10, 8}},
      {45, {45, 40, 35, 30, 25, 20, 15}},
  };
  for (const auto& [font, heights] : fixed) EXPECT_EQ(plotlabels::LabelHeights(font), heights);
  for (int font = 1; font <= 600; ++font) {
    SCOPED_TRACE(font);
    const std::vector<int> heights = plotlabels::LabelHeights(font);
    ASSERT_FALSE(heights.empty());
    EXPECT_LE(heights.size(), 9u);
    EXPECT_EQ(heights.front(), font);
    EXPECT_EQ(heights.back(), std::max(font / 3, std::min(8, font)));
    for (std::size_t k = 1; k < heights.size(); ++k) {
      EXPECT_LT(heights[k], heights[k - 1]);
      if (k + 1 < heights.size()) {
        EXPECT_EQ(heights[k - 1] - heights[k], std::max(1, (font + 5) / 10));
      }
    }
  }
}

// A chart of a large font (a big window's, above three times the smallest a label is read in)
// crowded with level rules a band apart, the label's curve along one of them: where the bands
// leave room for half the chart's font, the label is written lower than the chart's font, never
// lower than a third of the chart's, and never across a rule: where only a lower font would
// fit, it is left out.
TEST(CurveLabelPlacer, ALabelShrinksToNoLessThanAThirdOfTheChartsFont) {
  const QString text = QStringLiteral("SYSTEM");
  for (const int font : {30, 36, 45}) {
    for (const int fits : {font / 2, 9}) {
      SCOPED_TRACE(std::to_string(font) + " px, bands for " + std::to_string(fits) + " px");
      RecordingCanvas canvas;
      canvas.font.height = fits;
      // The rules' cells and a pixel of air either side of the text's cell.
      const int band = canvas.TextHeight(text) + 4;
      canvas.font.height = font;
      platform::chartlabels::Chart chart;
      chart.plot = {10, 10, 610, 10.0 + 24 * band};
      for (int k = 1; k < 24; ++k) chart.rules.push_back({false, 10.0 + k * band, 10, 610});
      platform::chartlabels::Curve own;
      for (int x = 20; x <= 600; x += 20) own.emplace_back(x, 10.0 + 12 * band);
      plotlabels::CurveLabelPlacer placer;
      placer.Place(
          canvas, chart, own, 15, text,
          [](double, double th) {
            return plotlabels::Offsets{{0, -th - 2}, {0, 2}};
          },
          font / 2, 1, 1);
      const RecordingCanvas::Op* written = canvas.FindText(text);
      // Where only a font below a third of the chart's fits, left out rather than written
      // across the rules.
      if (fits > font / 3) {
        ASSERT_NE(written, nullptr);
      }
      if (written == nullptr) continue;
      EXPECT_GE(written->font.height, font / 3);
      EXPECT_LT(written->font.height, font);
      canvas.font.height = written->font.height;
      const double top = written->points.front().y();
      const double bottom = top + canvas.TextHeight(text);
      for (const platform::chartlabels::Rule& r : chart.rules) {
        EXPECT_FALSE(r.at > top && r.at < bottom) << "a rule at " << r.at << " through the text";
      }
    }
  }
}
