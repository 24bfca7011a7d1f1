#pragma once
// Small .xlsx workbooks made in the tests with libzip (loaded as the program loads it), with the
// XML written by hand, so that the reader meets shared and inline strings, raw number texts,
// blank rows and any column order; and bulk of any size streamed into any of their parts.
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "platform/qt/ExchangeWorkbook.h"
#include "platform/qt/LoadedLibrary.h"

namespace exchangetest {

// The functions of libzip that make an archive.
struct ZipMaker {
  explicit ZipMaker(const std::string& name) : library(name) {
    DROVAN_RESOLVE(library, zip_open);
    DROVAN_RESOLVE(library, zip_source_function);
    DROVAN_RESOLVE(library, zip_stat_init);
    DROVAN_RESOLVE(library, zip_file_add);
    DROVAN_RESOLVE(library, zip_set_file_compression);
    DROVAN_RESOLVE(library, zip_close);
  }
  platform::qt::LoadedLibrary library;
  decltype(&::zip_open) zip_open;
  decltype(&::zip_source_function) zip_source_function;
  decltype(&::zip_stat_init) zip_stat_init;
  decltype(&::zip_file_add) zip_file_add;
  decltype(&::zip_set_file_compression) zip_set_file_compression;
  decltype(&::zip_close) zip_close;
};

// Bulk in a part: times copies of piece, put in before the first place where before stands in
// the part as built (at its end when before is nowhere).
struct Bulk {
  std::string part;
  std::string before;
  std::string piece;
  std::uint64_t times;
};

// A part as libzip reads it while it writes the archive: texts, each repeated, so that a part
// of gigabytes costs the test only its pieces.
class StreamedPart {
 public:
  void Append(std::string text, std::uint64_t times = 1) {
    size_ += text.size() * times;
    // A short piece many times over is streamed as copies of a block of it, the same bytes at a
    // fraction of the copies (a hundred million one-byte copies take seconds when sanitized).
    const std::uint64_t perBlock =
        text.empty() ? 1 : std::max<std::uint64_t>(1, kBlock / text.size());
    if (times >= 2 * perBlock) {
      std::string block;
      block.reserve(text.size() * perBlock);
      for (std::uint64_t n = 0; n < perBlock; ++n) block += text;
      runs_.push_back({std::move(block), times / perBlock});
      times %= perBlock;
    }
    if (times > 0) runs_.push_back({std::move(text), times});
  }

  static zip_int64_t Callback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* part = static_cast<StreamedPart*>(state);
    switch (cmd) {
      case ZIP_SOURCE_OPEN:
        part->run_ = 0;
        part->copy_ = 0;
        part->offset_ = 0;
        return 0;
      case ZIP_SOURCE_READ:
        return part->Read(static_cast<char*>(data), len);
      case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        part->maker_->zip_stat_init(st);
        st->size = part->size_;
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_ERROR: {
        auto* codes = static_cast<int*>(data);
        codes[0] = codes[1] = 0;
        return 2 * sizeof(int);
      }
      case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_READABLE;
      case ZIP_SOURCE_CLOSE:
      case ZIP_SOURCE_FREE:
        return 0;
      default:
        return -1;
    }
  }

  const ZipMaker* maker_ = nullptr;

 private:
  struct Run {
    std::string text;
    std::uint64_t times;
  };
  static constexpr std::uint64_t kBlock = 64 * 1024;

  zip_int64_t Read(char* data, zip_uint64_t len) {
    zip_uint64_t done = 0;
    while (done < len && run_ < runs_.size()) {
      const Run& run = runs_[run_];
      if (copy_ == run.times || run.text.empty()) {
        ++run_;
        copy_ = 0;
        offset_ = 0;
        continue;
      }
      const std::size_t n = std::min<std::size_t>(run.text.size() - offset_, len - done);
      std::memcpy(data + done, run.text.data() + offset_, n);
      done += n;
      offset_ += n;
      if (offset_ == run.text.size()) {
        offset_ = 0;
        ++copy_;
      }
    }
    return static_cast<zip_int64_t>(done);
  }

  std::vector<Run> runs_;
  std::uint64_t size_ = 0;
  std::size_t run_ = 0;
  std::uint64_t copy_ = 0;
  std::size_t offset_ = 0;
};

// A cell text beginning with '#' is a number cell holding the rest as its raw value; any
// other non-empty text is a string cell; an empty text is no cell.
using SheetCells = std::vector<std::vector<std::string>>;

