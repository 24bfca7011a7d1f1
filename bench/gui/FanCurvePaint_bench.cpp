// One paint of the fan-curve window, the paint a person waits for after each resize and click:
// type J's selection in metric units with its five closure curves, at a landscape window, a
// portrait monitor's and a narrow tall one, the curves alone and after a click on the chart.
// Target: the narrow tall window costs no more than twice the portrait monitor's.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <string>

#include "BenchPaths.h"
#include "OffscreenMain.h"
#include "app/Startup.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/PlotFanCurves.h"
#include "output/VIVForm.h"
#include "platform/core/MessageRecorder.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/PaintBox.h"

namespace {

// The program started on the sample data in a folder of its own, type J's middle size selected
// at 70 % of its wide-open volume with seven accessories, in metric units, and the fan-curve
// window opened from "VIV Curves" with every closure ticked.
class Program {
 public:
  Program() {
    setenv("DROVAN_DATA_DIR", (folder_.path() + "/Drovan").toLocal8Bit().constData(), 1);
    app::StartApplication(bench::SampleDir());
    TFormMainWindow& w = *FormMainWindow;
    w.show();
    const int item = w.ComboBoxFanName->findText(QStringLiteral("J    "), Qt::MatchStartsWith);
    w.ComboBoxFanName->setCurrentIndex(item);
    w.ComboBoxFanNameChange();
    int sizes = 0;
    while (fanDBF->GetFan("J", sizes)) ++sizes;
    const FanRecord record = *fanDBF->GetFan("J", sizes / 2);
    const FanData curve(record, false, true);
    const double acfm = std::round(0.7 * record.WOV * 1750.0 / record.BaseRPM);
    const double sp = std::round(curve.StaticPressure(acfm, 1750, 0.075, 100.0) * 100.0) / 100.0;
    w.EditCFM->setText(QString::number(acfm));
    w.EditSP->setText(QString::number(sp));
    w.ComboBoxDrive->setCurrentIndex(0);
    w.EditRPM->setText(QStringLiteral("1770"));
    QCheckBox* const boxes[] = {w.CheckBoxInletVanes,    w.CheckBoxArrangement3,
                                w.CheckBoxInletBox,      w.CheckBoxInletBoxDamper,
                                w.CheckBoxInletBoxVanes, w.CheckBoxOutletDamper,
                                w.CheckBoxEvase};
    for (int pass = 0; pass < 2; ++pass) {
      for (QCheckBox* box : boxes) box->setChecked(true);
    }
    w.ButtonMakeASelectionClick();
    QApplication::processEvents();
    FormUnits->show();
    FormUnits->ButtonMetricClick();
    FormUnits->close();
    w.VIVCurves1Click();
    for (QCheckBox* box : FormVIVClosures->CheckBoxClosure) box->setChecked(true);
    FormVIVClosures->ButtonAcceptVIVSettingsClick();
    graph = FormGraphSelectedOutput;
  }
  ~Program() { app::ShutdownApplication(); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The window's chart painted into a bitmap of its paint box's size, as the screen gets it.
  void Paint() const {
    QImage image = platform::qt::NewBitmap(graph->PaintBoxCurves->width(),
                                           graph->PaintBoxCurves->height());
    QPainter painter(&image);
    platform::qt::PainterCanvas canvas(painter);
    graph->PaintBoxCurvesPaint(canvas);
  }

  TFormGraphSelectedOutput* graph = nullptr;

 private:
  platform::MessageRecorder messages_;
  QTemporaryDir folder_;
};

void Shape(benchmark::State& state, bool click) {
  Program program;
  TFormGraphSelectedOutput& graph = *program.graph;
  graph.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  QApplication::processEvents();
  program.Paint();
  int k = 0;
  for (auto _ : state) {
    if (click) {
      // A different place across the chart each time, as a person trying points.
      const PlotRect area = plotFanCurves->CurveArea;
      graph.PaintBoxCurvesMouseDown(area.left + (1 + k++ % 9) * area.Width() / 10, 10);
    }
    program.Paint();
  }
  state.SetLabel("target: 700x1900 within twice 1080x1920");
}

void BM_FanCurveWindowCurvesAlone(benchmark::State& state) { Shape(state, false); }
void BM_FanCurveWindowClick(benchmark::State& state) { Shape(state, true); }

void Shapes(benchmark::internal::Benchmark* b) {
  b->Args({700, 1900})->Args({1080, 1920})->Args({742, 650})->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_FanCurveWindowCurvesAlone)->Apply(Shapes);
BENCHMARK(BM_FanCurveWindowClick)->Apply(Shapes);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
