/*
 * Asks for a line of text through the installed handler, or through Qt's own dialog while the
 * handler slot is empty.
 */
#include "platform/qt/InputBox.h"

#include <QInputDialog>
#include <utility>

namespace platform::qt {

namespace {

InputBoxHandler& Handler() {
  static InputBoxHandler handler;
  return handler;
}

}  // namespace

std::optional<QString> InputBox(const QString& caption, const QString& prompt,
                                const QString& defaultText) {
  if (Handler()) return Handler()(caption, prompt, defaultText);
  bool ok = false;
  const QString text =
      QInputDialog::getText(nullptr, caption, prompt, QLineEdit::Normal, defaultText, &ok);
  // A cancelled box gives no value, so callers can tell it from an accepted empty answer.
  if (!ok) return std::nullopt;
  return text;
}

InputBoxHandler SetInputBoxHandler(InputBoxHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

}  // namespace platform::qt
