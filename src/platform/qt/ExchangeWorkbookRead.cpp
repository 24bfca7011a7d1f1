// Workbook to tables: the .xlsx parts read with libzip (loaded on the first import), their XML
// with QXmlStreamReader.
#include <zip.h>

#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Convert.h"
#include "platform/core/Cp1252.h"
#include "platform/core/TableCursor.h"
#include "platform/qt/ExchangeWorkbook.h"
#include "platform/qt/LoadedLibrary.h"
#include "platform/qt/WorkProgress.h"

namespace platform::qt {

namespace fs = std::filesystem;

namespace {

// The shared strings are the one part kept in memory, all of them, as the sheets may use any;
// more text than this is refused as a limit of the import.
constexpr std::size_t kMaxSharedText = std::size_t{256} << 20;
// The last row a worksheet can have.
constexpr long long kMaxSheetRows = 1048576;

// The functions of libzip that the import calls.
struct Zip {
  explicit Zip(const std::string& name) : library(name) {
    DROVAN_RESOLVE(library, zip_open);
    DROVAN_RESOLVE(library, zip_name_locate);
    DROVAN_RESOLVE(library, zip_stat_init);
    DROVAN_RESOLVE(library, zip_stat_index);
    DROVAN_RESOLVE(library, zip_fopen_index);
    DROVAN_RESOLVE(library, zip_fread);
    DROVAN_RESOLVE(library, zip_fclose);
    DROVAN_RESOLVE(library, zip_discard);
  }
  LoadedLibrary library;
  decltype(&::zip_open) zip_open;
  decltype(&::zip_name_locate) zip_name_locate;
  decltype(&::zip_stat_init) zip_stat_init;
  decltype(&::zip_stat_index) zip_stat_index;
  decltype(&::zip_fopen_index) zip_fopen_index;
  decltype(&::zip_fread) zip_fread;
  decltype(&::zip_fclose) zip_fclose;
  decltype(&::zip_discard) zip_discard;
};

const Zip& LoadedZip(const std::string& library, const fs::path& workbook) {
  try {
    return LoadedOnce<Zip>(library);
  } catch (const LibraryError& e) {
    throw WorkbookError("'" + workbook.string() + "' can not be read: " + e.what());
  }
}

// A part of the archive read as it is inflated, so that a part of any size costs only the
// parser's buffer.
class ZipPart : public QIODevice {
 public:
  ZipPart(const Zip& lib, zip_file_t* file) : lib_(lib), file_(file) {
    QIODevice::open(QIODevice::ReadOnly);
  }
  ~ZipPart() override {
    QIODevice::close();
    lib_.zip_fclose(file_);
  }
  ZipPart(const ZipPart&) = delete;
  ZipPart& operator=(const ZipPart&) = delete;
  bool isSequential() const override { return true; }
  bool atEnd() const override { return done_ && QIODevice::bytesAvailable() == 0; }

