// The workbook libraries, loaded on the first export or import: a library or a function that
// cannot be loaded fails the exchange with its usual message and the loader's reason, and
// touches neither the workbook nor the tables.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "DataFolders.h"
#include "SmallDisk.h"
#include "inhouse/core/ExchangeTables.h"
#include "platform/core/TableCursor.h"
#include "platform/qt/ExchangeWorkbook.h"
#include "platform/qt/LoadedLibrary.h"

namespace fs = std::filesystem;
using platform::TableCursor;
using platform::qt::BuiltWorkbookLibraries;
using platform::qt::ExchangeWorkbook;
using platform::qt::LibraryError;
using platform::qt::LoadedLibrary;
using platform::qt::WorkbookError;
using platform::qt::WorkbookLibraries;

namespace {

constexpr const char* kNoSuchLibrary = "libdrovan-no-such-library.so.0";

// The message of what call throws, empty when it does not throw T.
template <typename T, typename Call>
std::string ErrorOf(Call call) {
  try {
    call();
  } catch (const T& e) {
    return e.what();
  }
  return {};
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LoadedLibrary, AMissingLibraryOrFunctionRaisesTheLoadersReason) {
  EXPECT_NE(
      ErrorOf<LibraryError>([] { LoadedLibrary missing(kNoSuchLibrary); }).find(kNoSuchLibrary),
      std::string::npos);

  const LoadedLibrary zip(BuiltWorkbookLibraries().zip);
  int (*bogus)() = nullptr;
  EXPECT_NE(ErrorOf<LibraryError>([&] {
              zip.Resolve(bogus, "drovan_no_such_function");
            }).find("drovan_no_such_function"),
            std::string::npos);
  EXPECT_EQ(bogus, nullptr);
  const char* (*version)() = nullptr;
  zip.Resolve(version, "zip_libzip_version");
  ASSERT_NE(version, nullptr);
  EXPECT_FALSE(std::string(version()).empty());
}

// An exchange database with one row in its test-point table, and a workbook of it.
class ExchangeLibraries : public ::testing::Test {
 protected:
  ExchangeLibraries() {
    exchange::CreateExchangeDatabase(database);
    TableCursor t;
    t.Open(database, exchange::kTestPointsTable, TableCursor::Mode::ReadWrite);
    t.Append();
    t.SetField("NUM", 1);
    t.SetField("TYPE", platform::FieldValue(std::string("QX")));
    t.Post();
    t.Close();
    Converter(BuiltWorkbookLibraries()).Write(database, book);
  }

  static ExchangeWorkbook Converter(WorkbookLibraries libraries) {
    platform::qt::WorkbookLayout layout;
    layout.tables = {exchange::kTestPointsTable};
    layout.orderColumn = exchange::kNumColumn;
    layout.isTextColumn = exchange::IsTextColumn;
    return ExchangeWorkbook(std::move(layout), std::move(libraries));
  }

  int Rows() const {
    TableCursor t;
    t.Open(database, exchange::kTestPointsTable, TableCursor::Mode::ReadOnly);
    return t.RecordCount();
  }

  QTemporaryDir dir_;
  const fs::path folder{dir_.path().toStdString()};
  const fs::path database = folder / exchange::kDatabaseName;
  const fs::path book = folder / "fan.xlsx";
};

// Each library replaced by one that does not exist and by one that loads but lacks the
// functions (the other library of the exchange).
struct Broken {
  const char* name;
  WorkbookLibraries libraries;
  std::string reason;  // in the loader's text
};

std::vector<Broken> BrokenWriters() {
  const WorkbookLibraries built = BuiltWorkbookLibraries();
  return {{"missing", {kNoSuchLibrary, built.zip}, kNoSuchLibrary},
          {"without its functions", {built.zip, built.zip}, "workbook_new"}};
}

std::vector<Broken> BrokenReaders() {
  const WorkbookLibraries built = BuiltWorkbookLibraries();
  return {{"missing", {built.writer, kNoSuchLibrary}, kNoSuchLibrary},
          {"without its functions", {built.writer, built.writer}, "zip_open"}};
}

TEST_F(ExchangeLibraries, AnExportWithoutItsLibraryIsRefusedAndWritesNothing) {
  const std::string before = Contents(book);
  const fs::path fresh = folder / "new.xlsx";
  for (const Broken& broken : BrokenWriters()) {
    SCOPED_TRACE(broken.name);
    for (const fs::path& target : {book, fresh}) {
      const std::string error =
          ErrorOf<WorkbookError>([&] { Converter(broken.libraries).Write(database, target); });
      EXPECT_EQ(error.rfind("Can not write '" + target.string() + "': ", 0), 0u) << error;
      EXPECT_NE(error.find(broken.reason), std::string::npos) << error;
    }
    EXPECT_EQ(Contents(book), before);
    EXPECT_FALSE(fs::exists(fresh));
  }
}

TEST_F(ExchangeLibraries, AnImportWithoutItsLibraryIsRefusedAndLeavesTheTables) {
  TableCursor t;
  t.Open(database, exchange::kTestPointsTable, TableCursor::Mode::ReadWrite);
  t.Append();
  t.SetField("NUM", 2);
  t.Post();
  t.Close();
  for (const Broken& broken : BrokenReaders()) {
    SCOPED_TRACE(broken.name);
    const std::string error =
        ErrorOf<WorkbookError>([&] { Converter(broken.libraries).Read(book, database); });
    EXPECT_EQ(error.rfind("'" + book.string() + "' can not be read: ", 0), 0u) << error;
    EXPECT_NE(error.find(broken.reason), std::string::npos) << error;
    EXPECT_EQ(Rows(), 2);
  }
  // The libraries the program was built with read the same workbook.
  const platform::qt::SheetRows rows = Converter(BuiltWorkbookLibraries()).Read(book, database);
  EXPECT_EQ(rows.at(exchange::kTestPointsTable), std::vector<int>{2});
  EXPECT_EQ(Rows(), 1);
}

}  // namespace

