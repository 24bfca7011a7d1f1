#pragma once
// What reading a workbook's parts takes: libzip's functions, the archive and its parts as they
// are inflated, the messages that name a part, the text of a cell as it is read, and the budget
// of one read.
#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FileTrouble.h"
#include "platform/qt/ExchangeWorkbook.h"
#include "platform/qt/LoadedLibrary.h"
#include "platform/qt/WorkProgress.h"
#include "platform/qt/WorkbookMemory.h"
#include "platform/qt/WorkbookXml.h"

namespace platform::qt::workbook {

namespace fs = std::filesystem;

// The most memory a read holds of a workbook: the shared strings, which the sheets may use
// any of, the cells under a column of a table, and the buffers the parts are read with.
inline constexpr std::size_t kMostHeld = std::size_t{256} << 20;
// What a sheet of a spreadsheet holds at most.
inline constexpr long long kMaxSheetRows = 1048576;
inline constexpr int kMaxSheetColumns = 16384;
inline constexpr std::size_t kMaxCellCharacters = 32767;

// The functions of libzip that the import calls.
struct Zip {
  explicit Zip(const std::string& name) : library(name) {
    DROVAN_RESOLVE(library, zip_open);
    DROVAN_RESOLVE(library, zip_name_locate);
    DROVAN_RESOLVE(library, zip_fopen_index);
    DROVAN_RESOLVE(library, zip_fread);
    DROVAN_RESOLVE(library, zip_fclose);
    DROVAN_RESOLVE(library, zip_discard);
  }
  LoadedLibrary library;
  decltype(&::zip_open) zip_open;
  decltype(&::zip_name_locate) zip_name_locate;
  decltype(&::zip_fopen_index) zip_fopen_index;
  decltype(&::zip_fread) zip_fread;
  decltype(&::zip_fclose) zip_fclose;
  decltype(&::zip_discard) zip_discard;
};

inline const Zip& LoadedZip(const std::string& library, const fs::path& workbook) {
  try {
    return LoadedOnce<Zip>(library);
  } catch (const LibraryError& e) {
    throw WorkbookError("'" + workbook.string() + "' can not be read: " + e.what());
  }
}

// A count as a message gives it: 32767 as "32,767".
inline std::string Grouped(std::size_t n) {
  std::string text = std::to_string(n);
  for (std::size_t at = text.size(); at > 3; at -= 3) text.insert(at - 3, ",");
  return text;
}

// Column letters of a 0-based column: 0 is "A", 16383 "XFD".
inline std::string ColumnName(int column) {
  std::string name;
  for (int c = column + 1; c > 0; c = (c - 1) / 26) {
    name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
  }
  return name;
}

// A part of the archive as it is inflated, a piece at a time. For every piece the size of a
// chunk read, of whichever part, the user sees the progress and may cancel.
class ZipPart {
 public:
  ZipPart(const Zip& lib, zip_file_t* file) : lib_(lib), file_(file) {}
  ~ZipPart() { lib_.zip_fclose(file_); }
  ZipPart(const ZipPart&) = delete;
  ZipPart& operator=(const ZipPart&) = delete;

  // unchecked: the bytes read since the user's Cancel was last looked at, of every part.
  XmlPart::Source Source(std::size_t& unchecked) {
    return [this, &unchecked](char* data, std::size_t max) -> long long {
      const zip_int64_t got = lib_.zip_fread(file_, data, static_cast<zip_uint64_t>(max));
      for (unchecked += got > 0 ? static_cast<std::size_t>(got) : 0; unchecked >= XmlPart::kChunk;
           unchecked -= XmlPart::kChunk) {
        WorkProgress::KeepGoing();
      }
      return got;
    };
  }

 private:
  const Zip& lib_;
  zip_file_t* file_;
};

class Archive {
 public:
  Archive(const Zip& lib, const fs::path& file) : lib_(lib), file_(file) {
    int error = 0;
    zip_ = lib_.zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (!zip_) Refuse();
  }
  ~Archive() {
    if (zip_) lib_.zip_discard(zip_);
  }
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  const std::string& Name() const { return name_; }

  // The part to read as a stream, or nothing when the workbook has no such part.
  std::unique_ptr<ZipPart> Part(const std::string& name) const {
    const zip_int64_t index = lib_.zip_name_locate(zip_, name.c_str(), 0);
    if (index < 0) return nullptr;
    zip_file_t* part = lib_.zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
    if (!part) Damaged(name);
    return std::make_unique<ZipPart>(lib_, part);
  }

