// The fan database editor's size list on a type of 253, 4,096 and 65,535 sizes (copies of the
// sample records): choosing the type fills the size list and shows its first size, on the form
// shown on the screen, until the events the fill leaves are done.
// Target: linear in the sizes, under 50 ms at 65,535.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <cstdlib>

#include "../LargeDatabase.h"
#include "engine/FanDBF.h"
#include "inhouse/DataBaseMain.h"
#include "output/GlobalObjects.h"
#include "platform/core/MessageRecorder.h"
#include "OffscreenMain.h"

namespace {

void BM_EditorSizeList(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const benchdb::TempDatabase file(
      benchdb::OneType(benchdb::SampleContents(), count, "BIG"), "editor");
  platform::MessageRecorder quiet;
  FanDBF db(file.Dir());
  FanDBF* const saved = fanDBF;
  fanDBF = &db;
  {
    TFormDataBaseView view;
    view.FillFanNames(nullptr);
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
      view.ComboBoxFanNamesChange();
      QApplication::processEvents();
      benchmark::DoNotOptimize(view.ListBoxFanSizes->count());
    }
    if (view.ListBoxFanSizes->count() != static_cast<int>(count))
      state.SkipWithError("the list does not hold every size");
  }
  fanDBF = saved;
  state.SetLabel("target: linear, under 50 ms at 65,535 sizes");
}
BENCHMARK(BM_EditorSizeList)->Arg(253)->Arg(4096)->Arg(65535)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
