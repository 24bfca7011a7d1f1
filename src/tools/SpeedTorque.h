#pragma once
// The start-up speed-torque tool's input window: fan type and size name the fan on the chart;
// OK stores the operating values, which the graph window reads whenever it draws.
#include "tools/ToolWindow.h"
#include <string>
#include "platform/qt/FormPointer.h"
#include "platform/qt/SizeList.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormSpeedTorque : public tools::ToolWindow {
  Q_OBJECT

 public:
  explicit TFormSpeedTorque(QWidget* parent = nullptr);
  ~TFormSpeedTorque() override;

  void CreateCurve();
  void FormShow();
  void ComboBoxFanNamesChange();
  void ButtonOKClick();
  void ButtonCancelClick();

  // "OKV Model " + type + "-" + the chosen size (empty without one).
  std::string ModelLine() const;

  QComboBox* ComboBoxFanNames = nullptr;
  platform::qt::SizeList* ListBoxFanSizes = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* ComboBoxBearingType = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* EditOperatingSpeed = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* EditOperatingDensity = nullptr;
  QLabel* Label5 = nullptr;
  QLineEdit* EditWheel = nullptr;
  QLabel* Label6 = nullptr;
  QLineEdit* EditShaft = nullptr;
  QLabel* Label7 = nullptr;
  QLineEdit* EditBHP = nullptr;
  QLabel* Label8 = nullptr;
  QLineEdit* EditDensity = nullptr;
  QPushButton* ButtonOK = nullptr;

  // Stored by OK (English units).
  double operatingSpeed = 1000;
  double designDensity = 0.075;
  double coldDensity = 0.075;
  double wheelWeight = 100;
  double shaftDiameter = 1;
  double frictionCoefficient = 0.1;
  double bhpAt10Percent = 100;

 protected:
  void WindowShown() override { FormShow(); }

 private:
  void FillFanTypes();
};

extern platform::qt::FormPointer<TFormSpeedTorque> FormSpeedTorque;
