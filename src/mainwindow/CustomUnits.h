#pragma once
// The in-house custom units dialog: a unit name of at most six characters and the factor that
// turns one base unit (ft³/min, in wg, HP) into it, for volume, pressure and power.
#include <QWidget>

#include "platform/qt/FormPointer.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFormCustomUnits : public QWidget {
  Q_OBJECT

 public:
  explicit TFormCustomUnits(QWidget* parent = nullptr);

  void FormShow();
  // Validates and stores; a factor that is not a number throws platform::ConvertError, which
  // the application's exception display shows.
  void ButtonOKClick();

  QLabel* LabelTitle = nullptr;
  QLabel* LabelVolume = nullptr;
  QLineEdit* EditVolumeFactor = nullptr;
  QLineEdit* EditVolumeUnit = nullptr;
  QLabel* LabelCFM = nullptr;
  QLabel* LabelPressure = nullptr;
  QLineEdit* EditPressureFactor = nullptr;
  QLineEdit* EditPressureUnit = nullptr;
  QLabel* Labelinwg = nullptr;
  QLabel* LabelPower = nullptr;
  QLineEdit* EditPowerFactor = nullptr;
  QLineEdit* EditPowerUnit = nullptr;
  QLabel* LabelHP = nullptr;
  QPushButton* ButtonOK = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

extern platform::qt::FormPointer<TFormCustomUnits> FormCustomUnits;
