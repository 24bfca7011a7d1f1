// The size lists of the four tool windows (ranged curves, curve graph, fan tables,
// speed-torque) on a database of 65,535 records whose last type holds 65,304 sizes: choosing
// that type fills the window's size list and takes its first size, until the events the fill
// leaves are done. The first-fill benchmarks time the first such choice of a process that has
// just loaded the database, in a new process each time (its processor time); the warm ones
// fill the list again and again in one process. The charts are left blank, without a plotter:
// their paint has a benchmark of its own.
// Target: under 50 ms at 65,304 sizes, the first fill too.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>

#include "../LargeDatabase.h"
#include "engine/FanDBF.h"
#include "inhouse/DatabaseGraph.h"
#include "inhouse/RangedCurves.h"
#include "inhouse/TableGenerate.h"
#include "output/GlobalObjects.h"
#include "platform/core/MessageRecorder.h"
#include "platform/qt/SizeList.h"
#include "tools/SpeedTorque.h"
#include "FirstFill.h"
#include "OffscreenMain.h"

namespace {

constexpr std::size_t kBig = 65304;
constexpr const char* kTarget = "target: under 50 ms at 65,304 sizes";

// A tool window, shown, on the first type of fanDBF.
class Tool {
 public:
  virtual ~Tool() = default;
  // Chooses the last type in the name list, as a person would.
  virtual void ChooseLastType() = 0;
  // Fills the sizes of the chosen type again.
  virtual void Refill() = 0;
  virtual int Sizes() const = 0;
};

template <typename Form>
class Shown : public Tool {
 public:
  Shown() {
    form_.show();
    QApplication::processEvents();
  }
  void ChooseLastType() override {
    QComboBox* names = form_.ComboBoxFanNames;
    names->setCurrentIndex(names->count() - 1);
    // The speed-torque window fills its sizes as the name changes, the others when a name is
    // picked from the list.
    if constexpr (!std::is_same_v<Form, TFormSpeedTorque>) form_.ComboBoxFanNamesChange();
  }
  void Refill() override { form_.ComboBoxFanNamesChange(); }
  int Sizes() const override { return form_.ListBoxFanSizes->count(); }

 private:
  Form form_;
};

struct Kind {
  const char* name;
  std::unique_ptr<Tool> (*make)();
};
const Kind kKinds[] = {
    {"RangedCurves", [] { return std::unique_ptr<Tool>(new Shown<TFormRangedCurves>); }},
    {"CurveGraph", [] { return std::unique_ptr<Tool>(new Shown<TFormDatabaseGraph>); }},
    {"FanTables", [] { return std::unique_ptr<Tool>(new Shown<TFormTableGenerator>); }},
    {"SpeedTorque", [] { return std::unique_ptr<Tool>(new Shown<TFormSpeedTorque>); }},
};

const benchdb::Contents& BigContents() {
  static const benchdb::Contents contents =
      benchdb::WithLargeType(benchdb::SampleContents(), kBig, "ZZBIG");
  return contents;
}

void BM_ToolSizeListRefill(benchmark::State& state) {
  const Kind& kind = kKinds[state.range(0)];
  const benchdb::TempDatabase file(BigContents(), "tool-lists");
  platform::MessageRecorder quiet;
  FanDBF db(file.Dir());
  FanDBF* const saved = fanDBF;
  fanDBF = &db;
  {
    const std::unique_ptr<Tool> tool = kind.make();
    tool->ChooseLastType();
    QApplication::processEvents();
    for (auto _ : state) {
      tool->Refill();
      QApplication::processEvents();
      benchmark::DoNotOptimize(tool->Sizes());
    }
    if (tool->Sizes() != static_cast<int>(kBig)) state.SkipWithError("the list does not hold every size");
  }
  fanDBF = saved;
  state.SetLabel(std::string(kind.name) + ", warm; " + kTarget);
}
BENCHMARK(BM_ToolSizeListRefill)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The child: loads the database in the folder, shows the window on its first type, then
// chooses the last type; reports the processor milliseconds of that choice.
int RunFirstFill(int argc, char** argv, int kind, const char* folder) {
  if (kind < 0 || kind >= static_cast<int>(std::size(kKinds))) return 2;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  platform::MessageRecorder quiet;
  FanDBF db{std::filesystem::path(folder)};
  fanDBF = &db;
  {
    const std::unique_ptr<Tool> tool = kKinds[kind].make();
    const double before = firstfill::ProcessCpuMs();
    tool->ChooseLastType();
    QApplication::processEvents();
    firstfill::Report(tool->Sizes(), firstfill::ProcessCpuMs() - before);
  }
  fanDBF = nullptr;
  return 0;
}

void BM_ToolSizeListFirstFill(benchmark::State& state) {
  const auto kind = static_cast<int>(state.range(0));
  const benchdb::TempDatabase file(BigContents(), "tool-lists-first");
  firstfill::TimeChildren(state, {std::to_string(kind), file.Dir().string()},
                          static_cast<int>(kBig));
  state.SetLabel(std::string(kKinds[kind].name) + ", processor time of the first fill; " + kTarget);
}
BENCHMARK(BM_ToolSizeListFirstFill)
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], firstfill::kChildFlag) == 0)
    return RunFirstFill(argc, argv, std::atoi(argv[2]), argv[3]);
  return RunWindowBenchmarks(argc, argv);
}
