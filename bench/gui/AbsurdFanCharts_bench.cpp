// The charts of a fan whose first test point's pressure or power is a figure out of all
// measure (a workbook cell far too large, endless or no number: the import takes any float),
// or whose test points' flows are (whole numbers that rise, a thousand or ten thousand times too
// large, or a first flow of the largest a record holds, as a database edited by hand may have),
// against an ordinary fan's, in English and metric units, the fan shown by Generate Specific
// Fan RPM Curve at 1750 rpm (type J's fourth size, with inlet vanes) with its five closures and
// the chart clicked across (at the left, the middle and the right of the curves) first: the
// fan-curve window's paint, click, copy, print and PDF; the Curve page's paint, copy, print and
// PDF; the Proposal page's PDF; the record's first paint in the in-house curve graph and its paint
// in the ranged curves. Prints and PDFs go into files, a copy's bitmap is drawn but not handed on.
// Each case runs in a program of its own; one past its budget is named unfinished (BudgetedMain.h).
// Target: each within twice the ordinary fan's time (figure 0 of its quantity and units); a case
// past it, or unfinished, is named at the end and the run exits with 1.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPoint>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "BenchPaths.h"
#include "BudgetedMain.h"
#include "PaintOnce.h"
#include "app/Startup.h"
#include "engine/FanDBF.h"
#include "engine/Schedule.h"
#include "inhouse/DatabaseGraph.h"
#include "inhouse/RangedCurves.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/PlotFanCurves.h"
#include "output/VIVForm.h"
#include "platform/core/MessageRecorder.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/PaintBox.h"

namespace {

// The first test point's figure: as stored times a factor, or one of its own.
struct Figure {
  const char* name;
  float times;
  std::optional<float> set;
};
const Figure kFigures[] = {{"x1", 1.0f, std::nullopt},
                           {"x1e8", 1e8f, std::nullopt},
                           {"x1e10", 1e10f, std::nullopt},
                           {"x1e18", 1e18f, std::nullopt},
                           {"x1e25", 1e25f, std::nullopt},
                           {"largest float", 1.0f, FLT_MAX},
                           {"endless", 1.0f, std::numeric_limits<float>::infinity()},
                           {"no number", 1.0f, std::numeric_limits<float>::quiet_NaN()}};
// The test points' flows: each as stored times a factor, or the first one set.
const Figure kFlowFigures[] = {{"x1", 1.0f, std::nullopt},
                               {"x1e3", 1e3f, std::nullopt},
                               {"x1e4", 1e4f, std::nullopt},
                               {"first 4294967295", 1.0f, 4294967295.0f}};

// Which of the first test point's figures is changed: range(1) of a case.
enum Quantity { kPressure = 0, kPower = 1, kFlow = 2 };

const Figure& FigureOf(const benchmark::State& state) {
  return state.range(1) == kFlow ? kFlowFigures[state.range(0)] : kFigures[state.range(0)];
}

// The flows of the record's test points as the figure makes them.
void ChangeFlows(FanRecord& record, const Figure& figure) {
  for (int k = 0; k < 15; ++k) {
    if (record.TestRPM[k] == 0) continue;
    const uint32_t stored = record.FlowRate[k];
    const double flow =
        figure.set ? (k == 0 ? *figure.set : stored) : static_cast<double>(stored) * figure.times;
    record.FlowRate[k] = static_cast<uint32_t>(std::min<double>(flow, UINT32_MAX));
  }
}

// The program started on the sample data in a folder of its own with the fan's curve shown in
// the fan-curve window. Each benchmark clicks across the chart it times, and only that one: a
// click on an absurd fan's window may cost seconds.
class Program {
 public:
  explicit Program(const benchmark::State& state) {
    const Figure& figure = FigureOf(state);
    const bool power = state.range(1) == kPower;
    setenv("DROVAN_DATA_DIR", (folder_.path() + "/Drovan").toLocal8Bit().constData(), 1);
    app::StartApplication(bench::SampleDir());
    TFormMainWindow& w = *FormMainWindow;
    w.show();
    FormUnits->show();
    if (state.range(2) != 0) {
      FormUnits->ButtonMetricClick();
    } else {
      FormUnits->ButtonEnglishClick();
    }
    FormUnits->close();
    w.TabControl->setCurrentIndex(PageConditions);
    const int item = w.ComboBoxFanName->findText(QStringLiteral("J    "), Qt::MatchStartsWith);
    w.ComboBoxFanName->setCurrentIndex(item);
    w.ComboBoxFanNameChange();
    FanRecord* record = fanDBF->GetFan("J", 3);
    // The record is packed: its figures are read and written by value.
    const float stored = power ? record->TestBHP[0] : record->TestSP[0];
    const float value = figure.set ? *figure.set : stored * figure.times;
    if (state.range(1) == kFlow) {
      ChangeFlows(*record, figure);
    } else if (power) {
      record->TestBHP[0] = value;
    } else {
      record->TestSP[0] = value;
    }
    schedule->Current().SpecificSize = record->Size;
    w.EditCFM->setText(QStringLiteral("0"));
    w.EditRPM->setText(QStringLiteral("1750"));
    w.CheckBoxInletVanes->setChecked(true);
    w.ButtonGenerateRPMCurveClick();
    // Every closure's curves, which the Selections page offers for a fan with inlet vanes.
    w.TabControl->setCurrentIndex(PageSelections);
    QApplication::processEvents();
    w.VIVCurves1->trigger();
    for (QCheckBox* box : FormVIVClosures->CheckBoxClosure) box->setChecked(true);
    FormVIVClosures->ButtonAcceptVIVSettings->click();
    graph = FormGraphSelectedOutput;
    graph->resize(1080, 900);
    QApplication::processEvents();
    hooks_.printDialog = [](QPrinter&) { return true; };
    hooks_.beginPrintJob = [this](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(folder_.filePath(QString("job%1.pdf").arg(++jobs_)));
    };
    hooks_.setClipboardImage = [](const QImage&) {};
    // A new file each time: an old one would be asked about.
    hooks_.saveFileDialog = [this](const platform::qt::FileDialogRequest&) {
      return std::optional<QString>(folder_.filePath(QString("page%1.PDF").arg(++files_)));
    };
    scoped_.emplace(hooks_);
  }
  ~Program() {
    scoped_.reset();
    app::ShutdownApplication();
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // A click at a fraction of the chart's width as the user makes it, with the events it leaves
  // handled (the click paints the chart again).
  static void ClickAt(platform::qt::PaintBox* box, double fraction) {
    const PlotRect area = plotFanCurves->CurveArea;
    const int x = area.left + static_cast<int>(fraction * area.Width());
    const QPoint at(x, area.top + 10);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, box->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                        Qt::NoModifier);
      QApplication::sendEvent(box, &event);
    }
    QApplication::processEvents();
  }
  static void ClickAcross(platform::qt::PaintBox* box) {
    box->Grab();
    for (const double at : {0.05, 0.5, 0.95}) ClickAt(box, at);
  }

