#pragma once
// Windows-1252 texts (record fields, unit labels, file texts) to and from the screen, and the
// centring that most small windows do when shown.
#include <QString>
#include <string>

class QWidget;

namespace platform::qt {

QString ScreenText(const std::string& cp1252);
std::string TextBytes(const QString& text);

// Left and top at half the primary screen less half the window, in whole pixels.
void CentreOnScreen(QWidget* window);

}  // namespace platform::qt
