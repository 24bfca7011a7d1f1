#pragma once
// Small helpers of the fan database windows: controls placed at designed positions, the
// record field texts to and from the screen, and the number reading of the record edits.
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/FixedText.h"
#include "platform/core/Convert.h"
#include "platform/qt/ScreenText.h"

struct FanRecord;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace inhouse {

QLabel* NewLabel(QWidget* parent, const char* text, int x, int y, const char* name = nullptr);
QLineEdit* NewEdit(QWidget* parent, const QString& name, int x, int y, int width);
QPushButton* NewButton(QWidget* parent, const char* name, const char* text, int x, int y, int width,
                       int height = 25);
using platform::qt::CentreOnScreen;
using platform::qt::ScreenText;
using platform::qt::TextBytes;

// A fixed-width text field up to its first zero, never beyond its width.
template <std::size_t N>
QString FieldText(const char (&field)[N]) {
  return ScreenText(FixedText(field));
}

// The text into a field of N bytes: at most maxChars characters, the rest zero-filled, so a
// text of the full width has no terminating zero.
template <std::size_t N>
void StoreText(char (&field)[N], const QString& text, std::size_t maxChars = N) {
  const std::string bytes = TextBytes(text);
  std::memset(field, 0, N);
  std::memcpy(field, bytes.data(), std::min({bytes.size(), maxChars, N}));
}

// Rounded to hundredths, then the general number text (R); the general text alone (G).
QString RoundedText(double value);
QString GeneralText(double value);

// The field's number from an edit's text. A text that is no number, or a number the field
// cannot hold, raises the conversion error, so a record is never stored with a wrapped value.
[[noreturn]] void NotInteger(const std::string& text);
[[noreturn]] void NotFloat(const std::string& text);

template <typename T>
T FitInteger(const std::string& text, double value) {
  if (!(value >= static_cast<double>(std::numeric_limits<T>::min()) &&
        value <= static_cast<double>(std::numeric_limits<T>::max()))) {
    NotInteger(text);
  }
  return static_cast<T>(value);
}

// The platform's text-to-integer conversion (I).
template <typename T>
T ReadInt(const QString& text) {
  const std::string bytes = TextBytes(text);
  return FitInteger<T>(bytes, platform::StrToInt(bytes));
}

// The double conversion truncated toward zero (F-trunc).
template <typename T>
T ReadTrunc(const QString& text) {
  const std::string bytes = TextBytes(text);
  const double value = platform::StrToFloat(bytes);
  if (!std::isfinite(value)) NotFloat(bytes);
  return FitInteger<T>(bytes, std::trunc(value));
}

// The double conversion narrowed to single precision (F).
float ReadSingle(const QString& text);

// Why a record's test points cannot make a curve, or empty: the fit needs a base speed and the
// used points first, rising in flow at base speed.
std::string TestPointProblem(const FanRecord& rec);

}  // namespace inhouse
