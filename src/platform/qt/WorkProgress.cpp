#include "platform/qt/WorkProgress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <algorithm>

namespace platform::qt {

namespace {

constexpr long long kShowAfterMs = 1000;

WorkProgress* current = nullptr;
int dialogsShown = 0;
std::function<long long()> clockOverride;

long long Now() {
  if (clockOverride) return clockOverride();
  static QElapsedTimer timer;
  if (!timer.isValid()) timer.start();
  return timer.elapsed();
}

}  // namespace

WorkProgress::WorkProgress(const QString& label, int steps)
    : label_(label), steps_(std::max(steps, 1)), start_(Now()), outer_(current) {
  current = this;
}

WorkProgress::~WorkProgress() { current = outer_; }

void WorkProgress::Step() {
  done_ = std::min(done_ + 1, steps_);
  if (!dialog_ && Now() - start_ >= kShowAfterMs) {
    // No cancel button: the work cannot stop halfway without losing what it did.
    dialog_ = std::make_unique<QProgressDialog>(label_, QString(), 0, steps_,
                                                QApplication::activeWindow());
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->show();
    ++dialogsShown;
  }
  // A modal dialog paints itself as its value changes.
  if (dialog_) dialog_->setValue(done_);
}

void WorkProgress::StepCurrent() {
  if (current) current->Step();
}

int WorkProgress::DialogsShown() { return dialogsShown; }

void WorkProgress::SetClock(std::function<long long()> msecs) { clockOverride = std::move(msecs); }

}  // namespace platform::qt
