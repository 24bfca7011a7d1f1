#pragma once
// The temperatures the Conditions page was given by ShowConditions. In metric units a stored
// °F figure is shown in whole °C, which does not always lead back to the same °F; a field
// still showing what it was given therefore stores the figure it came from, so that showing
// and storing an unchanged page never moves a temperature.
#include <QString>
#include <array>

class QLineEdit;

class ShownTemperatures {
 public:
  // The field now shows `text` for the stored figure `fahrenheit`.
  void Shown(const QLineEdit* field, const QString& text, double fahrenheit);
  // The field holds no stored figure any more (it shows something else).
  void Forget(const QLineEdit* field);
  // The field's temperature in °F: the stored figure while the field still shows it in the
  // same unit system, otherwise the number typed (whole °F of the °C typed in metric units).
  // A text that is no number raises the conversion error.
  double Fahrenheit(const QLineEdit* field) const;

 private:
  struct Slot {
    const QLineEdit* field = nullptr;
    QString text;
    double fahrenheit = 0.0;
    bool english = true;
  };
  Slot* Find(const QLineEdit* field);
  const Slot* Find(const QLineEdit* field) const;
  std::array<Slot, 4> shown_{};
};
