/*
 * Remembers for up to twelve fields the text, figure and unit of their last showing, in slots
 * where a null field pointer marks a free one.
 */
#include "mainwindow/ShownFigures.h"

#include <QLineEdit>

ShownFigures::Slot* ShownFigures::Find(const QLineEdit* field) {
  for (Slot& s : shown_) {
    if (s.field == field) return &s;
  }
  return nullptr;
}

const ShownFigures::Slot* ShownFigures::Find(const QLineEdit* field) const {
  for (const Slot& s : shown_) {
    if (s.field == field) return &s;
  }
  return nullptr;
}

void ShownFigures::Shown(const QLineEdit* field, double value, FigureUnit unit) {
  Slot* slot = Find(field);
  // A field already held reuses its slot; with no slot free the figure is not remembered, and
  // Untouched() then returns nothing for that field.
  if (!slot) slot = Find(nullptr);
  if (!slot) return;
  *slot = Slot{field, field->text(), value, unit};
}

void ShownFigures::Forget(const QLineEdit* field) {
  if (Slot* slot = Find(field)) *slot = Slot{};
}

std::optional<double> ShownFigures::Untouched(const QLineEdit* field, FigureUnit unit) const {
  const Slot* s = Find(field);
  if (s && s->text == field->text() && s->unit == unit) return s->value;
  return std::nullopt;
}
