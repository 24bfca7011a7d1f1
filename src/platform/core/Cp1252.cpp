#include "Cp1252.h"

#include <cstdint>

namespace platform {
namespace {

// Code points of bytes 0x80-0x9F; 0 where the byte is undefined.
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// One code point from the start of s and the bytes it took. An ill-formed sequence (an
// overlong form, a surrogate, a stray or missing continuation byte) gives U'?' for its longest
// valid-looking start, at least one byte, so "C0 AF" never becomes '/'.
char32_t DecodeUtf8(std::string_view s, size_t& len) {
  const unsigned char c = static_cast<unsigned char>(s[0]);
  len = 1;
  if (c < 0x80) return c;
  int more;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  char32_t cp;
  if (c >= 0xC2 && c <= 0xDF) {
    more = 1, cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    more = 2, cp = c & 0x0F;
    if (c == 0xE0) low = 0xA0;   // overlong
    if (c == 0xED) high = 0x9F;  // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    more = 3, cp = c & 0x07;
    if (c == 0xF0) low = 0x90;   // overlong
    if (c == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return U'?';
  }
  for (int k = 0; k < more; ++k) {
    if (len >= s.size()) return U'?';
    const unsigned char b = static_cast<unsigned char>(s[len]);
    if (b < (k == 0 ? low : 0x80) || b > (k == 0 ? high : 0xBF)) return U'?';
    cp = (cp << 6) | (b & 0x3F);
    ++len;
  }
  return cp;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    char32_t cp = c;
    if (c >= 0x80 && c < 0xA0) cp = kHigh[c - 0x80] ? kHigh[c - 0x80] : U'?';
    AppendUtf8(out, cp);
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    size_t len = 0;
    const char32_t cp = DecodeUtf8(utf8.substr(i), len);
    i += len;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += static_cast<char>(cp);
      continue;
    }
    char byte = '?';
    for (int k = 0; k < 32; ++k)
      if (kHigh[k] == cp) byte = static_cast<char>(0x80 + k);
    out += byte;
  }
  return out;
}

}  // namespace platform
