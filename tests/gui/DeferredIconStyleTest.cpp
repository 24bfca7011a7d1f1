// The program's style reads the bars' extension icons when they are drawn, and draws them as the
// base style does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>

#include "platform/qt/DeferredIconStyle.h"

namespace {

// The base style, counting how often it is asked for an extension icon.
class CountingStyle : public QProxyStyle {
 public:
  // Both extension icons add to one counter, and the call still goes on to QProxyStyle, so
  // counting changes nothing in the icon returned.
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
      ++asked;
    }
    return QProxyStyle::standardIcon(icon, option, widget);
  }
  mutable int asked = 0;
};

// Asking for a pixmap makes the icon produce its pixels, so this is the moment a deferred icon has
// to read the base style; images compare pixel by pixel.
QImage Drawn(const QIcon& icon, int size) { return icon.pixmap(size).toImage(); }

TEST(DeferredIconStyle, ReadsAnExtensionIconWhenFirstDrawnAndDrawsItAsTheBaseStyle) {
  // QProxyStyle owns its base style, so this raw pointer is not deleted here and is good only
  // while the style lives.
  auto* counting = new CountingStyle;
  platform::qt::DeferredIconStyle style(counting);
  for (auto which : {QStyle::SP_ToolBarHorizontalExtensionButton,
                     QStyle::SP_ToolBarVerticalExtensionButton}) {
    counting->asked = 0;
    const QIcon deferred = style.standardIcon(which);
    // The copy is taken before anything is drawn, so it can only show the right pixels by sharing
    // the later read.
    const QIcon copy = deferred;
    EXPECT_EQ(counting->asked, 0) << "made before it was drawn";
    EXPECT_FALSE(deferred.isNull());
    // The qualified call skips the counting override; through the virtual one the count at the end
    // would be 2, not 1.
    const QIcon base = counting->QProxyStyle::standardIcon(which);
    for (int size : {8, 16, 24, 32, 48}) {
      EXPECT_EQ(Drawn(deferred, size), Drawn(base, size)) << which << " at " << size;
      EXPECT_EQ(Drawn(copy, size), Drawn(base, size)) << which << " at " << size;
    }
    EXPECT_EQ(deferred.availableSizes(), base.availableSizes());
    EXPECT_EQ(counting->asked, 1) << "copies share the icon made once";
  }
}

TEST(DeferredIconStyle, KeepsTheArrowOfARightToLeftLayout) {
  platform::qt::DeferredIconStyle style(new CountingStyle);
  QStyleOption rightToLeft;
  rightToLeft.direction = Qt::RightToLeft;
  const auto which = QStyle::SP_ToolBarHorizontalExtensionButton;
  const QIcon deferred = style.standardIcon(which, &rightToLeft);
  const QIcon base = style.baseStyle()->standardIcon(which, &rightToLeft);
  EXPECT_EQ(Drawn(deferred, 16), Drawn(base, 16));
  // Without this check the test would also pass if both styles ignored the direction.
  EXPECT_NE(Drawn(deferred, 16), Drawn(style.standardIcon(which), 16));
  // Every other icon is the base style's own.
  EXPECT_EQ(Drawn(style.standardIcon(QStyle::SP_FileIcon), 16),
            Drawn(style.baseStyle()->standardIcon(QStyle::SP_FileIcon), 16));
}

// Bars too narrow for their items show the extension buttons.
QImage NarrowBars() {
  QToolBar bar;
  for (int i = 0; i < 8; ++i) bar.addAction(QStringLiteral("Action %1").arg(i));
  bar.resize(60, 30);
  QMenuBar menus;
  for (int i = 0; i < 8; ++i) menus.addMenu(QStringLiteral("Menu %1").arg(i));
  menus.resize(60, 30);
  bar.show();
  menus.show();
  QApplication::processEvents();
  QImage both(60, 60, QImage::Format_ARGB32);
  // A new QImage holds uninitialised pixels, which would make two equal renderings differ.
  both.fill(Qt::white);
  bar.render(&both);
  menus.render(&both, QPoint(0, 30));
  return both;
}

TEST(DeferredIconStyle, IsTheProgramsStyleAndItsBarsLookAsUnderTheBaseStyle) {
  auto* program = dynamic_cast<platform::qt::DeferredIconStyle*>(QApplication::style());
  ASSERT_NE(program, nullptr);
  // The name is copied out first because setStyle deletes the style it replaces, and the program
  // pointer with it.
  const QString baseName = program->baseStyle()->name();
  const QImage deferred = NarrowBars();
  QApplication::setStyle(QStyleFactory::create(baseName));
  const QImage base = NarrowBars();
  // Puts the program's own style back for the tests that follow in this process.
  QApplication::setStyle(new platform::qt::DeferredIconStyle);
  EXPECT_EQ(deferred, base);
}

}  // namespace
