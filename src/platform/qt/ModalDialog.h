#pragma once
// Modal dialogs go through one function, so tests can drive a dialog without a blocking loop.
#include <functional>

class QDialog;

namespace platform::qt {

// Runs a shown dialog until it is closed; the default runner is the dialog's own modal loop.
using ModalRunner = std::function<void(QDialog& dialog)>;

// Shows the dialog modally and returns when it has been closed.
void ShowModal(QDialog& dialog);

// Installs a runner (an empty one restores the default) and returns the previous one.
ModalRunner SetModalRunner(ModalRunner runner);

}  // namespace platform::qt
