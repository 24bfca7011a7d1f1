// The table cursor over SQLite: moving, appending, editing, deleting, values of every kind,
// hostile texts and file names, files that are no database of ours, and transactions.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/CheckedOpen.h"
#include "platform/core/Convert.h"
#include "platform/core/JournalNames.h"
#include "platform/core/MessageRecorder.h"
#include "platform/core/TableCursor.h"
#include "support/AnotherUser.h"
#include "support/SocketFile.h"

using platform::DatabaseError;
using platform::DatabaseKind;
using platform::FieldValue;
using platform::TableCursor;

namespace fs = std::filesystem;

namespace {

class TableCursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("drovan-cursor-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(folder_, fs::perms::owner_all, ec);
    fs::remove_all(folder_, ec);
  }

  // A database with the given statements run on it.
  fs::path MakeDb(const std::string& name, const std::string& sql) {
    const fs::path file = folder_ / name;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
    return file;
  }

  fs::path MakeSample(const std::string& name = "t.mdb") {
    return MakeDb(name, "CREATE TABLE T (ID INTEGER, NAME TEXT, VALUE REAL, FLAG INTEGER)");
  }

  // A database of 301 rows whose identity (its user version) is identity.
  fs::path MakeRows(const std::string& name, int identity) {
    return MakeDb(name, "CREATE TABLE T (N INTEGER, S TEXT); WITH RECURSIVE n(i) AS "
                        "(SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                        "INSERT INTO T SELECT i, printf('%.200c', 'a') FROM n;"
                        "PRAGMA user_version = " + std::to_string(identity));
  }

  // A save that spilled its pages into file and died: returns the journal to play back.
  static fs::path LeaveUnfinishedSave(const fs::path& file) {
    const pid_t child = ::fork();
    if (child == 0) {
      sqlite3* db = nullptr;
      sqlite3_open(file.c_str(), &db);
      sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN; UPDATE T SET S = 'b'", nullptr, nullptr,
                   nullptr);
      _exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    const fs::path journal = file.string() + "-journal";
    EXPECT_TRUE(fs::exists(journal));
    return journal;
  }

  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder_;
};

void AddRow(TableCursor& t, int id, const std::string& name, double value) {
  t.Append();
  t.SetField("ID", id);
  t.SetField("NAME", name);
  t.SetField("VALUE", value);
  t.SetField("FLAG", id % 2 == 0);
  t.Post();
}

}  // namespace

TEST_F(TableCursorTest, AppendedRowsReadBackInOrderWithTheirKinds) {
  const fs::path file = MakeSample();
  {
    TableCursor t;
    t.Open(file, "T", TableCursor::Mode::ReadWrite);
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecordCount(), 0);
    for (int i = 0; i < 3; ++i) AddRow(t, i, "fan " + std::to_string(i), 0.1 * i + 1e-13);
    EXPECT_EQ(t.RecordCount(), 3);
  }
  TableCursor t;
  t.Open(file, "t", TableCursor::Mode::ReadOnly);  // names as in the file or in any case
  int i = 0;
  for (t.First(); !t.Eof(); t.Next(), ++i) {
    EXPECT_EQ(t.FieldByName("id").AsInteger(), i);
    EXPECT_EQ(t.FieldByName("Name").AsString(), "fan " + std::to_string(i));
    EXPECT_EQ(t.FieldByName("VALUE").AsFloat(), 0.1 * i + 1e-13);  // bit for bit
    EXPECT_EQ(t.FieldByName("FLAG").AsBoolean(), i % 2 == 0);
  }
  EXPECT_EQ(i, 3);
  EXPECT_TRUE(t.HasField("flag"));
  EXPECT_THROW(t.FieldByName("NOPE"), DatabaseError);
}