  // The fan-curve window clicked across.
  void ShowWindow() const { ClickAcross(graph->PaintBoxCurves); }
  // The main window on the page, the fan-curve window hidden; the Curve page clicked across.
  void ShowPage(int page) const {
    graph->hide();
    TFormMainWindow& w = *FormMainWindow;
    w.TabControl->setCurrentIndex(page);
    QApplication::processEvents();
    if (page == PageCurve) ClickAcross(w.PaintBoxCurves);
  }

  TFormGraphSelectedOutput* graph = nullptr;

 private:
  QTemporaryDir folder_;
  platform::MessageRecorder messages_;
  platform::qt::DesktopHooks hooks_;
  std::optional<platform::qt::ScopedDesktopHooks> scoped_;
  int jobs_ = 0, files_ = 0;
};

void Label(benchmark::State& state) {
  const char* const quantities[] = {"pressure ", "power ", "flows "};
  state.SetLabel(std::string(quantities[state.range(1)]) + FigureOf(state).name +
                 (state.range(2) != 0 ? ", metric" : ", English") +
                 "; target: within twice the ordinary fan's (x1)");
}

void BM_AbsurdFanWindowPaint(benchmark::State& state) {
  Program program(state);
  program.ShowWindow();
  TFormGraphSelectedOutput& graph = *program.graph;
  for (auto _ : state) {
    bench::PaintOnce(graph.PaintBoxCurves,
                     [&](platform::qt::Canvas& c) { graph.PaintBoxCurvesPaint(c); });
  }
  Label(state);
}

void BM_AbsurdFanWindowClick(benchmark::State& state) {
  Program program(state);
  program.ShowWindow();
  for (auto _ : state) Program::ClickAt(program.graph->PaintBoxCurves, 0.95);
  Label(state);
}

void BM_AbsurdFanWindowCopy(benchmark::State& state) {
  Program program(state);
  program.ShowWindow();
  for (auto _ : state) program.graph->CopytoClipboard1->trigger();
  Label(state);
}

void BM_AbsurdFanWindowPrint(benchmark::State& state) {
  Program program(state);
  program.ShowWindow();
  for (auto _ : state) program.graph->Print1->trigger();
  Label(state);
}

void BM_AbsurdFanWindowPdf(benchmark::State& state) {
  Program program(state);
  program.ShowWindow();
  for (auto _ : state) program.graph->AdobePDF->trigger();
  Label(state);
}

