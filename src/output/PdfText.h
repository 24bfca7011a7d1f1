#pragma once
// Text helpers shared by both PDF writers: numbers formatted the same whatever the user's
// locale, never "nan" or "inf", and literal strings in Windows-1252 with PDF escapes.
#include <string>
#include <string_view>

namespace pdftext {

inline constexpr double kRadiansPerDegree = 0.017453292519943295;

// printf-style formatting with the "C" numeric conventions, independent of the locale.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// value when finite, otherwise 0, so a number in a content stream is always a number.
double Finite(double value);

// Escapes backslash and both parentheses of Windows-1252 bytes for a literal string "(...)";
// CR and LF become \r and \n so a text never breaks a content-stream line.
std::string Escape(std::string_view cp1252);

// A UTF-8 text as an escaped Windows-1252 literal body; characters outside Windows-1252 become
// "?".
std::string FromUtf8(std::string_view utf8);

// Width in points of a Windows-1252 text in standard font F1 to F14 at size points.
double TextWidth(int font, double size, std::string_view cp1252);

}  // namespace pdftext
