// Project files without a window: every column written and read back, the first row's extra
// columns, replacing old rows, saves that fail midway, and files that are no whole project.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ProjectFileFixture.h"
#include "ProjectTestSupport.h"
#include "SmallDisk.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "engine/ScheduleColumns.h"
#include "mainwindow/ProjectFile.h"
#include "platform/core/SystemError.h"
#include "platform/core/TableCursor.h"
#include "platform/core/TemporaryFile.h"
#include "support/AnotherUser.h"

namespace fs = std::filesystem;
using platform::DatabaseError;
using platform::TableCursor;

TEST(ScheduleColumns, TableMatchesTheProjectLayout) {
  EXPECT_EQ(kScheduleEntryColumns.size(), 46u);
  EXPECT_STREQ(kScheduleEntryColumns[0].name, "TAG");
  EXPECT_STREQ(kScheduleEntryColumns[9].name, "RPM");
  EXPECT_EQ(kScheduleEntryColumns[9].kind, ColumnKind::Integer);
  EXPECT_STREQ(kScheduleEntryColumns[26].name, "METALTYPE");
  EXPECT_STREQ(kScheduleEntryColumns[45].name, "SPECIFICGRAVITY");
  EXPECT_EQ(kScheduleEntryColumns[11].offset, offsetof(ScheduleEntry, AirState));  // DENSITY
  EXPECT_EQ(kScheduleEntryColumns[35].size, 29u);                                  // SELECTIONSTRING
  ScheduleEntry e{};
  SetColumnDouble(e, kScheduleEntryColumns[2], 245.0);
  EXPECT_EQ(+e.SIZE, 245.0);
  SetColumnText(e, kScheduleEntryColumns[3], "TOOLONGTYPE");
  EXPECT_EQ(FixedText(e.TYPE), "TOOLONGTY");
}

TEST_F(ProjectFileTest, ThreeFansReadBackColumnByColumn) {
  const auto saved = MakeSchedule(3);
  const fs::path file = folder_ / "job.MDB";
  projectfile::Write(*saved, file, TemplateFile());

  // The first row alone carries the customer, job location and count; RECORD counts from 0.
  {
    TableCursor t;
    t.Open(file, "SCHEDULE", TableCursor::Mode::ReadOnly);
    ASSERT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(t.FieldByName("CUSTOMER").AsString(), "Acme \xC3\x84hren");
    EXPECT_EQ(t.FieldByName("JOBLOCATION").AsString(), "Plant 7");
    EXPECT_EQ(t.FieldByName("RECORDS").AsInteger(), 3);
    for (int i = 0; i < 3; ++i, t.Next()) {
      EXPECT_EQ(t.FieldByName("RECORD").AsInteger(), i);
      if (i > 0) {
        EXPECT_TRUE(t.FieldByName("RECORDS").IsNull());
      }
    }
  }

  // Slots that have no column keep what they held.
  Schedule read;
  read.Entries[1].SpecificSize = 77;
  read.Entries[1].AirState.MolecularWeight = 44.0;
  projectfile::Read(file, read);
  EXPECT_EQ(read.EntryCount, 4);
  EXPECT_EQ(read.CurrentEntry, 3);
  EXPECT_EQ(FixedText(read.Customer), "Acme \xC4hren");
  EXPECT_EQ(FixedText(read.JobLocation), "Plant 7");
  for (int i = 0; i < 3; ++i) ExpectSameColumns(read.Entries[i], saved->Entries[i], i);
  ExpectSameColumns(read.Entries[3], saved->Entries[2], 3);
  EXPECT_EQ(+read.Entries[1].SpecificSize, 77);
  EXPECT_EQ(+read.Entries[1].AirState.MolecularWeight, 44.0);
  EXPECT_EQ(read.IsModified, 0);
  EXPECT_EQ(read.IsUntitled, 0);
  EXPECT_EQ(read.ProjectOpen, 1);
}

TEST_F(ProjectFileTest, SavingAgainReplacesEveryOldRow) {
  const fs::path file = folder_ / "job.MDB";
  projectfile::Write(*MakeSchedule(5), file, TemplateFile());
  const auto fewer = MakeSchedule(2);
  SetFixedText(fewer->Entries[0].TAG, "NEW");
  projectfile::Write(*fewer, file, TemplateFile());
  TableCursor t;
  t.Open(file, "SCHEDULE", TableCursor::Mode::ReadOnly);
  EXPECT_EQ(t.RecordCount(), 2);
  Schedule read;
  projectfile::Read(file, read);
  EXPECT_EQ(read.EntryCount, 3);
  EXPECT_EQ(FixedText(read.Entries[0].TAG), "NEW");
}

