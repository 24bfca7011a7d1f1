#pragma once
// Work of the GUI thread that may take a while: once it has run for a second, a progress dialog
// shows how far it has come, step by step, until it ends.
#include <QString>
#include <exception>
#include <functional>
#include <memory>

class QProgressDialog;

namespace platform::qt {

// Thrown by KeepGoing once the user cancelled the work.
class WorkCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "The work was cancelled."; }
};

class WorkProgress {
 public:
  enum class Cancel { NotOffered, Offered };
  // With Cancel::Offered the dialog has a Cancel button (and its close box cancels too): the
  // work must be able to stop at any KeepGoing without leaving anything changed.
  WorkProgress(const QString& label, int steps, Cancel cancel = Cancel::NotOffered);
  ~WorkProgress();
  WorkProgress(const WorkProgress&) = delete;
  WorkProgress& operator=(const WorkProgress&) = delete;

  // One step of the work done.
  void Step();
  // A step of the innermost work under way, if any: for the parts that do not know whose work
  // they serve.
  static void StepCurrent();
  // Within a long step of the innermost work: shows its dialog once the work has run for a
  // second, lets the dialog paint and take a Cancel now and then, and throws WorkCancelled once
  // the user cancelled. Cheap enough to call for every row of a sheet.
  static void KeepGoing();

  // The dialogs shown so far.
  static int DialogsShown();
  // Replaces the clock of elapsed milliseconds; an empty function brings the real one back.
  static void SetClock(std::function<long long()> msecs);

 private:
  QString label_;
  int steps_;
  int done_ = 0;
  bool cancellable_;
  long long start_;
  long long lastEvents_ = 0;
  std::unique_ptr<QProgressDialog> dialog_;
  void ShowOnceDue(long long now);
  void Tick();
  WorkProgress* outer_;
};

}  // namespace platform::qt
