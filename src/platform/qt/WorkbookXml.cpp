#include "platform/qt/WorkbookXml.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/qt/WorkbookXmlCharacters.h"

namespace platform::qt {

using xmlpart::AppendXmlUtf8;
using xmlpart::XmlChar;

namespace {

constexpr std::size_t kXmlPiece = XmlPart::kTextPiece;
// The namespaces that no document may bind to another prefix.
constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

bool XmlSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The characters that may start a name, and those that may go on with one.
bool NameStart(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
         (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
         (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0xEFFFF);
}

bool NameCharacter(char32_t c) {
  return NameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Whether c starts a character rather than going on with one.
bool CharacterStart(int c) { return (c & 0xC0) != 0x80; }

// The bytes a character of this first byte goes on with.
int Continuations(int lead) { return lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0x80 ? 1 : 0; }

// The first character of well-formed UTF-8.
char32_t FirstCharacter(std::string_view text) {
  const int lead = static_cast<unsigned char>(text[0]);
  const int more = Continuations(lead);
  char32_t code = static_cast<char32_t>(lead) & (more ? 0x3Fu >> more : 0x7Fu);
  for (int i = 1; i <= more; ++i) {
    code = code << 6 | (static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) & 0x3Fu);
  }
  return code;
}

[[noreturn]] void NotXml() {
  throw XmlPartError("it is no well-formed XML", XmlPartError::Kind::Damaged);
}

// A name's prefix and local name; a name of more than one colon, of a colon at either end, or
// of a local name that could not start a name, is no name of a namespace-aware document.
std::pair<std::string_view, std::string_view> SplitName(std::string_view name) {
  const std::size_t colon = name.find(':');
  if (colon == std::string_view::npos) return {{}, name};
  if (colon == 0 || colon + 1 == name.size() || name.find(':', colon + 1) != name.npos) NotXml();
  const std::string_view local = name.substr(colon + 1);
  if (!NameStart(FirstCharacter(local))) NotXml();
  return {name.substr(0, colon), local};
}

std::string_view XmlLocalName(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

[[noreturn]] void PastXmlBound(const std::string& what) {
  throw XmlPartError(what, XmlPartError::Kind::Bound);
}

}  // namespace

void XmlPart::Damaged() { NotXml(); }

std::string_view XmlPart::Name() const { return XmlLocalName(name_); }

const std::string* XmlPart::Attribute(std::string_view local, std::string_view uri) const {
  for (std::size_t i = 0; i < wanted_.size(); ++i) {
    if (present_[i] && wanted_[i].local == local && wanted_[i].uri == uri) return &values_[i];
  }
  return nullptr;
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

char32_t XmlPart::ReadCharacter(int lead, std::string& out) {
  // The part's bytes were checked as they came: a character is whole, or the part refused.
  out.push_back(static_cast<char>(lead));
  const int more = Continuations(lead);
  char32_t code = static_cast<char32_t>(lead) & (more ? 0x3Fu >> more : 0x7Fu);
  for (int i = 0; i < more; ++i) {
    const int c = Get();
    if (c < 0) Damaged();
    out.push_back(static_cast<char>(c));
    code = code << 6 | (static_cast<char32_t>(c) & 0x3Fu);
  }
  return code;
}

void XmlPart::ReadName(int first, std::string& name) {
  if (first < 0 || !NameStart(ReadCharacter(first, name))) Damaged();
  for (std::size_t characters = 1;; ++characters) {
    // Only markup of ASCII ends a name: any other character must go on with it.
    const int c = Peek();
    if (c < 0 || (c < 0x80 && !NameCharacter(static_cast<char32_t>(c)))) return;
    if (characters == kMaxName) {
      PastXmlBound("a name longer than " + std::to_string(kMaxName) + " characters");
    }
    if (!NameCharacter(ReadCharacter(Get(), name))) Damaged();
  }
}

void XmlPart::ReadReference(std::string& out) {
  char ref[kMaxReference];
  std::size_t n = 0;
  for (int c = Get(); c != ';'; c = Get()) {
    if (c < 0) Damaged();
    if (n == sizeof ref) {
      // A character reference of many leading zeros is XML all the same.
      const bool digits = ref[0] == '#' && std::all_of(ref + 1, ref + n, [](char d) {
                            return d == 'x' || std::isxdigit(static_cast<unsigned char>(d));
                          });
      if (digits) {
        PastXmlBound("a character reference longer than " + std::to_string(kMaxReference) +
                     " characters");
      }
      Damaged();
    }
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

void XmlPart::ReadValue(int quote, std::string* value) {
  // An attribute not kept is read all the same, in a piece of a character at a time.
  std::string ignored;
  std::string& out = value ? *value : ignored;
  std::size_t characters = 0;
  for (int v = Get(); v != quote; v = Get()) {
    if (v < 0 || v == '<') Damaged();
    // Counted before it is kept, so that a value never passes its room.
    if (value && CharacterStart(v) && characters++ == kMaxValue) {
      PastXmlBound("an attribute longer than " + std::to_string(kMaxValue) + " characters");
    }
    if (v == '&') {
      ReadReference(out);
    } else if (XmlSpace(v)) {
      // A line end, of one character or of two, is one blank, as XML normalises it.
      if (v == '\r' && Peek() == '\n') Get();
      out.push_back(' ');
    } else {
      out.push_back(static_cast<char>(v));
    }
    if (!value) out.clear();
  }
}

void XmlPart::Declare(std::string_view prefix, std::string_view uri) {
  const bool reserved = uri == kXmlNamespace || uri == kXmlnsNamespace;
  if (prefix == "xml") {
    if (uri != kXmlNamespace) Damaged();
    return;
  }
  // The default namespace, of an empty prefix, names elements only; an empty name undeclares it.
  if (prefix == "xmlns" || reserved || (!prefix.empty() && uri.empty())) Damaged();
  if (declared_.size() == kMaxNamespaces) {
    PastXmlBound("more than " + std::to_string(kMaxNamespaces) + " namespaces declared at once");
  }
  const std::size_t at = namespaces_.size();
  namespaces_.append(prefix).append(uri);
  declared_.push_back(Namespace{at, prefix.size(), at + prefix.size(), uri.size()});
}

const XmlPart::Namespace* XmlPart::Bound(std::string_view prefix) const {
  for (auto n = declared_.rbegin(); n != declared_.rend(); ++n) {
    if (std::string_view(namespaces_).substr(n->prefix, n->prefixSize) == prefix) return &*n;
  }
  return nullptr;
}

std::string_view XmlPart::UriOf(std::string_view prefix) const {
  if (prefix == "xml") return kXmlNamespace;
  const Namespace* bound = prefix == "xmlns" ? nullptr : Bound(prefix);
  if (!bound) Damaged();
  return std::string_view(namespaces_).substr(bound->uri, bound->uriSize);
}

std::string_view XmlPart::ElementUri() const {
  const std::string_view prefix = SplitName(name_).first;
  if (!prefix.empty()) return UriOf(prefix);
  // Without a prefix: the default namespace in scope, none where none is declared.
  const Namespace* bound = Bound(prefix);
  return bound ? std::string_view(namespaces_).substr(bound->uri, bound->uriSize)
               : std::string_view();
}

std::string_view XmlPart::AttributeName(std::size_t i) const {
  const std::size_t start = i == 0 ? 0 : attributeEnds_[i - 1];
  return std::string_view(attributeNames_).substr(start, attributeEnds_[i] - start);
}

void XmlPart::CheckNames() {
  if (const std::string_view prefix = SplitName(name_).first; !prefix.empty()) UriOf(prefix);
  // Two attributes of one local name must not be in one namespace under two prefixes.
  for (std::size_t i = 0; i < attributeEnds_.size(); ++i) {
    const auto [prefix, local] = SplitName(AttributeName(i));
    if (prefix.empty() || prefix == "xmlns") continue;
    const std::string_view uri = UriOf(prefix);
    for (std::size_t j = 0; j < i; ++j) {
      const auto [otherPrefix, otherLocal] = SplitName(AttributeName(j));
      if (otherLocal == local && !otherPrefix.empty() && otherPrefix != "xmlns" &&
          UriOf(otherPrefix) == uri) {
        Damaged();
      }
    }
  }
}

void XmlPart::Keep(std::string_view prefix, std::string_view local, int quote) {
  // An attribute without a prefix is in no namespace, whatever the element declares.
  if (prefix.empty()) {
    for (std::size_t i = 0; i < wanted_.size(); ++i) {
      if (wanted_[i].uri.empty() && wanted_[i].local == local) {
        present_[i] = true;
        values_[i].clear();
        ReadValue(quote, &values_[i]);
        return;
      }
    }
    ReadValue(quote, nullptr);
    return;
  }
  // The namespace of a prefix may be declared after the attribute that uses it, in the same
  // element: its value is kept until the element's namespaces are known.
  const bool wanted = std::any_of(wanted_.begin(), wanted_.end(), [&](const Wanted& w) {
    return !w.uri.empty() && w.local == local;
  });
  if (!wanted) {
    ReadValue(quote, nullptr);
    return;
  }
  std::size_t same = 0;
  for (const Prefixed& p : pending_) same += SplitName(AttributeName(p.attribute)).second == local;
  if (same == kMaxPrefixed) {
    PastXmlBound("an element of more than " + std::to_string(kMaxPrefixed) +
                 " attributes named \"" + std::string(local) + "\" with a prefix");
  }
  std::string& value = prefixed_[pending_.size()];
  value.clear();
  ReadValue(quote, &value);
  pending_.push_back(Prefixed{attributeEnds_.size() - 1, pending_.size()});
}

void XmlPart::ReadAttributes() {
  std::fill(present_.begin(), present_.end(), false);
  attributeNames_.clear();
  attributeEnds_.clear();
  pending_.clear();
  for (;;) {
    const bool spaced = XmlSpace(Peek());
    SkipSpace();
    const int c = Get();
    if (c == '>') break;
    if (c == '/') {
      Expect('>');
      closing_ = true;
      break;
    }
    if (!spaced) Damaged();
    if (attributeEnds_.size() == kMaxAttributes) {
      PastXmlBound("an element of more than " + std::to_string(kMaxAttributes) + " attributes");
    }
    const std::size_t start = attributeNames_.size();
    ReadName(c, attributeNames_);
    const std::string_view name = std::string_view(attributeNames_).substr(start);
    // An attribute may stand once in an element.
    for (std::size_t i = 0; i < attributeEnds_.size(); ++i) {
      if (AttributeName(i) == name) Damaged();
    }
    attributeEnds_.push_back(attributeNames_.size());
    SkipSpace();
    Expect('=');
    SkipSpace();
    const int quote = Get();
    if (quote != '"' && quote != '\'') Damaged();
    const auto [prefix, local] = SplitName(name);
    if (name == "xmlns" || prefix == "xmlns") {
      value_.clear();
      ReadValue(quote, &value_);
      Declare(prefix.empty() ? prefix : local, value_);
      continue;
    }
    Keep(prefix, local, quote);
  }
  CheckNames();
  // Of the prefixed attributes, those whose namespace is wanted, now that it is known; at most
  // one of a local name is in one namespace.
  for (const Prefixed& p : pending_) {
    const auto [prefix, local] = SplitName(AttributeName(p.attribute));
    const std::string_view uri = UriOf(prefix);
    for (std::size_t i = 0; i < wanted_.size(); ++i) {
      if (wanted_[i].local == local && wanted_[i].uri == uri) {
        present_[i] = true;
        values_[i].assign(prefixed_[p.value]);
      }
    }
  }
}

std::string_view XmlPart::OpenName() const {
  const std::size_t start = opens_.size() > 1 ? opens_[opens_.size() - 2].nameEnd : 0;
  return std::string_view(open_).substr(start);
}

void XmlPart::Close() {
  uri_ = {};
  name_.assign(OpenName());
  open_.resize(open_.size() - name_.size());
  declared_.resize(opens_.back().namespaces);
  namespaces_.resize(declared_.empty() ? 0 : declared_.back().uri + declared_.back().uriSize);
  opens_.pop_back();
}

void XmlPart::ReadInstruction(bool atStart) {
  name_.clear();
  ReadName(Get(), name_);
  // A target of these letters in any case is the XML declaration, which only starts a document.
  const bool declaration = name_.size() == 3 && (name_[0] | 0x20) == 'x' &&
                           (name_[1] | 0x20) == 'm' && (name_[2] | 0x20) == 'l';
  if (declaration && (!atStart || name_ != "xml")) Damaged();
  if (declaration) {
    ReadDeclaration();
    return;
  }
  // A document of namespaces has no colon in a target.
  if (name_.find(':') != std::string::npos) Damaged();
  if (Peek() == '?') {
    Get();
    Expect('>');
    return;
  }
  if (!XmlSpace(Peek())) Damaged();
  for (int before = 0, c = Get();; before = c, c = Get()) {
    if (c < 0) Damaged();
    if (before == '?' && c == '>') return;
  }
}

void XmlPart::ReadDeclaration() {
  // Its version, then its encoding and whether it stands alone, each of these at most once and
  // in this order, each after white space.
  static constexpr std::string_view kNames[] = {"version", "encoding", "standalone"};
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t next = 0;  // of kNames, the first that may come
  for (;;) {
    const bool spaced = XmlSpace(Peek());
    SkipSpace();
    if (Peek() == '?') {
      Get();
      Expect('>');
      if (next == 0) Damaged();
      return;
    }
    if (!spaced) Damaged();
    name_.clear();
    ReadName(Get(), name_);
    std::size_t at = next;
    while (at < std::size(kNames) && kNames[at] != name_) ++at;
    if (at == std::size(kNames) || (next == 0 && at != 0)) Damaged();
    next = at + 1;
    SkipSpace();
    Expect('=');
    SkipSpace();
    const int quote = Get();
    if (quote != '"' && quote != '\'') Damaged();
    value_.clear();
    for (int c = Get(); c != quote; c = Get()) {
      // Each value is of ASCII letters, digits and marks.
      if (c < 0 || c >= 0x80 || c == '<') Damaged();
      if (value_.size() == kMaxValue) {
        PastXmlBound("an attribute longer than " + std::to_string(kMaxValue) + " characters");
      }
      value_.push_back(static_cast<char>(c));
    }
    const std::string_view value = value_;
    if (at == 0) {
      if (value.size() < 3 || !value.starts_with("1.") ||
          !std::all_of(value.begin() + 2, value.end(), digit)) {
        Damaged();
      }
    } else if (at == 1) {
      const bool name = !value.empty() && letter(value[0]) &&
                        std::all_of(value.begin(), value.end(), [&](char c) {
                          return letter(c) || digit(c) || c == '.' || c == '_' || c == '-';
                        });
      if (!name) Damaged();
      std::string upper(value);
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // Of these two the byte order mark tells which, as spreadsheets read them.
      if (upper != "UTF-8" && upper != "UTF-16") {
        throw XmlPartError(std::string(value), XmlPartError::Kind::Encoding);
      }
    } else if (value != "yes" && value != "no") {
      Damaged();
    }
  }
}

void XmlPart::ReadComment() {
  // "--" only ends a comment.
  for (int c = Get();; c = Get()) {
    if (c < 0) Damaged();
    if (c == '-' && Peek() == '-') {
      Get();
      Expect('>');
      return;
    }
  }
}

XmlPart::Token XmlPart::ReadMarkup(bool atStart) {
  const int c = Get();
  if (c == '/') {
    name_.clear();
    ReadName(Get(), name_);
    SkipSpace();
    Expect('>');
    if (opens_.empty() || OpenName() != name_) Damaged();
    Close();
    return Token::End;
  }
  if (c == '?') {
    ReadInstruction(atStart);
    return Token::Done;
  }
  if (c == '!') {
    if (Peek() == '-') {
      Get();
      Expect('-');
      ReadComment();
      return Token::Done;
    }
    for (const char k : std::string_view("[CDATA[")) Expect(k);
    if (opens_.empty()) Damaged();
    inCdata_ = true;
    return Token::Done;
  }
  if (opens_.empty() && rootSeen_) Damaged();
  const std::size_t scope = declared_.size();
  name_.clear();
  ReadName(c, name_);
  ReadAttributes();
  if (opens_.size() >= kMaxDepth) {
    PastXmlBound("elements nested deeper than " + std::to_string(kMaxDepth) + " levels");
  }
  open_.append(name_);
  opens_.push_back(Open{open_.size(), scope});
  uri_ = ElementUri();
  rootSeen_ = true;
  return Token::Start;
}

XmlPart::Token XmlPart::ReadCharacters() {
  text_.clear();
  while (text_.size() < kXmlPiece && (pos_ < size_ || Fill())) {
    // Plain bytes up to markup, a reference, a carriage return or a '>', taken at once.
    const char* begin = data_ + pos_;
    const std::size_t room = std::min(size_ - pos_, kXmlPiece - text_.size());
    std::size_t n = 0;
    while (n < room && begin[n] != '<' && begin[n] != '&' && begin[n] != '\r' && begin[n] != '>') {
      ++n;
    }
    text_.append(begin, n);
    pos_ += n;
    // The brackets that end the text so far: "]]>" ends only a CDATA section.
    std::size_t ending = 0;
    while (ending < n && begin[n - 1 - ending] == ']') ++ending;
    textBrackets_ = ending == n ? textBrackets_ + n : ending;
    if (n == room) continue;
    const int c = Peek();
    if (c == '<') break;
    Get();
    if (c == '&') {
      // Outside the root element no reference may stand.
      if (opens_.empty()) Damaged();
      ReadReference(text_);
    } else if (c == '>') {
      if (textBrackets_ >= 2) Damaged();
      text_.push_back('>');
    } else {
      if (Peek() == '\n') Get();
      text_.push_back('\n');
    }
    textBrackets_ = 0;
  }
  if (!opens_.empty()) return Token::Text;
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
    Close();
    return Token::End;
  }
  // Done from a reading step means it gave no token: read on.
  for (;;) {
    const bool atStart = !begun_;
    begun_ = true;
    Token token = Token::Done;
    if (inCdata_) {
      token = ReadCdata();
    } else {
      const int c = Peek();
      if (c < 0) {
        if (!opens_.empty() || !rootSeen_) Damaged();
        return Token::Done;
      }
      if (c == '<') {
        Get();
        textBrackets_ = 0;
        token = ReadMarkup(atStart);
      } else {
        token = ReadCharacters();
      }
    }
    if (token != Token::Done) return token;
  }
}

}  // namespace platform::qt
