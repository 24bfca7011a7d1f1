/*
 * Puts off making the two toolbar extension icons until something needs their picture or sizes.
 * The style answers a request for either with a QIcon over an engine that only remembers the
 * request, and passes other icons straight to the base style. The first paint, measurement or
 * pixmap goes through Icon(), which asks the base style and keeps the result in a record shared by
 * the engine's clones.
 */
#include "platform/qt/DeferredIconStyle.h"

#include <QIconEngine>
#include <QPointer>
#include <QStyleOption>
#include <memory>

namespace platform::qt {
namespace {

// An icon that asks the base style for itself the first time it is drawn or measured; copies
// share what was made.
class DeferredIconEngine : public QIconEngine {
 public:
  DeferredIconEngine(QStyle* base, QStyle::StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget)
      : made_(std::make_shared<Made>()) {
    made_->base = base;
    // Copied because the caller's option need not outlive the call, while the icon may be made
    // much later. Only the plain QStyleOption part is kept.
    made_->which = which;
    // The arrow's direction follows the option's layout direction, or the widget's.
    if (option != nullptr) made_->option = *option;
    made_->hasOption = option != nullptr;
    // The cast is there only because QPointer is held to a non-const widget; the widget is passed
    // on as const.
    made_->widget = const_cast<QWidget*>(widget);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  // The style always has these icons; answering without reading them keeps them unread.
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("DeferredIconEngine"); }
  // The copy shares made_, so an icon made through one clone serves the others.
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  // The style and the widget may be destroyed before the first drawing; QPointer then turns null
  // instead of dangling.
  struct Made {
    QPointer<QStyle> base;
    QStyle::StandardPixmap which = QStyle::SP_ToolBarHorizontalExtensionButton;
    QStyleOption option;
    bool hasOption = false;
    QPointer<QWidget> widget;
    QIcon icon;
    bool done = false;
  };

  // Asks the base style at most once with success. If the style is gone before that, the empty
  // icon is returned and nothing is drawn; a lost widget is passed as null.
  const QIcon& Icon() {
    if (!made_->done && made_->base) {
      made_->icon = made_->base->standardIcon(
          made_->which, made_->hasOption ? &made_->option : nullptr, made_->widget.data());
      made_->done = true;
    }
    return made_->icon;
  }

  std::shared_ptr<Made> made_;
};

}  // namespace

DeferredIconStyle::DeferredIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                      const QWidget* widget) const {
  if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
    // baseStyle() is asked directly later on, so making the icon does not come back through this
    // override. The QIcon owns the engine.
    return QIcon(new DeferredIconEngine(baseStyle(), icon, option, widget));
  }
  return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace platform::qt
