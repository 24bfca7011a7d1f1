// The XML reader of workbook parts on its own: each bound read at its limit and refused past it,
// counted in characters; references and CDATA read as XML reads them; malformed XML refused;
// each element's namespace; characters split across the pieces the part comes in; and any split
// of a part into pieces giving the same tokens as the whole.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <QString>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/qt/WorkbookXml.h"

using platform::qt::XmlPart;
using platform::qt::XmlPartError;

namespace {

// The attributes the tests keep: r and t in no namespace, id in the namespace "urn:r".
const std::vector<XmlPart::Wanted> kWanted = {{"", "r"}, {"", "t"}, {"urn:r", "id"}};

// The tokens of doc, read in pieces of these sizes (the last one repeated, within the room the
// reader gives): "<a r=1>" for a start with its kept attributes, "</a>" for an end, the texts as
// they come; "!bound", "!damaged" or "!encoding NAME" where the reader refuses the part, and
// "!held" where the reader held more memory than it counts.
// doc in pieces of these sizes, the last one repeated, within the room the reader gives.
XmlPart::Source Pieces(const std::string& doc, const std::vector<std::size_t>& pieces) {
  return [&doc, pieces, at = std::size_t{0}, piece = std::size_t{0}](
             char* data, std::size_t max) mutable -> long long {
    const std::size_t want = pieces[std::min(piece++, pieces.size() - 1)];
    const std::size_t n = std::min({max, want, doc.size() - at});
    std::memcpy(data, doc.data() + at, n);
    at += n;
    return static_cast<long long>(n);
  };
}

std::string Tokens(const std::string& doc, const std::vector<std::size_t>& pieces = {1 << 20}) {
  XmlPart xml(Pieces(doc, pieces), kWanted);
  std::string out;
  try {
    for (XmlPart::Token token; (token = xml.Next()) != XmlPart::Token::Done;) {
      if (token == XmlPart::Token::Start) {
        out += "<" + std::string(xml.Name());
        for (const XmlPart::Wanted& w : kWanted) {
          const std::string* value = xml.Attribute(w.local, w.uri);
          if (value) out += " " + w.local + "=" + *value;
        }
        out += ">";
      } else if (token == XmlPart::Token::End) {
        out += "</" + std::string(xml.Name()) + ">";
      } else {
        out += xml.Text();
      }
    }
  } catch (const XmlPartError& e) {
    switch (e.Why()) {
      case XmlPartError::Kind::Bound:
        out += "!bound";
        break;
      case XmlPartError::Kind::Damaged:
        out += "!damaged";
        break;
      case XmlPartError::Kind::Encoding:
        out += std::string("!encoding ") + e.what();
        break;
    }
  }
  if (xml.Held() > XmlPart::MostHeld(kWanted)) out += "!held";
  return out;
}

std::string Copies(const std::string& piece, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += piece;
  return out;
}

// text (UTF-8) in UTF-16 of either byte order, with its byte order mark.
std::string Utf16Of(const std::string& text, bool little) {
  std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t unit : QString::fromUtf8(text).toStdU16String()) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    out += little ? std::string{low, high} : std::string{high, low};
  }
  return out;
}

const std::string kEuroSign = "\xE2\x82\xAC";    // one character in three bytes
const std::string kSmiley = "\xF0\x9F\x98\x80";  // one character in four (U+1F600)

}  // namespace