TEST_F(TableCursorTest, EditPostAndDeleteMoveAsATableDoes) {
  const fs::path file = MakeSample();
  TableCursor t;
  t.Open(file, "T", TableCursor::Mode::ReadWrite);
  for (int i = 0; i < 4; ++i) AddRow(t, i, "n", i);
  t.First();
  t.Next();
  t.Edit();
  t.SetField("NAME", "changed");
  EXPECT_EQ(t.FieldByName("NAME").AsString(), "changed");  // pending value shows
  t.Post();
  // Deleting the first row lands on the row after it, so a loop can empty the table.
  t.First();
  t.Delete();
  EXPECT_EQ(t.FieldByName("NAME").AsString(), "changed");
  EXPECT_EQ(t.RecordCount(), 3);
  while (!t.Eof()) t.Delete();
  EXPECT_EQ(t.RecordCount(), 0);
  EXPECT_THROW(t.Edit(), DatabaseError);
  // A field can only be set while appending or editing.
  EXPECT_THROW(t.SetField("NAME", "x"), DatabaseError);
}

TEST_F(TableCursorTest, NullsAndWrongTextsRaiseThePlatformsConversionError) {
  const fs::path file = MakeDb("n.mdb",
                               "CREATE TABLE T (A REAL, B TEXT);"
                               "INSERT INTO T VALUES (NULL, 'abc');");
  TableCursor t;
  t.Open(file, "T", TableCursor::Mode::ReadOnly);
  EXPECT_TRUE(t.FieldByName("A").IsNull());
  EXPECT_EQ(t.FieldByName("A").AsString(), "");
  try {
    t.FieldByName("A").AsFloat();
    FAIL();
  } catch (const platform::ConvertError& e) {
    EXPECT_STREQ(e.what(), "'' is not a valid floating point value");
  }
  EXPECT_THROW(t.FieldByName("B").AsInteger(), platform::ConvertError);
  EXPECT_EQ(FieldValue(2.0).AsInteger(), 2);
  EXPECT_THROW(FieldValue(2.5).AsInteger(), platform::ConvertError);
}

TEST_F(TableCursorTest, HostileTextsAndFileNamesStayData) {
  // A folder and a name that would change a statement or a connection string.
  const fs::path odd = folder_ / "it's; Data Source=x; --";
  fs::create_directories(odd);
  const fs::path file = MakeDb("it's; Data Source=x; --/file:x.mdb?mode=memory",
                               "CREATE TABLE \"we\"\"ird\" (ID INTEGER, NAME TEXT)");
  const std::string text = "x'); DROP TABLE \"we\"\"ird\"; --";
  {
    TableCursor t;
    t.Open(file, "we\"ird", TableCursor::Mode::ReadWrite);
    t.Append();
    t.SetField("NAME", text);
    t.Post();
  }
  TableCursor t;
  t.Open(file, "WE\"IRD", TableCursor::Mode::ReadOnly);
  ASSERT_EQ(t.RecordCount(), 1);
  EXPECT_EQ(t.FieldByName("NAME").AsString(), text);
  // A table name that is a statement finds no table.
  EXPECT_THROW(t.Open(file, "x\" ; DROP TABLE \"we\"\"ird", TableCursor::Mode::ReadWrite),
               DatabaseError);
  EXPECT_FALSE(t.Active());
}

