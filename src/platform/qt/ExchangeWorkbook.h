#pragma once
// The spreadsheet converter of the exchange, done in process: the tables of an exchange
// database become one .xlsx workbook, and such a workbook becomes the tables again. A sheet per
// table, named as the table; its first row holds the column names, the rows below it the
// table's rows in the order of their row numbers. Text columns are written as texts, every other
// cell as a number when it reads as one. On reading, columns are found by their names in any
// order, blank rows are skipped and a number cell becomes its general number text.
// The libraries that write and read workbooks are loaded on the first export or import.
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::qt {

// A workbook that cannot be written or read; the text is shown to the user as it stands.
class WorkbookError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WorkbookLayout {
  std::vector<std::string> tables;  // a sheet each, in this order
  // The rows read of a sheet at most, below its column names: reading stops there, so a sheet of
  // a million rows costs no more than the rows that are used. A sheet not named is read whole.
  std::map<std::string, std::size_t> maxRows;
  std::string orderColumn;          // the row number that orders a sheet's rows
  std::function<bool(std::string_view column)> isTextColumn;
};

// The shared libraries of the exchange, by name: the writer and the archive reader.
struct WorkbookLibraries {
  std::string writer;
  std::string zip;
};

// The libraries the program was built with.
WorkbookLibraries BuiltWorkbookLibraries();

// For each table, the spreadsheet row (1-based, as a spreadsheet shows it) of each table row,
// in table order.
using SheetRows = std::map<std::string, std::vector<int>>;

class ExchangeWorkbook {
 public:
  explicit ExchangeWorkbook(WorkbookLayout layout,
                           WorkbookLibraries libraries = BuiltWorkbookLibraries())
      : layout_(std::move(layout)), libraries_(std::move(libraries)) {}

  // Writes the tables of database into a whole new workbook; an existing workbook is replaced
  // only once the new one is complete. Throws WorkbookError (also when the writer library can
  // not be loaded) or platform::DatabaseError.
  void Write(const std::filesystem::path& database, const std::filesystem::path& workbook) const;

  // Replaces the rows of every table of database with the rows of its sheet, all tables
  // together or none. A file that is no .xlsx workbook (an old binary .xls among them), a
  // missing sheet, a damaged part or a reader library that can not be loaded raise
  // WorkbookError and leave the tables unchanged.
  // A workbook past what a spreadsheet can hold (a cell of more than 32,767 characters, a
  // column past XFD, a row past 1,048,576) is refused naming the sheet and row; whatever the
  // workbook, the read holds at most 256 MB of it (its shared strings, the cells under a
  // column of a table and its reading buffers) and refuses one that needs more.
  SheetRows Read(const std::filesystem::path& workbook,
                 const std::filesystem::path& database) const;

  // The most memory, in bytes, that the last Read held of its workbook.
  static std::size_t LastReadPeak();

 private:
  WorkbookLayout layout_;
  WorkbookLibraries libraries_;
};

}  // namespace platform::qt
