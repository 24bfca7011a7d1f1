// The journals beside project files: a journal that the file did not make (left by a deleted
// project of that name, or another project's put under its name) is never played into it but
// moved aside with a word to the user; the file's own journal still undoes its save; a journal
// that can not be used is named with the reason.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "ProjectFileFixture.h"
#include "ProjectTestSupport.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "mainwindow/ProjectFile.h"
#include "platform/core/MessageRecorder.h"

namespace {

class ProjectJournalTest : public ProjectFileTest {
 protected:
  // A project of fans stored fans whose customer is its name.
  static fs::path MakeProject(const fs::path& folder, const std::string& name, int fans,
                              const std::string& customer) {
    fs::create_directories(folder);
    auto schedule = MakeSchedule(fans);
    SetFixedText(schedule->Customer, customer);
    projectfile::Write(*schedule, folder / name, TemplateFile());
    return folder / name;
  }
  static std::string Customer(const fs::path& file) {
    Schedule read;
    projectfile::Read(file, read);
    return FixedText(read.Customer) + " with " + std::to_string(read.EntryCount - 1) + " fans";
  }
  static std::string MovedText(const fs::path& journal, const fs::path& file) {
    return "The journal '" + journal.string() + "' was not made by '" + file.string() +
           "' and was not used. It was moved to '" + journal.string() + ".unused'.";
  }
  // The header's count of committed writes.
  static std::string Changes(const fs::path& file) { return Bytes(file).substr(24, 4); }

  const std::string longName_ = std::string(251, 'j') + ".MDB";
};

}  // namespace

// A save killed midway, then the project deleted and a new one of that name saved: the new
// project reads back as saved, now and at the next start, and the old journal is kept aside.
TEST_F(ProjectJournalTest, AJournalLeftByADeletedProjectIsNeverPlayedIntoANewOne) {
  for (const std::string& name : {std::string("job.MDB"), longName_}) {
    SCOPED_TRACE(name.size());
    const fs::path folder = folder_ / std::to_string(name.size());
    const fs::path file = MakeProject(folder, name, 12, "deleted");
    const fs::path journal = KillSaveMidway(file);
    ASSERT_FALSE(journal.empty());
    const std::string left = Bytes(journal);
    fs::remove(file);

    platform::MessageRecorder messages;
    MakeProject(folder, name, 3, "new");
    // Moved at the save, before any program could play it into the new file.
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{MovedText(journal, file)});
    EXPECT_TRUE(Bytes(journal.string() + ".unused") == left);
    EXPECT_EQ(Customer(file), "new with 3 fans");
    EXPECT_EQ(Customer(file), "new with 3 fans");
    EXPECT_EQ(messages.Messages().size(), 1u);
  }
}

// Another project's journal copied under a project's name (the same name in another folder):
// the project keeps its own content, the copy is moved aside, and the other project's own
// journal still undoes its killed save.
TEST_F(ProjectJournalTest, AnotherProjectsJournalIsNeverPlayedIntoAProject) {
  struct Case {
    const char* what;
    std::string name;
    bool identities;  // false: files saved by a program that gave them none
  } cases[] = {{"projects of ours", "job.MDB", true},
               {"long names", longName_, true},
               {"files without an identity", "job.MDB", false}};
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = folder_ / std::to_string(++made);
    const fs::path other = MakeProject(folder / "other", c.name, 12, "other");
    const fs::path mine = MakeProject(folder / "mine", c.name, 3, "mine");
    if (c.identities) {
      // Saved as often: the count of writes can not tell them apart.
      ASSERT_EQ(Changes(other), Changes(mine));
    } else {
      Exec(other, "PRAGMA user_version = 0");
      // Saved twice more: the count of writes tells them apart.
      Exec(mine,
           "PRAGMA user_version = 0; UPDATE SCHEDULE SET QUOTATION = 'a';"
           "UPDATE SCHEDULE SET QUOTATION = 'b'");
      ASSERT_NE(Changes(other), Changes(mine));
    }
    const fs::path otherJournal = KillSaveMidway(other);
    ASSERT_FALSE(otherJournal.empty());
    const fs::path copy = mine.parent_path() / otherJournal.filename();
    fs::copy_file(otherJournal, copy);

    platform::MessageRecorder messages;
    EXPECT_EQ(Customer(mine), "mine with 3 fans");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{MovedText(copy, mine)});
    EXPECT_TRUE(Bytes(copy.string() + ".unused") == Bytes(otherJournal));
    EXPECT_EQ(Customer(other), "other with 12 fans");
    EXPECT_FALSE(fs::exists(otherJournal));
    EXPECT_EQ(messages.Messages().size(), 1u);
  }
}