TEST_F(TableCursorTest, FilesThatAreNoDatabaseOfOursGiveAClearMessage) {
  const fs::path good = MakeDb("good.mdb", "CREATE TABLE T (A INTEGER);"
                                           "CREATE TABLE BIG (B TEXT);"
                                           "INSERT INTO BIG VALUES (printf('%.5000c', 'x'));"
                                           "INSERT INTO BIG VALUES (printf('%.5000c', 'y'));");
  const std::string bytes = Read(good);
  auto write = [&](const std::string& name, const std::string& content) {
    std::ofstream(folder_ / name, std::ios::binary) << content;
    return folder_ / name;
  };
  std::string jet(64, '\0');
  jet.replace(4, 15, "Standard Jet DB");
  fs::create_directory(folder_ / "folder.mdb");
  const fs::path socket = folder_ / "socket.mdb";
  ASSERT_TRUE(MakeSocketFile(socket));
  const std::string notRegular = "' is not a regular file. Move or rename it, then try again.";
  struct Case {
    fs::path file;
    DatabaseKind kind;
    std::string message;
  } cases[] = {
      {folder_ / "none.mdb", DatabaseKind::Missing, "' does not exist."},
      {folder_ / "folder.mdb", DatabaseKind::Unreadable,
       "' is a folder. Move or rename that folder, then try again."},
      {socket, DatabaseKind::Unreadable, notRegular},
      {"/dev/null", DatabaseKind::Unreadable, notRegular},
      {write("jet.mdb", jet), DatabaseKind::OldJet, "is a Jet database of the old format"},
      {write("text.mdb", "CUSTOMER;JOB\r\nA;B\r\n"), DatabaseKind::Other, "is not a database file."},
      {write("empty.mdb", ""), DatabaseKind::Other, "is not a database file."},
      {write("cut.mdb", bytes.substr(0, 1500)), DatabaseKind::SQLite, "is damaged"},
      {good, DatabaseKind::SQLite, "has no table \"SCHEDULE\"."},
  };
  // A pipe is no database, and is never waited on: a child that waits is ended after a while.
  const fs::path pipe = folder_ / "pipe.mdb";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(20);
    std::string said;
    try {
      TableCursor().Open(pipe, "SCHEDULE", TableCursor::Mode::ReadOnly);
    } catch (const DatabaseError& e) {
      said = e.what();
    }
    _exit(platform::ProbeDatabaseFile(pipe) == DatabaseKind::Unreadable &&
                  said == "'" + pipe.string() + notRegular
              ? 0
              : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ProbeDatabaseFile(c.file), c.kind) << c.file;
    TableCursor t;
    try {
      t.Open(c.file, "SCHEDULE", TableCursor::Mode::ReadOnly);
      ADD_FAILURE() << c.file << " opened";
    } catch (const DatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.file.filename().string()), std::string::npos);
    }
    EXPECT_FALSE(t.Active());
  }
}

// A file that lies behind a folder the user may not enter: the first such folder on the way is
// named, not the one that holds the file. Opened by a user whom permissions bind.
TEST_F(TableCursorTest, AFileBehindAFolderTheUserMayNotEnterNamesThatFolder) {
  const fs::path closed = folder_ / "closed";
  fs::create_directories(closed / "inner");
  const fs::path file = MakeDb("closed/inner/t.mdb", "CREATE TABLE T (A INTEGER);");
  fs::permissions(folder_, fs::perms(0755));
  HandToBoundUser(closed);
  fs::permissions(closed, fs::perms::none);
  const std::string said = SaidByChild(true, [&]() -> std::string {
    try {
      TableCursor().Open(file, "T", TableCursor::Mode::ReadOnly);
    } catch (const DatabaseError& e) {
      return e.what();
    }
    return "opened";
  });
  fs::permissions(closed, fs::perms::owner_all);
  EXPECT_EQ(said, "'" + file.string() + "' lies in the folder '" + closed.string() +
                      "', which you may not enter. Allow yourself to enter it, then try again.");
}

