/*
 * Makes child widgets and menu entries that carry an object name, draws the logo and formats
 * figures. Names and captions are read as Latin-1, so a byte above 127 becomes one character. A
 * widget made with a parent is destroyed with it by Qt, so the returned pointer is then for use,
 * not for deleting.
 */
#include "tools/ToolControls.h"

#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "platform/core/Convert.h"
#include "platform/core/Cp1252.h"
#include "output/MakerLogo.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Fonts.h"

namespace tools {

QLabel* NewLabel(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  // Sized after the text is set, because adjustSize goes by the content at the time of the call.
  label->adjustSize();
  return label;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, const char* text) {
  auto* edit = new QLineEdit(QString::fromLatin1(text), parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* text) {
  auto* button = new QPushButton(QString::fromLatin1(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->adjustSize();
  return button;
}

QAction* NewMenuItem(QMenu* menu, const char* name, const char* text) {
  QAction* item = menu->addAction(QString::fromLatin1(text));
  item->setObjectName(QString::fromLatin1(name));
  return item;
}

void DrawLogo(platform::qt::Canvas& canvas, const QRect& rect) {
  const QImage logo = MakerLogo();
  if (logo.isNull() || rect.width() <= 0 || rect.height() <= 0) return;
  // A 200 x 100 logo in a 100 x 100 rectangle becomes 100 x 50 and starts (100 - 50) / 2 = 25
  // below its top.
  const QSize size = logo.size().scaled(rect.size(), Qt::KeepAspectRatio);
  canvas.StretchDraw(QRect(rect.left() + (rect.width() - size.width()) / 2,
                           rect.top() + (rect.height() - size.height()) / 2, size.width(),
                           size.height()),
                     logo);
}

QString NumberText(double value) { return QString::fromStdString(platform::FloatToStr(value)); }

}  // namespace tools