  std::string TooMuch(const std::string& part) const {
    return "'" + name_ + "' can not be imported: reading its part \"" + part +
           "\" takes more than " + std::to_string(kMostHeld >> 20) +
           " MB of memory, the most the import holds.";
  }

  [[noreturn]] void Damaged(const std::string& part) const {
    throw WorkbookError("'" + name_ + "' is damaged: its part \"" + part + "\" can not be read.");
  }

  // A part past a bound of the reader; what ends the sentence.
  [[noreturn]] void PastBound(const std::string& part, const std::string& what) const {
    throw WorkbookError("'" + name_ + "' can not be read: its part \"" + part + "\" has " + what +
                        ", more than the import reads.");
  }

  // A part in an encoding the import does not read.
  [[noreturn]] void Encoded(const std::string& part, const std::string& encoding) const {
    throw WorkbookError("'" + name_ + "' can not be read: its part \"" + part +
                        "\" is in the encoding \"" + encoding +
                        "\", which the import does not read: it reads UTF-8 and UTF-16.");
  }

  // A row number that no sheet has; why ends the sentence.
  [[noreturn]] void BadRow(const std::string& part, const std::string& row,
                           const std::string& why) const {
    throw WorkbookError("'" + name_ + "' can not be read: its part \"" + part + "\" gives row " +
                        row + ", " + why);
  }
  [[noreturn]] void RowBeyondSheet(const std::string& part, const std::string& row) const {
    BadRow(part, row, "beyond the last row of a sheet, " + std::to_string(kMaxSheetRows) + ".");
  }

  // A cell of a sheet that no spreadsheet holds, or that the import can not take; what follows
  // the place.
  [[noreturn]] void BadCell(const std::string& sheet, int row, const std::string& what) const {
    throw WorkbookError("Sheet \"" + sheet + "\" of '" + name_ + "', row " + std::to_string(row) +
                        what);
  }

  // Why a file is no workbook: one that is there but can not be read is named for what keeps
  // it, as the open of a database names it; an old binary workbook is named as such.
  [[noreturn]] void Refuse() const {
    const int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
    } else if (const std::string trouble = platform::ReadTrouble(file_, errno); !trouble.empty()) {
      throw WorkbookError("'" + name_ + "' " + trouble);
    }
    std::array<unsigned char, 8> head{};
    std::ifstream in(file_, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static constexpr std::array<unsigned char, 8> kOldWorkbook = {0xD0, 0xCF, 0x11, 0xE0,
                                                                  0xA1, 0xB1, 0x1A, 0xE1};
    if (in.gcount() == 8 && head == kOldWorkbook) {
      throw WorkbookError("'" + name_ +
                          "' is an old binary .xls workbook, which this program can not read. "
                          "Save it as an .xlsx workbook and import that.");
    }
    throw WorkbookError("'" + name_ + "' is not an .xlsx workbook.");
  }

 private:
  const Zip& lib_;
  fs::path file_;
  std::string name_ = file_.string();
  zip_t* zip_ = nullptr;
};

// The text of one cell as it is read, up to the most a cell holds. Characters are counted as
// a spreadsheet counts them: one for each UTF-16 unit.
class CellText {
 public:
  explicit CellText(HeldMemory& held) : held_(held) {
    held_.Take(kBytes);
    text_.reserve(kBytes);
  }
  ~CellText() { held_.Give(kBytes); }
  CellText(const CellText&) = delete;
  CellText& operator=(const CellText&) = delete;

  void Clear() {
    text_.clear();
    units_ = 0;
  }
  // Adds a piece of the text; false, adding nothing, once the text passes the most a cell holds.
  bool Add(std::string_view piece) {
    for (const char c : piece) {
      const auto byte = static_cast<unsigned char>(c);
      if ((byte & 0xC0) != 0x80) units_ += byte >= 0xF0 ? 2 : 1;
    }
    if (units_ > kMaxCellCharacters) return false;
    text_.append(piece);
    return true;
  }
  const std::string& Text() const { return text_; }

