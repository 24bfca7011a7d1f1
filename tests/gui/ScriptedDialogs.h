#pragma once
// Modal dialogs and message boxes driven by a script in place of the user.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/MessageBox.h"
#include "platform/qt/MessageBoxQt.h"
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

// Shows the program's real message box and waits in its own loop, as the user's box does; once
// the box is on screen its button for `answer` is clicked. Whatever was posted before runs
// inside that loop, while the windows behind the box still stand as they were.
inline platform::Answer AnswerOnScreen(const std::string& text, const std::string& caption,
                                       platform::Buttons buttons, platform::Answer answer) {
  const QString shown = QString::fromStdString(text);
  QTimer press;
  press.setInterval(0);
  QObject::connect(&press, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(top);
      if (box == nullptr || !box->isVisible() || box->text() != shown) continue;
      press.stop();
      const QMessageBox::StandardButton standard = [answer] {
        switch (answer) {
          case platform::Answer::Ok: return QMessageBox::Ok;
          case platform::Answer::Cancel: return QMessageBox::Cancel;
          case platform::Answer::Yes: return QMessageBox::Yes;
          case platform::Answer::No: return QMessageBox::No;
        }
        return QMessageBox::Ok;
      }();
      if (QAbstractButton* button = box->button(standard)) {
        button->click();
      } else {
        ADD_FAILURE() << "the box \"" << text << "\" has no button for the scripted answer";
        box->close();
      }
      return;
    }
  });
  press.start();
  return platform::qt::ShowMessageBox(text, caption, buttons);
}

// While it lives, every message is a real box answered on screen: `answer` gives the button for
// each text (asked only for questions; other boxes get Ok).
class AnsweredMessageBoxes {
 public:
  explicit AnsweredMessageBoxes(std::function<platform::Answer(const std::string& text)> answer)
      : previous_(platform::SetMessageHandler(
            [this, answer = std::move(answer)](const std::string& text, const std::string& caption,
                                               platform::Buttons buttons) {
              texts.push_back(text);
              const bool question = buttons == platform::Buttons::YesNo ||
                                    buttons == platform::Buttons::YesNoCancel;
              return AnswerOnScreen(text, caption, buttons,
                                    question ? answer(text) : platform::Answer::Ok);
            })) {}
  ~AnsweredMessageBoxes() { platform::SetMessageHandler(previous_); }
  AnsweredMessageBoxes(const AnsweredMessageBoxes&) = delete;
  AnsweredMessageBoxes& operator=(const AnsweredMessageBoxes&) = delete;

  std::vector<std::string> texts;

 private:
  platform::MessageHandler previous_;
};
