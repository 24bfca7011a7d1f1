// The program's start on the sample data, in a new process each time as a person starts it:
// the application object, the fan database and the other global objects, the forms made at
// start-up, then the main window shown until it is on screen. Beside it the same process
// showing only an empty window. The counters split the program's start by step (mean
// milliseconds); the later_ counters time making each of the other forms, which the program
// does when one is first used, once the main window is on screen (not part of the start).
// Target: the start takes under 1.3 times the empty window's.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "app/AppInit.h"
#include "app/DataFolderSetup.h"
#include "app/Startup.h"
#include "mainwindow/MainWindow.h"
#include "output/GlobalObjects.h"
#include "platform/core/DataFolder.h"
#include "platform/core/MessageRecorder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kProgramChild = "--start-program";
constexpr const char* kEmptyChild = "--start-empty-window";

std::string selfPath;

double Milliseconds(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Shows the window and lets the events run until it is exposed.
void ShowUntilExposed(QWidget* window) {
  window->show();
  for (int i = 0; i < 1000; ++i) {
    QApplication::processEvents();
    if (window->windowHandle() && window->windowHandle()->isExposed()) return;
  }
}

// The child's run: writes "step milliseconds" lines, "shown" once its window is on screen, then
// the later forms' lines, and ends at once.
[[noreturn]] void RunChild(int argc, char** argv, bool program) {
  Clock::time_point t = Clock::now();
  QApplication application(argc, argv);
  app::InitApplication();
  std::printf("application %f\n", Milliseconds(t));
  if (program) {
    platform::MessageRecorder messages;
    t = Clock::now();
    app::SetUpDataFolder(platform::DataFolder(), DROVAN_SAMPLE_DIR);
    app::InitGlobalObjects();
    std::printf("global_objects %f\n", Milliseconds(t));
    for (const app::FormStep& step : app::FormSteps()) {
      if (!step.atStart) continue;
      t = Clock::now();
      step.create();
      std::printf("%s %f\n", step.name, Milliseconds(t));
    }
    app::CreateForms();  // the rest of it: the other forms are made on use from here on
    t = Clock::now();
    ShowUntilExposed(FormMainWindow);
    std::printf("first_show %f\n", Milliseconds(t));
    std::printf("shown\n");
    std::fflush(stdout);  // the parent's clock stops here
    for (const app::FormStep& step : app::FormSteps()) {
      if (step.atStart) continue;
      t = Clock::now();
      step.create();
      std::printf("later_%s %f\n", step.name, Milliseconds(t));
    }
  } else {
    QWidget empty;
    empty.resize(800, 600);
    ShowUntilExposed(&empty);
    std::printf("shown\n");
  }
  std::fflush(stdout);
  std::_Exit(0);
}

// Starts a child and returns the milliseconds until it reports its window shown; adds its
// step times (also those reported after it) to steps.
double StartChild(const char* which, std::map<std::string, double>* steps) {
  const std::string command = "'" + selfPath + "' " + which;
  const Clock::time_point start = Clock::now();
  std::FILE* child = ::popen(command.c_str(), "r");
  if (child == nullptr) return -1.0;
  double elapsed = -1.0;
  char line[256];
  while (std::fgets(line, sizeof line, child) != nullptr) {
    if (std::strncmp(line, "shown", 5) == 0) {
      elapsed = Milliseconds(start);
      continue;
    }
    char name[200];
    double ms = 0.0;
    if (steps != nullptr && std::sscanf(line, "%199s %lf", name, &ms) == 2) (*steps)[name] += ms;
  }
  return ::pclose(child) == 0 ? elapsed : -1.0;
}

void BM_StartUp(benchmark::State& state) {
  QTemporaryDir data;
  setenv("DROVAN_DATA_DIR", (data.path() + "/Drovan").toUtf8().constData(), 1);
  std::map<std::string, double> steps;
  double program = 0.0;
  double empty = 0.0;
  for (auto _ : state) {
    const double p = StartChild(kProgramChild, &steps);
    const double e = StartChild(kEmptyChild, nullptr);
    if (p < 0.0 || e < 0.0) {
      state.SkipWithError("a child did not show its window");
      return;
    }
    state.SetIterationTime(p / 1000.0);
    program += p;
    empty += e;
  }
  const double n = static_cast<double>(state.iterations());
  for (const auto& [name, ms] : steps) state.counters[name + "_ms"] = ms / n;
  state.counters["empty_window_ms"] = empty / n;
  state.counters["ratio_to_empty_window"] = empty > 0.0 ? program / empty : 0.0;
  state.SetLabel("target: ratio_to_empty_window under 1.3");
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (argc > 1 && std::strcmp(argv[1], kProgramChild) == 0) RunChild(1, argv, true);
  if (argc > 1 && std::strcmp(argv[1], kEmptyChild) == 0) RunChild(1, argv, false);
  selfPath = std::filesystem::read_symlink("/proc/self/exe").string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
