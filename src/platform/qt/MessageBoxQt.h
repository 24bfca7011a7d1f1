#pragma once
// The on-screen message box behind platform::ShowMessage: a QMessageBox without an owner window,
// so it also works before the main window exists.
#include <string>

#include "platform/core/MessageBox.h"

namespace platform::qt {

// Shows one box and waits for the answer. Needs a QApplication.
Answer ShowMessageBox(const std::string& text, const std::string& caption, Buttons buttons);

// Routes every platform::ShowMessage to ShowMessageBox.
void InstallMessageBoxHandler();

}  // namespace platform::qt
