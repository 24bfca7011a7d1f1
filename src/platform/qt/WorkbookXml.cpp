#include "platform/qt/WorkbookXml.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform::qt {

namespace {

// Bounds of what a reader keeps: far beyond any name or attribute a workbook writes.
constexpr std::size_t kMaxXmlName = 256;
constexpr std::size_t kMaxXmlDepth = 128;
constexpr std::size_t kMaxXmlAttribute = 1024;
// The longest piece of character data handed out at once.
constexpr std::size_t kXmlPiece = std::size_t{4} << 10;

bool XmlSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool XmlNameEnds(int c) {
  return c < 0 || XmlSpace(c) || c == '/' || c == '>' || c == '=' || c == '<' || c == '"' ||
         c == '\'' || c == '&';
}

std::string_view XmlLocalName(std::string_view name) {
  const std::size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

void AppendXmlUtf8(std::string& out, char32_t c) {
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
bool XmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

[[noreturn]] void PastXmlBound(const std::string& what) { throw XmlPartError(what, true); }

}  // namespace

std::size_t XmlPart::MostHeld(std::size_t attributes) {
  // A name grows by doubling: up to twice its bound.
  const std::size_t name = sizeof(std::string) + 2 * kMaxXmlName + 2;
  const std::size_t buffers = kChunk + kChunk / 2 * 3 + 8 + kXmlPiece + 8;
  const std::size_t names = (2 * kMaxXmlDepth + 2) * name;
  // A value grows by doubling: up to twice its bound.
  const std::size_t kept = attributes * (name + sizeof(std::string) + 2 * kMaxXmlAttribute + 2);
  return buffers + names + kept;
}

XmlPart::XmlPart(Source source, std::vector<std::string> attributes)
    : source_(std::move(source)), wanted_(std::move(attributes)), raw_(kChunk) {
  text_.reserve(kXmlPiece + 8);
  attributes_.reserve(wanted_.size());
  open_.reserve(16);
}

void XmlPart::Damaged() { throw XmlPartError("it is no well-formed XML", false); }

std::string_view XmlPart::Name() const { return XmlLocalName(name_); }

const std::string* XmlPart::Attribute(std::string_view name) const {
  for (const auto& [key, value] : attributes_) {
    if (key == name) return &value;
  }
  return nullptr;
}

bool XmlPart::Fill() {
  for (;;) {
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
      for (std::size_t i = start; i < bytes; ++i) {
        // Eight bytes of ASCII at once.
        std::uint64_t eight = 0;
        while (continuations_ == 0 && i + 8 <= bytes &&
               (std::memcpy(&eight, raw_.data() + i, 8), (eight & 0x8080808080808080u) == 0)) {
          i += 8;
        }
        if (i == bytes) break;
        const auto c = static_cast<unsigned char>(raw_[i]);
        if (continuations_ > 0) {
          if ((c & 0xC0) != 0x80) Damaged();
          --continuations_;
        } else if (c >= 0x80) {
          if (c >= 0xC2 && c <= 0xDF) {
            continuations_ = 1;
          } else if (c >= 0xE0 && c <= 0xEF) {
            continuations_ = 2;
          } else if (c >= 0xF0 && c <= 0xF4) {
            continuations_ = 3;
          } else {
            Damaged();
          }
        }
      }
      data_ = raw_.data() + start;
      size_ = bytes - start;
    } else {
      std::memmove(raw_.data(), raw_.data() + start, bytes - start);
      Decode(bytes - start);
    }
    pos_ = 0;
    if (size_ > 0) return true;
  }
}

void XmlPart::Decode(std::size_t bytes) {
  if (decoded_.capacity() == 0) decoded_.reserve(kChunk / 2 * 3 + 8);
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
      if (low < 0xDC00 || low > 0xDFFF) Damaged();
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      width = 4;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      Damaged();
    }
    AppendXmlUtf8(decoded_, c);
    i += width;
  }
  carry_ = bytes - i;
  std::memmove(raw_.data(), raw_.data() + i, carry_);
  data_ = decoded_.data();
  size_ = decoded_.size();
}

