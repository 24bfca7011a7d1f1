// Every window of the program, the in-house ones included, shown several times on a real X
// server under openbox and with no window manager, on a short, a narrow and a large screen: it
// opens with its frame inside the available area, stays where it opened at later showings, and
// where the screen holds it opens where its own show step put it. Under a manager that announces
// the frame well before it places the window, a window that left its place to the manager stays
// where the manager put it. Under a manager that maps at once and moves a mapped window late,
// each window is mapped where it stays. Where a window stands and the frame round it are read
// from the X server, not from what the toolkit has learnt of them.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SampleProgram.h"
#include "SlowWindowManager.h"
#include "XServerRun.h"
#include "app/Startup.h"

namespace {

constexpr const char* kChildVariable = "DROVAN_WINDOW_CHILD";
constexpr int kShowings = 3;

// A window as the X server has it: where it stands, and the frame its manager put round it (the
// window itself without a manager).
struct OnScreen {
  QRect inner;
  QRect frame;
  bool operator==(const OnScreen&) const = default;
};

std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

class XServerView {
 public:
  XServerView() {
    // Only on an X server: the offscreen platform answers for X too, without a connection.
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    connection_ = x11->connection();
    const char name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr);
    if (atom != nullptr) extents_ = atom->atom;
    std::free(atom);
  }
  bool Connected() const { return connection_ != nullptr && extents_ != 0; }

  OnScreen Of(const QWidget& window) const { return Of(static_cast<xcb_window_t>(window.winId())); }
  OnScreen Of(xcb_window_t id) const {
    OnScreen at;
    xcb_get_geometry_reply_t* size =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id), nullptr);
    if (size == nullptr) return at;
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, id, size->root, 0, 0), nullptr);
    if (place != nullptr) at.inner = QRect(place->dst_x, place->dst_y, size->width, size->height);
    std::free(place);
    std::free(size);
    at.frame = at.inner;
    xcb_get_property_reply_t* frame = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, id, extents_, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    if (frame != nullptr && frame->format == 32 && xcb_get_property_value_length(frame) == 16) {
      // Left, right, top, bottom.
      const auto* m = static_cast<const uint32_t*>(xcb_get_property_value(frame));
      at.frame = at.inner.adjusted(-static_cast<int>(m[0]), -static_cast<int>(m[2]),
                                   static_cast<int>(m[1]), static_cast<int>(m[3]));
    }
    std::free(frame);
    return at;
  }

  // The place the window asks the X server for as it is shown: where the window manager puts
  // its frame's top left (north-west gravity) or the window itself (static); none when the
  // window leaves its place to the manager.
  struct Asked {
    QPoint at;
    bool frame = false;
  };
  std::optional<Asked> AskedPlace(const QWidget& window) const {
    constexpr uint32_t kPosition = 1 | 4;  // given by the user or the program
    constexpr uint32_t kGravity = 512;
    constexpr uint32_t kNorthWest = 1;
    xcb_get_property_reply_t* hints = xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, static_cast<xcb_window_t>(window.winId()),
                         XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18),
        nullptr);
    std::optional<Asked> asked;
    if (hints != nullptr && hints->format == 32 && xcb_get_property_value_length(hints) == 72) {
      const auto* h = static_cast<const uint32_t*>(xcb_get_property_value(hints));
      if ((h[0] & kPosition) != 0) {
        asked = Asked{QPoint(static_cast<int32_t>(h[1]), static_cast<int32_t>(h[2])),
                      (h[0] & kGravity) != 0 && h[17] == kNorthWest};
      }
    }
    std::free(hints);
    return asked;
  }

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_atom_t extents_ = 0;
};

// Where each window asked to be at its first show, after its own show step and before the
// program's screen rule sees it: as its surface is shown, before it is put on the screen.
// Installed on the application, this watch is asked before any watch of the surface itself.
class ShownPlaces : public QObject {
 public:
  explicit ShownPlaces(const XServerView& x) : x_(x) {}
  std::map<const QWidget*, std::optional<XServerView::Asked>> first;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWindowType()) {
      for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowHandle() == watched && !first.contains(window)) {
          first[window] = x_.AskedPlace(*window);
        }
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  const XServerView& x_;
};

QWidget* Form(const char* name) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QLatin1String(name)) return window;
  }
  return nullptr;
}

