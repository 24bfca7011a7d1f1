#pragma once
// The figures the Conditions page was given. A field shows a stored figure converted to the
// units in force and rounded to the field's precision, which does not always lead back to the
// same figure; a field still showing what it was given in the same unit therefore stores the
// figure it came from, so that showing and storing an unchanged page never moves a figure.
#include <QString>
#include <array>
#include <optional>

class QLineEdit;

// The unit a figure is shown in: what the field holds (the Conditions page's own numbering)
// and the display factor, or for a temperature 1 for °F and 0 for °C.
struct FigureUnit {
  int quantity = 0;
  double factor = 0.0;
  bool operator==(const FigureUnit&) const = default;
};

class ShownFigures {
 public:
  // The field now shows its text for the stored figure `value` in `unit`.
  void Shown(const QLineEdit* field, double value, FigureUnit unit);
  // The field holds no stored figure any more (it shows something else).
  void Forget(const QLineEdit* field);
  // The stored figure while the field still shows it in the same unit.
  std::optional<double> Untouched(const QLineEdit* field, FigureUnit unit) const;

 private:
  struct Slot {
    const QLineEdit* field = nullptr;
    QString text;
    double value = 0.0;
    FigureUnit unit;
  };
  Slot* Find(const QLineEdit* field);
  const Slot* Find(const QLineEdit* field) const;
  std::array<Slot, 12> shown_{};
};
