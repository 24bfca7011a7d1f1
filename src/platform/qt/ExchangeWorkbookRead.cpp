// Workbook to tables: the shared strings, the sheets' parts found from the workbook and its
// relationships, and the cells under a column of a table, kept against one budget, then the
// tables written all together or not at all.
#include <QList>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Convert.h"
#include "platform/core/Cp1252.h"
#include "platform/core/TableCursor.h"
#include "platform/qt/ExchangeWorkbook.h"
#include "platform/qt/WorkProgress.h"
#include "platform/qt/WorkbookMemory.h"
#include "platform/qt/WorkbookParts.h"
#include "platform/qt/WorkbookXml.h"

namespace platform::qt {

namespace fs = std::filesystem;

using workbook::Archive;
using workbook::CellText;
using workbook::ColumnName;
using workbook::Grouped;
using workbook::Is;
using workbook::kMaxCellCharacters;
using workbook::kMaxSheetColumns;
using workbook::kMaxSheetRows;
using workbook::kRelationshipNamespaces;
using workbook::kWorkbookNamespaces;
using workbook::LoadedZip;
using workbook::ReadElementText;
using workbook::Reading;
using workbook::ReadPart;
using workbook::ReadPath;
using workbook::ReadStringItem;

namespace {

std::size_t lastReadPeak = 0;

void ReadSharedStrings(Reading& reading) {
  const std::string part = "xl/sharedStrings.xml";
  ReadPart(reading, part, {}, [&](XmlPart& xml) {
    ReadPath(xml, kWorkbookNamespaces, {"sst", "si"}, [&](std::size_t level) {
      if (level == 0) return true;
      reading.cell.Clear();
      if (!ReadStringItem(xml, reading.cell)) {
        throw WorkbookError("'" + reading.archive.Name() + "' can not be read: its shared string " +
                            std::to_string(reading.shared.Size()) + " holds more than " +
                            Grouped(kMaxCellCharacters) + " characters, the most a cell can hold.");
      }
      reading.shared.Add(reading.cell.Text());
      return true;
    });
  });
}

// The namespace of a sheet's relationship id, as most workbooks write it and as strict ones do.
constexpr std::string_view kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kStrictRelationships =
    "http://purl.oclc.org/ooxml/officeDocument/relationships";

// The part a relationship's target names, from the folder of the part it belongs to (or from
// the workbook's root for a target that starts with '/'), its "." and ".." segments resolved;
// nothing when it leads out of the workbook.
std::optional<std::string> TargetPart(std::string_view folder, std::string_view target) {
  const std::string path = target.starts_with('/') ? std::string(target.substr(1))
                                                   : std::string(folder) + std::string(target);
  std::vector<std::string_view> segments;
  for (std::size_t at = 0; at <= path.size();) {
    const std::size_t end = std::min(path.find('/', at), path.size());
    const std::string_view segment = std::string_view(path).substr(at, end - at);
    if (segment == "..") {
      if (segments.empty()) return std::nullopt;
      segments.pop_back();
    } else if (segment != ".") {
      segments.push_back(segment);
    }
    at = end + 1;
  }
  std::string part;
  for (const std::string_view segment : segments) {
    part.append(part.empty() ? "" : "/").append(segment);
  }
  return part;
}

bool SameSheetName(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// Table -> the part of its sheet, from the workbook and its relationships. Only the sheets of
// the tables are kept; two sheets of a table's name (in any letter case, as a spreadsheet
// compares them) are refused, as either could be meant.
std::map<std::string, std::string> SheetParts(Reading& reading,
                                              const std::vector<std::string>& tables) {
  const Archive& archive = reading.archive;
  std::map<std::string, std::string> ids;  // table -> relationship id
  std::map<std::string, int> named;        // table -> sheets of its name
  const std::vector<XmlPart::Wanted> sheetNames = {
      {"", "name"}, {std::string(kRelationships), "id"}, {std::string(kStrictRelationships), "id"}};
  const bool book = ReadPart(reading, "xl/workbook.xml", sheetNames, [&](XmlPart& xml) {
    ReadPath(xml, kWorkbookNamespaces, {"workbook", "sheets", "sheet"}, [&](std::size_t level) {
      if (level < 2) return true;
      const std::string* name = xml.Attribute("name");
      const std::string* id = xml.Attribute("id", kRelationships);
      if (!id) id = xml.Attribute("id", kStrictRelationships);
      for (const std::string& table : tables) {
        if (!name || !SameSheetName(*name, table)) continue;
        if (++named[table] > 1) {
          throw WorkbookError("'" + archive.Name() + "' has more than one sheet named \"" + table +
                              "\".");
        }
        if (*name == table && id) ids[table] = *id;
      }
      ReadElementText(xml, nullptr);
      return true;
    });
  });
  std::map<std::string, std::string> targets;  // relationship id -> target
  const std::string rels = "xl/_rels/workbook.xml.rels";
  const bool related = ReadPart(reading, rels, {{"", "Id"}, {"", "Target"}}, [&](XmlPart& xml) {
    ReadPath(
        xml, kRelationshipNamespaces, {"Relationships", "Relationship"}, [&](std::size_t level) {
          if (level == 0) return true;
          const std::string* id = xml.Attribute("Id");
          const std::string* target = xml.Attribute("Target");
          const bool wanted = id && std::any_of(ids.begin(), ids.end(), [&](const auto& entry) {
                                return entry.second == *id;
                              });
          if (wanted && target) targets[*id] = *target;
          ReadElementText(xml, nullptr);
          return true;
        });
  });
  if (!book || !related) archive.Refuse();
  std::map<std::string, std::string> parts;
  for (const auto& [table, id] : ids) {
    const auto target = targets.find(id);
    if (target == targets.end() || target->second.empty()) continue;
    const std::optional<std::string> part = TargetPart("xl/", target->second);
    if (!part) archive.Damaged(rels);
    parts.emplace(table, *part);
  }
  return parts;
}

// A cell reference such as "AB12": its column index (0-based; a column past the last of a sheet
// as the one after it) and the digits of its row; nothing when it is no such reference.
std::optional<std::pair<int, std::string_view>> CellPlace(std::string_view ref) {
  int column = 0;
  std::size_t letters = 0;
  for (; letters < ref.size() && ref[letters] >= 'A' && ref[letters] <= 'Z'; ++letters) {
    column = std::min(column * 26 + (ref[letters] - 'A' + 1), kMaxSheetColumns + 1);
  }
  const std::string_view row = ref.substr(letters);
  const bool digits = !row.empty() && std::all_of(row.begin(), row.end(),
                                                  [](char c) { return c >= '0' && c <= '9'; });
  if (letters == 0 || !digits) return std::nullopt;
  return std::pair<int, std::string_view>(column - 1, row);
}

// The general number text of a number cell; any other text as it stands.
std::string NumberText(const std::string& v) {
  try {
    const double number = StrToFloat(v);
    if (std::isfinite(number)) return FloatToStr(number);
  } catch (const ConvertError&) {
  }
  return v;
}

// Whether a cell's text is more than white space.
bool Filled(std::string_view text) {
  bool wide = false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      wide = true;
    } else if (!std::isspace(byte)) {
      return true;
    }
  }
  return wide &&
         !QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed().isEmpty();
}

// What the import uses of a sheet: the table columns its first filled row names, and below it
// the filled cells under them.
struct KeptSheet {
  struct Cell {
    int row;
    int column;
    std::size_t text;  // in texts
  };
  explicit KeptSheet(HeldMemory& held) : cells(held), texts(held) {}
  std::map<int, std::string> columns;  // sheet column -> table column
  HeldVector<Cell> cells;
  TextStore texts;
};

class SheetReader {
 public:
  SheetReader(Reading& reading, std::string sheet, std::string part,
              std::vector<std::string> fields, std::optional<std::size_t> maxRows)
      : reading_(reading),
        archive_(reading.archive),
        sheet_(std::move(sheet)),
        part_(std::move(part)),
        fields_(std::move(fields)),
        maxRows_(maxRows),
        data_(reading.held) {}

