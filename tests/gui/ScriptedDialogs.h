#pragma once
// Modal dialogs driven by a script in place of the user.
#include <QDialog>
#include <functional>
#include <utility>

#include "platform/qt/ModalDialog.h"

// While it lives, a modal dialog is shown, handed to the script, and closed if still open.
class ScriptedDialogs {
 public:
  explicit ScriptedDialogs(std::function<void(QDialog&)> script)
      : previous_(platform::qt::SetModalRunner([script = std::move(script)](QDialog& dialog) {
          dialog.show();
          script(dialog);
          if (dialog.isVisible()) dialog.reject();
        })) {}
  ~ScriptedDialogs() { platform::qt::SetModalRunner(previous_); }

 private:
  platform::qt::ModalRunner previous_;
};
