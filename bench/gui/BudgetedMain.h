#pragma once
// The main of window benchmarks whose cases may run for good: each case runs in a program of its
// own, ended past a budget of seconds (DROVAN_BENCH_BUDGET, else a minute) and named as left
// unfinished, so that the others still run.
// A run with --benchmark_list_tests, or one that is itself such a case's program, runs as usual.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "OffscreenMain.h"

inline int RunBenchmarksWithinBudget(int argc, char** argv) {
  const char* given = std::getenv("DROVAN_BENCH_BUDGET");
  const int budgetSeconds = given != nullptr ? std::atoi(given) : 60;
  QStringList passed;
  bool listing = false;
  for (int k = 1; k < argc; ++k) {
    const QString arg = QString::fromLocal8Bit(argv[k]);
    listing = listing || arg.startsWith(QStringLiteral("--benchmark_list_tests"));
    passed << arg;
  }
  if (listing || std::getenv("DROVAN_BENCH_CASE") != nullptr) {
    return RunWindowBenchmarks(argc, argv);
  }
  QCoreApplication app(argc, argv);
  const QString self = QCoreApplication::applicationFilePath();
  QProcess list;
  list.start(self, passed + QStringList{QStringLiteral("--benchmark_list_tests=true")});
  list.waitForFinished(-1);
  const QStringList cases =
      QString::fromLocal8Bit(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  // The case's own filter comes last, in place of any given.
  qputenv("DROVAN_BENCH_CASE", "1");
  for (const QString& name : cases) {
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(self, passed + QStringList{QStringLiteral("--benchmark_filter=^%1$").arg(name)});
    if (!run.waitForFinished(budgetSeconds * 1000)) {
      run.kill();
      run.waitForFinished(-1);
      std::printf("%-60s left unfinished: past its budget of %d s\n", name.toLocal8Bit().data(),
                  budgetSeconds);
      std::fflush(stdout);
    }
  }
  return 0;
}