  KeptSheet Read() && {
    const bool found = ReadPart(reading_, part_, {{"", "r"}, {"", "t"}}, [&](XmlPart& xml) {
      ReadPath(xml, kWorkbookNamespaces, {"worksheet", "sheetData", "row", "c"},
               [&](std::size_t level) {
                 if (level == 3) return ReadCell(xml);
                 if (level < 2) return true;
                 if (Enough()) return false;
                 StartRow(xml.Attribute("r"));
                 return true;
               });
      RowDone();
    });
    if (!found) archive_.Damaged(part_);
    if (header_ == 0) NoColumnNames();
    return std::move(data_);
  }

 private:
  [[noreturn]] void NoColumnNames() const {
    throw WorkbookError("Sheet \"" + sheet_ + "\" of '" + archive_.Name() +
                        "' has no column names in its first row.");
  }

  // Whether the row read last is one of the rows used below the column names.
  bool Used() const { return header_ != 0 && row_ != header_ && rowUsed_; }
  // Whether the rows read are all that are wanted.
  bool Enough() const { return maxRows_ && rowsUsed_ + (Used() ? 1 : 0) >= *maxRows_; }

  // Takes the row read last; false once the rows read are all that are wanted.
  bool RowDone() {
    if (row_ == 0) return true;
    if (row_ == header_ && data_.columns.empty()) NoColumnNames();
    if (Used()) ++rowsUsed_;
    rowUsed_ = false;
    return !maxRows_ || rowsUsed_ < *maxRows_;
  }

