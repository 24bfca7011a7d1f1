#pragma once
// The main of window benchmarks whose cases may run for good: each case runs in a program of its
// own, ended past a budget of seconds (DROVAN_BENCH_BUDGET, else a minute) and named as left
// unfinished, so that the others still run.
// Where a case has a reference (another case of the run) and a most ratio, its time is checked
// against the reference's: a case past the ratio, or left unfinished, is named at the end and the
// run exits with 1. The times compared are the processor's, which other programs on a busy
// machine leave as they are.
// A run with --benchmark_list_tests, or one that is itself such a case's program, runs as usual.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "OffscreenMain.h"

namespace budgeted {

// A case's reference: the name of the case it is measured against, or none.
using Reference = std::function<QString(const QString& name)>;

// The processor time of the run's one case in milliseconds, from its JSON file; < 0 where it holds
// none (an error, a case that did not end).
inline double CaseMilliseconds(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return -1.0;
  const QJsonArray runs =
      QJsonDocument::fromJson(in.readAll()).object().value("benchmarks").toArray();
  for (const QJsonValue& value : runs) {
    const QJsonObject run = value.toObject();
    if (run.value("error_occurred").toBool()) return -1.0;
    if (run.value("run_type").toString() == QStringLiteral("aggregate")) continue;
    const QString unit = run.value("time_unit").toString();
    const double scale = unit == "ns" ? 1e-6 : unit == "us" ? 1e-3 : unit == "s" ? 1e3 : 1.0;
    return run.value("cpu_time").toDouble() * scale;
  }
  return -1.0;
}

}  // namespace budgeted

inline int RunBenchmarksWithinBudget(int argc, char** argv,
                                     const budgeted::Reference& reference = {},
                                     double mostRatio = 0.0) {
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
  // The case's own filter comes last, in place of any given; its times go to a file of its own.
  qputenv("DROVAN_BENCH_CASE", "1");
  QTemporaryDir outputs;
  QMap<QString, double> took;  // milliseconds; < 0 where the case gave no time
  for (const QString& name : cases) {
    const QString out = outputs.filePath(QString("case%1.json").arg(took.size()));
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(self, passed + QStringList{QStringLiteral("--benchmark_filter=^%1$").arg(name),
                                         QStringLiteral("--benchmark_out=") + out,
                                         QStringLiteral("--benchmark_out_format=json")});
    if (!run.waitForFinished(budgetSeconds * 1000)) {
      run.kill();
      run.waitForFinished(-1);
      std::printf("%-60s left unfinished: past its budget of %d s\n", name.toLocal8Bit().data(),
                  budgetSeconds);
      std::fflush(stdout);
      took[name] = -1.0;
      continue;
    }
    took[name] = budgeted::CaseMilliseconds(out);
  }
  if (!reference || !(mostRatio > 0.0)) return 0;
  // Each case against its reference, where both ran in this run.
  int past = 0;
  for (const QString& name : cases) {
    const QString of = reference(name);
    if (of.isEmpty() || of == name || !took.contains(of) || !(took[of] > 0.0)) continue;
    const double t = took[name];
    const double ratio = t / took[of];
    if (t >= 0.0 && ratio <= mostRatio) continue;
    ++past;
    if (t < 0.0) {
      std::printf("PAST TARGET %s: no time (unfinished or failed)\n", name.toLocal8Bit().data());
    } else {
      std::printf("PAST TARGET %s: %.3g ms, %.2f times its reference's %.3g ms (at most %.2g)\n",
                  name.toLocal8Bit().data(), t, ratio, took[of], mostRatio);
    }
  }
  std::printf("%d of %lld cases past their target\n", past, static_cast<long long>(cases.size()));
  std::fflush(stdout);
  return past > 0 ? 1 : 0;
}