class WorkbookBuilder {
 public:
  bool sharedStrings = true;  // else inline strings
  // Rows, and cells that follow the cell before them, without their reference (unless
  // rowNumbers gives one): the shortest form a large sheet can take.
  bool references = true;
  // Row numbers written in place of the counted ones: sheet -> row index (0-based) -> the text
  // of its "r" attribute, none when empty.
  std::map<std::string, std::map<std::size_t, std::string>> rowNumbers;
  // Bulk streamed into parts as they are written, and parts written as given in place of the
  // built ones.
  std::vector<Bulk> bulk;
  std::map<std::string, std::string> replaced;
  // Rewrites a part's text as built (its name, its text).
  std::function<std::string(const std::string&, std::string)> rewrite;

  void Sheet(const std::string& name, SheetCells rows) { sheets_.emplace_back(name, rows); }

  void Save(const std::filesystem::path& file) const {
    std::vector<std::string> shared;
    std::map<std::string, std::string> parts;
    std::string book =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships\"><sheets>";
    std::string rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\""
        "http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (std::size_t s = 0; s < sheets_.size(); ++s) {
      const std::string id = "rId" + std::to_string(s + 1);
      book += "<sheet name=\"" + sheets_[s].first + "\" sheetId=\"" + std::to_string(s + 1) +
              "\" r:id=\"" + id + "\"/>";
      rels += "<Relationship Id=\"" + id + "\" Type=\"x\" Target=\"worksheets/sheet" +
              std::to_string(s + 1) + ".xml\"/>";
      std::string xml =
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\""
          "http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
      const SheetCells& rows = sheets_[s].second;
      for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string row = std::to_string(r + 1);
        xml += RowTag(sheets_[s].first, r);
        std::size_t next = 0;  // the column a cell without its reference stands in
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
          const std::string& cell = rows[r][c];
          if (cell.empty()) continue;
          const std::string ref = references || c != next
                                      ? std::string(1, static_cast<char>('A' + c)) + row
                                      : std::string();
          next = c + 1;
          if (cell[0] == '#') {
            xml += "<c" + RefAttribute(ref) + "><v>" + cell.substr(1) + "</v></c>";
          } else if (sharedStrings) {
            xml += "<c" + RefAttribute(ref) + " t=\"s\"><v>" + std::to_string(shared.size()) +
                   "</v></c>";
            shared.push_back(cell);
          } else {
            xml += "<c" + RefAttribute(ref) + " t=\"inlineStr\"><is><t>" + cell + "</t></is></c>";
          }
        }
        xml += "</row>";
      }
      parts["xl/worksheets/sheet" + std::to_string(s + 1) + ".xml"] =
          xml + "</sheetData></worksheet>";
    }
    parts["xl/workbook.xml"] = book + "</sheets></workbook>";
    parts["xl/_rels/workbook.xml.rels"] = rels + "</Relationships>";
    if (sharedStrings) {
      std::string sst =
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\""
          "http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
      // Rich runs with a phonetic hint, which is no part of the text.
      for (const std::string& s : shared) {
        sst += "<si><r><t>" + s.substr(0, 1) + "</t></r><r><t>" + s.substr(1) +
               "</t></r><rPh><t>x</t></rPh></si>";
      }
      parts["xl/sharedStrings.xml"] = sst + "</sst>";
    }
    parts["[Content_Types].xml"] = "<?xml version=\"1.0\"?><Types/>";

    for (const auto& [name, text] : replaced) parts[name] = text;
    if (rewrite) {
      for (auto& [name, text] : parts) text = rewrite(name, std::move(text));
    }

    std::filesystem::remove(file);
    const ZipMaker& lib =
        platform::qt::LoadedOnce<ZipMaker>(platform::qt::BuiltWorkbookLibraries().zip);
    int error = 0;
    zip_t* zip = lib.zip_open(file.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!zip) return;
    // libzip reads the parts at close, so they must outlive this loop.
    std::list<StreamedPart> streamed;
    for (const auto& [name, text] : parts) {
      StreamedPart& part = streamed.emplace_back();
      part.maker_ = &lib;
      std::size_t at = 0;  // of text, written so far
      std::vector<std::pair<std::size_t, const Bulk*>> places;
      for (const Bulk& b : bulk) {
        if (b.part == name) places.emplace_back(std::min(text.find(b.before), text.size()), &b);
      }
      std::stable_sort(places.begin(), places.end(),
                       [](const auto& x, const auto& y) { return x.first < y.first; });
      for (const auto& [place, b] : places) {
        part.Append(text.substr(at, place - at));
        part.Append(b->piece, b->times);
        at = place;
      }
      part.Append(text.substr(at));
      zip_source_t* src = lib.zip_source_function(zip, &StreamedPart::Callback, &part);
      const zip_int64_t index = lib.zip_file_add(zip, name.c_str(), src, ZIP_FL_OVERWRITE);
      // The fastest deflate: bulk of gigabytes is written in seconds.
      lib.zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
    }
    lib.zip_close(zip);
  }

 private:
  std::string RowTag(const std::string& sheet, std::size_t r) const {
    std::string number = references ? std::to_string(r + 1) : std::string();
    if (const auto given = rowNumbers.find(sheet); given != rowNumbers.end()) {
      if (const auto n = given->second.find(r); n != given->second.end()) number = n->second;
    }
    return number.empty() ? "<row>" : "<row r=\"" + number + "\">";
  }

  static std::string RefAttribute(const std::string& ref) {
    return ref.empty() ? std::string() : " r=\"" + ref + "\"";
  }

  std::vector<std::pair<std::string, SheetCells>> sheets_;
};

