#pragma once
// The first-fill benchmarks: each fill is timed in a process of its own, this program started
// again with the child flag, so that nothing is warm but what the window itself made. The child
// writes one line, the number of sizes it listed and the processor milliseconds of the fill.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace firstfill {

constexpr const char* kChildFlag = "--first-fill";

inline double ProcessCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}

// The child's line.
inline void Report(int sizes, double ms) {
  std::printf("%d %f\n", sizes, ms);
  std::fflush(stdout);
}

// Runs this program with the child flag and the arguments; false unless it reported `sizes`.
inline bool RunChild(const std::vector<std::string>& args, int sizes, double& ms) {
  std::vector<std::string> words = {"first-fill", kChildFlag};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int out[2];
  if (::pipe(out) != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::execv("/proc/self/exe", argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  char text[128] = {};
  std::size_t got = 0;
  for (ssize_t n; got + 1 < sizeof text && (n = ::read(out[0], text + got, sizeof text - 1 - got)) > 0;)
    got += static_cast<std::size_t>(n);
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  int listed = 0;
  return std::sscanf(text, "%d %lf", &listed, &ms) == 2 && listed == sizes;
}

// Each iteration's time is the processor time of one child's fill.
inline void TimeChildren(benchmark::State& state, const std::vector<std::string>& args, int sizes) {
  for (auto _ : state) {
    double ms = 0.0;
    if (!RunChild(args, sizes, ms)) {
      state.SkipWithError("the child did not fill the list");
      return;
    }
    state.SetIterationTime(ms / 1000.0);
  }
}

}  // namespace firstfill
