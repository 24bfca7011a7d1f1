#include "platform/qt/ScreenFit.h"

#include "platform/qt/ServerFrame.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLayout>
#include <QList>
#include <QMainWindow>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QString>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QVariant>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace platform::qt {
namespace {

QMargins Between(const QRect& outer, const QRect& inner) {
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                  outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

// The frame round the window once the window manager has framed it: as the manager announces
// it, else as the toolkit has learnt it (none before, and without a manager).
QMargins OwnFrame(const QWidget& window) {
  if (const std::optional<QMargins> announced = ServerFrame(window)) return *announced;
  return Between(window.frameGeometry(), window.geometry());
}

// The window's own frame as last known, kept on the window: a manager takes the frame away
// when the window is closed and frames the window alike when it is shown again.
constexpr const char* kLastFrame = "drovanLastFrame";

void RememberFrame(QWidget& window) {
  const QMargins own = OwnFrame(window);
  if (!own.isNull()) window.setProperty(kLastFrame, QVariant::fromValue(own));
}

// The window manager has framed the window and put it where it stands. A manager may announce
// the frame before it places the window, but it maps the window only once placed, and the
// toolkit has learnt the place by the time the window is exposed.
bool PlacedByManager(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle != nullptr && handle->isExposed() && !OwnFrame(window).isNull();
}

bool LeftAsItIs(const QWidget& window) {
  return (window.windowState() &
          (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) != 0;
}

// Places one window at each of its shows, and again once the window manager has framed it.
class FrameWatch : public QObject {
 public:
  // fitShown: fitted also at each show, not only once framed. Made before the window's show
  // step runs: at its Show at the latest.
  FrameWatch(QWidget& window, std::function<void()> fit, bool fitShown)
      : QObject(&window),
        window_(window),
        fit_(std::move(fit)),
        announced_(ServerFrameEvent()),
        fitShown_(fitShown) {
    window.installEventFilter(this);
    WatchHandle();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_) {
      if (event->type() == QEvent::Show && !event->spontaneous()) {
        WatchHandle();
        Returning();
      } else if (event->type() == QEvent::ShowToParent) {
        // Placed already as it was put on the screen, unless its surface told nothing then.
        Shown();
      } else if (event->type() == QEvent::HideToParent) {
        stood_ = window_.geometry().topLeft();
        RememberFrame(window_);
        placed_ = false;
      } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                 event->type() == announced_) {
        Check();
      }
    } else if (event->type() == QEvent::Show) {
      // After the window's own show step and before the window is put on the screen: the
      // manager maps it where it is to stand, and never sees a place it is to leave at once.
      Shown();
    } else if (event->type() == QEvent::Expose) {
      Check();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // After the window's own show step: shown again, it stands where it stood when it was closed
  // (moved in as far as the screen takes), whatever place the step gave it; fitted again once
  // framed.
  void Shown() {
    // Once for each show, also where the watch was made from within it.
    if (placed_ || LeftAsItIs(window_)) return;
    placed_ = true;
    if (const std::optional<QRect> back = Back()) {
      if (*back != window_.geometry()) window_.setGeometry(*back);
    }
    if (fitShown_) fit_();
    WatchHandle();
    armed_ = true;
    Check();
  }
  // The window's surface tells when it is put on the screen and when it is exposed, with no
  // event of the window's own; the toolkit may make it anew for a show.
  void WatchHandle() {
    if (QWindow* handle = window_.windowHandle(); handle != nullptr && handle != handle_) {
      handle->installEventFilter(this);
      handle_ = handle;
    }
  }
  // Where the window shown again stands: where it stood when it was closed, moved in as far as
  // the screen takes; none at its first show.
  std::optional<QRect> Back() const {
    const QRect available = AvailableArea(window_);
    if (!stood_ || available.isEmpty()) return std::nullopt;
    const QMargins frame = FrameMargins(window_);
    return GeometryInside(available, frame, window_.size(), window_.size(),
                          *stood_ - QPoint(frame.left(), frame.top()));
  }

  // Before a window shown again is put on the screen: it asks for the place it stood at, also
  // where that is the geometry it has, so that the manager does not place it anew.
  void Returning() {
    if (LeftAsItIs(window_)) return;
    if (const std::optional<QRect> back = Back()) {
      window_.setGeometry(*back);
      if (QWindow* handle = window_.windowHandle()) handle->setGeometry(*back);
    }
  }

  // The manager announced the frame, moved, resized or mapped the window, or had placed it
  // already.
  void Check() {
    if (!armed_ || !window_.isVisible() || !PlacedByManager(window_)) return;
    armed_ = false;
    RememberFrame(window_);
    // After the event that told of the frame, with the window's geometry as it now stands.
    QTimer::singleShot(0, this, [this] {
      if (window_.isVisible() && !LeftAsItIs(window_)) fit_();
    });
  }

  QWidget& window_;
  std::function<void()> fit_;
  QEvent::Type announced_;
  bool fitShown_;
  QPointer<QWindow> handle_;
  std::optional<QPoint> stood_;
  bool placed_ = false;
  bool armed_ = false;
};

// A button's caption without its accelerator mark.
QString Caption(const QPushButton& button) {
  return button.text().remove(QLatin1Char('&')).trimmed();
}

// A button that cancels or closes its window, by its caption.
bool ClosesWindow(const QPushButton& button) {
  const QString caption = Caption(button);
  return caption == QLatin1String("OK") || caption == QLatin1String("Cancel") ||
         caption == QLatin1String("Close");
}

// The window's own button of that caption: one on a page or panel inside it (a tab's Cancel,
// which undoes that tab's edits) acts for its part of the window, not for the window.
QPushButton* ShownButton(QWidget& window, const char* caption) {
  for (QPushButton* button : window.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
    if (button->isVisible() && button->isEnabled() && Caption(*button) == QLatin1String(caption)) {
      return button;
    }
  }
  return nullptr;
}

// Escape: the window's Cancel button in view, else its Close button, else the window's close.
void Escape(QWidget& window) {
  for (const char* caption : {"Cancel", "Close"}) {
    if (QPushButton* button = ShownButton(window, caption)) {
      button->click();
      return;
    }
  }
  window.close();
}

// The window's content moved into a scroll area, its OK, Cancel and Close buttons in a row
// below it and its menu above it; the content keeps the size it was made for. Returns the
// height the row adds.
int ScrollContent(QWidget& window) {
  const QSize natural = window.size();
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("ScrolledContent"));
  QMenuBar* menu = nullptr;
  std::vector<QPushButton*> kept;
  for (QPushButton* button : window.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
    if (ClosesWindow(*button) && !button->isHidden()) kept.push_back(button);
  }
  int menuHeight = 0;
  if (QLayout* layout = window.layout()) {
    menu = qobject_cast<QMenuBar*>(layout->menuBar());
    if (menu != nullptr) {
      layout->setMenuBar(nullptr);
      menuHeight = menu->sizeHint().height();
    }
    for (QPushButton* button : kept) layout->removeWidget(button);
    content->setLayout(layout);
  }
  const QObjectList children = window.children();
  for (QObject* child : children) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget == nullptr || widget->isWindow() || widget == menu || widget == content ||
        std::find(kept.begin(), kept.end(), widget) != kept.end()) {
      continue;
    }
    const QRect place = widget->geometry();
    const bool hidden = widget->isHidden();
    widget->setParent(content);
    widget->setGeometry(place);
    widget->setVisible(!hidden);
  }
  content->setMinimumSize(natural.width(), natural.height() - menuHeight);
  window.setMinimumSize(0, 0);
  window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  auto* area = new QScrollArea;
  area->setObjectName(QStringLiteral("ScrollArea"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setWidget(content);
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (menu != nullptr) column->setMenuBar(menu);
  column->addWidget(area, 1);
  int rowHeight = 0;
  if (!kept.empty()) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(6, 6, 6, 6);
    row->addStretch(1);
    for (QPushButton* button : kept) row->addWidget(button);
    column->addLayout(row);
    rowHeight = row->sizeHint().height();
  }
  column->activate();
  return rowHeight;
}

// The least size the window takes: its layout's, or without one the size its controls were
// placed for.
QSize LeastSize(const QWidget& window) {
  if (window.layout() == nullptr) return window.size();
  return window.minimumSizeHint().expandedTo(window.minimumSize());
}

void FitForm(QWidget& window) {
  const QRect available = AvailableArea(window);
  if (available.isEmpty()) return;
  const QMargins frame = FrameMargins(window);
  const QSize room = available.size().shrunkBy(frame);
  QSize size = window.size();
  if (!window.property("drovanScrolled").toBool() &&
      (LeastSize(window).width() > room.width() || LeastSize(window).height() > room.height())) {
    window.setProperty("drovanScrolled", true);
    size.rheight() += ScrollContent(window);
    // A scroll bar across one side takes room from the other.
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    if (size.width() > room.width()) size.rheight() += bar;
    if (size.height() > room.height()) size.rwidth() += bar;
    size = size.expandedTo(window.minimumSizeHint());
  }
  FitInsideScreen(window, size, window.minimumSizeHint(), false);
}

bool IsForm(const QWidget& widget) {
  return widget.isWindow() && qobject_cast<const QMainWindow*>(&widget) == nullptr &&
         (widget.windowType() == Qt::Window || widget.windowType() == Qt::Dialog) &&
         widget.objectName().startsWith(QLatin1String("Form"));
}

// The application's watch over its forms being shown.
class FormsOnScreen : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Watched from its first show on: placed and fitted after its own show step, which may
    // place it, at each show before it is put on the screen, and again once framed.
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
      auto* window = static_cast<QWidget*>(watched);
      if (IsForm(*window) && !window->property("drovanFitted").toBool()) {
        window->setProperty("drovanFitted", true);
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
        escape->setContext(Qt::WindowShortcut);
        QPointer<QWidget> guarded(window);
        QObject::connect(escape, &QShortcut::activated, window, [guarded] {
          if (guarded) Escape(*guarded);
        });
        new FrameWatch(
            *window, [guarded] {
              if (guarded) FitForm(*guarded);
            },
            true);
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

QMargins FrameMargins(const QWidget& window) {
  const QMargins own = OwnFrame(window);
  if (!own.isNull() || (window.windowFlags() & Qt::FramelessWindowHint)) return own;
  if (const QVariant last = window.property(kLastFrame); last.isValid()) {
    return last.value<QMargins>();
  }
  const QList<QWidget*> windows = QApplication::topLevelWidgets();
  for (const QWidget* other : windows) {
    if (other == &window || !other->isVisible() || other->windowType() != Qt::Window) continue;
    const QMargins frame = OwnFrame(*other);
    if (!frame.isNull()) return frame;
  }
  return {};
}

QRect GeometryInside(const QRect& available, const QMargins& frame, QSize size, QSize least,
                     std::optional<QPoint> place) {
  const QSize room = available.size().shrunkBy(frame);
  const QSize inner(std::max(least.width(), std::min(size.width(), room.width())),
                    std::max(least.height(), std::min(size.height(), room.height())));
  const QSize outer = inner.grownBy(frame);
  const QPoint centred = available.topLeft() + QPoint((available.width() - outer.width()) / 2,
                                                      (available.height() - outer.height()) / 2);
  const QPoint wanted = place.value_or(centred);
  // Where the frame is larger than the area, its top left stays in view.
  const int x = std::max(available.left(),
                         std::min(wanted.x(), available.left() + available.width() - outer.width()));
  const int y = std::max(available.top(),
                         std::min(wanted.y(), available.top() + available.height() - outer.height()));
  return QRect(QPoint(x + frame.left(), y + frame.top()), inner);
}

void FitInsideScreen(QWidget& window, QSize size, QSize least, bool centred) {
  const QRect available = AvailableArea(window);
  if (available.isEmpty() || LeftAsItIs(window)) return;
  const QMargins frame = FrameMargins(window);
  // The window is placed by where it stands inside its frame, framed or not: its frame, or the
  // frame it is to get, stands round it there.
  const QPoint frameAt = window.geometry().topLeft() - QPoint(frame.left(), frame.top());
  const QRect fitted = GeometryInside(available, frame, size, least,
                                      centred ? std::nullopt : std::optional<QPoint>(frameAt));
  if (fitted == window.geometry()) return;
  if (!centred && !window.testAttribute(Qt::WA_Moved) && !PlacedByManager(window)) {
    // A window that chose no place of its own is placed by the window manager, if there is
    // one: only sized until the manager has framed it and put it where it stands.
    if (fitted.size() != window.size()) window.resize(fitted.size());
    return;
  }
  window.setGeometry(fitted);
}

QRect AvailableArea(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

void RefitOnceFramed(QWidget& window, std::function<void()> fit) {
  new FrameWatch(window, std::move(fit), false);
}

void FitFormsToScreen() {
  static QPointer<FormsOnScreen> watch;
  if (watch || QCoreApplication::instance() == nullptr) return;
  watch = new FormsOnScreen(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(watch);
}

}  // namespace platform::qt
