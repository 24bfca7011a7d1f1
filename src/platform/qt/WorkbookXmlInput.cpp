// The workbook XML reader's input: its buffers, reserved at their most when it is made, and the
// part's bytes, checked as UTF-8 or decoded from UTF-16 a piece at a time.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/qt/WorkbookXml.h"
#include "platform/qt/WorkbookXmlCharacters.h"

namespace platform::qt {

using xmlpart::AppendXmlUtf8;
using xmlpart::kNameBytes;
using xmlpart::kValueBytes;
using xmlpart::XmlChar;

namespace {

// A UTF-16 piece of a chunk's size, as UTF-8: three bytes for each two.
constexpr std::size_t kDecodedBytes = XmlPart::kChunk / 2 * 3 + 8;

// The room for values of prefixed attributes: kMaxPrefixed for each local name kept in some
// namespace.
std::size_t PrefixedSlots(const std::vector<XmlPart::Wanted>& wanted) {
  std::size_t locals = 0;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const auto same = [&](const XmlPart::Wanted& w) {
      return !w.uri.empty() && w.local == wanted[i].local;
    };
    if (same(wanted[i]) &&
        std::none_of(wanted.begin(), wanted.begin() + static_cast<std::ptrdiff_t>(i), same)) {
      ++locals;
    }
  }
  return locals * XmlPart::kMaxPrefixed;
}

}  // namespace

std::size_t XmlPart::MostHeld(const std::vector<Wanted>& attributes) {
  // Each buffer is reserved at its most when the reader is made, and never grows past it; each
  // string holds a terminator beside its room.
  const std::size_t buffers = kChunk + (kDecodedBytes + 1) + (XmlPart::kTextPiece + 8 + 1);
  const std::size_t names = (kNameBytes + 1) + (kMaxDepth * kNameBytes + 1) +
                            kMaxDepth * sizeof(Open) + (kMaxAttributes * kNameBytes + 1) +
                            kMaxAttributes * sizeof(std::size_t);
  const std::size_t namespaces = (kMaxNamespaces * (kNameBytes + kValueBytes) + 1) +
                                 kMaxNamespaces * sizeof(Namespace) + (kValueBytes + 1);
  // The names kept, each of a namespace and a local name as their copies hold them, their
  // values and whether present (in words of bits).
  std::size_t kept = (attributes.size() + 63) / 64 * 8;
  for (const Wanted& w : attributes) {
    kept += sizeof(Wanted) + std::string(w.uri).capacity() + 1 + std::string(w.local).capacity() +
            1 + sizeof(std::string) + (kValueBytes + 1);
  }
  const std::size_t prefixed =
      PrefixedSlots(attributes) * (sizeof(Prefixed) + sizeof(std::string) + kValueBytes + 1);
  return buffers + names + namespaces + kept + prefixed;
}

XmlPart::XmlPart(Source source, std::vector<Wanted> attributes)
    : source_(std::move(source)),
      wanted_(std::move(attributes)),
      raw_(kChunk),
      values_(wanted_.size()),
      present_(wanted_.size()),
      prefixed_(PrefixedSlots(wanted_)) {
  decoded_.reserve(kDecodedBytes);
  text_.reserve(XmlPart::kTextPiece + 8);
  name_.reserve(kNameBytes);
  open_.reserve(kMaxDepth * kNameBytes);
  opens_.reserve(kMaxDepth);
  attributeNames_.reserve(kMaxAttributes * kNameBytes);
  attributeEnds_.reserve(kMaxAttributes);
  namespaces_.reserve(kMaxNamespaces * (kNameBytes + kValueBytes));
  declared_.reserve(kMaxNamespaces);
  value_.reserve(kValueBytes);
  for (std::string& value : values_) value.reserve(kValueBytes);
  for (std::string& value : prefixed_) value.reserve(kValueBytes);
  pending_.reserve(prefixed_.size());
}

std::size_t XmlPart::Held() const {
  const auto bytes = [](const std::string& s) { return s.capacity() + 1; };
  std::size_t held = raw_.capacity() + bytes(decoded_) + bytes(text_) + bytes(name_) +
                     bytes(open_) + opens_.capacity() * sizeof(Open) + bytes(attributeNames_) +
                     attributeEnds_.capacity() * sizeof(std::size_t) + bytes(namespaces_) +
                     declared_.capacity() * sizeof(Namespace) + bytes(value_) +
                     wanted_.capacity() * sizeof(Wanted) +
                     values_.capacity() * sizeof(std::string) + present_.capacity() / 8 +
                     pending_.capacity() * sizeof(Prefixed) +
                     prefixed_.capacity() * sizeof(std::string);
  for (const Wanted& w : wanted_) held += bytes(w.uri) + bytes(w.local);
  for (const std::string& value : values_) held += bytes(value);
  for (const std::string& value : prefixed_) held += bytes(value);
  return held;
}