TEST_F(ProjectFileTest, RowsOutOfOrderArePlacedByTheirRecord) {
  const fs::path file = folder_ / "order.MDB";
  projectfile::Write(*MakeSchedule(3), file, TemplateFile());
  // Rows written back in the order 2, 0, 1; the count moves to the row of RECORD 2.
  Exec(file,
       "CREATE TABLE X AS SELECT * FROM SCHEDULE;"
       "DELETE FROM SCHEDULE;"
       "INSERT INTO SCHEDULE SELECT * FROM X WHERE RECORD = 2;"
       "INSERT INTO SCHEDULE SELECT * FROM X WHERE RECORD = 0;"
       "INSERT INTO SCHEDULE SELECT * FROM X WHERE RECORD = 1;"
       "UPDATE SCHEDULE SET RECORDS = NULL WHERE RECORD = 0;"
       "UPDATE SCHEDULE SET RECORDS = 3 WHERE RECORD = 2;");
  Schedule read;
  projectfile::Read(file, read);
  const auto expected = MakeSchedule(3);
  ASSERT_EQ(read.EntryCount, 4);
  for (int i = 0; i < 3; ++i) ExpectSameColumns(read.Entries[i], expected->Entries[i], i);
  EXPECT_EQ(FixedText(read.Customer), "Acme \xC4hren");
}

TEST_F(ProjectFileTest, LongTextsAreCutAndByteFieldsNormalised) {
  const fs::path file = folder_ / "odd.MDB";
  projectfile::Write(*MakeSchedule(1), file, TemplateFile());
  Exec(file,
       "UPDATE SCHEDULE SET TAG = 'A tag far longer than twenty characters', "
       "CUSTOMER = printf('%.100c', 'c'), JOBLOCATION = printf('%.45c', 'j'), DIRECTDRIVE = 7, DRIVEHZ = 300, METALTYPE = -200, "
       "IV = 300, INLETBOX = -1, RPM = -5, MAXRPM = 99999999999, ACFM = '1200'");
  Schedule read;
  projectfile::Read(file, read);
  const ScheduleEntry& e = read.Entries[0];
  EXPECT_EQ(FixedText(e.TAG), "A tag far longer tha");
  EXPECT_EQ(FixedText(read.Customer), std::string(59, 'c'));
  EXPECT_EQ(FixedText(read.JobLocation), std::string(40, 'j'));
  EXPECT_EQ(+e.DIRECTDRIVE, 1);
  EXPECT_EQ(+e.DRIVEHZ, 60);
  EXPECT_EQ(+e.METALTYPE, 0);
  EXPECT_EQ(+e.IV, 1);
  EXPECT_EQ(+e.INLETBOX, 1);
  EXPECT_EQ(+e.RPM, 0);
  EXPECT_EQ(+e.MAXRPM, 2147483647);
  EXPECT_EQ(+e.ACFM, 1200.0);
}

TEST_F(ProjectFileTest, MalformedFilesLeaveTheOpenProjectAsItWas) {
  const fs::path good = folder_ / "good.MDB";
  projectfile::Write(*MakeSchedule(3), good, TemplateFile());
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  int made = 0;
  // A copy of the good project changed by sql.
  auto variant = [&](const std::string& sql) {
    const fs::path file = folder_ / ("bad" + std::to_string(++made) + ".MDB");
    fs::copy_file(good, file);
    Exec(file, sql);
    return file;
  };
  auto raw = [&](const std::string& content) {
    const fs::path file = folder_ / ("raw" + std::to_string(++made) + ".MDB");
    std::ofstream(file, std::ios::binary) << content;
    return file;
  };
  std::string jet(128, '\0');
  jet.replace(4, 15, "Standard Jet DB");
  struct Case {
    fs::path file;
    const char* message;
  } cases[] = {
      {folder_ / "none.MDB", "does not exist."},
      {raw(jet), "is a Jet database of the old format"},
      {raw("TAG,SIZE\r\nF1,245\r\n"), "is not a database file."},
      {raw(bytes.substr(0, 3000)), "is damaged"},
      {variant("ALTER TABLE SCHEDULE RENAME TO OTHER"), "has no table \"SCHEDULE\"."},
      {variant("ALTER TABLE SCHEDULE DROP COLUMN LWA"), "has no column \"LWA\"."},
      {variant("UPDATE SCHEDULE SET RECORDS = NULL"), "holds no stored fan."},
      {variant("UPDATE SCHEDULE SET RECORDS = 0"), "holds no stored fan."},
      {variant("UPDATE SCHEDULE SET RECORDS = 50 WHERE RECORD = 0"), "a project holds 1 to 49."},
      {variant("UPDATE SCHEDULE SET RECORDS = 4 WHERE RECORD = 0"), "RECORD 3 is missing."},
      {variant("DELETE FROM SCHEDULE WHERE RECORD = 1"), "RECORD 1 is missing."},
      {variant("UPDATE SCHEDULE SET RECORD = 0 WHERE RECORD = 2"), "RECORD 0 appears twice."},
      {variant("UPDATE SCHEDULE SET RECORD = 5 WHERE RECORD = 1"), "RECORD 5 lies outside 0 to 2."},
      {variant("UPDATE SCHEDULE SET RECORD = -1 WHERE RECORD = 1"), "RECORD -1 lies outside"},
      {variant("UPDATE SCHEDULE SET SIZE = NULL WHERE RECORD = 1"),
       "column \"SIZE\" of RECORD 1: '' is not a valid floating point value"},
      {variant("UPDATE SCHEDULE SET RPM = '12x' WHERE RECORD = 2"),
       "column \"RPM\" of RECORD 2: '12x' is not a valid integer value"},
      {variant("UPDATE SCHEDULE SET SE = 9e999 WHERE RECORD = 0"), "column \"SE\" of RECORD 0"},
  };
  for (const Case& c : cases) {
    const auto open = MakeSchedule(2);
    SetFixedText(open->Customer, "Open project");
    open->IsModified = 1;
    Schedule before = *open;
    try {
      projectfile::Read(c.file, *open);
      ADD_FAILURE() << c.file << " was read";
    } catch (const DatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.file << ": " << e.what();
    }
    EXPECT_EQ(std::memcmp(&before, open.get(), sizeof before), 0) << c.file;
  }
}

