#pragma once
// The XML of a workbook part, read as it is inflated in pieces of bounded size: the reader
// never holds a whole text, attribute or run of white space, only a piece of it, the names of
// the open elements and the few attribute values asked for. The subset of XML that workbooks
// use: elements, attributes, character data with the predefined and character references,
// CDATA sections, comments and processing instructions, in UTF-8 or UTF-16 (an XML declaration
// that names another encoding is refused naming it), with namespaces. A document type
// declaration is refused (workbooks have none, and its entities could expand without bound), and
// so is whatever else a conforming reader refuses, rather than read as some other program would
// not read it.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::qt {

// A part that is no well-formed XML, XML past a bound of the reader (the text ends a sentence
// about the part), or XML in an encoding the reader does not read (the text is its name).
class XmlPartError : public std::runtime_error {
 public:
  enum class Kind { Damaged, Bound, Encoding };
  XmlPartError(const std::string& what, Kind kind) : std::runtime_error(what), kind_(kind) {}
  Kind Why() const { return kind_; }
  bool Limit() const { return kind_ == Kind::Bound; }

 private:
  Kind kind_;
};

class XmlPart {
 public:
  // Fills data with up to max bytes of the part: the count, 0 at its end, -1 when it cannot be
  // read.
  using Source = std::function<long long(char* data, std::size_t max)>;
  // The size of the pieces the part is read in.
  static constexpr std::size_t kChunk = std::size_t{64} << 10;
  // The longest piece of character data handed out at once.
  static constexpr std::size_t kTextPiece = std::size_t{4} << 10;
  // An attribute to keep: its namespace (empty for none, as an attribute without a prefix is)
  // and its local name.
  struct Wanted {
    std::string uri;
    std::string local;
  };
  // The most memory a reader that keeps these attributes holds, whatever the part.
  static std::size_t MostHeld(const std::vector<Wanted>& attributes);
  // Its bounds, in characters, elements and attributes.
  static constexpr std::size_t kMaxName = 256;
  static constexpr std::size_t kMaxDepth = 128;
  static constexpr std::size_t kMaxValue = 1024;     // of a kept attribute or a namespace
  static constexpr std::size_t kMaxAttributes = 64;  // of one element
  // Declared in the open elements, a default namespace among them.
  static constexpr std::size_t kMaxNamespaces = 64;
  static constexpr std::size_t kMaxReference = 32;  // between a reference's '&' and ';'
  // Of one element, attributes with a prefix and a local name kept in some namespace: which of
  // them is kept is known only once the element's namespaces are all declared.
  static constexpr std::size_t kMaxPrefixed = 8;

  // Keeps the values of these attributes, no others.
  XmlPart(Source source, std::vector<Wanted> attributes);

  enum class Token { Start, End, Text, Done };
  // The next token: an element's start or end (an empty element gives both), a piece of its
  // character data (a text may come in several pieces), or the end of the part. Throws
  // XmlPartError.
  Token Next();
  // The local name of the element that starts or ends.
  std::string_view Name() const;
  // At a start: the namespace of the element, empty for none.
  std::string_view Uri() const { return uri_; }
  // At a start: the value of a kept attribute, or nullptr when the element has none.
  const std::string* Attribute(std::string_view local, std::string_view uri = {}) const;
  // At a text: the piece, as UTF-8.
  std::string_view Text() const { return text_; }
  // Whether the element that starts is empty (its end follows at once).
  bool Empty() const { return closing_; }
  // The memory the reader holds now: never more than MostHeld.
  std::size_t Held() const;

 private:
  // A namespace declared by an open element: its prefix and name, in namespaces_.
  struct Namespace {
    std::size_t prefix, prefixSize, uri, uriSize;
  };
  // An open element: where its name ends in open_, and the namespaces declared before it.
  struct Open {
    std::size_t nameEnd;
    std::size_t namespaces;
  };

  int Get();
  int Peek();
  bool Fill();
  void Decode(std::size_t bytes);
  [[noreturn]] static void Damaged();
  void Expect(char c);
  void SkipSpace();
  char32_t ReadCharacter(int lead, std::string& out);
  void ReadName(int first, std::string& name);
  void ReadReference(std::string& out);
  void ReadValue(int quote, std::string* value);
  void ReadAttributes();
  void Keep(std::string_view prefix, std::string_view local, int quote);
  void ReadDeclaration();
  void Declare(std::string_view prefix, std::string_view uri);
  const Namespace* Bound(std::string_view prefix) const;
  std::string_view UriOf(std::string_view prefix) const;
  std::string_view ElementUri() const;
  std::string_view AttributeName(std::size_t i) const;
  void CheckNames();
  std::string_view OpenName() const;
  void Close();
  Token ReadMarkup(bool atStart);
  Token ReadCharacters();
  Token ReadCdata();
  void ReadInstruction(bool atStart);
  void ReadComment();

  Source source_;
  std::vector<Wanted> wanted_;
  std::vector<char> raw_;
  std::string decoded_;  // a UTF-16 part as UTF-8
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t pos_ = 0;
  std::size_t carry_ = 0;  // raw bytes of a character that goes on in the next piece
  bool broken_ = false;    // the piece ends before bytes that are no character
  enum class Encoding { Unknown, Utf8, Utf16Le, Utf16Be } encoding_ = Encoding::Unknown;
  int continuations_ = 0;  // UTF-8 bytes still owed by the last character
  char32_t code_ = 0;      // of the last character, as far as read
  char32_t least_ = 0;     // the least character of its length

  std::string open_;  // the names of the open elements, one after the other
  std::vector<Open> opens_;
  std::string namespaces_;  // prefixes and names of the namespaces in scope
  std::vector<Namespace> declared_;
  std::string name_;
  std::string_view uri_;        // of the element that starts, until the next token
  std::string attributeNames_;  // of the element that starts, one after the other
  std::vector<std::size_t> attributeEnds_;
  std::vector<std::string> values_;  // of the wanted attributes, where present_
  std::vector<bool> present_;
  // Values of prefixed attributes that may be wanted, and where their names are.
  struct Prefixed {
    std::size_t attribute;  // in attributeEnds_
    std::size_t value;      // in prefixed_
  };
  std::vector<Prefixed> pending_;
  std::vector<std::string> prefixed_;  // kMaxPrefixed for each local name kept in a namespace
  std::string value_;                  // of a namespace declaration, or of the XML declaration
  std::string text_;
  bool closing_ = false;  // an empty element's end is due
  bool begun_ = false;    // a reading step was taken
  bool rootSeen_ = false;
  bool inCdata_ = false;
  std::size_t brackets_ = 0;      // of a CDATA section's end, held back
  std::size_t textBrackets_ = 0;  // ending the character data so far
};

}  // namespace platform::qt