  // The number of a row as the part gives it, which must be a row of a sheet.
  long long RowNumber(const std::string& r) const {
    const QString given = QString::fromStdString(r);
    bool ok = false;
    const long long number = given.toLongLong(&ok);
    const bool digits =
        std::all_of(given.begin(), given.end(), [](QChar c) { return c.isDigit(); });
    // Digits beyond 64 bits are a row beyond the last one too.
    if (!ok && digits) archive_.RowBeyondSheet(part_, r);
    if (!ok && !given.startsWith(u'-')) archive_.BadRow(part_, r, "which is no row number.");
    if (!ok || number < 1) archive_.BadRow(part_, r, "before the first row of a sheet, 1.");
    if (number > kMaxSheetRows) archive_.RowBeyondSheet(part_, std::to_string(number));
    return number;
  }

  // A row without its number follows the one before; a number that is given must be a row.
  void StartRow(const std::string* r) {
    const long long number = r && !r->empty() ? RowNumber(*r) : elementRow_ + 1LL;
    if (number > kMaxSheetRows) archive_.RowBeyondSheet(part_, std::to_string(number));
    // A row that does not follow the one before would be merged into it or an earlier one.
    if (number <= elementRow_) {
      archive_.BadRow(
          part_, r ? *r : std::string(),
          "not after row " + std::to_string(elementRow_) + ": row numbers must increase.");
    }
    elementRow_ = static_cast<int>(number);
    column_ = -1;
  }

