#include "platform/qt/ValueField.h"

#include <QLineEdit>

namespace platform::qt {

void ShowValue(QLineEdit* field, const QString& text) {
  field->setText(text);
  field->setCursorPosition(0);
}

}  // namespace platform::qt
