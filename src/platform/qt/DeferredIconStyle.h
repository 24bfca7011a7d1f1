#pragma once
// The program's style: the platform's own, except that the icons of the menu bars' and tool
// bars' extension buttons are read only when one is first painted. Every window with a menu bar
// or a tool bar asks for them when it is made, at every size the style has, while they show only
// in a window too narrow for its bar.
#include <QProxyStyle>

namespace platform::qt {

class DeferredIconStyle : public QProxyStyle {
 public:
  // Over the platform's default style unless given another (which it takes).
  explicit DeferredIconStyle(QStyle* base = nullptr);

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace platform::qt