  // A cell stands where its reference places it, as spreadsheets place it, whatever row
  // element holds it; without a reference, in that row after the cell before. False once the
  // rows read are all that are wanted.
  bool ReadCell(XmlPart& xml) {
    const std::string* ref = xml.Attribute("r");
    std::pair<int, std::string_view> place(-1, {});
    if (ref && !ref->empty()) {
      const auto given = CellPlace(*ref);
      if (!given) archive_.Damaged(part_);
      place = *given;
    }
    const auto [c, digits] = place;
    const int row = digits.empty() ? elementRow_ : static_cast<int>(RowNumber(std::string(digits)));
    column_ = c >= 0 ? c : column_ + 1;
    // Cells are kept row by row: a cell of a row before the one read last is refused.
    if (row < row_) {
      throw WorkbookError("'" + archive_.Name() + "' can not be read: its part \"" + part_ +
                          "\" gives cell " + ColumnName(column_) + std::to_string(row) +
                          " after row " + std::to_string(row_) +
                          ": the cells of a sheet must come in the order of their rows.");
    }
    if (row > row_) {
      if (!RowDone()) return false;
      row_ = row;
    }
    if (column_ >= kMaxSheetColumns) {
      archive_.BadCell(sheet_, row_,
                       " has a cell beyond the last column of a sheet, " +
                           ColumnName(kMaxSheetColumns - 1) + ".");
    }
    const std::string type = xml.Attribute("t") ? *xml.Attribute("t") : std::string();
    CellText& cell = reading_.cell;
    bool hasValue = false;
    for (XmlPart::Token token; (token = xml.Next()) != XmlPart::Token::End;) {
      if (token != XmlPart::Token::Start) continue;
      bool whole = true;
      if (Is(xml, "v")) {
        cell.Clear();
        whole = ReadElementText(xml, &cell);
        hasValue = true;
      } else if (Is(xml, "is")) {
        cell.Clear();
        whole = ReadStringItem(xml, cell);
        hasValue = true;
      } else {
        ReadElementText(xml, nullptr);
      }
      if (!whole) {
        archive_.BadCell(sheet_, row_,
                         ", column " + ColumnName(column_) + " holds more than " +
                             Grouped(kMaxCellCharacters) +
                             " characters, the most a cell can hold.");
      }
    }
    if (hasValue) Take(type, cell.Text());
    return true;
  }

  // A cell read: the column names while they are read, then the cells under them.
  void Take(const std::string& type, const std::string& value) {
    const bool names = header_ == 0 || header_ == row_;
    const auto column = data_.columns.find(column_);
    const bool kept = !names && column != data_.columns.end();
    std::string text;
    std::string_view shown = value;
    if (type == "s") {
      bool ok = false;
      const int index = QString::fromStdString(value).toInt(&ok);
      if (!ok || index < 0 || static_cast<std::size_t>(index) >= reading_.shared.Size()) {
        archive_.Damaged(part_);
      }
      shown = reading_.shared.At(static_cast<std::size_t>(index));
    } else if ((type.empty() || type == "n") && (names || kept)) {
      text = NumberText(value);
      shown = text;
    }
    if (!(names || kept) || !Filled(shown)) return;
    if (names) {
      header_ = row_;
      const QString name =
          QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size())).trimmed();
      for (const std::string& field : fields_) {
        if (name.compare(QString::fromStdString(field), Qt::CaseInsensitive) == 0) {
          data_.columns.emplace(column_, field);
        }
      }
      return;
    }
    data_.cells.push_back(KeptSheet::Cell{row_, column_, data_.texts.Add(shown)});
    rowUsed_ = true;
  }

  Reading& reading_;
  const Archive& archive_;
  std::string sheet_;
  std::string part_;
  std::vector<std::string> fields_;
  std::optional<std::size_t> maxRows_;
  KeptSheet data_;
  int elementRow_ = 0;  // the number of the row element read last
  int row_ = 0;         // the row of the cell read last
  int column_ = -1;
  int header_ = 0;  // the row of the column names, once read
  bool rowUsed_ = false;
  std::size_t rowsUsed_ = 0;
};

// The first character of text that a Windows-1252 text can not hold, if any.
std::optional<char32_t> LetterWithout1252(const QString& text) {
  for (const char32_t c : text.toUcs4()) {
    const std::string utf8 = QString::fromUcs4(&c, 1).toStdString();
    if (Cp1252ToUtf8(Utf8ToCp1252(utf8)) != utf8) return c;
  }
  return std::nullopt;
}

// A character as a message names it: in quotes, or by its code where it shows as nothing.
std::string CharacterName(char32_t c) {
  if (QChar::isPrint(c) && !QChar::isSpace(c)) {
    return "\"" + QString::fromUcs4(&c, 1).toStdString() + "\"";
  }
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  return code;
}