// A valid fan of six points and one metal, with its test-point columns in another order.
inline std::map<std::string, SheetCells> ValidFan() {
  std::map<std::string, SheetCells> s;
  s["Fan Curve Test Points"] = {
      {"TYPE", "NUM", "PERCWOV", "FLOWRATE", "RPM", "SP", "BHP", "BASERPM", "SIZE", "FILENAME"},
      {"QX", "#1", "#15", "#1000", "#1000", "#9", "#5", "#1000", "#44", "old.xlsx"},
      {"", "#2", "#30", "#2000", "#1000", "#8.5", "#6", "", "", ""},
      {},  // a blank row
      {"", "#3", "#45", "#3000", "#1000", "#8", "#7", "", "", ""},
      {"", "#4", "#60", "#4000", "#1000", "#7", "#8", "", "", ""},
      {"", "#6", "#90", "#6600", "#1000", "#3", "#10", "", "", ""},
      {"", "#5", "#80", "#6000", "#1000", "#5", "#9.5", "", "", ""}};
  s["Performance Specs"] = {{"NUM", "CFMRANGE", "WIDTHRANGE", "DATA", "EVASE"},
                            {"#1", "#10", "#50", "#2.5", "#1"},
                            {"#2", "#90", "#100", "#3.25"},
                            {"#3", "", "", "#4"},
                            {"#4", "", "", "#5"},
                            {"#5", "", "", "#36.5"},
                            {"#6", "", "", "#1"},
                            {"#7", "", "", "#0"}};
  s["Fan Rating Limits"] = {{"NUM", "LABELS", "FANRPM", "WHEELRPM", "WR2", "WEIGHT"},
                            {"#1", "I", "#1200", "#1250", "#10.5", "#100"},
                            {"#2", "II", "#1400", "#1450", "#11", "#110"},
                            {"#3", "", "#1600", "#1650", "#12", "#120"},
                            {"#4", "IV", "#1800", "#1850", "#13", "#130"},
                            {"#5", "V", "#2000", "#2050", "#14", "#140"},
                            {"#6", "Class"}};
  s["Sound Input"] = {{"NUM", "OCTIVEBANDS", "PERCWOV", "CORRFACT", "SOUNDDIA", "SOUNDRPM"},
                      {"#1", "#90", "#20", "#5", "#30", "#1000"},
                      {"#2", "#88", "#40", "#4"},
                      {"#3", "#86", "#60", "#3"},
                      {"#4", "#84", "#80", "#2"},
                      {"#5", "#82", "#100", "#1"},
                      {"#6", "#80"},
                      {"#7", "#78"},
                      {"#8", "#74"}};
  s["Fan Temp Derate Table"] = {
      {"NUM", "FAMILY", "METAL", "M70", "M200", "M250", "M300", "M400", "M500", "M600", "M650",
       "M700", "M750", "M800", "M900", "M1000"},
      {"#1", "Radial blade", "STEEL", "#1", "#0.95599999999999996", "#0.951", "#0.9", "#0.85",
       "#0.8", "#0.75", "#0.7", "#0.65", "#0.6", "#0.55", "#0.5", "#0.45"}};
  return s;
}

}  // namespace exchangetest