TEST_F(TableCursorTest, AnUnfinishedTransactionLeavesTheFileAsItWas) {
  // The third row is refused by the file, as a full disk or a lost folder would refuse it.
  const fs::path file =
      MakeDb("tx.mdb",
             "CREATE TABLE T (ID INTEGER, NAME TEXT, VALUE REAL, FLAG INTEGER);"
             "INSERT INTO T VALUES (7, 'old', 1.0, 0);"
             "CREATE TRIGGER refuse BEFORE INSERT ON T WHEN NEW.ID = 2 "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  {
    TableCursor t;
    t.Open(file, "T", TableCursor::Mode::ReadWrite);
    t.StartTransaction();
    t.First();
    t.Delete();
    AddRow(t, 0, "new", 0);
    AddRow(t, 1, "new", 0);
    EXPECT_THROW(AddRow(t, 2, "new", 0), DatabaseError);
    t.Rollback();
    EXPECT_EQ(t.RecordCount(), 1);
    // Closing without a commit drops the writes as well.
    t.StartTransaction();
    AddRow(t, 5, "dropped", 0);
  }
  TableCursor t;
  t.Open(file, "T", TableCursor::Mode::ReadOnly);
  ASSERT_EQ(t.RecordCount(), 1);
  EXPECT_EQ(t.FieldByName("NAME").AsString(), "old");
}

TEST_F(TableCursorTest, OneTransactionSpansTheTablesOfAFile) {
  const fs::path file = MakeDb("two.mdb",
                               "CREATE TABLE T (ID INTEGER, NAME TEXT, VALUE REAL, FLAG INTEGER);"
                               "CREATE TABLE U (ID INTEGER, NAME TEXT);"
                               "INSERT INTO U VALUES (1, 'kept');");
  {
    TableCursor t;
    t.Open(file, "T", TableCursor::Mode::ReadWrite);
    t.StartTransaction();
    AddRow(t, 1, "dropped", 0);
    t.SelectTable("u");
    EXPECT_EQ(t.FieldByName("NAME").AsString(), "kept");
    t.Delete();
    EXPECT_THROW(t.SelectTable("V"), DatabaseError);
    EXPECT_TRUE(t.Eof());  // still on U
  }  // closed without a commit: neither table changed
  TableCursor t;
  t.Open(file, "T", TableCursor::Mode::ReadOnly);
  EXPECT_EQ(t.RecordCount(), 0);
  t.SelectTable("U");
  EXPECT_EQ(t.RecordCount(), 1);
}

// The write is made by a user whom the folder's permissions bind (not the super-user).
TEST_F(TableCursorTest, AWriteInAReadOnlyFolderFailsAndKeepsTheFile) {
  const fs::path file = MakeSample();
  {
    TableCursor t;
    t.Open(file, "T", TableCursor::Mode::ReadWrite);
    AddRow(t, 1, "kept", 1);
  }
  HandToBoundUser(folder_);
  HandToBoundUser(file);
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions(file, fs::perms::owner_read);
  const std::string said = SaidByChild(true, [&]() -> std::string {
    try {
      TableCursor t;
      t.Open(file, "T", TableCursor::Mode::ReadWrite);
      t.StartTransaction();
      t.First();
      t.Delete();
      AddRow(t, 2, "new", 2);
      t.Commit();
    } catch (const DatabaseError& e) {
      return e.what();
    }
    return "written";
  });
  EXPECT_EQ(said, "Can not write '" + file.string() + "': attempt to write a readonly database");
  TableCursor t;
  t.Open(file, "T", TableCursor::Mode::ReadOnly);
  ASSERT_EQ(t.RecordCount(), 1);
  EXPECT_EQ(t.FieldByName("NAME").AsString(), "kept");
}

// A journal judged before the library opens it again by name: only the very file judged, as it
// was, is played back; a journal where none was judged, or the judged one written to since, is
// refused and the file keeps its bytes.
TEST_F(TableCursorTest, OnlyTheJournalAsJudgedIsPlayedBack) {
  platform::UseShortJournalNames();
  const struct {
    const char* what;
    std::function<std::optional<struct stat>(const fs::path& journal)> judge;
    bool played;
  } cases[] = {
      {"none judged", [](const fs::path&) { return std::nullopt; }, false},
      {"the journal judged",
       [](const fs::path& journal) {
         struct stat st{};
         EXPECT_EQ(::stat(journal.c_str(), &st), 0);
         return std::optional<struct stat>(st);
       },
       true},
      {"the journal written to after it was judged",
       [](const fs::path& journal) {
         struct stat st{};
         EXPECT_EQ(::stat(journal.c_str(), &st), 0);
         std::ofstream(journal, std::ios::binary | std::ios::app) << 'x';
         return std::optional<struct stat>(st);
       },
       false},
      // The same file of the same size: only its time tells (set back first, so that the
      // rewrite's own time differs however coarse the clock).
      {"the journal rewritten in place after it was judged",
       [](const fs::path& journal) {
         const timespec earlier[2] = {{1000000000, 0}, {1000000000, 0}};
         EXPECT_EQ(::utimensat(AT_FDCWD, journal.c_str(), earlier, 0), 0);
         struct stat st{};
         EXPECT_EQ(::stat(journal.c_str(), &st), 0);
         std::fstream rewrite(journal, std::ios::binary | std::ios::in | std::ios::out);
         rewrite.seekp(st.st_size / 2);
         rewrite.put('x');
         rewrite.close();
         struct stat now{};
         EXPECT_EQ(::stat(journal.c_str(), &now), 0);
         EXPECT_EQ(now.st_ino, st.st_ino);
         EXPECT_EQ(now.st_size, st.st_size);
         return std::optional<struct stat>(st);
       },
       false},
      // Another file in its place, byte for byte the same with the same times: only the file
      // itself tells.
      {"the journal swapped by a rename for a copy of it after it was judged",
       [](const fs::path& journal) {
         struct stat st{};
         EXPECT_EQ(::stat(journal.c_str(), &st), 0);
         const fs::path copy = journal.string() + ".copy";
         fs::copy_file(journal, copy);
         const timespec times[2] = {st.st_atim, st.st_mtim};
         EXPECT_EQ(::utimensat(AT_FDCWD, copy.c_str(), times, 0), 0);
         EXPECT_EQ(::rename(copy.c_str(), journal.c_str()), 0);
         struct stat now{};
         EXPECT_EQ(::stat(journal.c_str(), &now), 0);
         EXPECT_NE(now.st_ino, st.st_ino);
         EXPECT_EQ(now.st_size, st.st_size);
         EXPECT_EQ(now.st_mtim.tv_sec, st.st_mtim.tv_sec);
         EXPECT_EQ(now.st_mtim.tv_nsec, st.st_mtim.tv_nsec);
         return std::optional<struct stat>(st);
       },
       false},
  };
  int made = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = MakeRows(std::to_string(++made) + ".mdb", 0);
    const fs::path journal = LeaveUnfinishedSave(file);
    ASSERT_TRUE(fs::exists(journal));
    const std::string before = Read(file);
    const std::optional<struct stat> judged = c.judge(journal);
    platform::ForgetRefusedOpens();
    platform::JudgeJournal(journal, judged ? &*judged : nullptr);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const int rc = sqlite3_exec(db, "SELECT count(*) FROM T WHERE S = 'b'", nullptr, nullptr,
                                nullptr);
    sqlite3_close(db);
    platform::ForgetJudgedJournal();
    const auto refused = platform::LatestRefusedOpen();
    if (c.played) {
      EXPECT_EQ(rc, SQLITE_OK);
      EXPECT_FALSE(refused.has_value());
      EXPECT_FALSE(fs::exists(journal));
      EXPECT_NE(Read(file), before);
    } else {
      EXPECT_NE(rc, SQLITE_OK);
      ASSERT_TRUE(refused.has_value());
      EXPECT_TRUE(refused->journal && refused->replaced);
      EXPECT_EQ(refused->file, journal);
      EXPECT_EQ(Read(file), before);
    }
  }
}

