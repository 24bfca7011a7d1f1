// The XML reader of workbook parts on its own: each bound read at its limit and refused past it,
// counted in characters; references and CDATA read as XML reads them; malformed XML refused;
// characters split across the pieces the part comes in; and any split of a part into pieces
// giving the same tokens as the whole.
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

// The tokens of doc, read in pieces of these sizes (the last one repeated, within the room the
// reader gives): "<a r=1>" for a start with its kept attributes r and t, "</a>" for an end, the
// texts as they come; "!bound" or "!damaged" where the reader refuses the part.
std::string Tokens(const std::string& doc, const std::vector<std::size_t>& pieces = {1 << 20}) {
  std::size_t at = 0;
  std::size_t piece = 0;
  XmlPart xml(
      [&](char* data, std::size_t max) -> long long {
        const std::size_t want = pieces[std::min(piece++, pieces.size() - 1)];
        const std::size_t n = std::min({max, want, doc.size() - at});
        std::memcpy(data, doc.data() + at, n);
        at += n;
        return static_cast<long long>(n);
      },
      {"r", "t"});
  std::string out;
  try {
    for (XmlPart::Token token; (token = xml.Next()) != XmlPart::Token::Done;) {
      if (token == XmlPart::Token::Start) {
        out += "<" + std::string(xml.Name());
        for (const char* name : {"r", "t"}) {
          const std::string* value = xml.Attribute(name);
          if (value) out += std::string(" ") + name + "=" + *value;
        }
        out += ">";
      } else if (token == XmlPart::Token::End) {
        out += "</" + std::string(xml.Name()) + ">";
      } else {
        out += xml.Text();
      }
    }
  } catch (const XmlPartError& e) {
    out += e.Limit() ? "!bound" : "!damaged";
  }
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
  // A kept value is read whole, as it was written.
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
      {"a\r\nb\rc", "a\nb\nc"},
  };
  for (const auto& [inside, text] : cases) {
    SCOPED_TRACE(inside);
    const bool damaged = text.ends_with("!damaged");
    EXPECT_EQ(Tokens("<a>" + inside + "</a>"), "<a>" + text + (damaged ? "" : "</a>"));
  }
}

// What a conforming reader refuses is refused, each beside a neighbour that reads: an
// attribute twice (by its name, or in one namespace under two prefixes), "--" in a comment, an
// XML declaration anywhere but at the very start, a prefix no namespace is bound to, anything
// but white space, comments and instructions after the root element, and a character that XML
// does not allow or that is not written as UTF-8 writes it.
TEST(WorkbookXml, MalformedXmlIsRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {"<a r='1' r='2'/>", "!damaged"},
      {"<a r='1' x:r='2' xmlns:x='u'/>", "<a r=1></a>"},
      {"<a x:r='1' y:r='2' xmlns:x='u' xmlns:y='u'/>", "!damaged"},
      {"<a x:r='1' y:r='2' xmlns:x='u' xmlns:y='v'/>", "<a r=1></a>"},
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
      {"<a x:r='1' xmlns:x='u'/>", "<a r=1></a>"},
      {"<a><x:b xmlns:x='u'/><x:c/></a>", "<a><b></b>!damaged"},
      {"<a xml:space='preserve'/>", "<a></a>"},
      {"<xmlns:a/>", "!damaged"},
      {"<a xmlns:p=''/>", "!damaged"},
      {"<a xmlns:xml='u'/>", "!damaged"},
      {"<a:b:c xmlns:a='u'/>", "!damaged"},
      {"<a r!='1'/>", "!damaged"},
      {"<a/>\n <!-- --> <?p?>\r\n", "<a></a>"},
      {"<a/>x", "<a></a>!damaged"},
      {"<a/>&#32;", "<a></a>!damaged"},
      {"<a/><b/>", "<a></a>!damaged"},
      {"<a/><![CDATA[ ]]>", "<a></a>!damaged"},
      {"<!DOCTYPE a><a/>", "!damaged"},
      // Characters a document may not hold, or bytes that are no UTF-8 of one; the part is
      // refused as its piece is read.
      {"<a>\x01</a>", "!damaged"},
      {"<a b='\x1F'/>", "!damaged"},
      {"<a/>\x0B", "!damaged"},
      {"<a>\t\x7F\xEF\xBF\xBD</a>", "<a>\t\x7F\xEF\xBF\xBD</a>"},
      {"<a>\x80</a>", "!damaged"},      // a byte that goes on with a character
      {"<a>\xC1\xBF</a>", "!damaged"},  // U+007F in two bytes
      {"<a>\xF5\x80\x80\x80</a>", "!damaged"},
      {"<a>\xEF\xBF\xBE</a>", "!damaged"},      // U+FFFE
      {"<a>\xED\xA0\x80</a>", "!damaged"},      // a surrogate
      {"<a>\xE0\x80\xAF</a>", "!damaged"},      // '/' in three bytes
      {"<a>\xF0\x8F\xBF\xBF</a>", "!damaged"},  // U+FFFF in four
      {"<a>\xF4\x90\x80\x80</a>", "!damaged"},  // past U+10FFFF
      {Utf16Of("<a>\x01</a>", true), "!damaged"},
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
      "!damaged");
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
