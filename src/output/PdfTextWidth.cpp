// Advance widths of the standard fonts the result pages write their tables in, so a cell's
// text can be measured before it is placed. Widths are in thousandths of the font size, for
// the printable ASCII characters and the few signs of the unit labels; any other byte counts
// as a lower-case "o".
#include <array>
#include <cstdint>

#include "output/PdfText.h"

namespace pdftext {

namespace {

using Widths = std::array<std::uint16_t, 95>;  // ' ' to '~'

constexpr Widths kHelvetica = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333,  278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
    611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667,  611, 722, 667, 944, 667,
    667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278,  556, 556, 222, 222, 500,
    222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500,  500, 334, 260, 334, 584};
constexpr Widths kHelveticaBold = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611, 975, 722, 722, 722, 722, 667,
    611, 778, 722, 278, 556, 722, 611, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,
    667, 611, 333, 278, 333, 584, 556, 333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556,
    278, 889, 611, 611, 611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584};
constexpr Widths kTimes = {
    250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278, 500, 500, 500,
    500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444, 921, 722, 667, 667, 722, 611,
    556, 722, 722, 333, 389, 722, 611, 889, 722, 722, 556, 722, 667, 556, 611, 722, 722, 944, 722,
    722, 611, 333, 278, 333, 469, 500, 333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500,
    278, 778, 500, 500, 500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541};
constexpr Widths kTimesBold = {
    250, 333, 555, 500, 500, 1000, 833, 278,  333, 333, 500, 570, 250, 333, 250, 278,
    500, 500, 500, 500, 500, 500,  500, 500,  500, 500, 333, 333, 570, 570, 570, 500,
    930, 722, 667, 722, 722, 667,  611, 778,  778, 389, 500, 778, 667, 944, 722, 778,
    611, 778, 722, 556, 667, 722,  722, 1000, 722, 722, 667, 333, 278, 333, 581, 500,
    333, 500, 556, 444, 556, 444,  333, 500,  556, 278, 333, 556, 278, 833, 556, 500,
    556, 556, 444, 389, 333, 556,  500, 722,  500, 500, 444, 394, 220, 394, 520};

// Courier is fixed-pitch; the other faces are measured as the nearest of the four tables
// (Helvetica for the symbol faces, which no table uses).
const Widths* TableOf(int font) {
  switch (font) {
    case 6:
    case 7:
      return &kHelveticaBold;
    case 9:
    case 11:
      return &kTimes;
    case 10:
    case 12:
      return &kTimesBold;
    default:
      return &kHelvetica;
  }
}

int WidthOf(const Widths& table, unsigned char c) {
  switch (c) {
    case 0xB0:
      return 400;  // degree
    case 0xB2:
    case 0xB3:
      return 333;  // superscript two and three
    default:
      break;
  }
  if (c >= 32 && c <= 126) return table[c - 32];
  return table['o' - 32];
}

}  // namespace

double TextWidth(int font, double size, std::string_view cp1252) {
  long units = 0;
  if (font >= 1 && font <= 4) {
    units = 600 * static_cast<long>(cp1252.size());
  } else {
    const Widths& table = *TableOf(font);
    for (char c : cp1252) units += WidthOf(table, static_cast<unsigned char>(c));
  }
  return static_cast<double>(units) * size / 1000.0;
}

}  // namespace pdftext
