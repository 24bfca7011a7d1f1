#pragma once
// A tool window whose show step runs when it goes from hidden to shown; minimising and
// restoring it does not count as showing it again.
#include <QWidget>

namespace tools {

class ToolWindow : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

 protected:
  // The window's show step.
  virtual void WindowShown() {}
  // The window's hide step (not run when it is minimised).
  virtual void WindowHidden() {}

  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  bool shown_ = false;
};

}  // namespace tools
