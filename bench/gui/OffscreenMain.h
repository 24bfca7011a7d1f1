#pragma once
// The main of the window benchmarks: an application on the offscreen platform unless another is
// asked for, then every benchmark of the program.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

inline int RunWindowBenchmarks(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