void BM_AbsurdFanCurvePagePaint(benchmark::State& state) {
  Program program(state);
  program.ShowPage(PageCurve);
  TFormMainWindow& w = *FormMainWindow;
  for (auto _ : state) {
    bench::PaintOnce(w.PaintBoxCurves, [&](platform::qt::Canvas& c) { w.PaintBoxCurvesPaint(c); });
  }
  Label(state);
}

void BM_AbsurdFanCurvePageCopy(benchmark::State& state) {
  Program program(state);
  program.ShowPage(PageCurve);
  for (auto _ : state) FormMainWindow->CB->trigger();
  Label(state);
}

void BM_AbsurdFanCurvePagePrint(benchmark::State& state) {
  Program program(state);
  program.ShowPage(PageCurve);
  for (auto _ : state) FormMainWindow->ToolButton5->click();
  Label(state);
}

void BM_AbsurdFanCurvePagePdf(benchmark::State& state) {
  Program program(state);
  program.ShowPage(PageCurve);
  for (auto _ : state) FormMainWindow->ToolButton6->click();
  Label(state);
}

void BM_AbsurdFanProposalPdf(benchmark::State& state) {
  Program program(state);
  program.ShowPage(PageCurve);
  program.ShowPage(PageProposal);
  for (auto _ : state) FormMainWindow->ToolButton6->click();
  Label(state);
}

void BM_AbsurdFanCurveGraphPaint(benchmark::State& state) {
  Program program(state);
  TFormDatabaseGraph form;
  form.resize(900, 600);
  form.show();
  form.ComboBoxFanNames->setCurrentIndex(form.ComboBoxFanNames->findText("J"));
  form.ComboBoxFanNamesChange();
  for (auto _ : state) {
    // Each click on the size searches both smoothing factors again in its first paint.
    form.ListBoxFanSizes->setCurrentRow(3);
    form.ListBoxFanSizesClick();
    bench::PaintOnce(form.PaintBoxMain,
                     [&](platform::qt::Canvas& c) { form.PaintBoxMainPaint(c); });
  }
  Label(state);
}

void BM_AbsurdFanRangedCurvesPaint(benchmark::State& state) {
  Program program(state);
  TFormRangedCurves form;
  form.resize(900, 600);
  form.show();
  form.ComboBoxFanNames->setCurrentIndex(form.ComboBoxFanNames->findText("J"));
  form.ComboBoxFanNamesChange();
  form.ListBoxFanSizes->setCurrentRow(3);
  form.ListBoxFanSizesClick();
  for (auto _ : state) {
    bench::PaintOnce(form.PaintBoxGraph, [&](platform::qt::Canvas& c) { form.PaintGraph(c); });
  }
  Label(state);
}

// Each figure in the power, then in the pressure, then each of the flows, in English and in
// metric units.
void Figures(benchmark::internal::Benchmark* b) {
  b->ArgNames({"figure", "quantity", "metric"});
  for (const int quantity : {kPower, kPressure, kFlow}) {
    const int count =
        static_cast<int>(quantity == kFlow ? std::size(kFlowFigures) : std::size(kFigures));
    for (const int metric : {0, 1}) {
      for (int k = 0; k < count; ++k) b->Args({k, quantity, metric});
    }
  }
  b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_AbsurdFanWindowPaint)->Apply(Figures);
BENCHMARK(BM_AbsurdFanWindowClick)->Apply(Figures);
BENCHMARK(BM_AbsurdFanWindowCopy)->Apply(Figures);
BENCHMARK(BM_AbsurdFanWindowPrint)->Apply(Figures);
BENCHMARK(BM_AbsurdFanWindowPdf)->Apply(Figures);
BENCHMARK(BM_AbsurdFanCurvePagePaint)->Apply(Figures);
BENCHMARK(BM_AbsurdFanCurvePageCopy)->Apply(Figures);
BENCHMARK(BM_AbsurdFanCurvePagePrint)->Apply(Figures);
BENCHMARK(BM_AbsurdFanCurvePagePdf)->Apply(Figures);
BENCHMARK(BM_AbsurdFanProposalPdf)->Apply(Figures);
BENCHMARK(BM_AbsurdFanCurveGraphPaint)->Apply(Figures);
BENCHMARK(BM_AbsurdFanRangedCurvesPaint)->Apply(Figures);

}  // namespace

// A case's reference: the ordinary fan's, of the same benchmark, quantity and units.
QString Ordinary(const QString& name) {
  QString reference = name;
  reference.replace(QRegularExpression(QStringLiteral("/figure:\\d+/")),
                    QStringLiteral("/figure:0/"));
  return reference;
}

int main(int argc, char** argv) { return RunBenchmarksWithinBudget(argc, argv, Ordinary, 2.0); }