 protected:
  qint64 readData(char* data, qint64 max) override {
    if (done_) return -1;
    if (max <= 0) return 0;
    const zip_int64_t got = lib_.zip_fread(file_, data, static_cast<zip_uint64_t>(max));
    if (got <= 0) done_ = true;
    return got < 0 ? -1 : got;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  const Zip& lib_;
  zip_file_t* file_;
  bool done_ = false;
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

  // The part to read as a stream, or nothing when the workbook has no such part.
  std::unique_ptr<ZipPart> Part(const std::string& name) const {
    const zip_int64_t index = lib_.zip_name_locate(zip_, name.c_str(), 0);
    if (index < 0) return nullptr;
    zip_file_t* part = lib_.zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
    if (!part) Damaged(name);
    return std::make_unique<ZipPart>(lib_, part);
  }

  [[noreturn]] void TooMuchSharedText() const {
    throw WorkbookError("'" + file_.string() + "' can not be imported: its shared strings hold " +
                        "more than " + std::to_string(kMaxSharedText >> 20) +
                        " MB of text, more than the import keeps in memory.");
  }

  [[noreturn]] void Damaged(const std::string& part) const {
    throw WorkbookError("'" + file_.string() + "' is damaged: its part \"" + part +
                        "\" can not be read.");
  }

  // A row number that no sheet has; why ends the sentence.
  [[noreturn]] void BadRow(const std::string& part, const std::string& row,
                           const std::string& why) const {
    throw WorkbookError("'" + file_.string() + "' can not be read: its part \"" + part +
                        "\" gives row " + row + ", " + why);
  }
  [[noreturn]] void RowBeyondSheet(const std::string& part, const std::string& row) const {
    BadRow(part, row, "beyond the last row of a sheet, " + std::to_string(kMaxSheetRows) + ".");
  }

  // Why a file is no workbook: an old binary workbook is named as such.
  [[noreturn]] void Refuse() const {
    std::array<unsigned char, 8> head{};
    std::ifstream in(file_, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static constexpr std::array<unsigned char, 8> kOldWorkbook = {0xD0, 0xCF, 0x11, 0xE0,
                                                                  0xA1, 0xB1, 0x1A, 0xE1};
    if (in.gcount() == 8 && head == kOldWorkbook) {
      throw WorkbookError("'" + file_.string() +
                          "' is an old binary .xls workbook, which this program can not read. "
                          "Save it as an .xlsx workbook and import that.");
    }
    throw WorkbookError("'" + file_.string() + "' is not an .xlsx workbook.");
  }

 private:
  const Zip& lib_;
  fs::path file_;
  zip_t* zip_ = nullptr;
};

// The text of a string item (<si> or <is>, the reader on its start): its <t> runs, phonetic
// hints left out. Leaves the reader on the item's end.
QString StringItem(QXmlStreamReader& xml) {
  QString text;
  int depth = 1;
  int phonetic = 0;
  while (depth > 0 && !xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      if (xml.name() == u"t") {
        const QString run = xml.readElementText();
        if (phonetic == 0) text += run;
        continue;
      }
      ++depth;
      if (xml.name() == u"rPh") ++phonetic;
    } else if (token == QXmlStreamReader::EndElement) {
      --depth;
      if (xml.name() == u"rPh") --phonetic;
    }
  }
  return text;
}

void CheckXml(const QXmlStreamReader& xml, const Archive& archive, const std::string& part) {
  if (xml.hasError()) archive.Damaged(part);
}

// Every shared string, kept as one UTF-8 text and where each ends.
class SharedStrings {
 public:
  void Add(const QString& item) {
    text_ += item.toStdString();
    ends_.push_back(text_.size());
  }
  std::size_t Size() const { return ends_.size(); }
  std::size_t Bytes() const { return text_.size(); }
  QString At(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return QString::fromUtf8(text_.data() + begin, static_cast<qsizetype>(ends_[i] - begin));
  }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
};

SharedStrings ReadSharedStrings(const Archive& archive) {
  SharedStrings strings;
  const std::string part = "xl/sharedStrings.xml";
  const std::unique_ptr<ZipPart> stream = archive.Part(part);
  if (!stream) return strings;
  QXmlStreamReader xml(stream.get());
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si") {
      strings.Add(StringItem(xml));
      if (strings.Bytes() > kMaxSharedText) archive.TooMuchSharedText();
    }
  }
  CheckXml(xml, archive, part);
  return strings;
}

// Sheet name -> part name, from the workbook and its relationships.
std::map<QString, std::string> SheetParts(const Archive& archive) {
  const std::string bookPart = "xl/workbook.xml";
  const std::string relsPart = "xl/_rels/workbook.xml.rels";
  const std::unique_ptr<ZipPart> book = archive.Part(bookPart);
  const std::unique_ptr<ZipPart> rels = archive.Part(relsPart);
  if (!book || !rels) archive.Refuse();
  std::map<QString, QString> targets;  // relationship id -> target
  QXmlStreamReader relXml(rels.get());
  while (!relXml.atEnd()) {
    if (relXml.readNext() == QXmlStreamReader::StartElement && relXml.name() == u"Relationship") {
      targets[relXml.attributes().value(QLatin1String("Id")).toString()] =
          relXml.attributes().value(QLatin1String("Target")).toString();
    }
  }
  CheckXml(relXml, archive, relsPart);
  std::map<QString, std::string> sheets;
  QXmlStreamReader xml(book.get());
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"sheet") continue;
    QString id;
    for (const QXmlStreamAttribute& a : xml.attributes()) {
      if (a.name() == u"id") id = a.value().toString();
    }
    const QString target = targets[id];
    if (target.isEmpty()) continue;
    const QString part = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
    sheets.emplace(xml.attributes().value(QLatin1String("name")).toString(), part.toStdString());
  }
  CheckXml(xml, archive, bookPart);
  return sheets;
}

// Column index (0-based) of a cell reference such as "AB12", or -1.
int ColumnOf(QStringView ref) {
  int column = 0;
  int letters = 0;
  for (QChar ch : ref) {
    if (ch < u'A' || ch > u'Z') break;
    column = column * 26 + (ch.unicode() - u'A' + 1);
    if (++letters > 3) return -1;
  }
  return letters ? column - 1 : -1;
}