TEST_F(ProjectFileTest, ASaveThatFailsMidwayKeepsTheEarlierFile) {
  const fs::path file = folder_ / "kept.MDB";
  projectfile::Write(*MakeSchedule(2), file, TemplateFile());
  // The file refuses the third row, as a full disk would.
  Exec(file,
       "CREATE TRIGGER refuse BEFORE INSERT ON SCHEDULE WHEN NEW.RECORD = 2 "
       "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  EXPECT_THROW(projectfile::Write(*MakeSchedule(4), file, TemplateFile()), DatabaseError);
  Schedule read;
  projectfile::Read(file, read);
  EXPECT_EQ(read.EntryCount, 3);

  // A new file that could not be written is not left behind; nor is one without a template.
  const fs::path fresh = folder_ / "fresh.MDB";
  EXPECT_THROW(projectfile::Write(*MakeSchedule(1), fresh, folder_ / "no-template.mdb"),
               DatabaseError);
  EXPECT_FALSE(fs::exists(fresh));
}

// A project template that is there but can not be read is named for what keeps it, as Open
// names a project; only where nothing is there is it missing. The saves are made by a user whom
// permissions bind, from a copy of the template in a folder of the test's own.
TEST_F(ProjectFileTest, AnUnusableTemplateIsNamedForWhatKeepsItFromBeingRead) {
  fs::permissions(folder_, fs::perms(0755));
  const fs::path out = folder_ / "out";
  fs::create_directory(out);
  HandToBoundUser(out);
  const fs::path good = folder_ / "good.mdb";
  fs::copy_file(TemplateFile(), good);
  fs::permissions(good, fs::perms(0644));
  const auto copyOfOurs = [&](const fs::path& t, fs::perms mode) {
    fs::create_directories(t.parent_path());
    fs::copy_file(good, t);
    HandToBoundUser(t);
    fs::permissions(t, mode);
  };
  const auto closedFolder = [&](const fs::path& t, bool ours) {
    copyOfOurs(t, fs::perms(0644));
    if (ours) HandToBoundUser(t.parent_path());
    fs::permissions(t.parent_path(), fs::perms::none);
  };
  struct Case {
    const char* what;
    bool onlyForTheSuperUser;  // another user's: only the super-user hands it over
    std::function<void(const fs::path&)> plant;
    std::string said;  // after "The project template '<template>' "
    std::string inFolder = "";  // for a closed folder: said after its quoted name
  } cases[] = {
      {"nothing", false, [](const fs::path&) {}, "is missing."},
      {"a link to nothing", false, [](const fs::path& t) { fs::create_symlink("nowhere", t); },
       "is missing."},
      {"our file of mode 000", false, [&](const fs::path& t) { copyOfOurs(t, fs::perms::none); },
       "is not readable. Allow yourself to read it, then try again."},
      {"another user's file of mode 0600", true,
       [&](const fs::path& t) {
         fs::copy_file(good, t);
         fs::permissions(t, fs::perms(0600));
       },
       "belongs to another user, root, and you may not read it. Ask root to let you read it, "
       "then try again."},
      {"a file in our folder of mode 000", false,
       [&](const fs::path& t) { closedFolder(t, true); }, "lies in the folder '",
       "', which you may not enter. Allow yourself to enter it, then try again."},
      {"a file in another user's folder of mode 000", true,
       [&](const fs::path& t) { closedFolder(t, false); }, "lies in the folder '",
       "', which you may not enter. Ask root to let you enter it, then try again."},
      {"a folder", false, [](const fs::path& t) { fs::create_directory(t); },
       "is a folder. Move or rename that folder, then try again."},
      {"a named pipe", false, [](const fs::path& t) { ASSERT_EQ(::mkfifo(t.c_str(), 0666), 0); },
       "is not a regular file. Move or rename it, then try again."},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.onlyForTheSuperUser && !SuperUser()) continue;
    const std::string n = std::to_string(++made);
    const fs::path folder = folder_ / ("t" + n);
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms(0755));
    // Inside a folder of its own where the case is the folder the user may not enter.
    const fs::path templatePath =
        c.inFolder.empty() ? folder / "Table.mdb" : folder / "closed" / "Table.mdb";
    c.plant(templatePath);
    const fs::path project = out / ("new" + n + ".MDB");
    const std::string said = SaidByChild(true, [&] {
      return ErrorOf([&] { projectfile::Write(*MakeSchedule(1), project, templatePath); });
    });
    if (!c.inFolder.empty()) fs::permissions(templatePath.parent_path(), fs::perms::owner_all);
    const std::string expected =
        "The project template '" + templatePath.string() + "' " + c.said +
        (c.inFolder.empty() ? "" : templatePath.parent_path().string() + c.inFolder);
    EXPECT_EQ(said, expected);
    EXPECT_FALSE(fs::exists(project));
  }
  EXPECT_TRUE(fs::is_empty(out));
  if (!SuperUser()) GTEST_SKIP() << kNeedsSuperUser;
}

