#pragma once
// The units dialog: one panel of radio buttons per quantity, English and Metric buttons.
// Each click writes the unit settings held by pdfFanCurves at once; closing the dialog shows
// the main window's Conditions page again in the new units. The static helpers turn internal
// values into display texts and work before the dialog exists.
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "platform/qt/FormPointer.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class TFormUnits : public QWidget {
  Q_OBJECT

 public:
  explicit TFormUnits(QWidget* parent = nullptr);

  // Unit helpers (read the settings of pdfFanCurves).
  static std::string FormatUnitValue(double englishValue, double metricValue,
                                     std::uint8_t asInteger);
  static std::string UnitSystemText(const std::string& englishText,
                                    const std::string& metricText);
  static double ByUnitSystem(double englishNumber, double metricNumber);
  static std::int32_t CelsiusToFahrenheit(double celsius);
  static std::int32_t FahrenheitToCelsius(double fahrenheit);
  static double FahrenheitToCelsiusExact(double fahrenheit);
  static std::string FormatFixed4(double value);

  // English start values of the unit settings; touches no form.
  static void InitUnitSettings();

  void SetEnglish();
  void SetMetric();
  void CheckVolumeRadio();
  void CheckPressureRadio();
  void CheckPowerRadio();
  void CheckVelocityRadio();
  void CheckTipSpeedRadio();

  void FormShow();
  void FormClose();

  // Volume
  void RadioButtonCFMClick();
  void RadioButtonmsecClick();
  void RadioButtonmminClick();
  void RadioButtonmhrClick();
  void RadioButtonlsecClick();
  void RadioButtonlminClick();
  void RadioButtonlhrClick();
  // Pressure
  void RadioButtoninwgClick();
  void RadioButtonPaClick();
  void RadioButtonkPaClick();
  void RadioButtonmBarClick();
  void RadioButtonmmwgClick();
  void RadioButtonmmhgClick();
  // Power
  void RadioButtonbhpClick();
  void RadioButtonkwClick();
  void RadioButtonwClick();
  // Density, temperature, elevation, barometric pressure
  void RadioButtonlbftClick();
  void RadioButtonkgmClick();
  void RadioButtonFClick();
  void RadioButtonCClick();
  void RadioButtonftClick();
  void RadioButtonmClick();
  void RadioButtoninHgBarClick();
  void RadioButtonmmHgBarClick();
  // Velocity
  void RadioButtonftminClick();
  void RadioButtonvmsecClick();
  void RadioButtonvmminClick();
  void RadioButtonvmhrClick();
  // Torque, weight
  void RadioButtonftlbClick();
  void RadioButtonNmClick();
  void RadioButtonlbsClick();
  void RadioButtonkgClick();
  // Wheel tip speed
  void RadioButtonftminTSClick();
  void RadioButtonmsecTSClick();
  void RadioButtonmminTSClick();
  // Wheel WR2
  void RadioButtonlbft2Click();
  void RadioButtonkgm2Click();
  // In-house custom units
  void RadioButtonCustomVolumeClick();
  void RadioButtonCustomPressureClick();
  void RadioButtonCustomPowerClick();

  void ButtonEnglishClick();
  void ButtonMetricClick();
  void ButtonOKClick();

  // Panels (one per quantity, so the radio buttons of a quantity exclude each other).
  QFrame* PanelVolume = nullptr;
  QFrame* PanelPressure = nullptr;
  QFrame* PanelPower = nullptr;
  QFrame* PanelVelocity = nullptr;
  QFrame* PanelDensity = nullptr;
  QFrame* PanelTemperature = nullptr;
  QFrame* PanelElevation = nullptr;
  QFrame* PanelWeight = nullptr;
  QFrame* PanelTorque = nullptr;
  QFrame* PanelTipSpeed = nullptr;
  QFrame* PanelWR2 = nullptr;
  QFrame* PanelBarometer = nullptr;
  QFrame* PanelINHouse = nullptr;
  QFrame* PanelCustomVolume = nullptr;
  QFrame* PanelCustomPressure = nullptr;
  QFrame* PanelCustomPower = nullptr;

  QRadioButton* RadioButtonCFM = nullptr;
  QRadioButton* RadioButtonmsec = nullptr;
  QRadioButton* RadioButtonmmin = nullptr;
  QRadioButton* RadioButtonmhr = nullptr;
  QRadioButton* RadioButtonlsec = nullptr;
  QRadioButton* RadioButtonlmin = nullptr;
  QRadioButton* RadioButtonlhr = nullptr;
  QRadioButton* RadioButtoninwg = nullptr;
  QRadioButton* RadioButtonPa = nullptr;
  QRadioButton* RadioButtonkPa = nullptr;
  QRadioButton* RadioButtonmBar = nullptr;
  QRadioButton* RadioButtonmmwg = nullptr;
  QRadioButton* RadioButtonmmhg = nullptr;
  QRadioButton* RadioButtonbhp = nullptr;
  QRadioButton* RadioButtonkw = nullptr;
  QRadioButton* RadioButtonw = nullptr;
  QRadioButton* RadioButtonlbft = nullptr;
  QRadioButton* RadioButtonkgm = nullptr;
  QRadioButton* RadioButtonF = nullptr;
  QRadioButton* RadioButtonC = nullptr;
  QRadioButton* RadioButtonft = nullptr;
  QRadioButton* RadioButtonm = nullptr;
  QRadioButton* RadioButtoninHgBar = nullptr;
  QRadioButton* RadioButtonmmHgBar = nullptr;
  QRadioButton* RadioButtonftmin = nullptr;
  QRadioButton* RadioButtonvmsec = nullptr;
  QRadioButton* RadioButtonvmmin = nullptr;
  QRadioButton* RadioButtonvmhr = nullptr;
  QRadioButton* RadioButtonftlb = nullptr;
  QRadioButton* RadioButtonNm = nullptr;
  QRadioButton* RadioButtonlbs = nullptr;
  QRadioButton* RadioButtonkg = nullptr;
  QRadioButton* RadioButtonftminTS = nullptr;
  QRadioButton* RadioButtonmsecTS = nullptr;
  QRadioButton* RadioButtonmminTS = nullptr;
  QRadioButton* RadioButtonlbft2 = nullptr;
  QRadioButton* RadioButtonkgm2 = nullptr;
  QRadioButton* RadioButtonCustomVolume = nullptr;
  QRadioButton* RadioButtonCustomPressure = nullptr;
  QRadioButton* RadioButtonCustomPower = nullptr;

  QPushButton* ButtonEnglish = nullptr;
  QPushButton* ButtonMetric = nullptr;
  QPushButton* ButtonOK = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void LayoutControls();
  // Writes the settings of one row of the unit tables (quantity q, entry e).
  void ApplyUnit(int quantity, int entry);
  QRadioButton* Radio(int quantity, int entry) const;
  // Checks the metric radio whose factor equals the current one, else the first metric one.
  void CheckMetricByFactor(int quantity, int firstEntry, int lastEntry);
  // The custom radio of volume, pressure or power (nullptr for other quantities).
  QRadioButton* CustomRadio(int quantity) const;
  void CustomClick(int quantity);

  // Radio buttons by quantity and entry of the unit tables.
  std::array<std::array<QRadioButton*, 7>, 12> radios_{};
  std::array<QLabel*, 12> titles_{};
  QLabel* LabelINHouse = nullptr;
};

extern platform::qt::FormPointer<TFormUnits> FormUnits;

// After a change of units: the main window's Conditions page again, laid out with the new
// captions and showing the current entry in the new units (no-op without a main window).
void ShowConditionsInNewUnits();
