#include "platform/qt/ValueField.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QMargins>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace platform::qt {

void ShowValue(QLineEdit* field, const QString& text) {
  field->setText(text);
  field->setCursorPosition(0);
}

void FitToTexts(QLineEdit* field, const std::vector<QString>& texts) {
  const QFontMetrics metrics = field->fontMetrics();
  QChar widestDigit = QLatin1Char('0');
  for (char digit = '1'; digit <= '9'; ++digit) {
    if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widestDigit))
      widestDigit = QLatin1Char(digit);
  }
  int widest = 0;
  for (const QString& text : texts) {
    QString digits = text;
    for (QChar& c : digits) {
      if (c.isDigit()) c = widestDigit;
    }
    widest = std::max({widest, metrics.horizontalAdvance(text), metrics.horizontalAdvance(digits)});
  }
  // As the field measures its own size: the text, the field's inner margin of two pixels each
  // side and the cursor's pixel, its text and contents margins, then its frame as styled.
  const QMargins text = field->textMargins();
  const QMargins contents = field->contentsMargins();
  const int width =
      widest + 2 * 2 + 1 + text.left() + text.right() + contents.left() + contents.right();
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