// Each bound of the reader at its limit and one past it: names, nesting, kept attributes and
// namespace declarations, counted in characters of one to four bytes; the attributes of an
// element. An attribute that is not kept may be of any length.
TEST(WorkbookXml, EachBoundIsReadAtItsLimitAndRefusedOnePastIt) {
  const auto named = [](const std::string& name) { return "<" + name + "/>"; };
  const auto kept = [](const std::string& value) { return "<c r=\"" + value + "\"/>"; };
  const auto nested = [](std::size_t depth) {
    return Copies("<a>", depth) + "x" + Copies("</a>", depth);
  };
  const auto attributes = [](std::size_t n) {
    std::string tag = "<a";
    for (std::size_t i = 0; i < n; ++i) tag += " a" + std::to_string(i) + "=''";
    return tag + "/>";
  };
  // The namespaces in scope: half declared on the root, the rest on its child.
  const auto namespaces = [](std::size_t n) {
    std::string root = "<a";
    std::string child = "<b";
    for (std::size_t i = 0; i < n; ++i) {
      (i < n / 2 ? root : child) +=
          " xmlns:p" + std::to_string(i) + "='u" + std::to_string(i) + "'";
    }
    return root + ">" + child + "/></a>";
  };
  // Attributes of the kept name id, each with a prefix of a namespace declared after it.
  const auto prefixed = [](std::size_t n) {
    std::string tag = "<a";
    for (std::size_t i = 0; i < n; ++i) tag += " p" + std::to_string(i) + ":id=''";
    for (std::size_t i = 0; i < n; ++i) {
      tag += " xmlns:p" + std::to_string(i) + "='" +
             (i + 1 == n ? std::string("urn:r") : "u" + std::to_string(i)) + "'";
    }
    return tag + "/>";
  };
  const std::string reference = "&#" + Copies("0", 29) + "65;";  // 32 characters
  struct Case {
    const char* what;
    std::string at, past;
  };
  const std::vector<Case> cases = {
      {"an element name", named(Copies("n", 256)), named(Copies("n", 257))},
      {"an element name in three bytes a character", named(Copies(kEuroSign, 256)),
       named(Copies(kEuroSign, 257))},
      {"an element name in four bytes a character", named("n" + Copies(kSmiley, 255)),
       named("n" + Copies(kSmiley, 256))},
      {"an attribute name", "<a " + Copies("n", 256) + "='1'/>",
       "<a " + Copies("n", 257) + "='1'/>"},
      {"a closing name", "<" + Copies(kEuroSign, 256) + "></" + Copies(kEuroSign, 256) + ">",
       "<" + Copies(kEuroSign, 256) + "></" + Copies(kEuroSign, 257) + ">"},
      {"nesting", nested(128), nested(129)},
      {"a kept attribute", kept(Copies("v", 1024)), kept(Copies("v", 1025))},
      {"a kept attribute in four bytes a character", kept(Copies(kSmiley, 1024)),
       kept(Copies(kSmiley, 1025))},
      {"a kept attribute of references", kept(Copies("&#x1F600;", 1024)),
       kept(Copies("&#x1F600;", 1025))},
      {"a kept attribute of line ends", kept(Copies("\r\n", 1024)), kept(Copies("\r\n", 1025))},
      {"a character reference", "<a>" + reference + "</a>",
       "<a>&#0" + reference.substr(2) + "</a>"},
      {"prefixed attributes of a kept name", prefixed(8), prefixed(9)},
      {"a namespace", "<a xmlns:p='" + Copies(kEuroSign, 1024) + "'/>",
       "<a xmlns:p='" + Copies(kEuroSign, 1025) + "'/>"},
      {"the attributes of an element", attributes(64), attributes(65)},
      {"the namespaces in scope", namespaces(64), namespaces(65)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string at = Tokens(c.at);
    const std::string past = Tokens(c.past);
    EXPECT_EQ(at.find('!'), std::string::npos) << at.substr(0, 80);
    EXPECT_TRUE(past.ends_with("!bound")) << past.substr(0, 80);
  }
  // A kept value is read whole, as it was written, each line end in it one blank.
  EXPECT_EQ(Tokens(kept("a\r\nb\rc\nd\te&#13;&#10;")), "<c r=a b c d e\r\n></c>");
  EXPECT_EQ(Tokens("<a>" + reference + "</a>"), "<a>A</a>");
  EXPECT_EQ(Tokens(prefixed(8)), "<a id=></a>");
  // A UTF-16 piece of the most UTF-8 bytes, three for each two.
  EXPECT_EQ(Tokens(Utf16Of("<a>" + Copies(kEuroSign, 40000) + "</a>", true)),
            "<a>" + Copies(kEuroSign, 40000) + "</a>");
  EXPECT_EQ(Tokens(kept(Copies(kSmiley, 1024))), "<c r=" + Copies(kSmiley, 1024) + "></c>");
  EXPECT_EQ(Tokens(kept(Copies("&#x1F600;", 1024))), "<c r=" + Copies(kSmiley, 1024) + "></c>");
  EXPECT_EQ(Tokens("<a b='" + Copies(kSmiley, 100000) + "'/>"), "<a></a>");
  // The namespaces of an element that ends leave the scope.
  EXPECT_EQ(Tokens("<a>" + Copies(namespaces(64), 3) + "</a>").find('!'), std::string::npos);
}

// Character and entity references and CDATA sections, read as XML reads them: five entities,
// decimal and lower-case hexadecimal references (of digits in either case) to characters a
// document may hold, and a CDATA section ended by the first "]]>".
TEST(WorkbookXml, ReferencesAndCdataReadAsXmlReadsThem) {
  const std::pair<std::string, std::string> cases[] = {
      {"&lt;&gt;&amp;&apos;&quot;", "<>&'\""},
      {"&#65;&#x41;&#x4a;&#x4A;&#x0041;", "AAJJA"},
      {"&#9;&#10;&#13;", "\t\n\r"},
      {"&#x1F600;&#128512;", kSmiley + kSmiley},
      {"&#X41;", "!damaged"},
      {"&#x;", "!damaged"},
      {"&#;", "!damaged"},
      {"&#x4G;", "!damaged"},
      {"&#0;", "!damaged"},
      {"&#x8;", "!damaged"},
      {"&#xD800;", "!damaged"},
      {"&#xFFFE;", "!damaged"},
      {"&#x110000;", "!damaged"},
      {"&nbsp;", "!damaged"},
      {"&amp", "!damaged"},
      {"<![CDATA[]]>", ""},
      {"<![CDATA[]]]>", "]"},
      {"<![CDATA[]]]]>", "]]"},
      {"<![CDATA[a]b]]c]]]>", "a]b]]c]"},
      {"<![CDATA[]>]]>", "]>"},
      {"<![CDATA[]] >]]>", "]] >"},
      {"<![CDATA[<b>&amp;]]>", "<b>&amp;"},
      {"<![CDATA[x]]>]]>", "x!damaged"},
      {"<![CDATA[x]]", "!damaged"},
      {"]>", "]>"},
      {"] ]>", "] ]>"},
      {"]]&gt;", "]]>"},
      {"]]>", "!damaged"},
      {"]]]>", "!damaged"},
      // "]]" ending a piece of text, or split by its end, and '>' after it.
      {Copies("x", XmlPart::kTextPiece - 2) + "]]>",
       Copies("x", XmlPart::kTextPiece - 2) + "]]!damaged"},
      {Copies("x", XmlPart::kTextPiece - 1) + "]]>",
       Copies("x", XmlPart::kTextPiece - 1) + "]!damaged"},
      {Copies("x", XmlPart::kTextPiece - 2) + "] ]>",
       Copies("x", XmlPart::kTextPiece - 2) + "] ]>"},
      {"a\r\nb\rc", "a\nb\nc"},
  };
  for (const auto& [inside, text] : cases) {
    SCOPED_TRACE(inside);
    const bool damaged = text.ends_with("!damaged");
    EXPECT_EQ(Tokens("<a>" + inside + "</a>"), "<a>" + text + (damaged ? "" : "</a>"));
  }
}

// What a conforming reader refuses is refused, each beside a neighbour that reads: an
// attribute twice (by its name, or in one namespace under two prefixes, the last of the most an
// element has among them), "--" in a comment, an XML declaration anywhere but at the very start,
// a prefix no namespace is bound to, a name of a character no name holds, or a prefix or local
// name that could not start a name, anything but white space, comments and instructions after
// the root element, and a character that XML does not allow or that is not written as UTF-8
// writes it, refused where it stands.
TEST(WorkbookXml, MalformedXmlIsRefused) {
  // 63 attributes and the last one.
  const auto sixtyFourth = [](const std::string& last) {
    std::string tag = "<a xmlns:x='u' xmlns:y='u' x:b=''";
    for (int i = 3; i < 63; ++i) tag += " a" + std::to_string(i) + "=''";
    return tag + " " + last + "/>";
  };
  const std::pair<std::string, std::string> cases[] = {
      {"<a r='1' r='2'/>", "!damaged"},
      {sixtyFourth("a3=''"), "!damaged"},
      {sixtyFourth("a62=''"), "!damaged"},
      {sixtyFourth("y:b=''"), "!damaged"},
      {sixtyFourth("a63=''"), "<a></a>"},
      {"<a r='1' x:r='2' xmlns:x='u'/>", "<a r=1></a>"},
      {"<a x:r='1' y:r='2' xmlns:x='u' xmlns:y='u'/>", "!damaged"},
      {"<a x:r='1' y:r='2' xmlns:x='u' xmlns:y='v'/>", "<a></a>"},
      {"<a xmlns:x='u' xmlns:x='u'/>", "!damaged"},
      {"<a xmlns='u' xmlns='u'/>", "!damaged"},
      {"<a><!-- a - b --></a>", "<a></a>"},
      {"<a><!----></a>", "<a></a>"},
      {"<a><!-- a -- b --></a>", "<a>!damaged"},
      {"<a><!-- a ---></a>", "<a>!damaged"},
      {"<?xml version='1.0'?><a/>", "<a></a>"},
      {" <?xml version='1.0'?><a/>", "!damaged"},
      {"<!-- --><?xml version='1.0'?><a/>", "!damaged"},
      {"<a><?xml version='1.0'?></a>", "<a>!damaged"},
      {"<a/><?xml version='1.0'?>", "<a></a>!damaged"},
      {"<?XML version='1.0'?><a/>", "!damaged"},
      {"<a><?xml-stylesheet href='s'?><?p?></a>", "<a></a>"},
      {"<a><?p?q?></a>", "<a>!damaged"},
      {"<x:a/>", "!damaged"},
      {"<x:a xmlns:x='u'><x:b/></x:a>", "<a><b></b></a>"},
      {"<a x:r='1'/>", "!damaged"},
      {"<a x:r='1' xmlns:x='u'/>", "<a></a>"},
      {"<a id='9' r:id='1' xmlns:r='urn:r'/>", "<a id=1></a>"},
      {"<a r:id='1' q:id='2' xmlns:r='urn:r' xmlns:q='u'/>", "<a id=1></a>"},
      {"<a q:id='2' r:id='1' xmlns:r='urn:r' xmlns:q='u'/>", "<a id=1></a>"},
      {"<b xmlns:r='urn:r'><a r:id='1' xmlns:r='u'/></b>", "<b><a></a></b>"},
      {"<b xmlns:r='urn:r'><a r:id='1'/></b>", "<b><a id=1></a></b>"},
      {"<a><x:b xmlns:x='u'/><x:c/></a>", "<a><b></b>!damaged"},
      {"<a xml:space='preserve'/>", "<a></a>"},
      {"<xmlns:a/>", "!damaged"},
      {"<a xmlns:p=''/>", "!damaged"},
      {"<a xmlns:xml='u'/>", "!damaged"},
      {"<a:b:c xmlns:a='u'/>", "!damaged"},
      {"<a r!='1'/>", "!damaged"},
      {"<a\xC3\x97/>", "!damaged"},  // U+00D7 goes on with no name
      {"<\xC2\xB7/>", "!damaged"},   // U+00B7 goes on with a name, starts none
      {"<a\xC2\xB7 \xC3\xA9=''/>", "<a\xC2\xB7></a\xC2\xB7>"},
      {"<a xmlns:1='u'/>", "!damaged"},
      {"<a r:-1='' xmlns:r='u'/>", "!damaged"},
      {"<a:\xC2\xB7 xmlns:a='u'/>", "!damaged"},
      {"<a><?a:b?></a>", "<a>!damaged"},
      {"<a/>\n <!-- --> <?p?>\r\n", "<a></a>"},
      {"<a/>x", "<a></a>!damaged"},
      {"<a/>&#32;", "<a></a>!damaged"},
      {"<a/><b/>", "<a></a>!damaged"},
      {"<a/><![CDATA[ ]]>", "<a></a>!damaged"},
      {"<!DOCTYPE a><a/>", "!damaged"},
      // Characters a document may not hold, or bytes that are no UTF-8 of one; the part is
      // refused as its piece is read.
      {"<a>\x01</a>", "<a>!damaged"},
      {"<a b='\x1F'/>", "!damaged"},
      {"<a/>\x0B", "<a></a>!damaged"},
      {"<a>\t\x7F\xEF\xBF\xBD</a>", "<a>\t\x7F\xEF\xBF\xBD</a>"},
      {"<a>\x80</a>", "<a>!damaged"},      // a byte that goes on with a character
      {"<a>\xC1\xBF</a>", "<a>!damaged"},  // U+007F in two bytes
      {"<a>\xF5\x80\x80\x80</a>", "<a>!damaged"},
      {"<a>\xEF\xBF\xBE</a>", "<a>!damaged"},      // U+FFFE
      {"<a>\xED\xA0\x80</a>", "<a>!damaged"},      // a surrogate
      {"<a>\xE0\x80\xAF</a>", "<a>!damaged"},      // '/' in three bytes
      {"<a>\xF0\x8F\xBF\xBF</a>", "<a>!damaged"},  // U+FFFF in four
      {"<a>\xF4\x90\x80\x80</a>", "<a>!damaged"},  // past U+10FFFF
      {Utf16Of("<a>\x01</a>", true), "<a>!damaged"},
  };
  for (const auto& [doc, tokens] : cases) {
    SCOPED_TRACE(doc);
    EXPECT_EQ(Tokens(doc), tokens);
  }
}

// Each element is in the namespace its prefix is bound to, or without one in the default
// namespace in scope (none where none is declared or where it is undeclared), whether declared
// on the element itself or on one that holds it; a declaration ends with its element. A default
// namespace is one of the 64 declared at once.
TEST(WorkbookXml, AnElementIsInTheNamespaceOfItsPrefixOrTheDefault) {
  const auto elements = [](const std::string& doc) {
    XmlPart xml(Pieces(doc, {1 << 20}), {});
    std::string out;
    try {
      for (XmlPart::Token token; (token = xml.Next()) != XmlPart::Token::Done;) {
        if (token == XmlPart::Token::Start) {
          out += "{" + std::string(xml.Uri()) + "}" + std::string(xml.Name()) + " ";
        }
      }
    } catch (const XmlPartError& e) {
      out += e.Limit() ? "!bound" : "!damaged";
    }
    return out;
  };
  // The default namespace declared after these prefixed ones, half of them on the root.
  const auto declaring = [](std::size_t prefixed) {
    std::string root = "<a";
    std::string child = "<b";
    for (std::size_t i = 0; i < prefixed; ++i) {
      (i < prefixed / 2 ? root : child) +=
          " xmlns:p" + std::to_string(i) + "='u" + std::to_string(i) + "'";
    }
    return root + ">" + child + " xmlns='d'/></a>";
  };
  const std::pair<std::string, std::string> cases[] = {
      {"<a/>", "{}a "},
      {"<a xmlns='u'><b/></a>", "{u}a {u}b "},
      {"<a xmlns='u'><b xmlns=''><c/></b><d/></a>", "{u}a {}b {}c {u}d "},
      {"<x:a xmlns:x='u' xmlns='v'><b/><x:c xmlns:x='w'/><x:d/></x:a>", "{u}a {v}b {w}c {u}d "},
      {"<a xmlns:x='u'><x:b/><x:b xmlns:x='v'><x:c/></x:b><x:d/></a>", "{}a {u}b {v}b {v}c {u}d "},
      {"<a xmlns='u'><x:b xmlns:x='v' xmlns='w'><c/></x:b><c/></a>", "{u}a {v}b {w}c {u}c "},
      {"<x:a r='1' xmlns:x='u'/>", "{u}a "},
      {"<xml:a/>", "{http://www.w3.org/XML/1998/namespace}a "},
      {declaring(63), "{}a {d}b "},
      {declaring(64), "{}a !bound"},
  };
  for (const auto& [doc, names] : cases) {
    SCOPED_TRACE(doc);
    EXPECT_EQ(elements(doc), names);
  }
}

// The XML declaration is read as XML reads it: its version, encoding and standalone in this
// order, the version first, each after white space, in quotes of one kind. An encoding other than
// UTF-8 or UTF-16 is refused naming it, before any character of the part is read in it; of these
// two the byte order mark tells which.
TEST(WorkbookXml, TheXmlDeclarationIsReadAsXmlReadsIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"<?xml version='1.0' encoding='UTF-8' standalone='yes'?><a/>", "<a></a>"},
      {"<?xml version=\"1.12\" encoding = \"utf-8\"\n standalone='no' ?><a/>", "<a></a>"},
      {"<?xml version='1.0' standalone='no'?><a/>", "<a></a>"},
      {"<?xml?><a/>", "!damaged"},
      {"<?xml encoding='UTF-8'?><a/>", "!damaged"},
      {"<?xml version='1.0' standalone='yes' encoding='UTF-8'?><a/>", "!damaged"},
      {"<?xml version='1.0' version='1.0'?><a/>", "!damaged"},
      {"<?xml version='1.0' other='1'?><a/>", "!damaged"},
      {"<?xml version='1.0'encoding='UTF-8'?><a/>", "!damaged"},
      {"<?xml version='1.0\"?><a/>", "!damaged"},
      {"<?xml version=1.0?><a/>", "!damaged"},
      {"<?xml version='2.0'?><a/>", "!damaged"},
      {"<?xml version='1.'?><a/>", "!damaged"},
      {"<?xml version='1.0 '?><a/>", "!damaged"},
      {"<?xml version='1.0' encoding='8bit'?><a/>", "!damaged"},
      {"<?xml version='1.0' encoding=''?><a/>", "!damaged"},
      {"<?xml version='1.0' standalone='Yes'?><a/>", "!damaged"},
      {"<?xml version='1.0' encoding='UTF-16'?><a/>", "<a></a>"},
      {"<?xml version='1.0' encoding='ISO-8859-1'?><a>J\xC3\xA9</a>", "!encoding ISO-8859-1"},
      {"<?xml version='1.0' encoding='windows-1252'?><a>J\xE9</a>", "!encoding windows-1252"},
      {Utf16Of("<?xml version='1.0' encoding='UTF-16'?><a/>", true), "<a></a>"},
      {Utf16Of("<?xml version='1.0' encoding='utf-16'?><a/>", false), "<a></a>"},
      {Utf16Of("<?xml version='1.0' encoding='UTF-8'?><a/>", true), "<a></a>"},
      {Utf16Of("<?xml version='1.0' encoding='UTF-16LE'?><a/>", true), "!encoding UTF-16LE"},
  };
  for (const auto& [doc, tokens] : cases) {
    SCOPED_TRACE(doc);
    EXPECT_EQ(Tokens(doc), tokens);
  }
}

