// Tables to workbook, written with libxlsxwriter (loaded on the first export).
#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "platform/core/AtomicFile.h"
#include "platform/core/Convert.h"
#include "platform/core/DatabaseTrouble.h"
#include "platform/core/SystemError.h"
#include "platform/core/TableCursor.h"
#include "platform/core/TemporaryFile.h"
#include "platform/qt/ExchangeWorkbook.h"
#include "platform/qt/LoadedLibrary.h"
#include "platform/qt/WorkProgress.h"

namespace platform::qt {

namespace fs = std::filesystem;

WorkbookLibraries BuiltWorkbookLibraries() {
  return {DROVAN_XLSXWRITER_SONAME, DROVAN_LIBZIP_SONAME};
}

namespace {

// The functions of libxlsxwriter that the export calls.
struct XlsxWriter {
  explicit XlsxWriter(const std::string& name) : library(name) {
    DROVAN_RESOLVE(library, workbook_new_opt);
    DROVAN_RESOLVE(library, workbook_add_worksheet);
    DROVAN_RESOLVE(library, worksheet_write_string);
    DROVAN_RESOLVE(library, worksheet_write_number);
    DROVAN_RESOLVE(library, workbook_close);
    DROVAN_RESOLVE(library, lxw_strerror);
  }
  LoadedLibrary library;
  decltype(&::workbook_new_opt) workbook_new_opt;
  decltype(&::workbook_add_worksheet) workbook_add_worksheet;
  decltype(&::worksheet_write_string) worksheet_write_string;
  decltype(&::worksheet_write_number) worksheet_write_number;
  decltype(&::workbook_close) workbook_close;
  decltype(&::lxw_strerror) lxw_strerror;
};

struct SheetData {
  std::string name;
  std::vector<std::string> columns;
  std::vector<std::vector<FieldValue>> rows;
};

// The number a value reads as, if any (texts through the platform's conversion).
std::optional<double> NumberOf(const FieldValue& value) {
  double number = 0.0;
  if (const auto* i = std::get_if<long long>(&value.Raw())) {
    number = static_cast<double>(*i);
  } else if (const auto* d = std::get_if<double>(&value.Raw())) {
    number = *d;
  } else if (const auto* s = std::get_if<std::string>(&value.Raw())) {
    try {
      number = StrToFloat(*s);
    } catch (const ConvertError&) {
      return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

SheetData ReadTable(TableCursor& cursor, const std::string& table, const std::string& order) {
  cursor.SelectTable(table);
  SheetData sheet{table, cursor.FieldNames(), {}};
  for (cursor.First(); !cursor.Eof(); cursor.Next()) {
    std::vector<FieldValue> row;
    for (const std::string& column : sheet.columns) row.push_back(cursor.FieldByName(column));
    sheet.rows.push_back(std::move(row));
  }
  const auto orderAt = std::find(sheet.columns.begin(), sheet.columns.end(), order);
  if (orderAt != sheet.columns.end()) {
    const auto at = static_cast<std::size_t>(orderAt - sheet.columns.begin());
    // Rows without a number keep their place after the numbered ones.
    const auto key = [at](const std::vector<FieldValue>& row) {
      return NumberOf(row[at]).value_or(std::numeric_limits<double>::infinity());
    };
    std::stable_sort(sheet.rows.begin(), sheet.rows.end(),
                     [&](const auto& a, const auto& b) { return key(a) < key(b); });
  }
  return sheet;
}

// A private scratch file for libxlsxwriter, and beside it the folder of the library's own
// scratch files, removed with this object.
class ScratchFile {
 public:
  ScratchFile() {
    std::error_code ec;
    const fs::path folder = fs::temp_directory_path(ec);
    file_ = MakeTemporaryFile(folder, "workbook.xlsx");
    if (file_.IsOpen()) parts_ = MakePartsFolder(file_);
    if (parts_.empty() && IsDiskFull(errno, folder)) {
      throw WorkbookError("Can not make a temporary file for the workbook in " +
                          QuotedName(folder) + ": " + DiskFullTrouble());
    }
    if (parts_.empty()) {
      throw WorkbookError(
          "Can not make a temporary file for the workbook: " + FileErrorText(errno, folder) + ".");
    }
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile() { RemovePartsFolder(parts_); }

  const fs::path& path() const { return file_.Path(); }
  // Where the library makes its own files: a write killed midway leaves them where a start
  // removes them.
  const fs::path& parts() const { return parts_; }

 private:
  // Held while the library writes it by name, so that no start removes it, or its parts,
  // meanwhile.
  TemporaryFile file_;
  fs::path parts_;
};

// Keeps what the writer library prints on the standard error away while it runs: its failures
// come back as error codes and are reported to the user.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

[[noreturn]] void CanNotWrite(const fs::path& workbook, const std::string& why) {
  throw WorkbookError("Can not write '" + workbook.string() + "': " + why);
}

const XlsxWriter& LoadedWriter(const std::string& library, const fs::path& workbook) {
  try {
    return LoadedOnce<XlsxWriter>(library);
  } catch (const LibraryError& e) {
    CanNotWrite(workbook, e.what());
  }
}

void Check(const XlsxWriter& xw, lxw_error error, const fs::path& workbook) {
  if (error != LXW_NO_ERROR) CanNotWrite(workbook, xw.lxw_strerror(error));
}

}  // namespace

void ExchangeWorkbook::Write(const fs::path& database, const fs::path& workbook) const {
  const XlsxWriter& xw = LoadedWriter(libraries_.writer, workbook);

  std::vector<SheetData> sheets;
  {
    TableCursor cursor;
    cursor.Open(database, layout_.tables.at(0), TableCursor::Mode::ReadOnly);
    for (const std::string& table : layout_.tables) {
      sheets.push_back(ReadTable(cursor, table, layout_.orderColumn));
      WorkProgress::StepCurrent();
    }
  }

  const ScratchFile scratch;
  // Zeros past the options this header knows, for a later library of the same soname that reads
  // more of them.
  struct {
    lxw_workbook_options known;
    char later[256];
  } options{};
  std::string parts = scratch.parts().string();
  options.known.tmpdir = parts.data();
  lxw_workbook* book = xw.workbook_new_opt(scratch.path().c_str(), &options.known);
  if (!book) throw WorkbookError("Can not write '" + workbook.string() + "'.");
  try {
    for (const SheetData& sheet : sheets) {
      lxw_worksheet* ws = xw.workbook_add_worksheet(book, sheet.name.c_str());
      if (!ws) throw WorkbookError("Can not write the sheet \"" + sheet.name + "\".");
      for (std::size_t c = 0; c < sheet.columns.size(); ++c) {
        Check(xw,
              xw.worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), sheet.columns[c].c_str(),
                                        nullptr),
              workbook);
      }
      for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r + 1);
        for (std::size_t c = 0; c < sheet.columns.size(); ++c) {
          const FieldValue& value = sheet.rows[r][c];
          const auto col = static_cast<lxw_col_t>(c);
          if (value.IsNull()) continue;
          const std::string text = value.AsString();
          const std::optional<double> number =
              layout_.isTextColumn(sheet.columns[c]) ? std::nullopt : NumberOf(value);
          if (number) {
            Check(xw, xw.worksheet_write_number(ws, row, col, *number, nullptr), workbook);
          } else if (!text.empty()) {
            Check(xw, xw.worksheet_write_string(ws, row, col, text.c_str(), nullptr), workbook);
          }
        }
      }
    }
  } catch (...) {
    const QuietStandardError quiet;
    xw.workbook_close(book);
    throw;
  }
  lxw_error closed = LXW_NO_ERROR;
  int closeErrno = 0;
  {
    const QuietStandardError quiet;
    errno = 0;
    closed = xw.workbook_close(book);
    closeErrno = errno;
  }
  // The archive is written into the scratch file only now: a full disk shows up here, and it
  // is the temporary folder's, not the workbook's, which may well have room.
  if (closed != LXW_NO_ERROR &&
      (IsDiskFull(closeErrno, scratch.path()) || IsDiskFull(EIO, scratch.path()))) {
    CanNotWrite(workbook, "it is made first in the temporary folder " +
                              QuotedName(scratch.path().parent_path()) +
                              ", whose disk is full. Free some space there, or set TMPDIR to a "
                              "folder with room, then try again.");
  }
  Check(xw, closed, workbook);
  WorkProgress::StepCurrent();

  std::ifstream in(scratch.path(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) throw WorkbookError("Can not write '" + workbook.string() + "'.");
  std::string error;
  // The writer's reason names the workbook.
  if (!WriteFileAtomically(workbook, bytes, &error)) throw WorkbookError(error);
}

}  // namespace platform::qt