bool XmlPart::Fill() {
  for (;;) {
    // The bytes after those handed out last are no character: the part is refused where they
    // stand, after what comes before them (the XML declaration among it) is read.
    if (broken_) Damaged();
    const long long got = source_(raw_.data() + carry_, raw_.size() - carry_);
    if (got < 0) Damaged();
    const std::size_t bytes = carry_ + static_cast<std::size_t>(got);
    if (got == 0 && (encoding_ != Encoding::Unknown || bytes == 0)) {
      if (carry_ > 0 || continuations_ > 0) Damaged();
      return false;
    }
    std::size_t start = 0;
    if (encoding_ == Encoding::Unknown) {
      // The byte order mark tells the encoding; its first three bytes are wanted to tell.
      if (bytes < 3 && got > 0) {
        carry_ = bytes;
        continue;
      }
      const auto* b = reinterpret_cast<const unsigned char*>(raw_.data());
      if (bytes >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        encoding_ = Encoding::Utf16Le;
        start = 2;
      } else if (bytes >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        encoding_ = Encoding::Utf16Be;
        start = 2;
      } else {
        encoding_ = Encoding::Utf8;
        if (bytes >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) start = 3;
      }
    }
    carry_ = 0;
    if (encoding_ == Encoding::Utf8) {
      std::size_t lead = start;  // of the character under way
      std::size_t end = bytes;
      for (std::size_t i = start; i < bytes; ++i) {
        // Eight bytes of ASCII at once, none of them a control character.
        constexpr std::uint64_t kHigh = 0x8080808080808080u;
        constexpr std::uint64_t kSpace = 0x2020202020202020u;
        std::uint64_t eight = 0;
        while (continuations_ == 0 && i + 8 <= bytes &&
               (std::memcpy(&eight, raw_.data() + i, 8),
                (eight & kHigh) == 0 && ((eight - kSpace) & ~eight & kHigh) == 0)) {
          i += 8;
        }
        if (i == bytes) break;
        const auto c = static_cast<unsigned char>(raw_[i]);
        bool bad = false;
        if (continuations_ == 0) lead = i;
        if (continuations_ > 0) {
          bad = (c & 0xC0) != 0x80;
          code_ = code_ << 6 | (c & 0x3F);
          // A character in more bytes than it needs, or one a document may not hold.
          if (!bad && --continuations_ == 0) bad = code_ < least_ || !XmlChar(code_);
        } else if (c >= 0xC2 && c <= 0xDF) {
          continuations_ = 1;
          code_ = c & 0x1F;
          least_ = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
          continuations_ = 2;
          code_ = c & 0x0F;
          least_ = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
          continuations_ = 3;
          code_ = c & 0x07;
          least_ = 0x10000;
        } else if (c >= 0x80 || !XmlChar(c)) {
          bad = true;  // a byte that starts no character, or a control character
        }
        if (bad) {
          broken_ = true;
          end = lead;
          break;
        }
      }
      data_ = raw_.data() + start;
      size_ = end - start;
    } else {
      std::memmove(raw_.data(), raw_.data() + start, bytes - start);
      Decode(bytes - start);
    }
    pos_ = 0;
    if (size_ > 0) return true;
  }
}

void XmlPart::Decode(std::size_t bytes) {
  decoded_.clear();
  const auto* b = reinterpret_cast<const unsigned char*>(raw_.data());
  const bool little = encoding_ == Encoding::Utf16Le;
  const auto unit = [&](std::size_t i) -> char32_t {
    return little ? char32_t{b[i]} | char32_t{b[i + 1]} << 8
                  : char32_t{b[i]} << 8 | char32_t{b[i + 1]};
  };
  std::size_t i = 0;
  while (i + 2 <= bytes) {
    char32_t c = unit(i);
    std::size_t width = 2;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 4 > bytes) break;  // its second half comes with the next piece
      const char32_t low = unit(i + 2);
      c = low >= 0xDC00 && low <= 0xDFFF ? 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00) : 0;
      width = 4;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      c = 0;
    }
    // A lone half of a pair, or a character a document may not hold, ends what is read.
    if (!XmlChar(c)) {
      broken_ = true;
      i = bytes;
      break;
    }
    AppendXmlUtf8(decoded_, c);
    i += width;
  }
  carry_ = bytes - i;
  std::memmove(raw_.data(), raw_.data() + i, carry_);
  data_ = decoded_.data();
  size_ = decoded_.size();
}

}  // namespace platform::qt
