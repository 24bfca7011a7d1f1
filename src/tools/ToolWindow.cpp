/*
 * Turns Qt's show and hide events into paired WindowShown and WindowHidden calls, with shown_
 * remembering which is due next.
 */
#include "tools/ToolWindow.h"

#include <QHideEvent>
#include <QShowEvent>

namespace tools {

void ToolWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  WindowShown();
}

void ToolWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Leaving shown_ true here keeps the show event after a restore from running WindowShown again.
  if (!shown_ || isMinimized() || event->spontaneous()) return;
  shown_ = false;
  WindowHidden();
}

}  // namespace tools
