/*
 * Translates the platform's button sets into a Qt message box and the clicked button back into an
 * answer, and can install itself as the platform's message handler.
 */
#include "platform/qt/MessageBoxQt.h"

#include <QMessageBox>
#include <QString>

namespace platform::qt {
namespace {

QMessageBox::StandardButtons ToQt(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  // Reached only by a value outside the enumerators.
  return QMessageBox::Ok;
}

// A box closed without a button (window close, Escape) counts as its cautious answer.
Answer Dismissed(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel: return Answer::Cancel;
  }
  return Answer::Ok;
}

}  // namespace

Answer ShowMessageBox(const std::string& text, const std::string& caption, Buttons buttons) {
  const bool question = buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel;
  QMessageBox box(question ? QMessageBox::Question : QMessageBox::Information,
                  QString::fromStdString(caption), QString::fromStdString(text), ToQt(buttons),
                  nullptr);
  // Without this Qt guesses the format, and a message holding something like "<b>" could be shown
  // as markup.
  box.setTextFormat(Qt::PlainText);
  // Enter accepts, while a dismissal declines: for YesNo the default button is Yes, yet Dismissed
  // gives No.
  box.setDefaultButton(question ? QMessageBox::Yes : QMessageBox::Ok);
  switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Any result that is not one of the four buttons depends on which set was offered.
    default: return Dismissed(buttons);
  }
}

void InstallMessageBoxHandler() { SetMessageHandler(&ShowMessageBox); }

}  // namespace platform::qt