// A character of several bytes, or a UTF-16 surrogate pair, split across the pieces of 64 KB
// the part is read in, at every place it can split, is read as one character.
TEST(WorkbookXml, ACharacterSplitAcrossPiecesIsReadWhole) {
  for (std::size_t before = 1; before <= 4; ++before) {
    SCOPED_TRACE(before);
    // In UTF-8 the smile's bytes before the end of the first piece.
    const std::string filler(XmlPart::kChunk - 3 - before, 'x');
    EXPECT_EQ(Tokens("<a>" + filler + kSmiley + kEuroSign + "</a>", {XmlPart::kChunk}),
              "<a>" + filler + kSmiley + kEuroSign + "</a>");
    const std::string text(XmlPart::kChunk - 5 - before, 'x');
    EXPECT_EQ(Tokens("<a>" + text + "<n" + kSmiley + "/></a>", {XmlPart::kChunk}),
              "<a>" + text + "<n" + kSmiley + "></n" + kSmiley + "></a>");
  }
  // In UTF-16 (a two-byte mark and "<a>" before), the smile's units from the end of the first
  // piece: a unit before it cut, its first unit whole or cut, the two units apart.
  const std::string units((XmlPart::kChunk - 2 - 6 - 2) / 2, 'x');
  const std::string doc = "<a>" + units + kSmiley + "</a>";
  for (std::size_t first = XmlPart::kChunk - 3; first <= XmlPart::kChunk; ++first) {
    for (const bool little : {true, false}) {
      SCOPED_TRACE(first);
      EXPECT_EQ(Tokens(Utf16Of(doc, little), {first, XmlPart::kChunk}), doc);
    }
  }
  // A lone half of a pair, or a pair cut by the end of the part, is no character.
  EXPECT_EQ(
      Tokens(Utf16Of("<a>", true) + std::string("\x3D\xD8", 2) + Utf16Of("</a>", true).substr(2)),
      "<a>!damaged");
  EXPECT_EQ(Tokens(Utf16Of("<a/>", true) + std::string("\x3D\xD8", 2)), "<a></a>!damaged");
  EXPECT_EQ(Tokens("<a/>" + kSmiley.substr(0, 2)), "<a></a>!damaged");
}

