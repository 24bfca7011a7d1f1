#pragma once
// The valid fan's workbook and the places in its parts where the import tests put bulk or
// change the XML: its parts by name, its shared strings, and elements of any size.
#include <cstdint>
#include <filesystem>
#include <string>

#include "ExchangeWorld.h"

using exchangetest::Bulk;
using exchangetest::ValidFan;
using exchangetest::WorkbookBuilder;

namespace {

namespace fs = std::filesystem;

// The README's figures: the import holds at most 256 MB of a workbook; of that its reading takes
// under 1 MB, the rest are the shared strings and the cells it keeps, as UTF-8.
constexpr std::size_t kMostHeld = std::size_t{256} << 20;
constexpr std::size_t kReading = std::size_t{1} << 20;
// What a spreadsheet holds: a cell 32,767 characters, a row 16,384 cells.
constexpr std::uint64_t kCellCharacters = 32767;
constexpr std::uint64_t kColumns = 16384;

constexpr const char* kStrings = "xl/sharedStrings.xml";
constexpr const char* kBook = "xl/workbook.xml";
constexpr const char* kRels = "xl/_rels/workbook.xml.rels";
// The builder writes the sheets of ValidFan in the order of their names.
constexpr const char* kPoints = "xl/worksheets/sheet1.xml";
constexpr const char* kRating = "xl/worksheets/sheet2.xml";
constexpr const char* kSound = "xl/worksheets/sheet5.xml";

// The valid fan, its texts shared or inline.
inline WorkbookBuilder FanBook(bool shared = true) {
  WorkbookBuilder b;
  b.sharedStrings = shared;
  for (const auto& [name, rows] : ValidFan()) b.Sheet(name, rows);
  return b;
}

// The shared strings the builder writes for the valid fan: one for each text cell.
inline std::uint64_t FanStrings() {
  std::uint64_t n = 0;
  for (const auto& [name, rows] : ValidFan()) {
    for (const auto& row : rows) {
      for (const std::string& cell : row) n += !cell.empty() && cell[0] != '#';
    }
  }
  return n;
}

// An element of times copies of piece put into part before the first place of before.
inline void Element(WorkbookBuilder& b, const std::string& part, const std::string& before,
                    const std::string& open, const std::string& piece, std::uint64_t times,
                    const std::string& close) {
  b.bulk.push_back(Bulk{part, before, open, 1});
  b.bulk.push_back(Bulk{part, before, piece, times});
  b.bulk.push_back(Bulk{part, before, close, 1});
}

// A shared string of times copies of piece, after the fan's own.
inline void LongString(WorkbookBuilder& b, const std::string& piece, std::uint64_t times) {
  Element(b, kStrings, "</sst>", "<si><t>", piece, times, "</t></si>");
}

const std::string kEuro = "\xE2\x82\xAC";            // one character in three bytes
const std::string kSmile = "\xF0\x9F\x98\x80";       // two characters (a surrogate pair) in four
const std::string kRowEnd2 = "</row><row r=\"3\">";  // the end of row 2
const std::string kRowEnd3 = "</row><row r=\"4\">";

}  // namespace
