/*
 * Tracks nested pieces of work on a stack linked through outer_, with the innermost in a file-wide
 * pointer that the static calls use. Steps and ticks both check the clock, and the dialog is
 * created by the first of them that comes late enough.
 */
#include "platform/qt/WorkProgress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <algorithm>

namespace platform::qt {

namespace {

constexpr long long kShowAfterMs = 1000;
// How often a long step lets the dialog paint and take a click.
constexpr long long kEventsEveryMs = 50;

WorkProgress* current = nullptr;
int dialogsShown = 0;
std::function<long long()> clockOverride;

long long Now() {
  if (clockOverride) return clockOverride();
  // Starts at the first call; callers use only differences between readings.
  static QElapsedTimer timer;
  if (!timer.isValid()) timer.start();
  return timer.elapsed();
}

}  // namespace

WorkProgress::WorkProgress(const QString& label, int steps, Cancel cancel)
    : label_(label),
      steps_(std::max(steps, 1)),
      cancellable_(cancel == Cancel::Offered),
      start_(Now()),
      outer_(current) {
  current = this;
}

// Works must end in the reverse order of their start, or the pointer would name the wrong one.
WorkProgress::~WorkProgress() { current = outer_; }

void WorkProgress::ShowOnceDue(long long now) {
  if (dialog_ || now - start_ < kShowAfterMs) return;
  // Without a Cancel button where the work cannot stop halfway without losing what it did.
  dialog_ =
      std::make_unique<QProgressDialog>(label_, cancellable_ ? QStringLiteral("Cancel") : QString(),
                                        0, steps_, QApplication::activeWindow());
  dialog_->setWindowModality(Qt::ApplicationModal);
  dialog_->setMinimumDuration(0);
  // Otherwise the dialog would close at the last step, though the work may still go on.
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  dialog_->setValue(done_);
  dialog_->show();
  ++dialogsShown;
}

void WorkProgress::Step() {
  // Extra steps stay at the end: a fourth of three leaves 3.
  done_ = std::min(done_ + 1, steps_);
  ShowOnceDue(Now());
  // A modal dialog paints itself as its value changes.
  if (dialog_) dialog_->setValue(done_);
}

void WorkProgress::Tick() {
  const long long now = Now();
  ShowOnceDue(now);
  if (!dialog_) return;
  if (now - lastEvents_ >= kEventsEveryMs) {
    // Noted before events run, so a nested tick does not process them again at once.
    lastEvents_ = now;
    QApplication::processEvents();
  }
  if (cancellable_ && dialog_->wasCanceled()) throw WorkCancelled();
}

void WorkProgress::StepCurrent() {
  if (current) current->Step();
}

void WorkProgress::KeepGoing() {
  if (current) current->Tick();
}

int WorkProgress::DialogsShown() { return dialogsShown; }

void WorkProgress::SetClock(std::function<long long()> msecs) { clockOverride = std::move(msecs); }

}  // namespace platform::qt
