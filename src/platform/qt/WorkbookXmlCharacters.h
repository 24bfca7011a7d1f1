#pragma once
// What both halves of the workbook XML reader share: the room a kept name or value takes, and
// the characters a document may hold, as UTF-8.
#include <cstddef>
#include <string>

#include "platform/qt/WorkbookXml.h"

namespace platform::qt::xmlpart {

// Bounds of what a reader keeps: far beyond any name or attribute a workbook writes. They are
// counted in characters, of up to four bytes each.
inline constexpr std::size_t kNameBytes = 4 * XmlPart::kMaxName;
inline constexpr std::size_t kValueBytes = 4 * XmlPart::kMaxValue;

inline void AppendXmlUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// A character that XML lets a document hold.
inline bool XmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace platform::qt::xmlpart
