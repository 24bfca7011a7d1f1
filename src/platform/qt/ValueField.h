#pragma once
// Value fields: edits that the program fills for the user to read.
#include <QString>
#include <vector>

class QLineEdit;

namespace platform::qt {

// Puts text into the field with its start in view, as a person reads a figure. setText alone
// leaves the cursor at the end, and a field narrower than its text then shows only the tail.
void ShowValue(QLineEdit* field, const QString& text);
// The field as wide as the widest of the texts takes whole, with its frame and margins, each digit
// measured as the font's widest: a layout then never cuts any of them, nor another figure of
// their digits, and a field fitted to shorter texts than before narrows again.
void FitToTexts(QLineEdit* field, const std::vector<QString>& texts);

}  // namespace platform::qt
