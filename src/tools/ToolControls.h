#pragma once
// Small helpers the tool windows build their controls with.
#include <QString>
#include <string>

#include "platform/qt/Fonts.h"
#include "platform/qt/ScreenText.h"

class QAction;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QWidget;
class QRect;
namespace platform::qt {
class Canvas;
}

namespace tools {

using platform::qt::ScreenText;
using platform::qt::TextBytes;

QLabel* NewLabel(QWidget* parent, const char* name, const char* text);
QLineEdit* NewEdit(QWidget* parent, const char* name, const char* text = "");
QPushButton* NewButton(QWidget* parent, const char* name, const char* text);
QAction* NewMenuItem(QMenu* menu, const char* name, const char* text);

// A conversion figure as the tables write it.
QString NumberText(double value);

using platform::qt::CellHeightForPoints;

// The maker's logo scaled into the rectangle with its proportions kept, centred in it.
void DrawLogo(platform::qt::Canvas& canvas, const QRect& rect);

using platform::qt::CentreOnScreen;

}  // namespace tools