class EveryWindowChild : public SampleProgram {
 protected:
  EveryWindowChild() { inHouseTools_ = true; }
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "runs in a child process";
    SampleProgram::SetUp();
  }

  // Events until every window given stands still: framed where a manager frames it, where the
  // program last put it (the manager has carried out every move asked), then unmoved a while,
  // since the program fits a window again once it is framed.
  void Settle(const std::vector<QWidget*>& windows) const {
    const bool managed = Managed();
    std::vector<OnScreen> last;
    QElapsedTimer all, still;
    all.start();
    still.start();
    while (all.elapsed() < 20000) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(10);
      std::vector<OnScreen> now;
      bool settled = true;
      for (const QWidget* window : windows) {
        now.push_back(x.Of(*window));
        settled = settled && (!managed || now.back().frame != now.back().inner) &&
                  now.back().inner == window->geometry();
      }
      if (!settled || now != last) {
        last = now;
        still.restart();
      } else if (still.elapsed() >= 300) {
        return;
      }
    }
  }

  static bool Managed() { return qgetenv(kChildVariable) != "bare"; }

  // Every window but the main window, made.
  static std::vector<QWidget*> MadeForms() {
    std::vector<QWidget*> windows;
    for (const app::FormStep& step : app::FormSteps()) {
      if (step.atStart) continue;
      step.create();
      QWidget* form = Form(step.name);
      EXPECT_NE(form, nullptr) << step.name;
      if (form != nullptr) windows.push_back(form);
    }
    return windows;
  }

  XServerView x;
};

// Under the test's own manager, started before the program.
class SlowManagerChild : public EveryWindowChild {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "runs in a child process";
    manager_.emplace(delay_, lateMoves_, oddOne_);
    ASSERT_TRUE(manager_->Running()) << "another window manager runs on the display";
    EveryWindowChild::SetUp();
  }
  void TearDown() override {
    EveryWindowChild::TearDown();
    manager_.reset();
  }

  // Events until the condition holds, for at most 20 s.
  template <typename Condition>
  static bool Until(const Condition& holds) {
    QElapsedTimer waited;
    waited.start();
    while (!holds() && waited.elapsed() < 20000) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return holds();
  }

  std::chrono::milliseconds delay_{400};
  std::chrono::milliseconds lateMoves_{0};
  bool oddOne_ = true;  // one window put half off the screen, with a narrower frame
  std::optional<slowmanager::SlowWindowManager> manager_;
};

// Under a manager that maps a window at once and carries out what the program asks of a mapped
// window only 0.4 s later, as a busy manager may. It frames every window alike.
class LateMovesChild : public SlowManagerChild {
 protected:
  LateMovesChild() {
    delay_ = std::chrono::milliseconds(0);
    lateMoves_ = std::chrono::milliseconds(400);
    oddOne_ = false;
  }
};

}  // namespace

TEST_F(EveryWindowChild, OpensInsideItsScreenAndStaysWhereItOpened) {
  ASSERT_TRUE(x.Connected());
  const bool managed = Managed();
  const QRect available = w->screen()->availableGeometry();
  // A screen that holds every window where it opens of itself.
  const bool roomy = available.width() >= 1920;
  ShownPlaces places(x);
  qApp->installEventFilter(&places);
  const std::vector<QWidget*> windows = MadeForms();
  ASSERT_FALSE(HasFailure());
  Settle({w});
  const OnScreen main = x.Of(*w);
  EXPECT_TRUE(available.contains(main.frame)) << Text(main.frame);
  EXPECT_TRUE(!managed || main.frame != main.inner) << "the window manager framed it";
  std::map<const QWidget*, OnScreen> opened;
  for (int showing = 0; showing < kShowings; ++showing) {
    for (QWidget* window : windows) window->show();
    Settle(windows);
    for (const QWidget* window : windows) {
      SCOPED_TRACE(window->objectName().toStdString() + " showing " + std::to_string(showing));
      ASSERT_TRUE(window->isVisible());
      const OnScreen at = x.Of(*window);
      if (showing > 0) {
        EXPECT_EQ(Text(at.frame), Text(opened[window].frame)) << "moved since it first opened";
        continue;
      }
      opened[window] = at;
      EXPECT_TRUE(!managed || at.frame != at.inner) << "the window manager framed it";
      EXPECT_TRUE(available.contains(at.frame)) << Text(at.frame);
      // The place asked for, where the window manager (or the server) puts the window.
      const std::optional<XServerView::Asked>& asked = places.first[window];
      if (roomy && asked) {
        const QPoint stands = managed && asked->frame ? at.frame.topLeft() : at.inner.topLeft();
        EXPECT_EQ(Text(QRect(stands, at.inner.size())), Text(QRect(asked->at, at.inner.size())))
            << "moved on a screen that holds it; its frame " << Text(at.frame);
      } else if (roomy) {
        EXPECT_FALSE(x.AskedPlace(*window))
            << "left to the window manager, which placed it at " << Text(at.frame);
      }
    }
    for (QWidget* window : windows) window->close();
    QApplication::processEvents();
  }
  qApp->removeEventFilter(&places);
}

