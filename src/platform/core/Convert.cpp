/*
 * Turns text into numbers and back without consulting the user's locale. Parsing trims the text,
 * checks its form by hand and only then calls from_chars, whose own grammar differs from the one
 * accepted here; whatever fails on the way reaches a single throw that quotes the untrimmed text.
 * Formatting goes through to_chars and then reshapes the exponent, while whole parts take the
 * integer path where they fit a long long.
 */
#include "Convert.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace platform {
namespace {

// Control characters count as blanks too. The cast matters where char is signed: bytes above 127
// would otherwise be negative and be trimmed as well.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// sign? digits* ('.' digits*)? ([eE] sign? digits+)?, with at least one mantissa digit.
bool IsFloatSyntax(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  // "5." and ".5" pass, "." and "e5" do not.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exp = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exp;
    if (exp == 0) return false;
  }
  return i == s.size();
}

}  // namespace

double StrToFloat(std::string_view text) {
  std::string_view s = Trim(text);
  if (IsFloatSyntax(s)) {
    std::string copy(s);
    // from_chars accepts a leading minus but no plus.
    if (copy.front() == '+') copy.erase(0, 1);
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(copy.data(), copy.data() + copy.size(), value);
    // A well-formed figure too large for a double, such as "1e999", fails here and falls through
    // to the throw.
    if (ec == std::errc() && ptr == copy.data() + copy.size() && std::isfinite(value)) return value;
  }
  throw ConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

int StrToInt(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16, ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16, i += 2;
  }
  // Only digits after the one optional sign and prefix: from_chars would take a second '-'.
  std::string_view digits = s.substr(i);
  unsigned long long magnitude = 0;
  if (!digits.empty() && std::isxdigit(static_cast<unsigned char>(digits.front()))) {
    auto [ptr, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    // The negative side reaches one further: 2147483648 passes only with a minus. Hexadecimal is
    // held to the same limit, so "$FFFFFFFF" is refused rather than wrapped to -1.
    const unsigned long long limit = negative ? 1ULL + INT_MAX : static_cast<unsigned long long>(INT_MAX);
    if (ec == std::errc() && ptr == digits.data() + digits.size() && magnitude <= limit) {
      const long long value = negative ? -static_cast<long long>(magnitude)
                                       : static_cast<long long>(magnitude);
      return static_cast<int>(value);
    }
  }
  throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::string FloatToStr(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  // Negative zero also compares equal here, so no "-0" is written.
  if (value == 0.0) return "0";
  // to_chars formats as printf's "%.15g" does in the "C" locale, whatever the user's locale.
  char buf[40];
  const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  std::string s(buf, result.ptr);
  for (char& c : s) {
    if (c == 'e') c = 'E';
  }
  // "1.5E+20" -> "1.5E20", "1E-05" -> "1E-5"
  size_t e = s.find('E');
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e);
    std::string exp = s.substr(e + 1);
    // to_chars puts a sign after every 'e', so the first character is never a digit: "-05" splits
    // into '-' and "05", which the loop cuts to "5".
    char sign = exp[0];
    exp = exp.substr(1);
    while (exp.size() > 1 && exp[0] == '0') exp.erase(0, 1);
    s = mant + "E" + (sign == '-' ? "-" : "") + exp;
  }
  return s;
}

std::string IntToStr(long long value) { return std::to_string(value); }

std::optional<long long> WholeNumber(double value) {
  // Both bounds are powers of two, exact as doubles: the test is the type's range itself.
  static_assert(std::numeric_limits<long long>::digits == 63);
  constexpr double kBound = 0x1p63;
  const double whole = std::trunc(value);
  // Written as a negated range test so that NaN, which fails every comparison, gives none as well.
  if (!(whole >= -kBound && whole < kBound)) return std::nullopt;
  return static_cast<long long>(whole);
}

std::string WholeToStr(double value) {
  if (const auto whole = WholeNumber(value)) return IntToStr(*whole);
  if (!std::isfinite(value)) return {};
  // The largest double has 309 digits before the point, so they fit with a sign.
  char buf[400];
  const auto result =
      std::to_chars(buf, buf + sizeof buf, std::trunc(value), std::chars_format::fixed, 0);
  return std::string(buf, result.ptr);
}

}  // namespace platform