// Another database's journal put beside a file after the cursor opened it: each time the cursor
// takes the file's lock afresh (a read or a write outside a transaction, the start of one) the
// journal is judged as at the open, moved aside with a word to the user and never played: the
// file keeps its identity.
TEST_F(TableCursorTest, AJournalPutBesideAnOpenFileIsJudgedEachTimeTheLockIsTakenAfresh) {
  const fs::path other = MakeRows("other.mdb", 2);
  const std::string foreign = Read(LeaveUnfinishedSave(other));
  const struct {
    const char* what;
    std::function<void(TableCursor& t)> use;
  } uses[] = {
      {"SelectTable", [](TableCursor& t) { t.SelectTable("T"); }},
      {"First", [](TableCursor& t) { t.First(); }},
      {"Next", [](TableCursor& t) { t.Next(); }},
      {"Cancel",
       [](TableCursor& t) {
         t.Edit();
         t.SetField("S", "c");
         t.Cancel();
       }},
      {"Post",
       [](TableCursor& t) {
         t.Append();
         t.SetField("N", 999);
         t.Post();
       }},
      {"Delete", [](TableCursor& t) { t.Delete(); }},
      {"DeleteAll", [](TableCursor& t) { t.DeleteAll(); }},
      {"StartReading", [](TableCursor& t) { t.StartReading(); }},
      {"StartTransaction",
       [](TableCursor& t) {
         t.StartTransaction();
         t.Commit();
       }},
  };
  for (const auto& u : uses) {
    SCOPED_TRACE(u.what);
    const fs::path file = MakeRows(std::string(u.what) + ".mdb", 1);
    const fs::path journal = file.string() + "-journal";
    const std::string identity = Read(file).substr(60, 4);
    platform::MessageRecorder messages;
    TableCursor t;
    t.Open(file, "T", TableCursor::Mode::ReadWrite);
    fs::copy_file(other.string() + "-journal", journal);
    u.use(t);
    t.Close();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"The journal '" + journal.string() +
                                                         "' was not made by '" + file.string() +
                                                         "' and was not used. It was moved to '" +
                                                         journal.string() + ".unused'."});
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_TRUE(Read(journal.string() + ".unused") == foreign);
    EXPECT_TRUE(Read(file).substr(60, 4) == identity);
  }
}

