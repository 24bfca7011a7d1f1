/*
 * Runs a dialog through the installed runner, or through its own exec() while the runner slot is
 * empty.
 */
#include "platform/qt/ModalDialog.h"

#include <QDialog>
#include <utility>

namespace platform::qt {
namespace {

ModalRunner& Runner() {
  static ModalRunner runner;
  return runner;
}

}  // namespace

void ShowModal(QDialog& dialog) {
  if (Runner()) {
    Runner()(dialog);
  } else {
    dialog.exec();
  }
}

ModalRunner SetModalRunner(ModalRunner runner) { return std::exchange(Runner(), std::move(runner)); }

}  // namespace platform::qt