FieldValue CellValue(const QString& text, bool isText) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return FieldValue();
  if (isText) return FieldValue(text.toStdString());
  try {
    const double number = StrToFloat(trimmed.toStdString());
    if (std::isfinite(number)) return FieldValue(number);
  } catch (const ConvertError&) {
  }
  // Kept as the text, so that reading it as a number later names the cell's text.
  return FieldValue(text.toStdString());
}

// Keeps the most a read held once it ends, however it ends.
class PeakKept {
 public:
  explicit PeakKept(const HeldMemory& held) : held_(held) {}
  ~PeakKept() { lastReadPeak = held_.Peak(); }
  PeakKept(const PeakKept&) = delete;
  PeakKept& operator=(const PeakKept&) = delete;

 private:
  const HeldMemory& held_;
};

}  // namespace

std::size_t ExchangeWorkbook::LastReadPeak() { return lastReadPeak; }

SheetRows ExchangeWorkbook::Read(const fs::path& workbook, const fs::path& database) const {
  // The whole workbook is read before any table changes.
  const Archive archive(LoadedZip(libraries_.zip, workbook), workbook);
  Reading reading(archive);
  const PeakKept peak(reading.held);
  ReadSharedStrings(reading);
  const std::map<std::string, std::string> parts = SheetParts(reading, layout_.tables);
  TableCursor cursor;
  cursor.Open(database, layout_.tables.at(0), TableCursor::Mode::ReadWrite);
  std::vector<KeptSheet> sheets;
  sheets.reserve(layout_.tables.size());
  for (const std::string& table : layout_.tables) {
    const auto part = parts.find(table);
    if (part == parts.end()) {
      throw WorkbookError("'" + workbook.string() + "' has no sheet \"" + table + "\".");
    }
    cursor.SelectTable(table);
    const auto limit = layout_.maxRows.find(table);
    sheets.push_back(SheetReader(reading, table, part->second, cursor.FieldNames(),
                                 limit != layout_.maxRows.end()
                                     ? std::optional<std::size_t>(limit->second)
                                     : std::nullopt)
                         .Read());
    WorkProgress::StepCurrent();
  }

  SheetRows sheetRows;
  cursor.StartTransaction();
  for (std::size_t t = 0; t < layout_.tables.size(); ++t) {
    const std::string& table = layout_.tables[t];
    cursor.SelectTable(table);
    cursor.DeleteAll();
    const KeptSheet& sheet = sheets[t];
    std::vector<int>& rows = sheetRows[table];
    for (std::size_t first = 0; first < sheet.cells.size();) {
      const int row = sheet.cells[first].row;
      std::map<int, std::string_view> cells;  // of this row: the last of a column counts
      std::size_t next = first;
      for (; next < sheet.cells.size() && sheet.cells[next].row == row; ++next) {
        cells[sheet.cells[next].column] = sheet.texts.At(sheet.cells[next].text);
      }
      first = next;
      std::vector<std::pair<std::string, FieldValue>> values;
      for (const auto& [c, field] : sheet.columns) {
        const auto cell = cells.find(c);
        if (cell == cells.end()) continue;
        const QString text =
            QString::fromUtf8(cell->second.data(), static_cast<qsizetype>(cell->second.size()));
        const bool isText = layout_.isTextColumn(field);
        // The fan data keep Windows-1252 texts: a letter they lack is refused, not changed.
        if (const std::optional<char32_t> letter =
                isText ? LetterWithout1252(text) : std::nullopt) {
          throw WorkbookError("Sheet \"" + table + "\" of '" + workbook.string() + "', row " +
                              std::to_string(row) + ", column \"" + field +
                              "\" can not hold the character " + CharacterName(*letter) + ".");
        }
        FieldValue value = CellValue(text, isText);
        if (!value.IsNull()) values.emplace_back(field, std::move(value));
      }
      if (values.empty()) continue;  // a blank row
      cursor.Append();
      for (const auto& [field, value] : values) cursor.SetField(field, value);
      cursor.Post();
      rows.push_back(row);
    }
  }
  cursor.Commit();
  cursor.Close();
  return sheetRows;
}

}  // namespace platform::qt
