// The program's start on the sample data, in a new process each time as a person starts it:
// the application object, the data folder and the fan database (with the start's warm-up
// beside them), the forms made at start-up, then the main window shown until it is on screen.
// Beside it, an empty window: from EmptyWindow, a program that links only Qt Widgets (the
// reference of the target), and from this same binary (which pays the program's libraries, so
// its ratio shows what the program's own start adds). The children run in turns, in alternating
// order with a pause between them, on the offscreen platform and on an X display (the one in
// DISPLAY, else a private Xvfb; skipped when there is neither). The step counters split the
// program's start (median milliseconds); the later_ counters time making each other form, which
// the program does when one is first used, once the main window is on screen (not in the start).
// A child that fails (a signal, an exit status, no window shown) is reported on the error output
// with its turn, how it ended and its last message; its turn runs again, at most three times
// (failed_turns counts the failed runs).
// Target: ratio_to_empty_window under 1.3.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "BenchPaths.h"
#include "app/AppInit.h"
#include "app/DataFolderSetup.h"
#include "app/Startup.h"
#include "mainwindow/MainWindow.h"
#include "platform/core/DataFolder.h"
#include "platform/core/MessageRecorder.h"
#include "platform/qt/StartUpWarmUp.h"

extern char** environ;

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
// the later forms' lines, and ends at once. The program's steps are those of StartApplication.
[[noreturn]] void RunChild(int argc, char** argv, bool program) {
  Clock::time_point t = Clock::now();
  QApplication application(argc, argv);
  app::InitApplication();
  std::printf("application %f\n", Milliseconds(t));
  if (program) {
    platform::MessageRecorder messages;
    {
      platform::qt::StartUpWarmUp warmUp;
      t = Clock::now();
      app::SetUpDataFolder(platform::DataFolder(), bench::SampleDir());
      app::InitGlobalObjects();
      std::printf("global_objects %f\n", Milliseconds(t));
      t = Clock::now();
      warmUp.Wait();
      std::printf("warm_up_wait %f\n", Milliseconds(t));
    }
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

// What a child did: the milliseconds until it reported its window shown (negative when it
// did not), and when it failed, why.
struct ChildRun {
  double ms = -1.0;
  std::string failure;
};

// The last line a child wrote to its error output.
std::string LastLine(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (f == nullptr) return {};
  std::string last;
  char line[512];
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (line[0] != '\n') last = std::string(line, std::strcspn(line, "\n"));
  }
  std::fclose(f);
  return last;
}

// Starts a child and times it until it reports its window shown; adds its step times (also
// those reported after it) to steps when given. Its error output goes to errPath.
ChildRun StartChild(const std::string& command, const std::string& errPath,
                    std::map<std::string, std::vector<double>>* steps) {
  ChildRun run;
  const Clock::time_point start = Clock::now();
  // exec: the status is the child's own, not that of the shell that started it.
  std::FILE* child = ::popen(("exec " + command + " 2>'" + errPath + "'").c_str(), "r");
  if (child == nullptr) {
    run.failure = "could not be started";
    return run;
  }
  double elapsed = -1.0;
  char line[256];
  while (std::fgets(line, sizeof line, child) != nullptr) {
    if (std::strncmp(line, "shown", 5) == 0) {
      elapsed = Milliseconds(start);
      continue;
    }
    char name[200];
    double ms = 0.0;
    if (steps != nullptr && std::sscanf(line, "%199s %lf", name, &ms) == 2) {
      (*steps)[name].push_back(ms);
    }
  }
  const int status = ::pclose(child);
  if (status == 0 && elapsed >= 0.0) {
    run.ms = elapsed;
    return run;
  }
  if (status == -1) {
    run.failure = "could not be waited for";
  } else if (WIFSIGNALED(status)) {
    run.failure = std::string("ended by signal ") + std::to_string(WTERMSIG(status)) + " (" +
                  ::strsignal(WTERMSIG(status)) + ")";
  } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    run.failure = "exited with status " + std::to_string(WEXITSTATUS(status));
  } else {
    run.failure = "ended without showing its window";
  }
  const std::string said = LastLine(errPath);
  if (!said.empty()) run.failure += "; its last message: " + said;
  return run;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// A private X server for the display runs, ended with the benchmark.
class PrivateXServer {
 public:
  // Starts Xvfb on a free display; display() is empty when it could not be started.
  PrivateXServer() {
    int ready[2];
    if (::pipe(ready) != 0) return;
    const std::string fd = std::to_string(ready[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                          "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const bool started = ::posix_spawnp(&pid_, "Xvfb", &actions, nullptr,
                                        const_cast<char* const*>(argv), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    if (!started) {
      pid_ = 0;
      ::close(ready[0]);
      return;
    }
    // Xvfb writes its display number once it takes connections.
    char number[16] = {};
    const ssize_t n = ::read(ready[0], number, sizeof number - 1);
    ::close(ready[0]);
    if (n > 0) display_ = ":" + std::string(number, std::strcspn(number, "\n"));
  }
  ~PrivateXServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = 0;
  std::string display_;
};

enum class Platform { kOffscreen, kDisplay };

void BM_StartUp(benchmark::State& state, Platform platform) {
  QTemporaryDir data;
  setenv("DROVAN_DATA_DIR", (data.path() + "/Drovan").toUtf8().constData(), 1);
  std::unique_ptr<PrivateXServer> server;
  if (platform == Platform::kOffscreen) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  } else {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
      server = std::make_unique<PrivateXServer>();
      if (server->display().empty()) {
        state.SkipWithError("no X display: DISPLAY is not set and Xvfb could not be started");
        return;
      }
      setenv("DISPLAY", server->display().c_str(), 1);
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  }
  const std::string self = "'" + selfPath + "' ";
  const std::string children[3] = {self + kProgramChild, "'" + bench::BesideThisProgram(DROVAN_EMPTY_WINDOW) + "'",
                                   self + kEmptyChild};
  const char* names[3] = {"the program", "the empty window", "this binary's empty window"};
  const std::string errPath = (data.path() + "/child-errors.txt").toStdString();
  std::map<std::string, std::vector<double>> steps;
  std::vector<double> times[3];
  int turn = 0;
  int failedTurns = 0;
  for (auto _ : state) {
    double ms[3] = {};
    // A turn whose child fails is reported and run again, a few times at most.
    for (int attempt = 0;; ++attempt) {
      std::map<std::string, std::vector<double>> turnSteps;
      std::string failure;
      for (int k = 0; k < 3 && failure.empty(); ++k) {
        const int which = turn % 2 == 0 ? k : 2 - k;  // every other turn the other way round
        // Lets the display and the machine settle after the previous child.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const ChildRun run = StartChild(children[which], errPath, which == 0 ? &turnSteps : nullptr);
        ms[which] = run.ms;
        if (!run.failure.empty()) failure = std::string(names[which]) + " " + run.failure;
      }
      if (failure.empty()) {
        for (auto& [name, values] : turnSteps)
          steps[name].insert(steps[name].end(), values.begin(), values.end());
        break;
      }
      ++failedTurns;
      std::fprintf(stderr, "turn %d: %s\n", turn + 1, failure.c_str());
      if (attempt == 2) {
        state.SkipWithError(("turn " + std::to_string(turn + 1) + " failed three times: " +
                             failure).c_str());
        return;
      }
    }
    ++turn;
    state.SetIterationTime(ms[0] / 1000.0);
    for (int k = 0; k < 3; ++k) times[k].push_back(ms[k]);
  }
  state.counters["failed_turns"] = failedTurns;
  for (const auto& [name, values] : steps) state.counters[name + "_ms"] = Median(values);
  const double program = Median(times[0]);
  const double empty = Median(times[1]);
  const double ownEmpty = Median(times[2]);
  state.counters["program_ms"] = program;
  state.counters["empty_window_ms"] = empty;
  state.counters["own_empty_window_ms"] = ownEmpty;
  state.counters["ratio_to_empty_window"] = empty > 0.0 ? program / empty : 0.0;
  state.counters["ratio_to_own_empty_window"] = ownEmpty > 0.0 ? program / ownEmpty : 0.0;
  state.SetLabel("target: ratio_to_empty_window under 1.3");
}
BENCHMARK_CAPTURE(BM_StartUp, offscreen, Platform::kOffscreen)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_StartUp, display, Platform::kDisplay)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], kProgramChild) == 0) RunChild(1, argv, true);
  if (argc > 1 && std::strcmp(argv[1], kEmptyChild) == 0) RunChild(1, argv, false);
  selfPath = std::filesystem::read_symlink("/proc/self/exe").string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
