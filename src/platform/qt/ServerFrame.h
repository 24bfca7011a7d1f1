#pragma once
// The frame an X window manager puts round a window, read from the X server: known as soon as
// the manager has framed the window, where the toolkit learns it only once the window moves.
#include <QEvent>
#include <QMargins>
#include <optional>

class QWidget;

namespace platform::qt {

// The frame the window manager announces for the shown window; none before it has framed it,
// without a window manager, and off an X server.
std::optional<QMargins> ServerFrame(const QWidget& window);

// The event a window of the program gets when the window manager announces its frame; sent
// from the first call on.
QEvent::Type ServerFrameEvent();

}  // namespace platform::qt
