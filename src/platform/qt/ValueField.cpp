#include "platform/qt/ValueField.h"

#include <QLineEdit>
#include <QMargins>
#include <QStyle>
#include <QStyleOptionFrame>

namespace platform::qt {

void ShowValue(QLineEdit* field, const QString& text) {
  field->setText(text);
  field->setCursorPosition(0);
}

void FitToText(QLineEdit* field) {
  // As the field measures its own size: the text, the field's inner margin of two pixels each
  // side and the cursor's pixel, its text and contents margins, then its frame as styled.
  const QMargins text = field->textMargins();
  const QMargins contents = field->contentsMargins();
  const int width = field->fontMetrics().horizontalAdvance(field->text()) + 2 * 2 + 1 +
                    text.left() + text.right() + contents.left() + contents.right();
  QStyleOptionFrame option;
  option.initFrom(field);
  option.lineWidth = field->hasFrame()
                         ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field)
                         : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  option.features = QStyleOptionFrame::None;
  const QSize size = field->style()->sizeFromContents(
      QStyle::CT_LineEdit, &option, QSize(width, field->fontMetrics().height()), field);
  field->setMinimumWidth(size.width());
}

}  // namespace platform::qt
