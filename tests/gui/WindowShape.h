#pragma once
// Windows at the shapes the tests name. The offscreen platform's own screen (800 x 800, where
// every window opens and which the main window fills) is joined by a large screen away from it
// (see main.cpp); a window asked for a shape its screen cannot hold is moved onto the large one
// first, as a user drags a window onto a larger monitor before pulling it large, since a window
// is fitted into its screen. The shape drawn is checked: a test runs the shape it names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QWidget>
#include <string>

namespace windowshape {

// The large screen: wider and taller than every shape a test names with its frame, and far
// from the first screen, so that no window moved a little off that one lands on it.
inline constexpr const char* kLargeScreen = "Large";
inline constexpr QRect kLargeGeometry(10000, 0, 3840, 2160);

// Both screens as the offscreen platform reads them from its configuration file
// (QT_QPA_PLATFORM=offscreen:configfile=...): the first is the platform's own default screen,
// named first so that it stays the primary one.
inline QByteArray Configuration() {
  return QStringLiteral(R"({"screens": [
  {"name": "", "x": 0, "y": 0, "width": 800, "height": 800, "logicalDpi": 96,
   "logicalBaseDpi": 96, "dpr": 1},
  {"name": "%1", "x": %2, "y": %3, "width": %4, "height": %5, "logicalDpi": 96,
   "logicalBaseDpi": 96, "dpr": 1}]}
)")
      .arg(QString::fromLatin1(kLargeScreen))
      .arg(kLargeGeometry.x())
      .arg(kLargeGeometry.y())
      .arg(kLargeGeometry.width())
      .arg(kLargeGeometry.height())
      .toUtf8();
}

// A shape's width that asks for the window's least width at the shape's height, as narrow as a
// user pulls it: the figures a window shows set it, for each fan and units.
inline constexpr int kLeastWidth = 0;

inline std::string Name(const QSize& shape) {
  return std::to_string(shape.width()) + "x" + std::to_string(shape.height());
}

inline QScreen* LargeScreen() {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->name() == QLatin1String(kLargeScreen)) return screen;
  }
  return nullptr;
}

// The window given the shape as a user drags its corner, with the events that leaves handled:
// first moved, where it would run past its screen, to the top left of a screen that holds the
// shape with its frame (the large one where its own cannot). Fails, naming the shape drawn and
// the screen, unless the window is drawn at the shape asked inside its screen, as the program
// keeps every window it fits.
[[nodiscard]] inline ::testing::AssertionResult Resize(QWidget& window, QSize shape) {
  if (shape.width() == kLeastWidth) {
    window.resize(1, window.height());
    QApplication::processEvents();
    shape.setWidth(window.width());
  }
  const QRect frame = window.frameGeometry(), inner = window.geometry();
  const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                         frame.right() - inner.right(), frame.bottom() - inner.bottom());
  const QSize outer = shape.grownBy(margins);
  const QScreen* screen = window.screen();
  if (screen != nullptr && !screen->availableGeometry().contains(QRect(frame.topLeft(), outer))) {
    const QSize room = screen->availableGeometry().size();
    if (outer.width() > room.width() || outer.height() > room.height()) screen = LargeScreen();
    if (screen != nullptr) window.move(screen->availableGeometry().topLeft());
  }
  window.resize(shape);
  QApplication::processEvents();
  if (window.size() != shape) {
    // A fit that the window's show left to the event loop undid the drag: dragged again, as a
    // user does. Only then, so that the window is painted once for the shape.
    window.resize(shape);
    QApplication::processEvents();
  }
  screen = window.screen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
  if (window.size() == shape && area.contains(window.frameGeometry())) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "the window asked for " << Name(shape) << " is drawn at " << Name(window.size())
         << " with its frame at " << window.frameGeometry().x() << "," << window.frameGeometry().y()
         << " on the screen \""
         << (screen != nullptr ? screen->name().toStdString() : std::string("none")) << "\" of "
         << Name(area.size()) << " at " << area.x() << "," << area.y();
}

}  // namespace windowshape
