#pragma once
// The driver speed dialog: the standard motor speeds of 60 Hz and 50 Hz lines; OK leaves the
// chosen speed and line frequency in the current schedule entry.
#include <QDialog>
#include <array>

#include "platform/qt/FormPointer.h"

class QComboBox;
class QPushButton;
class QRadioButton;

inline constexpr std::array<int, 6> DriverSpeeds60Hz = {3530, 1750, 1180, 880, 700, 580};
inline constexpr std::array<int, 6> DriverSpeeds50Hz = {2950, 1460, 965, 725, 585, 485};

class TFormSelectDriverRPM : public QDialog {
  Q_OBJECT

 public:
  explicit TFormSelectDriverRPM(QWidget* parent = nullptr);

  void FormShow();
  void UpdateList();
  void ButtonOKClick();

  QComboBox* ComboBoxRPM = nullptr;
  QRadioButton* RadioButton60 = nullptr;
  QRadioButton* RadioButton50 = nullptr;
  QPushButton* ButtonOK = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

extern platform::qt::FormPointer<TFormSelectDriverRPM> FormSelectDriverRPM;
