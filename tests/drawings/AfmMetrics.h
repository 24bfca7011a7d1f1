#pragma once
// Text extents for the checks, read from the standard fonts' metric files (the metric-compatible
// Type 1 faces of fonts-urw-base35) when first asked: the drawing code's own width tables are
// what the checks test, so the checks never borrow them.
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace afm {

inline constexpr const char* kFontFolder = "/usr/share/fonts/type1/urw-base35/";

// The fonts /F1 to /F14 of a drawing, by the metric file of their face (the two symbol fonts
// are never written with text and have no entry).
inline constexpr const char* kFaces[15] = {
    "",
    "NimbusMonoPS-Regular",  "NimbusMonoPS-Bold",     "NimbusMonoPS-BoldItalic",
    "NimbusMonoPS-Italic",   "NimbusSans-Regular",    "NimbusSans-Bold",
    "NimbusSans-BoldItalic", "NimbusSans-Italic",     "NimbusRoman-Regular",
    "NimbusRoman-Bold",      "NimbusRoman-Italic",    "NimbusRoman-BoldItalic",
    "",                      ""};

// WinAnsiEncoding, codes 32 to 255, by glyph name; codes it leaves empty show as a bullet.
inline constexpr const char* kWinAnsi[224] = {
    "space", "exclam", "quotedbl", "numbersign", "dollar", "percent", "ampersand", "quotesingle",
    "parenleft", "parenright", "asterisk", "plus", "comma", "hyphen", "period", "slash", "zero",
    "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "colon", "semicolon",
    "less", "equal", "greater", "question", "at", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J",
    "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "bracketleft",
    "backslash", "bracketright", "asciicircum", "underscore", "grave", "a", "b", "c", "d", "e",
    "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x",
    "y", "z", "braceleft", "bar", "braceright", "asciitilde", "bullet",
    // 128
    "Euro", "bullet", "quotesinglbase", "florin", "quotedblbase", "ellipsis", "dagger",
    "daggerdbl", "circumflex", "perthousand", "Scaron", "guilsinglleft", "OE", "bullet", "Zcaron",
    "bullet", "bullet", "quoteleft", "quoteright", "quotedblleft", "quotedblright", "bullet",
    "endash", "emdash", "tilde", "trademark", "scaron", "guilsinglright", "oe", "bullet", "zcaron",
    "Ydieresis",
    // 160
    "space", "exclamdown", "cent", "sterling", "currency", "yen", "brokenbar", "section",
    "dieresis", "copyright", "ordfeminine", "guillemotleft", "logicalnot", "hyphen", "registered",
    "macron", "degree", "plusminus", "twosuperior", "threesuperior", "acute", "mu", "paragraph",
    "periodcentered", "cedilla", "onesuperior", "ordmasculine", "guillemotright", "onequarter",
    "onehalf", "threequarters", "questiondown",
    // 192
    "Agrave", "Aacute", "Acircumflex", "Atilde", "Adieresis", "Aring", "AE", "Ccedilla", "Egrave",
    "Eacute", "Ecircumflex", "Edieresis", "Igrave", "Iacute", "Icircumflex", "Idieresis", "Eth",
    "Ntilde", "Ograve", "Oacute", "Ocircumflex", "Otilde", "Odieresis", "multiply", "Oslash",
    "Ugrave", "Uacute", "Ucircumflex", "Udieresis", "Yacute", "Thorn", "germandbls",
    // 224
    "agrave", "aacute", "acircumflex", "atilde", "adieresis", "aring", "ae", "ccedilla", "egrave",
    "eacute", "ecircumflex", "edieresis", "igrave", "iacute", "icircumflex", "idieresis", "eth",
    "ntilde", "ograve", "oacute", "ocircumflex", "otilde", "odieresis", "divide", "oslash",
    "ugrave", "uacute", "ucircumflex", "udieresis", "yacute", "thorn", "ydieresis"};

struct Glyph {
  int width = 0;
  int low = 0, high = 0;  // the ink's bottom and top; equal for no ink
};

// One face's glyphs by WinAnsi code 32 to 255.
using Face = std::array<Glyph, 224>;

inline Face ReadFace(const std::string& name) {
  std::ifstream in(std::string(kFontFolder) + name + ".afm");
  if (!in) throw std::runtime_error("missing font metrics " + name + ".afm (fonts-urw-base35)");
  std::map<std::string, Glyph> byName;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.starts_with("C ")) continue;
    // C code ; WX width ; N name ; B llx lly urx ury ;
    std::istringstream fields(line);
    std::string item, glyphName;
    Glyph g;
    int llx = 0, urx = 0;
    while (std::getline(fields, item, ';')) {
      std::istringstream f(item);
      std::string key;
      f >> key;
      if (key == "WX") f >> g.width;
      else if (key == "N") f >> glyphName;
      else if (key == "B") f >> llx >> g.low >> urx >> g.high;
    }
    byName[glyphName] = g;
  }
  Face face{};
  for (std::size_t i = 0; i < face.size(); ++i) {
    const auto found = byName.find(kWinAnsi[i]);
    if (found == byName.end()) throw std::runtime_error(name + " lacks " + kWinAnsi[i]);
    face[i] = found->second;
  }
  return face;
}

inline const Face& FaceOf(int font) {
  static std::array<Face, 15> faces{};
  static std::array<bool, 15> read{};
  if (font < 1 || font > 12) throw std::runtime_error("no text font /F" + std::to_string(font));
  if (!read[std::size_t(font)]) {
    faces[std::size_t(font)] = ReadFace(kFaces[font]);
    read[std::size_t(font)] = true;
  }
  return faces[std::size_t(font)];
}

struct Extent {
  double width = 0;          // the advances
  double low = 0, high = 0;  // the ink below and above the baseline; 0, 0 for none
};

// A text of Windows-1252 bytes written in /F<font> at size, scaled by sx along and sy across.
inline Extent Measure(int font, double size, double sx, double sy, std::string_view bytes) {
  const Face& face = FaceOf(font);
  int advance = 0, low = 0, high = 0;
  bool ink = false;
  for (const char c : bytes) {
    const unsigned code = static_cast<unsigned char>(c);
    const Glyph& g = face[code < 32 ? 0 : code - 32];
    advance += g.width;
    if (g.low == g.high) continue;
    low = ink ? std::min(low, g.low) : g.low;
    high = ink ? std::max(high, g.high) : g.high;
    ink = true;
  }
  const double em = size / 1000;
  return {advance * em * sx, low * em * sy, high * em * sy};
}

}  // namespace afm
