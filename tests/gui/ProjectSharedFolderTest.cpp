// Projects in a folder that users share: a project the user may not read, and a folder or
// something that is no file under its name, are named for what they are, with their owner and
// what the user can do, by the open and the save alike; "does not exist" only where nothing is.
// Another user's journal that a project did not make, which the user may not move aside, is
// named with its owner on Open, Save and New. Another user's files are made only by the
// super-user: an ordinary user's run leaves those cases out.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ProjectJournalFixture.h"

namespace {

// A folder below folder shared by everyone, where the sticky bit lets each remove or move only
// their own files.
fs::path SharedFolder(const fs::path& folder) {
  fs::permissions(folder, fs::perms(0755));
  const fs::path shared = folder / "shared";
  fs::create_directories(shared);
  fs::permissions(shared, fs::perms(01777));
  return shared;
}

}  // namespace

TEST_F(ProjectJournalTest, AProjectThatCanNotBeReadIsNamedWithTheReason) {
  const fs::path shared = SharedFolder(folder_);
  struct Case {
    const char* what;
    std::function<void(const fs::path& file)> plant;
    std::string reason;
    bool saveSaysSo;  // the save meets it where the open does
    bool theirs = false;  // another user's file
  } cases[] = {
      {"another user's project of mode 0600",
       [](const fs::path& file) {
         MakeProject(file.parent_path(), file.filename().string(), 3, "theirs");
         ASSERT_EQ(::chown(file.c_str(), kUserA, kUserA), 0);
         fs::permissions(file, fs::perms(0600));
       },
       "belongs to another user, user id 65533, and you may not read it. Ask user id 65533 to "
       "let you read it, then try again.",
       true, true},
      {"the user's own project that nobody may read",
       [](const fs::path& file) {
         MakeProject(file.parent_path(), file.filename().string(), 3, "mine");
         HandToBoundUser(file);
         fs::permissions(file, fs::perms(0200));
       },
       "is not readable. Allow yourself to read it, then try again.", true},
      {"a folder", [](const fs::path& file) { fs::create_directory(file); },
       "is a folder. Move or rename that folder, then try again.", true},
      {"a named pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0); },
       "is not a regular file. Move or rename it, then try again.", true},
      {"nothing", [](const fs::path&) {}, "does not exist.", false},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.theirs && !SuperUser()) continue;
    const fs::path file = shared / ("job" + std::to_string(++made) + ".MDB");
    c.plant(file);
    const std::string said = SaidAs(BoundUser(), [&] {
      Schedule read;
      std::string errors = ErrorOf([&] { projectfile::Read(file, read); });
      if (c.saveSaysSo) {
        errors += "|" + ErrorOf([&] {
          projectfile::Write(*MakeSchedule(4), file, TemplateFile());
        });
      }
      return errors;
    });
    const std::string error = "'" + file.string() + "' " + c.reason;
    EXPECT_EQ(said, c.saveSaysSo ? error + "|" + error : error);
  }
  if (!SuperUser()) GTEST_SKIP() << kNeedsSuperUser;
}

// User A's journal of another project beside B's project, and beside the name of a project B
// is about to make: B may not move it aside. B's open, save and new project are refused naming
// A and what to do; the project and the journal stay as they are. A then moves it aside.
TEST_F(ProjectJournalTest, AnotherUsersForeignJournalIsNamedWithItsOwner) {
  if (!SuperUser()) GTEST_SKIP() << kNeedsSuperUser;
  const fs::path other = MakeProject(folder_ / "other", "job.MDB", 12, "other");
  const std::string foreign = Bytes(KillSaveMidway(other));
  const fs::path shared = SharedFolder(folder_);
  const fs::path file = MakeProject(shared, "job.MDB", 3, "mine");
  fs::permissions(file, fs::perms(0666));
  const fs::path fresh = shared / "new.MDB";
  for (const fs::path& project : {file, fresh}) {
    const fs::path journal = project.string() + "-journal";
    std::ofstream(journal, std::ios::binary) << foreign;
    ASSERT_EQ(::chown(journal.c_str(), kUserA, kUserA), 0);
  }
  const std::string before = Bytes(file);
  const std::string said = SaidAs(kNobody, [&] {
    Schedule read;
    return ErrorOf([&] { projectfile::Read(file, read); }) + "|" +
           ErrorOf([&] { projectfile::Write(*MakeSchedule(4), file, TemplateFile()); }) + "|" +
           ErrorOf([&] { projectfile::Write(*MakeSchedule(4), fresh, TemplateFile()); });
  });
  const std::string owner =
      "belongs to another user, user id 65533, and you may not move it aside. Ask user id 65533 "
      "to move or remove it, then try again.";
  const std::string used = "'" + file.string() + "' can not be used: its journal '" +
                           file.string() + "-journal' was not made by it and " + owner;
  EXPECT_EQ(said, used + "|" + used + "|Can not create '" + fresh.string() + "': the journal '" +
                      fresh.string() + "-journal' of an earlier file of that name " + owner);
  EXPECT_TRUE(Bytes(file) == before);
  EXPECT_FALSE(fs::exists(fresh));
  for (const fs::path& project : {file, fresh}) {
    EXPECT_TRUE(Bytes(project.string() + "-journal") == foreign) << project;
  }
  EXPECT_EQ(SaidAs(kUserA, [&] { return Customer(file); }), "mine with 3 fans");
  EXPECT_FALSE(fs::exists(file.string() + "-journal"));
}