// The saves are made by a user whom the folder's permissions bind (not the super-user).
TEST_F(ProjectFileTest, ASaveIntoAReadOnlyFolderFailsAndKeepsTheEarlierFile) {
  const fs::path sub = folder_ / "locked";
  fs::create_directories(sub);
  const fs::path file = sub / "kept.MDB";
  projectfile::Write(*MakeSchedule(2), file, TemplateFile());
  fs::permissions(folder_, fs::perms(0755));
  HandToBoundUser(sub);
  HandToBoundUser(file);
  fs::permissions(sub, fs::perms::owner_read | fs::perms::owner_exec);
  const std::string said = SaidByChild(true, [&] {
    return ErrorOf([&] { projectfile::Write(*MakeSchedule(4), file, TemplateFile()); }) + "|" +
           ErrorOf([&] { projectfile::Write(*MakeSchedule(4), sub / "new.MDB", TemplateFile()); });
  });
  fs::permissions(sub, fs::perms::owner_all);
  // The project there and a new name there are refused for the same folder, in the same words.
  const std::string folderTrouble = "its folder '" + sub.string() +
                                    "' does not let you make files (Permission denied). Allow "
                                    "yourself to make files in it, then try again.";
  EXPECT_EQ(said, "'" + file.string() +
                      "' can not be saved: a save makes a journal file beside it, and " +
                      folderTrouble + "|'" + (sub / "new.MDB").string() +
                      "' can not be saved: " + folderTrouble);
  Schedule read;
  projectfile::Read(file, read);
  EXPECT_EQ(read.EntryCount, 3);
  EXPECT_FALSE(fs::exists(sub / "new.MDB"));
}

// A save under a name in a folder that is not there says that the folder does not exist.
TEST_F(ProjectFileTest, ASaveIntoAFolderThatIsNotThereSaysSo) {
  const fs::path missing = folder_ / "nowhere";
  EXPECT_EQ(
      ErrorOf([&] { projectfile::Write(*MakeSchedule(2), missing / "new.MDB", TemplateFile()); }),
      "'" + (missing / "new.MDB").string() + "' can not be saved: its folder '" + missing.string() +
          "' does not exist.");
  EXPECT_FALSE(fs::exists(missing));
}

