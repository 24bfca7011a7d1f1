#pragma once
// Work of the GUI thread that may take a while: once it has run for a second, a progress dialog
// shows how far it has come, step by step, until it ends.
#include <QString>
#include <functional>
#include <memory>

class QProgressDialog;

namespace platform::qt {

class WorkProgress {
 public:
  WorkProgress(const QString& label, int steps);
  ~WorkProgress();
  WorkProgress(const WorkProgress&) = delete;
  WorkProgress& operator=(const WorkProgress&) = delete;

  // One step of the work done.
  void Step();
  // A step of the innermost work under way, if any: for the parts that do not know whose work
  // they serve.
  static void StepCurrent();

  // The dialogs shown so far.
  static int DialogsShown();
  // Replaces the clock of elapsed milliseconds; an empty function brings the real one back.
  static void SetClock(std::function<long long()> msecs);

 private:
  QString label_;
  int steps_;
  int done_ = 0;
  long long start_;
  std::unique_ptr<QProgressDialog> dialog_;
  WorkProgress* outer_;
};

}  // namespace platform::qt
