#pragma once
// The inlet-vane closures dialog: up to five closures, each a percentage closed, drawn on the
// fan-curve window's chart and on its PDF page.
#include <QWidget>
#include <array>

#include "platform/qt/FormPointer.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormVIVClosures : public QWidget {
  Q_OBJECT

 public:
  explicit TFormVIVClosures(QWidget* parent = nullptr);
  ~TFormVIVClosures() override;

  void FormShow();
  void ButtonAcceptVIVSettingsClick();

  QLabel* Label1 = nullptr;
  std::array<QCheckBox*, 5> CheckBoxClosure{};  // CheckBoxClosure1 .. 5
  // EditClosure100, EditClosure80, EditClosure60, EditClosure40, EditClosure20
  std::array<QLineEdit*, 5> EditClosure{};
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QPushButton* ButtonAcceptVIVSettings = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

extern platform::qt::FormPointer<TFormVIVClosures> FormVIVClosures;