// The general number text of a number cell; any other text as it stands.
QString NumberText(const QString& v) {
  try {
    const double number = StrToFloat(v.toStdString());
    if (std::isfinite(number)) return QString::fromStdString(FloatToStr(number));
  } catch (const ConvertError&) {
  }
  return v;
}

using Cells = std::map<int, QString>;  // column -> text
using Grid = std::map<int, Cells>;     // row (1-based) -> its cells

// How far a sheet is read: its first filled row names the columns, and once maxRows rows below
// it hold a value under a column of the table, the rest of the sheet is not read.
class RowBudget {
 public:
  RowBudget(std::vector<std::string> fields, std::optional<std::size_t> maxRows)
      : fields_(std::move(fields)), maxRows_(maxRows) {}

  // Takes the row just read; false once the rows read are all that are wanted.
  bool More(const Cells& row) {
    const auto filled = [](const QString& text) { return !text.trimmed().isEmpty(); };
    if (!named_) {
      for (const auto& [c, text] : row) {
        if (!filled(text)) continue;
        named_ = true;
        const auto field = std::find_if(fields_.begin(), fields_.end(), [&](const auto& f) {
          return text.trimmed().compare(QString::fromStdString(f), Qt::CaseInsensitive) == 0;
        });
        if (field != fields_.end()) columns_.push_back(c);
      }
      return true;
    }
    const bool used = std::any_of(columns_.begin(), columns_.end(), [&](int c) {
      const auto cell = row.find(c);
      return cell != row.end() && filled(cell->second);
    });
    if (used) ++rows_;
    return !maxRows_ || rows_ < *maxRows_;
  }

  // Below the column names, only the cells under a column of the table are kept.
  void KeepNamedColumns(Cells& row) const {
    if (!named_ || row.empty()) return;
    std::erase_if(row, [&](const auto& cell) {
      return std::find(columns_.begin(), columns_.end(), cell.first) == columns_.end();
    });
  }

 private:
  std::vector<std::string> fields_;
  std::optional<std::size_t> maxRows_;
  bool named_ = false;
  std::vector<int> columns_;
  std::size_t rows_ = 0;
};

Grid ReadSheet(const Archive& archive, const std::string& part, const SharedStrings& shared,
               RowBudget budget) {
  const std::unique_ptr<ZipPart> stream = archive.Part(part);
  if (!stream) archive.Damaged(part);
  Grid grid;
  QXmlStreamReader xml(stream.get());
  int row = 0;
  int column = -1;
  // The row read last: only what the import uses stays in memory.
  const auto rowDone = [&] {
    const auto last = grid.find(row);
    if (last == grid.end()) return true;
    const bool more = budget.More(last->second);
    budget.KeepNamedColumns(last->second);
    if (last->second.empty()) grid.erase(last);
    return more;
  };
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"row") {
      if (row > 0 && !rowDone()) break;
      WorkProgress::KeepGoing();
      // A row without its number follows the one before; a number that is given must be a row.
      const QStringView given = xml.attributes().value(QLatin1String("r"));
      long long number = row + 1LL;
      if (!given.isEmpty()) {
        bool ok = false;
        number = given.toLongLong(&ok);
        const std::string text = given.toString().toStdString();
        const bool digits =
            std::all_of(given.begin(), given.end(), [](QChar c) { return c.isDigit(); });
        // Digits beyond 64 bits are a row beyond the last one too.
        if (!ok && digits) archive.RowBeyondSheet(part, text);
        if (!ok && !given.startsWith(u'-')) archive.BadRow(part, text, "which is no row number.");
        if (!ok || number < 1) archive.BadRow(part, text, "before the first row of a sheet, 1.");
      }
      if (number > kMaxSheetRows) archive.RowBeyondSheet(part, std::to_string(number));
      // A row that does not follow the one before would be merged into it or an earlier one.
      if (number <= row) {
        archive.BadRow(part, given.toString().toStdString(),
                       "not after row " + std::to_string(row) + ": row numbers must increase.");
      }
      row = static_cast<int>(number);
      column = -1;
    } else if (xml.name() == u"c") {
      const int c = ColumnOf(xml.attributes().value(QLatin1String("r")));
      column = c >= 0 ? c : column + 1;
      const QString type = xml.attributes().value(QLatin1String("t")).toString();
      QString value;
      bool hasValue = false;
      while (xml.readNextStartElement()) {
        if (xml.name() == u"v") {
          value = xml.readElementText();
          hasValue = true;
        } else if (xml.name() == u"is") {
          value = StringItem(xml);
          hasValue = true;
        } else {
          xml.skipCurrentElement();
        }
      }
      if (!hasValue) continue;
      if (type == u"s") {
        bool ok = false;
        const int index = value.toInt(&ok);
        if (!ok || index < 0 || static_cast<std::size_t>(index) >= shared.Size()) {
          archive.Damaged(part);
        }
        value = shared.At(static_cast<std::size_t>(index));
      } else if (type.isEmpty() || type == u"n") {
        value = NumberText(value);
      }
      grid[row][column] = value;
    }
  }
  CheckXml(xml, archive, part);
  return grid;
}

