/*
 * Makes the labels, edits and buttons of the database windows at fixed pixel positions and
 * converts between numbers and screen text. ShowNumber leaves a value and its text on the edit as
 * dynamic properties, and ShownNumber compares the edit's present text with them, so the pair
 * lives and dies with the widget. ReadSingle and the header's readers report bad text through
 * NotInteger and NotFloat, which throw.
 */
#include "inhouse/InHouseControls.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include "engine/FanDBF.h"
#include "platform/core/Cp1252.h"

namespace inhouse {

QLabel* NewLabel(QWidget* parent, const char* text, int x, int y, const char* name) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  if (name) label->setObjectName(QString::fromLatin1(name));
  label->move(x, y);
  label->adjustSize();
  return label;
}

QLineEdit* NewEdit(QWidget* parent, const QString& name, int x, int y, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(x, y, width, 21);
  return edit;
}

QString EditText(const QLineEdit* edit) { return edit->text(); }

namespace {

// Where an edit keeps the exact value it was shown with, and the text shown with it.
constexpr const char* kShownValue = "drovanShownValue";
constexpr const char* kShownText = "drovanShownText";

}  // namespace

void ShowNumber(QLineEdit* edit, const QString& text, double exact) {
  edit->setText(text);
  edit->setProperty(kShownValue, exact);
  edit->setProperty(kShownText, text);
}

std::optional<double> ShownNumber(const QLineEdit* edit) {
  const QVariant exact = edit->property(kShownValue);
  // An edit never given to ShowNumber has no such property and yields an invalid QVariant. Only
  // the texts are compared: with 2.35 shown for 2.3456, typing something else and then 2.35 again
  // still gives 2.3456.
  if (!exact.isValid() || edit->text() != edit->property(kShownText).toString()) {
    return std::nullopt;
  }
  return exact.toDouble();
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* text, int x, int y, int width,
                       int height) {
  auto* button = new QPushButton(QString::fromLatin1(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(x, y, width, height);
  return button;
}

QString RoundedText(double value) { return GeneralText(FanDBF::Round2(value)); }

QString GeneralText(double value) { return QString::fromStdString(platform::FloatToStr(value)); }

QString WholeText(double v) { return QString::fromStdString(platform::WholeToStr(v)); }

void NotInteger(const std::string& text) {
  throw platform::ConvertError("'" + text + "' is not a valid integer value");
}

void NotFloat(const std::string& text) {
  throw platform::ConvertError("'" + text + "' is not a valid floating point value");
}

float ReadSingle(const QString& text) {
  const std::string bytes = TextBytes(text);
  const double value = platform::StrToFloat(bytes);
  // The negated test also catches NaN, for which each comparison is false. 1e39 fits a double but
  // exceeds the float limit of about 3.4e38, so it is refused.
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) NotFloat(bytes);
  return static_cast<float>(value);
}

}  // namespace inhouse