// Our own save killed while it writes the file (where the file would grow past the child's size
// limit): its journal is the file's own, and the next open undoes the save without a word.
TEST_F(ProjectJournalTest, OurSaveKilledMidwayIsUndoneByTheNextOpen) {
  const fs::path file = folder_ / "own.MDB";
  const auto earlier = MakeSchedule(3);
  projectfile::Write(*earlier, file, TemplateFile());
  // Pages no save touches keep the save's journal smaller than the file.
  Exec(file,
       "CREATE TABLE KEEP AS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
       "WHERE i < 400) SELECT i, printf('%.200c', 'k') AS t FROM n");
  const std::string before = Bytes(file);
  const auto size = static_cast<rlim_t>(before.size());
  const int status = InChild([&] {
    const rlimit noCore{0, 0};
    const rlimit limit{size, size};
    setrlimit(RLIMIT_CORE, &noCore);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
    projectfile::Write(*MakeSchedule(49), file, TemplateFile());
  });
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  ASSERT_TRUE(Bytes(file) != before);
  ASSERT_FALSE(JournalBeside(file).empty());

  platform::MessageRecorder messages;
  Schedule read;
  projectfile::Read(file, read);
  ASSERT_EQ(read.EntryCount, 4);
  for (int i = 0; i < 3; ++i) ExpectSameColumns(read.Entries[i], earlier->Entries[i], i);
  EXPECT_TRUE(Bytes(file) == before);
  EXPECT_TRUE(messages.Messages().empty()) << messages.Texts().front();
  for (const auto& e : fs::directory_iterator(folder_)) {
    EXPECT_EQ(e.path().filename(), "own.MDB") << e.path();
  }
}

// A journal that is a symbolic link (here to another project's journal), or another user's: an
// open and a save name the journal and the reason, and the project stays as it is.
TEST_F(ProjectJournalTest, AJournalThatCanNotBeUsedIsNamedWithTheReason) {
  struct Case {
    const char* what;
    bool otherUser;
    const char* reason;
  } cases[] = {{"a symbolic link", false, "is a symbolic link"},
               {"another user's journal", true, "belongs to another user"}};
  fs::permissions(folder_, fs::perms(0755));
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.otherUser && ::geteuid() != 0) continue;  // only the super-user makes another's file
    const fs::path folder = folder_ / std::to_string(++made);
    const fs::path file = MakeProject(folder, "job.MDB", 3, "mine");
    const fs::path journal = folder / "job.MDB-journal";
    if (c.otherUser) {
      ASSERT_EQ(KillSaveMidway(file), journal);  // the super-user's
      fs::permissions(file, fs::perms(0666));
      fs::permissions(folder, fs::perms(0777));
    } else {
      const fs::path other = MakeProject(folder_ / "other", "job.MDB", 12, "other");
      fs::create_symlink(KillSaveMidway(other), journal);
    }
    const std::string before = Bytes(file);
    const std::string errors = SaidByChild(c.otherUser, [&] {
      Schedule read;
      return ErrorOf([&] { projectfile::Read(file, read); }) + "\n" +
             ErrorOf([&] { projectfile::Write(*MakeSchedule(4), file, TemplateFile()); });
    });
    const std::string error = "'" + file.string() + "' can not be used: its journal '" +
                              journal.string() + "' " + c.reason + ".";
    EXPECT_EQ(errors, error + "\n" + error);
    EXPECT_TRUE(Bytes(file) == before);
  }
}
