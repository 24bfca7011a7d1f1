#pragma once
// Windows on the screen's available area, frame included. A window manager draws its frame a
// while after a window is shown; until then the frame is taken to be that of a window of the
// program it has framed already, and the window is fitted again once its own frame is known.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

class QWidget;

namespace platform::qt {

// The frame round the window: the window manager's once it has framed it (as the manager
// announces it), before that the frame it last had, else the frame of another framed window of
// the program, and none when no window is framed.
QMargins FrameMargins(const QWidget& window);

// The geometry, inside its frame, of a window of the size asked (no less than its least size,
// no larger than the area takes) whose frame stands inside the available area: with its frame's
// top left at place, moved only as far as it takes, or centred without a place.
QRect GeometryInside(const QRect& available, const QMargins& frame, QSize size, QSize least,
                     std::optional<QPoint> place);

// Gives the window the size asked (no less than its least size) and puts it, frame included,
// inside its screen's available area: centred, or moved from where its frame stands (or is to
// stand, round the window as it is placed) only as far as it takes. A window that chose no place
// is left where the window manager puts it until the manager has framed and placed it. A
// maximized, full-screen or minimized window is left as it is.
void FitInsideScreen(QWidget& window, QSize size, QSize least, bool centred);

// The available area of the window's screen (the primary screen's before it has one); empty
// without a screen.
QRect AvailableArea(const QWidget& window);

// Runs fit once the window manager has framed and placed the shown window, so that a fit made
// before the frame was known is made again with it: once for each show, so a window the user
// has placed since stays put. A window shown again stands where it stood when it was closed,
// whatever place its show step gave it (moved in as far as the screen takes): it opens where it
// opened.
void RefitOnceFramed(QWidget& window, std::function<void()> fit);

// Every window of the program that is not a main window, as it is first shown: it stands inside
// the available area with its frame, its content scrolled where it is larger than the area with
// its OK, Cancel and Close buttons kept in view below it, and Escape does what its Cancel or
// Close button does (closes it where it has neither). Installed once, on the application.
void FitFormsToScreen();

}  // namespace platform::qt
