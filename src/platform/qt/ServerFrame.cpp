/*
 * Reads the frame a window manager announces from the window's property on the X server, and turns
 * later changes of that property into Qt events. ServerFrame asks the server afresh at each call
 * and gives nothing where the xcb platform, the window's id or a well-formed property is lacking.
 * ServerFrameEvent hands out the event type and sets up the application-wide filter that posts it.
 * Both rely on one cached atom for the property's name.
 */
#include "platform/qt/ServerFrame.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <xcb/xcb.h>

namespace platform::qt {
namespace {

xcb_connection_t* Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb") || qGuiApp == nullptr) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// The property holding the frame, of the connection given (one for the program's run).
xcb_atom_t ExtentsAtom(xcb_connection_t* connection) {
  static xcb_connection_t* known = nullptr;
  static xcb_atom_t atom = 0;
  // The server is asked once per connection and the answer is kept, a failure as 0, which the
  // callers take to mean that no frame can be read.
  if (connection != known) {
    static const char kName[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
    atom = reply != nullptr ? reply->atom : 0;
    std::free(reply);
    known = connection;
  }
  return atom;
}

// Tells a window of the program that the window manager announced or changed its frame.
class FrameAnnouncements : public QObject, public QAbstractNativeEventFilter {
 public:
  FrameAnnouncements(QObject* parent, xcb_atom_t atom) : QObject(parent), atom_(atom) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event sent by another client, so it is masked off before the type
    // is compared.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
    if (notify->atom != atom_) return false;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
      // internalWinId reads the id without creating a native window, which winId would do.
      if (window->internalWinId() == notify->window) {
        QCoreApplication::postEvent(window, new QEvent(ServerFrameEvent()));
      }
    }
    return false;
  }

 private:
  xcb_atom_t atom_;
};

void WatchAnnouncements() {
  static QPointer<FrameAnnouncements> watch;
  xcb_connection_t* connection = Connection();
  if (watch || connection == nullptr || ExtentsAtom(connection) == 0) return;
  watch = new FrameAnnouncements(QCoreApplication::instance(), ExtentsAtom(connection));
  QCoreApplication::instance()->installNativeEventFilter(watch);
}

}  // namespace

std::optional<QMargins> ServerFrame(const QWidget& window) {
  const auto id = static_cast<xcb_window_t>(window.internalWinId());
  xcb_connection_t* connection = Connection();
  if (id == 0 || connection == nullptr || !window.isWindow()) return std::nullopt;
  const xcb_atom_t atom = ExtentsAtom(connection);
  if (atom == 0) return std::nullopt;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, id, atom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
  std::optional<QMargins> frame;
  // An unset property comes back with format 0; four 32-bit values make the 16 bytes.
  if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
    // Left, right, top, bottom, in the server's pixels.
    const auto* m = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    const double ratio = window.devicePixelRatioF();
    const auto side = [ratio](uint32_t pixels) {
      return static_cast<int>(std::lround(pixels / ratio));
    };
    // QMargins takes left, top, right, bottom, so the middle two are swapped; at ratio 2, 75
    // pixels become 37.5, rounded to 38.
    frame = QMargins(side(m[0]), side(m[2]), side(m[1]), side(m[3]));
  }
  std::free(reply);
  return frame;
}

QEvent::Type ServerFrameEvent() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  // Tried at every call, as an early one may come before there is a connection to watch.
  WatchAnnouncements();
  return type;
}

}  // namespace platform::qt