 private:
  // Well-formed UTF-8 takes at most three bytes a unit.
  static constexpr std::size_t kBytes = 3 * kMaxCellCharacters + 8;
  HeldMemory& held_;
  std::string text_;
  std::size_t units_ = 0;
};

// The namespaces of a workbook's elements, as most workbooks write them and as strict ones do,
// and of the relationships of its parts.
inline constexpr std::string_view kSpreadsheet =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view kStrictSpreadsheet =
    "http://purl.oclc.org/ooxml/spreadsheetml/main";
inline constexpr std::string_view kPackageRelationships =
    "http://schemas.openxmlformats.org/package/2006/relationships";

using Namespaces = std::span<const std::string_view>;
inline constexpr std::string_view kWorkbookNamespaces[] = {kSpreadsheet, kStrictSpreadsheet};
inline constexpr std::string_view kRelationshipNamespaces[] = {kPackageRelationships};

// Whether the element that starts is of this local name in one of these namespaces.
inline bool Is(const XmlPart& xml, std::string_view local,
               Namespaces namespaces = kWorkbookNamespaces) {
  return xml.Name() == local &&
         std::find(namespaces.begin(), namespaces.end(), xml.Uri()) != namespaces.end();
}

// Reads to the end of the element just started, its own character data into text (none when
// text is null); false once that passes the most a cell holds.
inline bool ReadElementText(XmlPart& xml, CellText* text) {
  for (int depth = 1; depth > 0;) {
    switch (xml.Next()) {
      case XmlPart::Token::Start:
        ++depth;
        break;
      case XmlPart::Token::End:
        --depth;
        break;
      case XmlPart::Token::Text:
        if (depth == 1 && text && !text->Add(xml.Text())) return false;
        break;
      case XmlPart::Token::Done:
        return true;
    }
  }
  return true;
}

// The text of a string item (<si> or <is>, the reader on its start): its text and the texts of
// its rich runs, each a <t>; phonetic hints and whatever else it holds left out. Leaves the
// reader on the item's end; false once the text passes the most a cell holds.
inline bool ReadStringItem(XmlPart& xml, CellText& text) {
  for (bool inRun = false;;) {
    switch (xml.Next()) {
      case XmlPart::Token::Start:
        if (Is(xml, "t")) {
          if (!ReadElementText(xml, &text)) return false;
        } else if (!inRun && Is(xml, "r")) {
          inRun = true;
        } else {
          ReadElementText(xml, nullptr);
        }
        break;
      case XmlPart::Token::End:
        if (!inRun) return true;
        inRun = false;
        break;
      case XmlPart::Token::Text:
        break;
      case XmlPart::Token::Done:
        return true;
    }
  }
}

// Reads a part down a path of elements of these namespaces, its root first, each within the one
// before, and passes over every other element with all it holds, as spreadsheets do: at(level)
// is called on the start of each element of the path, its place in the path as level. At the
// path's last place, at reads on to the element's end. The read stops where at gives false.
template <typename At>
void ReadPath(XmlPart& xml, Namespaces namespaces, std::initializer_list<std::string_view> path,
              At at) {
  std::size_t level = 0;  // of the path, the elements open
  for (XmlPart::Token token; (token = xml.Next()) != XmlPart::Token::Done;) {
    if (token == XmlPart::Token::End) --level;
    if (token != XmlPart::Token::Start) continue;
    if (!Is(xml, path.begin()[level], namespaces)) {
      ReadElementText(xml, nullptr);
    } else if (!at(level)) {
      return;
    } else if (level + 1 < path.size()) {
      ++level;
    }
  }
}

// What one read holds: the budget, the text of the cell under way and the shared strings.
struct Reading {
  explicit Reading(const Archive& a) : archive(a) {}
  const Archive& archive;
  HeldMemory held{kMostHeld};
  CellText cell{held};
  TextStore shared{held};
  std::size_t unchecked = 0;  // bytes read since Cancel was looked at
};

// Reads a part with read(xml), its reading buffers held; a part that is no XML or passes a
// bound of the reader is refused naming it. False when the workbook has no such part.
template <typename ReadXml>
bool ReadPart(Reading& reading, const std::string& part, std::vector<XmlPart::Wanted> attributes,
              ReadXml read) {
  reading.held.RefuseWith(reading.archive.TooMuch(part));
  const std::unique_ptr<ZipPart> stream = reading.archive.Part(part);
  if (!stream) return false;
  const std::size_t buffers = XmlPart::MostHeld(attributes);
  reading.held.Take(buffers);
  try {
    XmlPart xml(stream->Source(reading.unchecked), std::move(attributes));
    read(xml);
  } catch (const XmlPartError& e) {
    if (e.Why() == XmlPartError::Kind::Bound) reading.archive.PastBound(part, e.what());
    if (e.Why() == XmlPartError::Kind::Encoding) reading.archive.Encoded(part, e.what());
    reading.archive.Damaged(part);
  }
  reading.held.Give(buffers);
  return true;
}

}  // namespace platform::qt::workbook