// A writable project in a folder where the user may not make files: the save names the
// folder, the reason and whom to ask (the folder's owner where that is another user), as does a
// save under a new name there. Run as another user when the super-user runs the tests.
TEST_F(ProjectFileTest, AProjectInAFolderWithoutWriteAccessNamesTheFolder) {
  const fs::path sub = folder_ / "shared";
  fs::create_directories(sub);
  const fs::path file = sub / "kept.MDB";
  projectfile::Write(*MakeSchedule(2), file, TemplateFile());
  fs::permissions(file, fs::perms(0666));
  fs::permissions(sub, fs::perms(0555));
  fs::permissions(folder_, fs::perms(0755));
  const std::string error = SaidByChild(true, [&] {
    return ErrorOf([&] { projectfile::Write(*MakeSchedule(4), file, TemplateFile()); }) + "|" +
           ErrorOf([&] { projectfile::Write(*MakeSchedule(4), sub / "new.MDB", TemplateFile()); });
  });
  fs::permissions(sub, fs::perms::owner_all);
  const std::string folderTrouble =
      "its folder '" + sub.string() + "' does not let you make files (Permission denied). " +
      (SuperUser() ? "Ask root to let you" : "Allow yourself to") +
      " make files in it, then try again.";
  EXPECT_EQ(error, "'" + file.string() +
                       "' can not be saved: a save makes a journal file beside it, and " +
                       folderTrouble + "|'" + (sub / "new.MDB").string() +
                       "' can not be saved: " + folderTrouble);
  EXPECT_FALSE(fs::exists(sub / "new.MDB"));
  Schedule read;
  projectfile::Read(file, read);
  EXPECT_EQ(read.EntryCount, 3);
}

TEST_F(ProjectFileTest, ASaveKilledInsideItsTransactionLeavesTheEarlierProjectToOpen) {
  // Also for a name of 255 bytes, whose journal takes a short name of its own.
  for (const std::string& name : {std::string("killed.MDB"), std::string(251, 'k') + ".MDB"}) {
    SCOPED_TRACE(name.size());
    const fs::path file = folder_ / name;
    const auto earlier = MakeSchedule(3);
    projectfile::Write(*earlier, file, TemplateFile());
    ASSERT_FALSE(KillSaveMidway(file).empty());
    const auto journals = [&] {
      int n = 0;
      for (const auto& e : fs::directory_iterator(folder_))
        n += e.path().filename().string().find("journal") != std::string::npos;
      return n;
    };
    ASSERT_EQ(journals(), 1);

    Schedule read;
    projectfile::Read(file, read);
    ASSERT_EQ(read.EntryCount, 4);
    for (int i = 0; i < 3; ++i) ExpectSameColumns(read.Entries[i], earlier->Entries[i], i);
    EXPECT_EQ(journals(), 0);
  }
}

TEST_F(ProjectFileTest, ANewProjectThatDoesNotFitTheDiskLeavesNoFile) {
  // The child's file-size limit stands in for a full disk: below the template's size the copy
  // fails, at its size the rows do not fit.
  const auto templateSize = static_cast<rlim_t>(fs::file_size(TemplateFile()));
  for (const rlim_t limit : {templateSize / 2, templateSize}) {
    const fs::path file = folder_ / ("full" + std::to_string(limit) + ".MDB");
    const int status = InChild([&] {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit small{limit, limit};
      setrlimit(RLIMIT_FSIZE, &small);
      const bool failed =
          !ErrorOf([&] { projectfile::Write(*MakeSchedule(40), file, TemplateFile()); }).empty();
      _exit(failed ? 0 : 1);
    });
    ASSERT_TRUE(WIFEXITED(status)) << limit;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail at " << limit << " bytes";
    EXPECT_FALSE(fs::exists(file)) << limit;
    EXPECT_FALSE(fs::exists(fs::path(file.string() + "-journal"))) << limit;
  }
}

