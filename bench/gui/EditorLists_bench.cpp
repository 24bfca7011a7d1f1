// The fan database editor's size list on a type of 253, 4,096 and 65,535 sizes (copies of the
// sample records): choosing the type fills the size list and shows its first size, on the form
// shown on the screen, until the events the fill leaves are done. The warm benchmark repeats
// the fill in one process; the first-fill benchmark times the first fill of a process that has
// just loaded a database of 65,535 records whose last type holds 65,304 sizes, in a new process
// each time (its processor time).
// Target: linear in the sizes, under 50 ms at 65,535, the first fill too.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <cstdlib>
#include <cstring>

#include "../LargeDatabase.h"
#include "engine/FanDBF.h"
#include "inhouse/DataBaseMain.h"
#include "output/GlobalObjects.h"
#include "platform/core/MessageRecorder.h"
#include "FirstFill.h"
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

// The child: loads the database in the folder, makes the editor and shows it on its first type,
// then chooses the last type; reports the processor milliseconds of that choice.
int RunFirstFill(int argc, char** argv, const char* folder) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  platform::MessageRecorder quiet;
  FanDBF db{std::filesystem::path(folder)};
  fanDBF = &db;
  {
    TFormDataBaseView view;
    view.show();
    QApplication::processEvents();
    const double before = firstfill::ProcessCpuMs();
    view.ComboBoxFanNames->setCurrentIndex(view.ComboBoxFanNames->count() - 1);
    view.ComboBoxFanNamesChange();
    QApplication::processEvents();
    firstfill::Report(view.ListBoxFanSizes->count(), firstfill::ProcessCpuMs() - before);
  }
  fanDBF = nullptr;
  return 0;
}

void BM_EditorFirstSizeList(benchmark::State& state) {
  constexpr std::size_t kBig = 65304;
  const benchdb::Contents contents =
      benchdb::WithLargeType(benchdb::SampleContents(), kBig, "ZZBIG");
  const benchdb::TempDatabase file(contents, "editor-first");
  firstfill::TimeChildren(state, {file.Dir().string()}, static_cast<int>(kBig));
  state.SetLabel("processor time of the first fill; target: under 50 ms at 65,304 sizes");
}
BENCHMARK(BM_EditorFirstSizeList)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], firstfill::kChildFlag) == 0) return RunFirstFill(argc, argv, argv[2]);
  return RunWindowBenchmarks(argc, argv);
}
