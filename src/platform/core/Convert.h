#pragma once
// Number <-> text conversions with the classic desktop behaviour: '.' as decimal separator
// whatever the locale, blanks around the number allowed, and a ConvertError whose text the
// application's exception display shows as it stands.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class ConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "'%s' is not a valid floating point value" on failure.
double StrToFloat(std::string_view text);
// "'%s' is not a valid integer value" on failure. Accepts "$" hexadecimal as well.
int StrToInt(std::string_view text);
// General format with up to 15 significant digits ("0.075", "1750", "1E-5", "1.5E20").
std::string FloatToStr(double value);
// Plain integer text.
std::string IntToStr(long long value);
// The whole part of a figure, cut toward zero, where a long long holds it (from -2^63 up to
// below 2^63); none for no number, an endless figure or one past those bounds.
std::optional<long long> WholeNumber(double value);
// The whole part of a figure, cut toward zero, in its own digits however large; empty for no
// number or an endless figure.
std::string WholeToStr(double value);

}  // namespace platform
