#pragma once
// Project files without a window: schedules whose every column differs, a temporary folder, and
// other programs' work on a file (statements, a save killed midway) run beside ours.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "engine/ScheduleColumns.h"
#include "mainwindow/ProjectFile.h"
#include "platform/core/TableCursor.h"
#include "support/AnotherUser.h"

namespace fs = std::filesystem;
using platform::DatabaseError;

// The sample project template, copied once per test program into a folder of its own that
// every user may read: work a test does as another user reads nothing from the build folder,
// whose parents may be closed to them. Empty where no sample data is named.
inline fs::path TemplateFile() {
  struct Copy {
    Copy() {
      const char* dir = std::getenv("DROVAN_SAMPLE_DIR");
      std::string folder = (fs::temp_directory_path() / "drovan-template-XXXXXX").string();
      if (dir == nullptr || ::mkdtemp(folder.data()) == nullptr) return;
      std::error_code ec;
      fs::permissions(folder, fs::perms(0755), ec);
      if (fs::copy_file(fs::path(dir) / "Table.mdb", fs::path(folder) / "Table.mdb", ec)) {
        fs::permissions(fs::path(folder) / "Table.mdb", fs::perms(0644), ec);
        file = fs::path(folder) / "Table.mdb";
      }
      made = folder;
    }
    // Removed by the process that made it, not by a child that ends.
    ~Copy() {
      std::error_code ec;
      if (!made.empty() && ::getpid() == maker) fs::remove_all(made, ec);
    }
    const pid_t maker = ::getpid();
    fs::path made;
    fs::path file;
  };
  static const Copy copy;
  return copy.file;
}

// A value for every column that differs per column and per fan.
inline void FillEntry(ScheduleEntry& e, int fan) {
  for (std::size_t i = 0; i < kScheduleEntryColumns.size(); ++i) {
    const ScheduleColumn& c = kScheduleEntryColumns[i];
    const int n = static_cast<int>(i) + 100 * fan;
    switch (c.kind) {
      case ColumnKind::Text:
        SetColumnText(e, c, std::string(c.name).substr(0, 3) + "\xE9" + std::to_string(n));
        break;
      case ColumnKind::Double:
        SetColumnDouble(e, c, n + 0.1 / 3.0);
        break;
      case ColumnKind::Integer:
        SetColumnInteger(e, c, 1750 + n);
        break;
      case ColumnKind::LineHz:
        SetColumnByte(e, c, fan % 2 ? 50 : 60);
        break;
      case ColumnKind::MetalIndex:
        SetColumnByte(e, c, static_cast<std::uint8_t>(fan + 3));
        break;
      default:
        SetColumnByte(e, c, static_cast<std::uint8_t>((n + fan) % 2));
    }
  }
}

class ProjectFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(TemplateFile())) << "DROVAN_SAMPLE_DIR names no sample data";
    ASSERT_TRUE(dir_.isValid());
    folder_ = fs::path(dir_.path().toStdString());
  }

  // A schedule of n stored fans and the working entry.
  static std::unique_ptr<Schedule> MakeSchedule(int n) {
    auto s = std::make_unique<Schedule>();
    SetFixedText(s->Customer, "Acme \xC4hren");
    SetFixedText(s->JobLocation, "Plant 7");
    for (int i = 0; i < n; ++i) {
      FillEntry(s->Entries[i], i);
      s->AddDefaultEntry();
    }
    return s;
  }

  // Runs statements on a project file.
  static void Exec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
  }

  // A journal beside file (the library's name or the short one of a long name).
  static fs::path JournalBeside(const fs::path& file) {
    for (const auto& e : fs::directory_iterator(file.parent_path())) {
      const std::string leaf = e.path().filename().string();
      const bool journal = leaf == file.filename().string() + "-journal" ||
                           leaf.rfind(".drovan-journal.", 0) == 0;
      if (journal && leaf.find(".unused") == std::string::npos) return e.path();
    }
    return fs::path();
  }

  // Another program's save of file that is killed after the changed pages reached the file (its
  // page cache holds one page), before the commit. pragmas run first, setup inside the
  // transaction. Returns the journal it leaves.
  static fs::path KillSaveMidway(const fs::path& file, const std::string& pragmas = "",
                                 const std::string& setup = "") {
    const std::string before = Bytes(file);
    const int status = InChild([&] {
      sqlite3* db = nullptr;
      sqlite3_open(file.c_str(), &db);
      const std::string sql =
          "PRAGMA cache_size = 1;" + pragmas + "BEGIN IMMEDIATE;" + setup +
          "DELETE FROM SCHEDULE;"
          "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
          " INSERT INTO SCHEDULE (RECORD, TAG, SIZE) SELECT i, printf('%.200c', 'x'), 1"
          " FROM n;";
      sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
      raise(SIGKILL);
    });
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(Bytes(file) != before) << "the killed save changed nothing in " << file;
    const fs::path journal = JournalBeside(file);
    EXPECT_FALSE(journal.empty()) << "no journal beside " << file;
    return journal;
  }

  // Saves fans stored fans into file when it still holds stamp; a question about another state
  // is counted in *asked and answered No.
  static std::optional<projectfile::FileStamp> SaveUnlessChanged(
      const fs::path& file, int fans, const projectfile::FileStamp& stamp, int* asked) {
    return projectfile::Write(*MakeSchedule(fans), file, TemplateFile(), stamp,
                              [asked](const projectfile::FileStamp&) {
                                ++*asked;
                                return false;
                              });
  }

  static std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

  // What Read or Write said, or "" when it succeeded.
  template <typename F>
  static std::string ErrorOf(F&& work) {
    try {
      work();
    } catch (const DatabaseError& e) {
      return e.what();
    }
    return "";
  }

  QTemporaryDir dir_;
  fs::path folder_;
};