inline int XmlPart::Peek() {
  if (pos_ == size_ && !Fill()) return -1;
  return static_cast<unsigned char>(data_[pos_]);
}

inline int XmlPart::Get() {
  if (pos_ == size_ && !Fill()) return -1;
  return static_cast<unsigned char>(data_[pos_++]);
}

void XmlPart::Expect(char c) {
  if (Get() != static_cast<unsigned char>(c)) Damaged();
}

void XmlPart::SkipSpace() {
  while (XmlSpace(Peek())) Get();
}

std::string XmlPart::ReadName(int first) {
  const bool starts = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') ||
                      first == '_' || first == ':' || first >= 0x80;
  if (!starts) Damaged();
  std::string name(1, static_cast<char>(first));
  while (!XmlNameEnds(Peek())) {
    if (name.size() >= kMaxXmlName) {
      PastXmlBound("a name longer than " + std::to_string(kMaxXmlName) + " characters");
    }
    name.push_back(static_cast<char>(Get()));
  }
  return name;
}

void XmlPart::ReadReference(std::string& out) {
  char ref[32];
  std::size_t n = 0;
  for (int c = Get(); c != ';'; c = Get()) {
    if (c < 0 || n == sizeof ref) Damaged();
    ref[n++] = static_cast<char>(c);
  }
  const std::string_view name(ref, n);
  static constexpr std::pair<std::string_view, char> kPredefined[] = {
      {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
  for (const auto& [entity, c] : kPredefined) {
    if (name == entity) {
      out.push_back(c);
      return;
    }
  }
  // Without a document type no other entity is declared: only character references remain.
  if (n < 2 || ref[0] != '#') Damaged();
  const bool hex = ref[1] == 'x';
  if (hex && n < 3) Damaged();
  char32_t code = 0;
  for (std::size_t i = hex ? 2 : 1; i < n; ++i) {
    const char c = ref[i];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) Damaged();
    code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    if (code > 0x10FFFF) Damaged();
  }
  if (!XmlChar(code)) Damaged();
  AppendXmlUtf8(out, code);
}

void XmlPart::ReadAttributes() {
  attributes_.clear();
  std::string ignored;
  for (;;) {
    const bool spaced = XmlSpace(Peek());
    SkipSpace();
    const int c = Get();
    if (c == '>') return;
    if (c == '/') {
      Expect('>');
      closing_ = true;
      return;
    }
    if (!spaced) Damaged();
    const std::string name = ReadName(c);
    SkipSpace();
    Expect('=');
    SkipSpace();
    const int quote = Get();
    if (quote != '"' && quote != '\'') Damaged();
    // Namespace declarations are no attributes of the element; of two attributes of one local
    // name the first is kept.
    const std::string_view local = XmlLocalName(name);
    const bool declaration = name == "xmlns" || name.rfind("xmlns:", 0) == 0;
    const bool keep = !declaration && Attribute(local) == nullptr &&
                      std::find(wanted_.begin(), wanted_.end(), local) != wanted_.end();
    std::string* value = &ignored;
    if (keep) {
      attributes_.emplace_back(std::string(local), std::string());
      value = &attributes_.back().second;
    }
    for (int v = Get(); v != quote; v = Get()) {
      if (v < 0 || v == '<') Damaged();
      if (v == '&') {
        ReadReference(*value);
      } else {
        value->push_back(static_cast<char>(XmlSpace(v) ? ' ' : v));
      }
      if (!keep) {
        value->clear();
      } else if (value->size() > kMaxXmlAttribute) {
        PastXmlBound("an attribute longer than " + std::to_string(kMaxXmlAttribute) +
                     " characters");
      }
    }
  }
}

void XmlPart::SkipUntil(std::string_view end) {
  // end is a run of one character and a last one: "?>" or "-->".
  const std::size_t run = end.size() - 1;
  std::size_t seen = 0;
  for (int c = Get();; c = Get()) {
    if (c < 0) Damaged();
    if (c == end[0]) {
      ++seen;
    } else if (c == end.back() && seen >= run) {
      return;
    } else {
      seen = 0;
    }
  }
}

XmlPart::Token XmlPart::ReadMarkup() {
  const int c = Get();
  if (c == '/') {
    name_ = ReadName(Get());
    SkipSpace();
    Expect('>');
    if (open_.empty() || open_.back() != name_) Damaged();
    open_.pop_back();
    return Token::End;
  }
  if (c == '?') {
    SkipUntil("?>");
    return Token::Done;
  }
  if (c == '!') {
    if (Peek() == '-') {
      Get();
      Expect('-');
      SkipUntil("-->");
      return Token::Done;
    }
    for (const char k : std::string_view("[CDATA[")) Expect(k);
    if (open_.empty()) Damaged();
    inCdata_ = true;
    return Token::Done;
  }
  if (open_.empty() && rootSeen_) Damaged();
  name_ = ReadName(c);
  ReadAttributes();
  if (open_.size() >= kMaxXmlDepth) {
    PastXmlBound("elements nested deeper than " + std::to_string(kMaxXmlDepth) + " levels");
  }
  open_.push_back(name_);
  rootSeen_ = true;
  return Token::Start;
}

XmlPart::Token XmlPart::ReadCharacters() {
  text_.clear();
  while (text_.size() < kXmlPiece && (pos_ < size_ || Fill())) {
    // Plain bytes up to markup, a reference or a carriage return, taken at once.
    const char* begin = data_ + pos_;
    const std::size_t room = std::min(size_ - pos_, kXmlPiece - text_.size());
    std::size_t n = 0;
    while (n < room && begin[n] != '<' && begin[n] != '&' && begin[n] != '\r') ++n;
    text_.append(begin, n);
    pos_ += n;
    if (n == room) continue;
    const int c = Peek();
    if (c == '<') break;
    Get();
    if (c == '&') {
      ReadReference(text_);
    } else {
      if (Peek() == '\n') Get();
      text_.push_back('\n');
    }
  }
  if (!open_.empty()) return Token::Text;
  // Outside the root element only white space may stand.
  if (!std::all_of(text_.begin(), text_.end(), [](char c) { return XmlSpace(c); })) Damaged();
  return Token::Done;
}

XmlPart::Token XmlPart::ReadCdata() {
  text_.clear();
  while (inCdata_ && text_.size() < kXmlPiece) {
    const int c = Get();
    if (c < 0) Damaged();
    if (c == ']' && brackets_ < 2) {
      ++brackets_;
      continue;
    }
    if (c == '>' && brackets_ == 2) {
      inCdata_ = false;
    } else if (c == ']') {
      text_.push_back(']');  // of three brackets the first is text
    } else {
      text_.append(brackets_, ']');
      text_.push_back(static_cast<char>(c));
    }
    if (c != ']') brackets_ = 0;
  }
  return text_.empty() ? Token::Done : Token::Text;
}

XmlPart::Token XmlPart::Next() {
  if (closing_) {
    closing_ = false;
    name_ = open_.back();
    open_.pop_back();
    return Token::End;
  }
  // Done from a reading step means it gave no token: read on.
  for (;;) {
    Token token = Token::Done;
    if (inCdata_) {
      token = ReadCdata();
    } else {
      const int c = Peek();
      if (c < 0) {
        if (!open_.empty() || !rootSeen_) Damaged();
        return Token::Done;
      }
      if (c == '<') {
        Get();
        token = ReadMarkup();
      } else {
        token = ReadCharacters();
      }
    }
    if (token != Token::Done) return token;
  }
}

}  // namespace platform::qt