// Under openbox and with no window manager, on a short, a narrow and a large screen.
TEST(EveryWindowOnScreen, OpensInsideItsScreenAndStaysWhereItOpened) {
  if (!qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "the child's own run";
  for (const auto manager : {xserverrun::Manager::kOpenbox, xserverrun::Manager::kNone}) {
    const bool openbox = manager == xserverrun::Manager::kOpenbox;
    for (const char* size : {"640x480", "480x800", "1920x1080"}) {
      SCOPED_TRACE(std::string(openbox ? "openbox " : "no window manager ") + size);
      xserverrun::RunOnAnXServer("EveryWindowChild.OpensInsideItsScreenAndStaysWhereItOpened",
                                 openbox ? "openbox" : "bare", QString::fromLatin1(size), manager);
    }
  }
}

TEST_F(SlowManagerChild, AWindowLeftToTheManagerStaysWhereItPutIt) {
  ASSERT_TRUE(x.Connected());
  const QRect available = w->screen()->availableGeometry();
  ShownPlaces places(x);
  qApp->installEventFilter(&places);
  const std::vector<QWidget*> windows = MadeForms();
  ASSERT_FALSE(HasFailure());
  // Each window made on the server before it is shown, and its frame announced.
  for (QWidget* window : windows) window->winId();
  const auto announced = [&] {
    return std::all_of(windows.begin(), windows.end(), [&](const QWidget* window) {
      const OnScreen at = x.Of(*window);
      return at.frame != at.inner;
    });
  };
  const auto until = [](const auto& holds) { return Until(holds); };
  ASSERT_TRUE(until(announced));
  // Every window shown, placed by the manager, then still.
  const auto placed = [&] {
    const std::map<xcb_window_t, slowmanager::Managed> now = manager_->Windows();
    return std::all_of(windows.begin(), windows.end(), [&](const QWidget* window) {
      const auto kept = now.find(static_cast<xcb_window_t>(window->winId()));
      return kept != now.end() && kept->second.placed;
    });
  };
  const auto showAll = [&] {
    for (QWidget* window : windows) window->show();
    EXPECT_TRUE(until(placed));
    Settle(windows);
  };
  showAll();
  qApp->removeEventFilter(&places);
  const std::map<xcb_window_t, slowmanager::Managed> managed = manager_->Windows();
  int left = 0;
  int offScreen = 0;
  for (const QWidget* window : windows) {
    SCOPED_TRACE(window->objectName().toStdString());
    const OnScreen at = x.Of(*window);
    EXPECT_TRUE(available.contains(at.frame)) << Text(at.frame);
    const auto kept = managed.find(static_cast<xcb_window_t>(window->winId()));
    ASSERT_NE(kept, managed.end()) << "never mapped";
    if (places.first[window]) continue;
    ++left;
    EXPECT_FALSE(kept->second.asked);
    if (kept->second.offScreen) {
      // Moved in once placed, only as far as it takes.
      ++offScreen;
      EXPECT_EQ(at.inner.y(), kept->second.y) << Text(at.inner);
      continue;
    }
    EXPECT_EQ(kept->second.moves, 0) << "moved by the program; it stands at " << Text(at.inner);
    EXPECT_FALSE(x.AskedPlace(*window)) << "given a place by the program";
    EXPECT_EQ(Text(at.inner), Text(QRect(QPoint(kept->second.x, kept->second.y), at.inner.size())))
        << "not where the window manager put it";
  }
  EXPECT_GT(left, 0) << "no window left its place to the window manager";
  EXPECT_EQ(offScreen, 1) << "no window put half off the screen";

  // Closed, their frames taken away, and shown again: each stands where it stood, the window of
  // the narrow frame at the screen's edge too, though other windows' frames are wider.
  std::map<const QWidget*, QRect> stood;
  std::vector<xcb_window_t> shown;
  for (QWidget* window : windows) {
    stood[window] = x.Of(*window).frame;
    shown.push_back(static_cast<xcb_window_t>(window->winId()));
  }
  for (QWidget* window : windows) window->close();
  // The toolkit makes some windows anew on the server as they are shown again.
  ASSERT_TRUE(until([&] {
    return std::none_of(shown.begin(), shown.end(), [&](xcb_window_t id) {
      const OnScreen at = x.Of(id);
      return at.frame != at.inner;
    });
  }));
  showAll();
  for (const QWidget* window : windows) {
    EXPECT_EQ(Text(x.Of(*window).frame), Text(stood[window]))
        << window->objectName().toStdString() << " moved since it was closed";
  }
}

// Each window is put on the screen where it is to stand, at each showing: its show step's own
// place, which the screen rule or the place it stood at replaces, never reaches the manager.
// Here a place the window leaves at once would be seen framed and exposed for 0.4 s, and taken
// for the manager's own.
TEST_F(LateMovesChild, EachWindowIsMappedWhereItStays) {
  ASSERT_TRUE(x.Connected());
  const std::vector<QWidget*> windows = MadeForms();
  ASSERT_FALSE(HasFailure());
  std::map<const QWidget*, QRect> opened;
  for (int showing = 0; showing < kShowings; ++showing) {
    for (QWidget* window : windows) window->show();
    ASSERT_TRUE(Until([&] {
      const std::map<xcb_window_t, slowmanager::Managed> now = manager_->Windows();
      return manager_->Done() &&
             std::all_of(windows.begin(), windows.end(), [&](const QWidget* window) {
               const auto kept = now.find(static_cast<xcb_window_t>(window->winId()));
               return kept != now.end() && kept->second.placed;
             });
    }));
    Settle(windows);
    const std::map<xcb_window_t, slowmanager::Managed> managed = manager_->Windows();
    for (const QWidget* window : windows) {
      SCOPED_TRACE(window->objectName().toStdString() + " showing " + std::to_string(showing));
      const OnScreen at = x.Of(*window);
      const auto kept = managed.find(static_cast<xcb_window_t>(window->winId()));
      ASSERT_NE(kept, managed.end()) << "never mapped";
      EXPECT_EQ(Text(at.inner), Text(QRect(kept->second.x, kept->second.y, kept->second.width,
                                           kept->second.height)))
          << "put on the screen elsewhere, or at another size, than where it stands";
      if (showing == 0) {
        opened[window] = at.frame;
      } else {
        EXPECT_EQ(Text(at.frame), Text(opened[window])) << "moved since it first opened";
      }
    }
    for (QWidget* window : windows) window->close();
    ASSERT_TRUE(Until([&] {
      const std::map<xcb_window_t, slowmanager::Managed> now = manager_->Windows();
      return std::none_of(windows.begin(), windows.end(), [&](const QWidget* window) {
        const auto kept = now.find(static_cast<xcb_window_t>(window->winId()));
        return kept != now.end() && kept->second.placed;
      });
    }));
  }
}

// On a short, a narrow and a large screen.
TEST(EveryWindowOnScreen, MappedWhereItStaysUnderABusyWindowManager) {
  if (!qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "the child's own run";
  for (const char* size : {"640x480", "480x800", "1920x1080"}) {
    SCOPED_TRACE(size);
    xserverrun::RunOnAnXServer("LateMovesChild.EachWindowIsMappedWhereItStays", "late",
                               QString::fromLatin1(size), xserverrun::Manager::kNone);
  }
}

// A manager that announces a window's frame as the window is made and places it 0.4 s after it
// is asked to map it, on a screen that holds every window.
TEST(EveryWindowOnScreen, LeftToASlowWindowManagerStaysWhereItPutIt) {
  if (!qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "the child's own run";
  xserverrun::RunOnAnXServer("SlowManagerChild.AWindowLeftToTheManagerStaysWhereItPutIt", "slow",
                             QStringLiteral("1920x1080"), xserverrun::Manager::kNone);
}
