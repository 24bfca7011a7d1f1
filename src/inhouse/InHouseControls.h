#pragma once
// Small helpers of the fan database windows: controls placed at designed positions, the
// record field texts to and from the screen, and the number reading of the record edits.
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/FixedText.h"
#include "platform/core/Convert.h"
#include "platform/qt/ScreenText.h"
#include "platform/qt/StringGrid.h"

struct FanRecord;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace inhouse {

QLabel* NewLabel(QWidget* parent, const char* text, int x, int y, const char* name = nullptr);
QLineEdit* NewEdit(QWidget* parent, const QString& name, int x, int y, int width);
QString EditText(const QLineEdit* edit);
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

// v to the nearest step of 1 / perUnit, halves up: the whole part of (v x perUnit + 0.5), times
// the step. Multiplying keeps 0.35 at 3.5 tenths, where dividing by 0.1 would give 3.4999...
inline double RoundToSteps(double v, double perUnit) {
  return std::trunc(v * perUnit + 0.5) * (1.0 / perUnit);
}

// Rounded to hundredths, then the general number text (R); the general text alone (G).
QString RoundedText(double value);
QString GeneralText(double value);
// The whole part of v in digits, cut toward zero; empty for no figure or an endless one.
QString WholeText(double v);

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

// A number shown in an edit with the exact value behind its text, which may show it rounded.
// ShownNumber gives that value back while the edit still holds that text, none once the text
// was changed (or for an edit written as text alone).
void ShowNumber(QLineEdit* edit, const QString& text, double exact);
std::optional<double> ShownNumber(const QLineEdit* edit);

// The value of a field read back from a control: the exact value the control was shown with
// while its text is unchanged, so an untouched control keeps the stored value to the last bit;
// else its text through read.
template <typename T, typename Read>
T ReadKept(const std::optional<double>& shown, const QString& text, Read read) {
  if (!shown) return read(text);
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(*shown);
  } else {
    return FitInteger<T>(TextBytes(text), *shown);
  }
}
template <typename T, typename Read>
T ReadKept(const QLineEdit* edit, Read read) {
  return ReadKept<T>(ShownNumber(edit), EditText(edit), read);
}
template <typename T, typename Read>
T ReadKept(const StringGrid& grid, int column, int row, Read read) {
  return ReadKept<T>(grid.CellValue(column, row), grid.Cell(column, row), read);
}

// Why a record's test points cannot make a curve, or empty: the fit needs a base speed and the
// used points first, rising in flow at base speed.
std::string TestPointProblem(const FanRecord& rec);

}  // namespace inhouse
