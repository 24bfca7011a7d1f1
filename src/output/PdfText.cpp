/*
 * Turns numbers and texts into forms that can stand in a PDF content stream. Numbers are printed
 * under a "C" locale that is switched in for the calling thread and put back before returning, so
 * the decimal sign stays a point. Texts go from UTF-8 to Windows-1252 first and are escaped
 * second, since escaping works on single bytes.
 */
#include "output/PdfText.h"

#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <locale.h>

#include "platform/core/Cp1252.h"

namespace pdftext {

namespace {

// One "C" locale for the whole run; uselocale switches only this thread and only for the call.
locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

std::string Format(const char* format, ...) {
  locale_t previous = uselocale(CLocale());
  va_list args;
  va_start(args, format);
  // The first vsnprintf uses up args, so a result of 256 characters or more needs this copy for
  // the second pass into a string of the right size.
  va_list copy;
  va_copy(copy, args);
  char small[256];
  int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  std::string out;
  if (n >= 0 && static_cast<std::size_t>(n) < sizeof small) {
    out.assign(small, static_cast<std::size_t>(n));
  } else if (n >= 0) {
    out.resize(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), format, copy);
    out.resize(static_cast<std::size_t>(n));
  }
  va_end(copy);
  uselocale(previous);
  return out;
}

double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

std::string Escape(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size() + 8);
  for (char c : cp1252) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '(': out += "\\("; break;
      case ')': out += "\\)"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out;
}

std::string FromUtf8(std::string_view utf8) { return Escape(platform::Utf8ToCp1252(utf8)); }

}  // namespace pdftext