namespace {

// Pieces of parts, to be put together at random: characters of one to four bytes, references,
// CDATA runs and markup, most of which make well-formed XML and some of which do not.
const std::vector<std::string> kFragments = {
    "x",
    kEuroSign,
    kSmiley,
    "]",
    "]]",
    "]]>",
    "&amp;",
    "&#x1F600;",
    "&#65;",
    "<![CDATA[",
    "<![CDATA[]]]]>",
    "\r\n",
    "\r",
    " ",
    "<b r='A1' t=\"s\"/>",
    "<c>",
    "</c>",
    "<!-- - -->",
    "<?p x?>",
    "<x:d xmlns:x='u' x:t='1'>",
    "</x:d>",
    "<e r='1' r='2'/>",
    "<!-- -- -->",
    "&#X41;",
};

}  // namespace

// Any split of a part into pieces gives the same tokens, and the same refusal at the same place,
// as the part read whole, in UTF-8 and in UTF-16 of either byte order.
RC_GTEST_PROP(WorkbookXml, AnySplitOfAPartGivesTheSameTokens, ()) {
  const auto body = *rc::gen::container<std::vector<std::string>>(rc::gen::elementOf(kFragments));
  std::string doc = "<?xml version='1.0'?><a>";
  for (const std::string& f : body) doc += f;
  doc += "</a>";
  const int form = *rc::gen::inRange(0, 3);
  if (form > 0) doc = Utf16Of(doc, form == 1);
  const auto pieces = *rc::gen::nonEmpty(
      rc::gen::container<std::vector<std::size_t>>(rc::gen::inRange<std::size_t>(1, 9)));
  RC_ASSERT(Tokens(doc, pieces) == Tokens(doc));
}
