// Projects in a folder that users share: a project the user may not read, and a folder or
// something that is no file under its name, are named for what they are, with their owner and
// what the user can do; "does not exist" only where nothing is. Cases of other users need the
// super-user, which the test command is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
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
  ASSERT_EQ(::geteuid(), 0u) << "only the super-user acts as two other users";
  const fs::path shared = SharedFolder(folder_);
  struct Case {
    const char* what;
    std::function<void(const fs::path& file)> plant;
    std::string reason;
    bool saveSaysSo;  // the save meets it where the open does
  } cases[] = {
      {"another user's project of mode 0600",
       [](const fs::path& file) {
         MakeProject(file.parent_path(), file.filename().string(), 3, "theirs");
         ASSERT_EQ(::chown(file.c_str(), kUserA, kUserA), 0);
         fs::permissions(file, fs::perms(0600));
       },
       "belongs to another user, user id 65533, and you may not read it. Ask user id 65533 to "
       "let you read it, then try again.",
       false},
      {"the user's own project that nobody may read",
       [](const fs::path& file) {
         MakeProject(file.parent_path(), file.filename().string(), 3, "mine");
         ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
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
    const fs::path file = shared / ("job" + std::to_string(++made) + ".MDB");
    c.plant(file);
    const std::string said = SaidAs(kNobody, [&] {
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
}
