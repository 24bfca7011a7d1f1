/*
 * Keeps the shown text, °F figure and unit system of up to four fields, so that reading a field
 * returns the kept figure while both text and system still match and converts the typed number
 * otherwise.
 */
#include "mainwindow/ShownTemperatures.h"

#include <QLineEdit>

#include "mainwindow/PageText.h"
#include "output/UnitText.h"

ShownTemperatures::Slot* ShownTemperatures::Find(const QLineEdit* field) {
  for (Slot& s : shown_) {
    if (s.field == field) return &s;
  }
  return nullptr;
}

const ShownTemperatures::Slot* ShownTemperatures::Find(const QLineEdit* field) const {
  for (const Slot& s : shown_) {
    if (s.field == field) return &s;
  }
  return nullptr;
}

void ShownTemperatures::Shown(const QLineEdit* field, const QString& text, double fahrenheit) {
  Slot* slot = Find(field);
  // An unknown field takes the first free slot; with all four in use nothing is kept, and
  // Fahrenheit() falls back to the field's text.
  if (!slot) slot = Find(nullptr);
  if (!slot) return;
  *slot = Slot{field, text, fahrenheit, unittext::EnglishInForce()};
}

void ShownTemperatures::Forget(const QLineEdit* field) {
  if (Slot* slot = Find(field)) *slot = Slot{};
}

double ShownTemperatures::Fahrenheit(const QLineEdit* field) const {
  const Slot* s = Find(field);
  if (s && s->text == field->text() && s->english == unittext::EnglishInForce()) {
    return s->fahrenheit;
  }
  return pagetext::FahrenheitOf(pagetext::FieldNumber(field));
}