// The library's errors come as extended codes (a class in the low byte, a variant above): each
// is judged by its class, so every variant of a busy file is busy, of a full disk full (also
// an input/output error where the system said the disk is full), and every open, read, write
// or removal that failed is one of file access, where the journal is looked at.
TEST(TableCursorTrouble, EveryVariantOfAnErrorCountsAsItsClass) {
  using platform::DatabaseTrouble;
  const fs::path here = fs::temp_directory_path();
  const struct {
    int code;
    int systemError;
    DatabaseTrouble trouble;
  } cases[] = {
      {SQLITE_BUSY, 0, DatabaseTrouble::Busy},
      {SQLITE_BUSY_RECOVERY, 0, DatabaseTrouble::Busy},
      {SQLITE_BUSY_TIMEOUT, 0, DatabaseTrouble::Busy},
      {SQLITE_LOCKED_SHAREDCACHE, 0, DatabaseTrouble::Busy},
      {SQLITE_FULL, 0, DatabaseTrouble::DiskFull},
      {SQLITE_IOERR_WRITE, ENOSPC, DatabaseTrouble::DiskFull},  // 778
      {SQLITE_IOERR_FSYNC, EDQUOT, DatabaseTrouble::DiskFull},
      {SQLITE_CANTOPEN_ISDIR, ENOSPC, DatabaseTrouble::DiskFull},
      {SQLITE_IOERR, EIO, DatabaseTrouble::FileAccess},
      {SQLITE_IOERR_READ, EISDIR, DatabaseTrouble::FileAccess},  // 266
      {SQLITE_IOERR_DELETE, EPERM, DatabaseTrouble::FileAccess},  // 2570
      {SQLITE_CANTOPEN, EACCES, DatabaseTrouble::FileAccess},
      {SQLITE_CANTOPEN_SYMLINK, ELOOP, DatabaseTrouble::FileAccess},
      {SQLITE_READONLY_ROLLBACK, 0, DatabaseTrouble::Other},
      {SQLITE_CORRUPT, 0, DatabaseTrouble::Other},
      {SQLITE_NOTADB, ENOSPC, DatabaseTrouble::Other},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::TroubleOf(c.code, c.systemError, here), c.trouble) << c.code;
  }
}
