/*
 * Carries text between Windows-1252 bytes and Qt strings by way of UTF-8, and centres windows on
 * the primary screen.
 */
#include "platform/qt/ScreenText.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/core/Cp1252.h"

namespace platform::qt {

QString ScreenText(const std::string& cp1252) {
  return QString::fromStdString(platform::Cp1252ToUtf8(cp1252));
}

std::string TextBytes(const QString& text) { return platform::Utf8ToCp1252(text.toStdString()); }

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QSize area = screen->size();
  // Each half drops its remainder before the subtraction: widths of 1367 and 300 give 683 - 150 =
  // 533.
  window->move(area.width() / 2 - window->width() / 2, area.height() / 2 - window->height() / 2);
}

}  // namespace platform::qt