// An export whose temporary folder is full while the workbook's disk has room names the
// temporary folder and what to do; one whose workbook's disk is full names the workbook. The
// library prints nothing, and no scratch file or workbook stays.
TEST_F(ExchangeLibraries, AnExportNamesWhicheverDiskIsFullTheTemporaryFoldersOrTheWorkbooks) {
  const DiskRun run = OnSmallDisk(folder / "small", [&](const SmallDisk& disk) {
    const fs::path roomy = folder / "roomy";
    fs::create_directory(roomy);
    const struct {
      fs::path temporary, target;
      std::string said;  // after "Can not write '<target>': "
    } cases[] = {
        {disk.Folder(), roomy / "full.xlsx",
         "it is made first in the temporary folder '" + disk.Folder().string() +
             "', whose disk is full. Free some space there, or set TMPDIR to a folder with room, "
             "then try again."},
        {roomy, disk.Folder() / "full.xlsx",
         "the disk is full. Free some space on it, then try again."},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.target.string());
      // The child's own setting, gone with it.
      setenv("TMPDIR", c.temporary.c_str(), 1);
      testing::internal::CaptureStderr();
      const std::string error = ErrorOf<WorkbookError>(
          [&] { Converter(BuiltWorkbookLibraries()).Write(database, c.target); });
      const std::string printed = testing::internal::GetCapturedStderr();
      EXPECT_EQ(error, "Can not write '" + c.target.string() + "': " + c.said);
      EXPECT_EQ(printed, "");
      EXPECT_FALSE(fs::exists(c.target));
      for (const fs::path& in : {disk.Folder(), roomy}) {
        for (const auto& e : fs::directory_iterator(in)) {
          EXPECT_EQ(e.path().filename(), "filler");
        }
      }
    }
  });
  if (run == DiskRun::NoMount) GTEST_SKIP() << kNeedsSuperUser;
}

// The spreadsheet library's own scratch files are made in a folder beside the export's scratch
// file, not loose in the temporary folder, where no start would remove what a killed export
// left: all the export makes there has the program's temporary names, and is gone after it.
TEST_F(ExchangeLibraries, AnExportMakesTheLibrarysScratchFilesInAFolderOfItsOwn) {
  const fs::path scratchFolder = folder / "tmp";
  fs::create_directory(scratchFolder);
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, scratchFolder.c_str(), IN_CREATE), 0);
  {
    const TemporaryFolderSetting tmpdir(scratchFolder);
    Converter(BuiltWorkbookLibraries()).Write(database, folder / "watched.xlsx");
  }
  std::vector<std::string> made;
  alignas(inotify_event) char buffer[64 * 1024];
  for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0) made.emplace_back(event->name);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  ::close(watch);
  int partsFolders = 0;
  for (const std::string& name : made) {
    EXPECT_EQ(name.rfind(".drovan-tmp-workbook.xlsx.", 0), 0u) << name;
    partsFolders += name.size() > 6 && name.compare(name.size() - 6, 6, "-parts") == 0;
  }
  EXPECT_EQ(partsFolders, 1);
  EXPECT_TRUE(fs::is_empty(scratchFolder));
  EXPECT_TRUE(fs::exists(folder / "watched.xlsx"));
}