// The first character of text that a Windows-1252 text can not hold, or an empty text.
QString LetterWithout1252(const QString& text) {
  for (const char32_t c : text.toUcs4()) {
    const QString letter = QString::fromUcs4(&c, 1);
    const std::string utf8 = letter.toStdString();
    if (Cp1252ToUtf8(Utf8ToCp1252(utf8)) != utf8) return letter;
  }
  return {};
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

}  // namespace

SheetRows ExchangeWorkbook::Read(const fs::path& workbook, const fs::path& database) const {
  // The whole workbook is read before any table changes.
  const Archive archive(LoadedZip(libraries_.zip, workbook), workbook);
  const SharedStrings shared = ReadSharedStrings(archive);
  const std::map<QString, std::string> parts = SheetParts(archive);
  TableCursor cursor;
  cursor.Open(database, layout_.tables.at(0), TableCursor::Mode::ReadWrite);
  std::vector<Grid> grids;
  for (const std::string& table : layout_.tables) {
    const auto part = parts.find(QString::fromStdString(table));
    if (part == parts.end()) {
      throw WorkbookError("'" + workbook.string() + "' has no sheet \"" + table + "\".");
    }
    cursor.SelectTable(table);
    const auto limit = layout_.maxRows.find(table);
    grids.push_back(
        ReadSheet(archive, part->second, shared,
                  RowBudget(cursor.FieldNames(), limit != layout_.maxRows.end()
                                                     ? std::optional<std::size_t>(limit->second)
                                                     : std::nullopt)));
    WorkProgress::StepCurrent();
  }

  SheetRows sheetRows;
  cursor.StartTransaction();
  for (std::size_t t = 0; t < layout_.tables.size(); ++t) {
    const std::string& table = layout_.tables[t];
    cursor.SelectTable(table);
    cursor.DeleteAll();
    const Grid& grid = grids[t];
    std::vector<int>& rows = sheetRows[table];
    // The first filled row names the columns.
    auto header = grid.begin();
    while (header != grid.end() &&
           std::all_of(header->second.begin(), header->second.end(),
                       [](const auto& cell) { return cell.second.trimmed().isEmpty(); })) {
      ++header;
    }
    std::map<int, std::string> columns;  // sheet column -> table column
    if (header != grid.end()) {
      for (const auto& [c, name] : header->second) {
        for (const std::string& field : cursor.FieldNames()) {
          if (name.trimmed().compare(QString::fromStdString(field), Qt::CaseInsensitive) == 0) {
            columns.emplace(c, field);
          }
        }
      }
    }
    if (columns.empty()) {
      throw WorkbookError("Sheet \"" + table + "\" of '" + workbook.string() +
                          "' has no column names in its first row.");
    }
    for (auto it = std::next(header); it != grid.end(); ++it) {
      std::vector<std::pair<std::string, FieldValue>> values;
      for (const auto& [c, field] : columns) {
        const auto cell = it->second.find(c);
        if (cell == it->second.end()) continue;
        const bool isText = layout_.isTextColumn(field);
        // The fan data keep Windows-1252 texts: a letter they lack is refused, not changed.
        if (const QString letter = isText ? LetterWithout1252(cell->second) : QString();
            !letter.isEmpty()) {
          throw WorkbookError("Sheet \"" + table + "\" of '" + workbook.string() + "', row " +
                              std::to_string(it->first) + ", column \"" + field +
                              "\" can not hold the character \"" + letter.toStdString() + "\".");
        }
        FieldValue value = CellValue(cell->second, isText);
        if (!value.IsNull()) values.emplace_back(field, std::move(value));
      }
      if (values.empty()) continue;  // a blank row
      cursor.Append();
      for (const auto& [field, value] : values) cursor.SetField(field, value);
      cursor.Post();
      rows.push_back(it->first);
    }
  }
  cursor.Commit();
  cursor.Close();
  return sheetRows;
}

}  // namespace platform::qt
