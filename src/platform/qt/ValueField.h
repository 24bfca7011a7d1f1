#pragma once
// Value fields: edits that the program fills for the user to read.
#include <QString>

class QLineEdit;

namespace platform::qt {

// Puts text into the field with its start in view, as a person reads a figure. setText alone
// leaves the cursor at the end, and a field narrower than its text then shows only the tail.
void ShowValue(QLineEdit* field, const QString& text);
// The field no narrower than its whole text takes, with its frame and margins: a layout then
// never cuts what it shows.
void FitToText(QLineEdit* field);

}  // namespace platform::qt
