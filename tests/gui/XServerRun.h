#pragma once
// Runs one test of this test program again in a child process on an X server of its own (Xvfb)
// of the size given, under openbox or with no window manager.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QThread>

#include "ChildRun.h"

namespace xserverrun {

enum class Manager { kOpenbox, kNone };

// `role` goes to the child in DROVAN_WINDOW_CHILD.
inline void RunOnAnXServer(const char* test, const char* role, const QString& screenSize,
                           Manager manager = Manager::kOpenbox) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  const QString wm = QStandardPaths::findExecutable(QStringLiteral("openbox"));
  ASSERT_FALSE(xvfb.isEmpty() || (manager == Manager::kOpenbox && wm.isEmpty()))
      << "Xvfb or openbox is not installed: scripts/setup.sh installs them";
  // A display number of this process's own: a server that stops at once found its number
  // taken.
  QProcess server;
  QString display;
  for (int attempt = 0; attempt < 5 && server.state() != QProcess::Running; ++attempt) {
    display = QStringLiteral(":%1").arg(100 + (QCoreApplication::applicationPid() + attempt) % 400);
    server.start(xvfb, {display, "-screen", "0", screenSize + "x24", "-nolisten", "tcp"});
    server.waitForFinished(700);
  }
  ASSERT_EQ(server.state(), QProcess::Running);
  // The server takes connections once its socket is there, and the manager has taken over
  // once it announces itself on the root window.
  const QString socket = "/tmp/.X11-unix/X" + display.mid(1);
  for (int wait = 0; wait < 100 && !QFile::exists(socket); ++wait) QThread::msleep(100);
  QProcess managerProcess;
  if (manager == Manager::kOpenbox) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    managerProcess.setProcessEnvironment(env);
    managerProcess.start(wm, {});
    ASSERT_TRUE(managerProcess.waitForStarted());
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    for (int wait = 0; wait < 100; ++wait) {
      QThread::msleep(100);
      if (xprop.isEmpty()) {
        if (wait >= 15) break;
        continue;
      }
      QProcess probe;
      probe.start(xprop, {"-display", display, "-root", "_NET_SUPPORTING_WM_CHECK"});
      probe.waitForFinished(2000);
      if (probe.readAll().contains("window id")) break;
    }
  }
  // The X platform's D-Bus library keeps a buffer until exit, which a leak check would report.
  QString asan = qEnvironmentVariable("ASAN_OPTIONS");
  if (!asan.isEmpty()) asan += ':';
  childrun::RunChild(test, {QStringLiteral("DROVAN_WINDOW_CHILD=") + role, "QT_QPA_PLATFORM=xcb",
                            "DISPLAY=" + display, "ASAN_OPTIONS=" + asan + "detect_leaks=0"});
  if (manager == Manager::kOpenbox) {
    managerProcess.terminate();
    managerProcess.waitForFinished();
  }
  server.terminate();
  server.waitForFinished();
}

}  // namespace xserverrun
