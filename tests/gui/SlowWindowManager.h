#pragma once
// A window manager of the test's own on the X server the test runs on. It announces the frame of
// each window a while after the window is made (as a manager asked for it ahead may; no frame is
// drawn) and again as it is asked to map the window, and places and maps the window only a while
// after that: where the window asked to be, else at a spot of its own choosing, the first such
// window half off the screen and with a narrower frame than the others' (unless told to frame
// and place every window alike). It takes a window's frame away when the window is closed. It
// carries out what the program asks of a window (a move or resize of a mapped window, when told
// to, only a while later, as a busy manager may), and keeps, for each window, where it placed it
// and every move the program asked.
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace slowmanager {

// Left, right, top and bottom, as a window manager's title bar and borders: most windows', and
// the narrower frame of the window put half off the screen.
using Frame = std::array<uint32_t, 4>;
constexpr Frame kFrame = {6, 6, 24, 6};
constexpr Frame kNarrowFrame = {3, 3, 21, 3};

struct Managed {
  bool asked = false;      // the window asked a place as it was mapped
  bool offScreen = false;  // put half off the screen
  bool placed = false;     // placed and mapped
  int x = 0;               // where the window itself was placed, inside its frame
  int y = 0;
  int width = 0;  // its size as it was mapped
  int height = 0;
  int moves = 0;  // moves the program asked of the window
};

class SlowWindowManager {
 public:
  // lateMoves: how long after it is asked a mapped window is moved or resized; oddOne: one
  // window put half off the screen, with a narrower frame.
  explicit SlowWindowManager(std::chrono::milliseconds delay,
                             std::chrono::milliseconds lateMoves = std::chrono::milliseconds(0),
                             bool oddOne = true)
      : delay_(delay), lateMoves_(lateMoves), oddOne_(oddOne) {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_) != 0) return;
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    screen_ = xcb_setup_roots_iterator(setup).data;
    const char name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr);
    if (atom != nullptr) extents_ = atom->atom;
    std::free(atom);
    // Only one client may redirect the root's children: the manager, where none runs yet.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t* error = xcb_request_check(
        connection_,
        xcb_change_window_attributes_checked(connection_, screen_->root, XCB_CW_EVENT_MASK, &mask));
    running_ = error == nullptr && extents_ != 0;
    std::free(error);
    if (running_) thread_ = std::thread([this] { Run(); });
  }
  ~SlowWindowManager() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    xcb_disconnect(connection_);
  }
  SlowWindowManager(const SlowWindowManager&) = delete;
  SlowWindowManager& operator=(const SlowWindowManager&) = delete;

  bool Running() const { return running_; }

  std::map<xcb_window_t, Managed> Windows() const {
    const std::lock_guard lock(mutex_);
    return windows_;
  }

  // Every move and resize asked has been carried out.
  bool Done() const {
    const std::lock_guard lock(mutex_);
    return late_ == 0;
  }

 private:
  struct Pending {
    xcb_window_t window;
    std::chrono::steady_clock::time_point due;
    int x;
    int y;
  };

  // The window's size hints: whether it asks a place, where, and whether that place is its
  // frame's (north-west gravity, the rule's default) or its own (static gravity).
  struct Hints {
    bool place = false;
    int x = 0;
    int y = 0;
    bool ofFrame = true;
  };
  Hints HintsOf(xcb_window_t window) const {
    Hints hints;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NORMAL_HINTS,
                                                XCB_ATOM_WM_SIZE_HINTS, 0, 18),
                               nullptr);
    if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 72) {
      const auto* h = static_cast<const uint32_t*>(xcb_get_property_value(reply));
      constexpr uint32_t kPosition = 1 | 4;
      constexpr uint32_t kGravity = 512;
      constexpr uint32_t kStatic = 10;
      hints.place = (h[0] & kPosition) != 0;
      hints.x = static_cast<int32_t>(h[1]);
      hints.y = static_cast<int32_t>(h[2]);
      hints.ofFrame = (h[0] & kGravity) == 0 || h[17] != kStatic;
    }
    std::free(reply);
    return hints;
  }

  // The window's title: a manager frames a window alike when the toolkit makes it anew.
  std::string TitleOf(xcb_window_t window) const {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0,
                         256),
        nullptr);
    std::string title;
    if (reply != nullptr) {
      title.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                   static_cast<size_t>(xcb_get_property_value_length(reply)));
    }
    std::free(reply);
    return title;
  }

  Frame FrameOf(xcb_window_t window) const {
    return !narrow_.empty() && TitleOf(window) == narrow_ ? kNarrowFrame : kFrame;
  }

  // Where the window itself stands for a place asked under its hints.
  void Inside(xcb_window_t window, const Hints& hints, int& x, int& y) const {
    if (!hints.ofFrame) return;
    x += static_cast<int>(FrameOf(window)[0]);
    y += static_cast<int>(FrameOf(window)[2]);
  }

  void Place(xcb_window_t window, int x, int y) {
    const uint32_t at[2] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
    xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
    Tell(window);
  }

  // The synthetic notice a manager sends of where the window stands on the root.
  void Tell(xcb_window_t window) {
    xcb_get_geometry_reply_t* size =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    if (size == nullptr) return;
    xcb_configure_notify_event_t notice{};
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    notice.event = window;
    notice.window = window;
    notice.x = size->x;
    notice.y = size->y;
    notice.width = size->width;
    notice.height = size->height;
    std::free(size);
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&notice));
  }

  void Announce(xcb_window_t window) {
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, extents_, XCB_ATOM_CARDINAL, 32,
                        4, FrameOf(window).data());
    xcb_flush(connection_);
  }

  void MapRequested(xcb_window_t window) {
    const Hints hints = HintsOf(window);
    const bool offScreen = oddOne_ && !hints.place && spots_ == 0;
    if (offScreen) narrow_ = TitleOf(window);
    Announce(window);
    const Frame frame = FrameOf(window);
    int x = hints.x;
    int y = hints.y;
    if (hints.place) {
      Inside(window, hints, x, y);
    } else {
      // A spot of its own for each window, its frame inside the screen.
      xcb_get_geometry_reply_t* size =
          xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
      const int width = size != nullptr ? size->width : 0;
      const int height = size != nullptr ? size->height : 0;
      std::free(size);
      const int spot = 40 + 24 * spots_++;
      x = std::max(0, std::min(spot, screen_->width_in_pixels - width -
                                         static_cast<int>(frame[0] + frame[1]))) +
          static_cast<int>(frame[0]);
      y = std::max(0, std::min(spot, screen_->height_in_pixels - height -
                                         static_cast<int>(frame[2] + frame[3]))) +
          static_cast<int>(frame[2]);
      if (offScreen) x = screen_->width_in_pixels - width / 2;
    }
    {
      const std::lock_guard lock(mutex_);
      Managed& kept = windows_[window];
      kept.asked = hints.place;
      kept.offScreen = offScreen;
      kept.placed = false;
    }
    pending_.push_back({window, std::chrono::steady_clock::now() + delay_, x, y});
  }

  void ConfigureRequested(const xcb_configure_request_event_t& asked) {
    bool mapped = false;
    {
      const std::lock_guard lock(mutex_);
      const auto kept = windows_.find(asked.window);
      mapped = kept != windows_.end() && kept->second.placed;
    }
    // Asked after others still waiting, carried out after them.
    const bool waits = std::any_of(moving_.begin(), moving_.end(),
                                   [&](const Late& l) { return l.asked.window == asked.window; });
    if (lateMoves_.count() > 0 && (mapped || waits)) {
      moving_.push_back({asked, std::chrono::steady_clock::now() + lateMoves_});
      const std::lock_guard lock(mutex_);
      ++late_;
      return;
    }
    Configure(asked);
  }

  void Configure(const xcb_configure_request_event_t& asked) {
    std::vector<uint32_t> values;
    uint16_t mask = asked.value_mask;
    int x = asked.x;
    int y = asked.y;
    const bool moved = (mask & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y)) != 0;
    if (moved) {
      Inside(asked.window, HintsOf(asked.window), x, y);
      const std::lock_guard lock(mutex_);
      ++windows_[asked.window].moves;
    }
    const auto waiting = std::find_if(pending_.begin(), pending_.end(),
                                      [&](const Pending& p) { return p.window == asked.window; });
    if (moved && waiting != pending_.end()) {
      // Not placed yet: placed where the program now asks.
      if ((mask & XCB_CONFIG_WINDOW_X) != 0) waiting->x = x;
      if ((mask & XCB_CONFIG_WINDOW_Y) != 0) waiting->y = y;
      mask &= ~(XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y);
    }
    if ((mask & XCB_CONFIG_WINDOW_X) != 0) values.push_back(static_cast<uint32_t>(x));
    if ((mask & XCB_CONFIG_WINDOW_Y) != 0) values.push_back(static_cast<uint32_t>(y));
    if ((mask & XCB_CONFIG_WINDOW_WIDTH) != 0) values.push_back(asked.width);
    if ((mask & XCB_CONFIG_WINDOW_HEIGHT) != 0) values.push_back(asked.height);
    mask &= XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
            XCB_CONFIG_WINDOW_HEIGHT;
    if (mask != 0) xcb_configure_window(connection_, asked.window, mask, values.data());
    if (waiting == pending_.end()) Tell(asked.window);
  }

  void Run() {
    while (!stop_) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        switch (event->response_type & 0x7f) {
          case XCB_CREATE_NOTIFY: {
            const auto* made = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (made->parent == screen_->root && made->override_redirect == 0) {
              announcing_.push_back({made->window, std::chrono::steady_clock::now() + delay_});
            }
            break;
          }
          case XCB_UNMAP_NOTIFY: {
            const auto* closed = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
            if (closed->event == screen_->root) {
              xcb_delete_property(connection_, closed->window, extents_);
              const std::lock_guard lock(mutex_);
              windows_[closed->window].placed = false;
            }
            break;
          }
          case XCB_MAP_REQUEST:
            MapRequested(reinterpret_cast<xcb_map_request_event_t*>(event)->window);
            // Without a delay, mapped before what the program asks next.
            if (delay_.count() == 0) CarryOutDue();
            break;
          case XCB_CONFIGURE_REQUEST:
            ConfigureRequested(*reinterpret_cast<xcb_configure_request_event_t*>(event));
            break;
          default:
            break;
        }
        std::free(event);
      }
      CarryOutDue();
      xcb_flush(connection_);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // Frames announced, moves carried out and windows placed and mapped, where due.
  void CarryOutDue() {
    const auto now = std::chrono::steady_clock::now();
    for (auto a = announcing_.begin(); a != announcing_.end();) {
      if (a->second > now) {
        ++a;
        continue;
      }
      Announce(a->first);
      a = announcing_.erase(a);
    }
    for (auto m = moving_.begin(); m != moving_.end();) {
      if (m->due > now) {
        ++m;
        continue;
      }
      Configure(m->asked);
      m = moving_.erase(m);
      const std::lock_guard lock(mutex_);
      --late_;
    }
    for (auto p = pending_.begin(); p != pending_.end();) {
      if (p->due > now) {
        ++p;
        continue;
      }
      Place(p->window, p->x, p->y);
      xcb_get_geometry_reply_t* size =
          xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, p->window), nullptr);
      {
        const std::lock_guard lock(mutex_);
        Managed& kept = windows_[p->window];
        kept.placed = true;
        kept.x = p->x;
        kept.y = p->y;
        kept.width = size != nullptr ? size->width : 0;
        kept.height = size != nullptr ? size->height : 0;
      }
      std::free(size);
      xcb_map_window(connection_, p->window);
      p = pending_.erase(p);
    }
  }

  // A move or resize asked of a mapped window, carried out when due.
  struct Late {
    xcb_configure_request_event_t asked;
    std::chrono::steady_clock::time_point due;
  };

  std::chrono::milliseconds delay_;
  std::chrono::milliseconds lateMoves_;
  bool oddOne_;
  xcb_connection_t* connection_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
  xcb_atom_t extents_ = 0;
  bool running_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<xcb_window_t, Managed> windows_;
  // The manager's thread's own.
  std::vector<Pending> pending_;
  std::vector<Late> moving_;
  int late_ = 0;  // moves waiting, under the lock
  std::vector<std::pair<xcb_window_t, std::chrono::steady_clock::time_point>> announcing_;
  std::string narrow_;  // the title of the window of the narrow frame
  int spots_ = 0;
};

}  // namespace slowmanager