TEST_F(ProjectFileTest, AReadOnlyProjectIsRefusedAlsoForTheSuperUser) {
  const fs::path file = folder_ / "readonly.MDB";
  projectfile::Write(*MakeSchedule(2), file, TemplateFile());
  const std::string before = Bytes(file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(ErrorOf([&] { projectfile::Write(*MakeSchedule(4), file, TemplateFile()); }),
            "'" + file.string() + "' is read-only. Allow yourself to write it, then try again.");
  EXPECT_EQ(Bytes(file), before);
  Schedule read;
  projectfile::Read(file, read);
  EXPECT_EQ(read.EntryCount, 3);
}

TEST_F(ProjectFileTest, ALockedProjectIsInUseNotDamaged) {
  const fs::path file = folder_ / "locked.MDB";
  projectfile::Write(*MakeSchedule(2), file, TemplateFile());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  const std::string inUse = "'" + file.string() + "' is in use by another program. Try again later.";
  Schedule read;
  EXPECT_EQ(ErrorOf([&] { projectfile::Read(file, read); }), inUse);
  EXPECT_EQ(ErrorOf([&] { projectfile::Write(*MakeSchedule(3), file, TemplateFile()); }), inUse);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  projectfile::Read(file, read);
  EXPECT_EQ(read.EntryCount, 3);
}

TEST_F(ProjectFileTest, LineFrequencyAndMetalOutsideTheirDomainsReadAsTheDefaults) {
  struct Case {
    const char* hertz;
    const char* metal;
    int expectedHertz;
    int expectedMetal;  // as the byte holds it; 255 is no metal
  } cases[] = {{"7", "200", 60, 0},  {"50", "7", 50, 7},   {"0", "-1", 0, 255},
               {"61", "8", 60, 0},   {"60", "255", 60, 255}, {"-60", "-2", 60, 0}};
  const fs::path file = folder_ / "domains.MDB";
  for (const Case& c : cases) {
    projectfile::Write(*MakeSchedule(1), file, TemplateFile());
    Exec(file, std::string("UPDATE SCHEDULE SET DRIVEHZ = ") + c.hertz + ", METALTYPE = " + c.metal);
    Schedule read;
    projectfile::Read(file, read);
    EXPECT_EQ(+read.Entries[0].DRIVEHZ, c.expectedHertz) << c.hertz;
    EXPECT_EQ(+read.Entries[0].METALTYPE, c.expectedMetal) << c.metal;
    // A later save writes what was read, not the stray value.
    projectfile::Write(read, file, TemplateFile());
    TableCursor t;
    t.Open(file, "SCHEDULE", TableCursor::Mode::ReadOnly);
    EXPECT_EQ(t.FieldByName("DRIVEHZ").AsInteger(), c.expectedHertz) << c.hertz;
    EXPECT_EQ(t.FieldByName("METALTYPE").AsInteger(), c.expectedMetal) << c.metal;
  }
}

// Another program saving while this one opens the file: every read sees one save whole, or
// finds the file in use, never fans of two saves.
TEST_F(ProjectFileTest, AReadWhileAnotherProgramSavesSeesOneSave) {
  const fs::path file = folder_ / "shared.MDB";
  // Save k holds a number of fans that differs from its neighbours', each tagged with k.
  const auto saveOf = [](int k) {
    auto s = MakeSchedule(k % 2 ? 49 : 20);
    SetFixedText(s->Customer, std::to_string(k));
    for (int i = 0; i + 1 < s->EntryCount; ++i) SetFixedText(s->Entries[i].TAG, std::to_string(k));
    return s;
  };
  projectfile::Write(*saveOf(0), file, TemplateFile());
  std::atomic<bool> writing{true};
  std::thread writer([&] {
    for (int k = 1; k <= 24; ++k) projectfile::Write(*saveOf(k), file, TemplateFile());
    writing = false;
  });
  int whole = 0;
  std::vector<std::string> faults;
  const std::string inUse =
      "'" + file.string() + "' is in use by another program. Try again later.";
  while (writing && faults.size() < 5) {
    Schedule read;
    const std::string error = ErrorOf([&] { projectfile::Read(file, read); });
    if (!error.empty()) {
      if (error != inUse) faults.push_back(error);
      continue;
    }
    const std::string k = FixedText(read.Customer);
    const int stored = read.EntryCount - 1;
    bool same = stored == (std::stoi(k) % 2 ? 49 : 20);
    for (int i = 0; i < stored; ++i) same = same && FixedText(read.Entries[i].TAG) == k;
    if (!same) faults.push_back("save " + k + " read with " + std::to_string(stored) + " fans");
    ++whole;
  }
  writer.join();
  EXPECT_TRUE(faults.empty()) << faults.size() << " mixed reads, first: " << faults.front();
  EXPECT_GT(whole, 0);
}

// Two programs saving one project in turn, each after reading it: a save that finds the file
// changed since its read is asked about (and here declined); one that is not asked must replace
// exactly the state it read. Each save counts on from what it read, so a save that silently
// replaced another's leaves the count behind the number of saves.
TEST_F(ProjectFileTest, SavesOfTwoProgramsAreAskedAboutEachOthersChanges) {
  const fs::path file = folder_ / "turns.MDB";
  auto first = MakeSchedule(2);
  SetFixedText(first->Customer, "0");
  projectfile::Write(*first, file, TemplateFile());
  std::atomic<int> written{0}, asked{0};
  const auto program = [&] {
    for (int i = 0; i < 30; ++i) {
      Schedule mine;
      projectfile::FileStamp read;
      if (!ErrorOf([&] { read = projectfile::Read(file, mine); }).empty()) continue;
      SetFixedText(mine.Customer, std::to_string(std::stoi(FixedText(mine.Customer)) + 1));
      bool declined = false;
      const std::string error = ErrorOf([&] {
        declined = !projectfile::Write(mine, file, TemplateFile(), read,
                                       [&](const projectfile::FileStamp&) {
                                         // The question may take its time: a write that slips in
                                         // meanwhile is compared.
                                         std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                         ++asked;
                                         return false;
                                       });
      });
      if (error.empty() && !declined) ++written;
    }
  };
  std::thread a(program), b(program);
  a.join();
  b.join();
  Schedule last;
  projectfile::Read(file, last);
  EXPECT_EQ(FixedText(last.Customer), std::to_string(written.load()))
      << written << " saves, " << asked << " questions";
  EXPECT_GT(written, 0);
}

// A save killed while it makes a new project leaves no file of that name behind, only a
// temporary file of the program's own, which the next start removes.
TEST_F(ProjectFileTest, ANewProjectKilledMidwayLeavesNoTemplateCopy) {
  const fs::path file = folder_ / "killed.MDB";
  const auto templateSize = static_cast<rlim_t>(fs::file_size(TemplateFile()));
  const int status = InChild([&] {
    const rlimit noCore{0, 0};
    const rlimit small{templateSize + 1024, templateSize + 1024};
    setrlimit(RLIMIT_CORE, &noCore);
    setrlimit(RLIMIT_FSIZE, &small);
    std::signal(SIGXFSZ, SIG_DFL);  // killed where the file grows past the template
    projectfile::Write(*MakeSchedule(49), file, TemplateFile());
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_FALSE(fs::exists(file));
  for (const auto& e : fs::directory_iterator(folder_)) {
    EXPECT_EQ(e.path().filename().string().rfind(".drovan-tmp-killed.MDB.", 0), 0u) << e.path();
  }
  projectfile::Write(*MakeSchedule(3), file, TemplateFile());
  Schedule read;
  projectfile::Read(file, read);
  EXPECT_EQ(read.EntryCount, 4);
}

// New projects made beside a clean-up that runs over and over, as starts of other instances may:
// the temporary each is made in is held while the database library fills it, and every one is
// saved.
TEST_F(ProjectFileTest, NewProjectsBesideACleanUpRunningOverAndOverAreAllSaved) {
  std::atomic<bool> saving = true;
  std::thread cleanUp([&] {
    while (saving) platform::RemoveDeadTemporaries(folder_);
  });
  std::string errors;
  for (int i = 0; i < 10; ++i) {
    const fs::path file = folder_ / ("job" + std::to_string(i) + ".MDB");
    try {
      projectfile::Write(*MakeSchedule(3), file, TemplateFile());
    } catch (const DatabaseError& e) {
      errors += std::string(e.what()) + "\n";
    }
  }
  saving = false;
  cleanUp.join();
  EXPECT_EQ(errors, "");
  Schedule read;
  projectfile::Read(folder_ / "job9.MDB", read);
  EXPECT_EQ(read.EntryCount, 4);
}

// A save on a full disk names the cause, for a new project (also where the system reports only
// an input/output error) and for one that grows, and leaves no file of its own behind.
TEST_F(ProjectFileTest, ASaveOnAFullDiskSaysTheDiskIsFull) {
  const DiskRun run = OnSmallDisk(folder_ / "small", [&](const SmallDisk& disk) {
    const fs::path fresh = disk.Folder() / "new.MDB";
    const std::string fullNew = "Can not write '" + fresh.string() +
                                "': the disk is full. Free some space on it, then try again.";
    EXPECT_EQ(ErrorOf([&] { projectfile::Write(*MakeSchedule(3), fresh, TemplateFile()); }),
              fullNew);
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_TRUE(platform::IsDiskFull(EIO, fresh));
    EXPECT_FALSE(platform::IsDiskFull(EIO, folder_));

    // A project made while there was room, then saved with many more fans.
    fs::remove(disk.Folder() / "filler");
    const fs::path grows = disk.Folder() / "grows.MDB";
    projectfile::Write(*MakeSchedule(1), grows, TemplateFile());
    const std::string before = Bytes(grows);
    std::ofstream(disk.Folder() / "more", std::ios::binary)
        << std::string(fs::space(disk.Folder()).available - 2048, 'm');
    const std::string error =
        ErrorOf([&] { projectfile::Write(*MakeSchedule(49), grows, TemplateFile()); });
    EXPECT_EQ(error, "Can not write '" + grows.string() +
                         "': the disk is full. Free some space on it, then try again.");
    EXPECT_EQ(Bytes(grows), before);
    for (const auto& e : fs::directory_iterator(disk.Folder())) {
      EXPECT_EQ(e.path().filename().string().rfind(".drovan-tmp-", 0), std::string::npos)
          << e.path();
    }
  });
  if (run == DiskRun::NoMount) GTEST_SKIP() << kNeedsSuperUser;
}

// Any name the file system takes is a project: made, saved again and read, up to 255 bytes
// (where the database's journal could not take the name + "-journal").
TEST_F(ProjectFileTest, ALongNameIsSavedAgainAndRead) {
  for (const std::size_t length : {std::size_t{240}, std::size_t{248}, std::size_t{255}}) {
    const fs::path file = folder_ / (std::string(length - 4, 'j') + ".MDB");
    EXPECT_EQ(ErrorOf([&] { projectfile::Write(*MakeSchedule(2), file, TemplateFile()); }), "")
        << length;
    EXPECT_EQ(ErrorOf([&] { projectfile::Write(*MakeSchedule(3), file, TemplateFile()); }), "")
        << length;
    Schedule read;
    EXPECT_EQ(ErrorOf([&] { projectfile::Read(file, read); }), "") << length;
    EXPECT_EQ(read.EntryCount, 4) << length;
  }
}

// Another program's save that lands the moment a read or a save of ours lets its lock go: the
// state stamped is the one read or written, so the next save asks before it replaces the other's.
TEST_F(ProjectFileTest, AWriteLandingRightAfterOurReadOrOurCommitIsAskedAbout) {
  const fs::path file = folder_ / "interleaved.MDB";
  // Runs the other program's save once, at the first end of a transaction on file.
  bool armed = false;
  std::string otherFailed;
  const auto previous = TableCursor::SetTransactionEndHook([&](const fs::path& ended) {
    if (!armed || ended != file) return;
    armed = false;
    otherFailed = ErrorOf([&] { projectfile::Write(*MakeSchedule(5), file, TemplateFile()); });
  });
  struct Case {
    const char* when;
    std::function<projectfile::FileStamp()> ours;  // with the other program armed
  } cases[] = {
      {"after our read",
       [&] {
         Schedule mine;
         return projectfile::Read(file, mine);
       }},
      {"after our commit",
       [&] { return *projectfile::Write(*MakeSchedule(3), file, TemplateFile()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    projectfile::Write(*MakeSchedule(2), file, TemplateFile());
    armed = true;
    const projectfile::FileStamp stamp = c.ours();
    ASSERT_FALSE(armed);
    ASSERT_EQ(otherFailed, "");
    int asked = 0;
    const auto written = SaveUnlessChanged(file, 4, stamp, &asked);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(written.has_value());
    Schedule read;
    projectfile::Read(file, read);
    EXPECT_EQ(read.EntryCount, 6);  // the other program's five fans
  }
  TableCursor::SetTransactionEndHook(previous);
}

// Another program's write that lands after our save compared the file and before it took the
// write lock would be replaced unasked: the compare must be of the state under that lock.
TEST_F(ProjectFileTest, AWriteLandingJustBeforeOurWriteLockIsAskedAbout) {
  const fs::path file = folder_ / "lock.MDB";
  projectfile::Write(*MakeSchedule(2), file, TemplateFile());
  Schedule mine;
  const projectfile::FileStamp stamp = projectfile::Read(file, mine);
  bool armed = true;
  std::string otherFailed = "not run";
  const auto previous = TableCursor::SetWriteLockHook([&](const fs::path& locking) {
    if (!armed || locking != file) return;
    armed = false;
    otherFailed = ErrorOf([&] { projectfile::Write(*MakeSchedule(5), file, TemplateFile()); });
  });
  int asked = 0;
  const auto written = SaveUnlessChanged(file, 4, stamp, &asked);
  TableCursor::SetWriteLockHook(previous);
  ASSERT_EQ(otherFailed, "");
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(written.has_value());
  Schedule read;
  projectfile::Read(file, read);
  EXPECT_EQ(read.EntryCount, 6);  // the other program's five fans
}

// Another program's save killed midway changed the file, and its journal put it back: the file
// holds what our read saw, so our save replaces it without a question, whoever undid the save.
TEST_F(ProjectFileTest, ASaveOfAnotherProgramThatWasUndoneIsNotAskedAbout) {
  for (const bool undoneByAnotherRead : {false, true}) {
    SCOPED_TRACE(undoneByAnotherRead ? "undone by another program's read" : "undone by our save");
    const fs::path file = folder_ / (undoneByAnotherRead ? "read.MDB" : "save.MDB");
    projectfile::Write(*MakeSchedule(3), file, TemplateFile());
    const std::string read = Bytes(file);
    Schedule mine;
    const projectfile::FileStamp stamp = projectfile::Read(file, mine);
    ASSERT_FALSE(KillSaveMidway(file).empty());
    if (undoneByAnotherRead) {
      Schedule other;
      projectfile::Read(file, other);
      ASSERT_TRUE(Bytes(file) == read);
    }
    int asked = 0;
    const auto written = SaveUnlessChanged(file, 4, stamp, &asked);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(written.has_value());
    Schedule after;
    projectfile::Read(file, after);
    EXPECT_EQ(after.EntryCount, 5);
  }
}
