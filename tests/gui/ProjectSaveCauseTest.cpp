// What Save and Save As meet at the chosen name is named as Open names it: another user's file
// with its owner, a folder or something that is no file for what it is. Where Open reads the
// file but a save may not write it, the save says why and what to do. A name whose link leads
// to nothing is free, as Open finds it: Save As does not ask, and the save makes the file the
// link leads to. The window runs as the user whom permissions bind ("nobody" for the super-user)
// in a folder that everyone shares; another user's files, which only the super-user makes, are
// left out of an ordinary user's run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "StoredFanFixture.h"
#include "platform/core/MessageBox.h"
#include "support/AnotherUser.h"
#include "support/SocketFile.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kUserA = 65533;
const std::string kAsOpen = "what Open says";
constexpr const char* kReplaceQuestion = "File already exists! Do you want to replace it?";

// While it lives, every question is answered Yes; the other messages are kept, and whether
// Save As asked before replacing a file.
class YesToQuestions {
 public:
  YesToQuestions()
      : previous_(platform::SetMessageHandler(
            [this](const std::string& text, const std::string&, platform::Buttons buttons) {
              if (buttons != platform::Buttons::YesNo) {
                said += (said.empty() ? "" : "|") + text;
                return platform::Answer::Ok;
              }
              if (text == kReplaceQuestion) askedToReplace = true;
              return platform::Answer::Yes;
            })) {}
  ~YesToQuestions() { platform::SetMessageHandler(previous_); }
  YesToQuestions(const YesToQuestions&) = delete;
  YesToQuestions& operator=(const YesToQuestions&) = delete;

  std::string said;
  bool askedToReplace = false;

 private:
  platform::MessageHandler previous_;
};


class ProjectSaveCause : public StoredFanProgram {
 protected:
  // Open of file from the window: what it said.
  std::string Open(const fs::path& file) {
    YesToQuestions answers;
    schedule->IsModified = 0;
    answers_ = {file.string()};
    w->Open1Click();
    return answers.said;
  }
  // Makes file a copy of project, owner's and of mode.
  static void Copy(const fs::path& project, const fs::path& file, uid_t owner, fs::perms mode) {
    fs::copy_file(project, file);
    if (owner != ::geteuid()) {
      ASSERT_EQ(::chown(file.c_str(), owner, owner), 0);
    }
    fs::permissions(file, mode);
  }
};

TEST_F(ProjectSaveCause, SaveAndSaveAsNameWhatOpenNamesAtTheChosenName) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const fs::path top(dir.path().toStdString());
  fs::permissions(top, fs::perms(0755));
  // Everyone makes files here, and removes only their own.
  const fs::path shared = top / "shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms(01777));
  // Where nobody may make files while the window works (its files are made before).
  const fs::path locked = top / "locked";
  fs::create_directory(locked);
  const auto lock = [&](bool locking) {
    fs::permissions(locked, fs::perms(locking ? 0555 : 0755));
  };
  fs::copy_file(w->TemplatePath, top / "Table.mdb");
  fs::permissions(top / "Table.mdb", fs::perms(0644));
  w->TemplatePath = top / "Table.mdb";
  AddTypeJ(0);
  const fs::path project = top / "project.MDB";
  answers_ = {project.string()};
  w->SaveAs1Click();
  ASSERT_TRUE(fs::is_regular_file(project)) << messages.Texts().back();

  const auto ours = [&](const fs::path& file, fs::perms mode) {
    Copy(project, file, BoundUser(), mode);
  };
  const auto theirs = [&](const fs::path& file, fs::perms mode) {
    Copy(project, file, kUserA, mode);
  };
  const auto linkTo = [](const fs::path& target, const fs::path& file) {
    fs::create_symlink(target, file);
  };
  const std::string unreadable =
      "belongs to another user, user id 65533, and you may not read it. Ask user id 65533 to "
      "let you read it, then try again.";
  // The same words for a project there and for a new name there; the folder is the runner's.
  const std::string lockedFolderTrouble =
      "its folder '" + locked.string() + "' does not let you make files (Permission denied). " +
      (SuperUser() ? "Ask root to let you" : "Allow yourself to") +
      " make files in it, then try again.";
  const std::string lockedFolder =
      "can not be saved: a save makes a journal file beside it, and " + lockedFolderTrouble;
  struct Case {
    const char* what;
    std::function<void(const fs::path& file)> plant;
    std::string open;   // what Open says after the quoted name; empty: it reads the project
    std::string save;   // the same for Save and Save As; empty: they write the project
    bool asked;         // whether Save As asks before it replaces what is there
    bool link = false;  // the name is a link, and stays one
    const fs::path* folder = nullptr;  // the shared folder unless given
  } cases[] = {
      {"nothing", [](const fs::path&) {}, "does not exist.", "", false},
      {"our project", [&](const fs::path& f) { ours(f, fs::perms(0644)); }, "", "", true},
      {"our read-only project", [&](const fs::path& f) { ours(f, fs::perms(0444)); }, "",
       "is read-only. Allow yourself to write it, then try again.", true},
      {"another user's project of mode 0600",
       [&](const fs::path& f) { theirs(f, fs::perms(0600)); }, unreadable, kAsOpen, true},
      {"another user's project of mode 0200",
       [&](const fs::path& f) { theirs(f, fs::perms(0200)); }, unreadable, kAsOpen, true},
      {"another user's project of mode 0644",
       [&](const fs::path& f) { theirs(f, fs::perms(0644)); }, "",
       "belongs to another user, user id 65533, and you may not change it. Ask user id 65533 "
       "to let you change it, then try again.",
       true},
      {"another user's project of mode 0666",
       [&](const fs::path& f) { theirs(f, fs::perms(0666)); }, "", "", true},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); },
       "is a folder. Move or rename that folder, then try again.", kAsOpen, true},
      {"a named pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0666), 0); },
       "is not a regular file. Move or rename it, then try again.", kAsOpen, true},
      {"a socket", [](const fs::path& f) { ASSERT_TRUE(MakeSocketFile(f)); },
       "is not a regular file. Move or rename it, then try again.", kAsOpen, true},
      {"a link to nothing",
       [&](const fs::path& f) { linkTo("nowhere-" + f.filename().string(), f); },
       "is a symbolic link to 'nowhere-|', where nothing is. Remove the link, or put a database "
       "where it leads, then try again.",
       "", false, true},
      {"a link to itself", [&](const fs::path& f) { linkTo(f.filename(), f); },
       "can not be read (Too many levels of symbolic links): its links lead round in a loop. "
       "Remove or change one of them, then try again.", kAsOpen, true, true},
      {"a link to our project",
       [&](const fs::path& f) {
         ours(shared / ("ours-" + f.filename().string()), fs::perms(0644));
         linkTo("ours-" + f.filename().string(), f);
       },
       "", "", true, true},
      {"a link to another user's project of mode 0600",
       [&](const fs::path& f) {
         theirs(shared / ("theirs-" + f.filename().string()), fs::perms(0600));
         linkTo(shared / ("theirs-" + f.filename().string()), f);
       },
       unreadable, kAsOpen, true, true},
      {"a link to our project in a folder where we may not make files",
       [&](const fs::path& f) {
         ours(locked / f.filename(), fs::perms(0644));
         linkTo(locked / f.filename(), f);
       },
       "", lockedFolder, true, true},
      {"our project in a folder where we may not make files",
       [&](const fs::path& f) { ours(f, fs::perms(0644)); }, "", lockedFolder, true, false,
       &locked},
      {"nothing in a folder where we may not make files", [](const fs::path&) {},
       "does not exist.", "can not be saved: " + lockedFolderTrouble, false, false, &locked},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Another user's file is made only by the super-user.
    if (std::string_view(c.what).find("another user's") != std::string_view::npos &&
        !SuperUser()) {
      continue;
    }
    lock(false);
    const fs::path folder = c.folder != nullptr ? *c.folder : shared;
    const std::string leaf = std::to_string(++made) + ".MDB";
    const fs::path opened = folder / ("open" + leaf);
    const fs::path savedAs = folder / ("as" + leaf);
    const fs::path saved = folder / ("save" + leaf);
    c.plant(opened);
    c.plant(savedAs);
    ours(saved, fs::perms(0644));
    lock(true);
    // A "|" stands for the file's own name.
    const auto text = [](const fs::path& file, std::string reason) {
      if (const auto at = reason.find('|'); at != std::string::npos) {
        reason.replace(at, 1, file.filename().string());
      }
      return reason.empty() ? reason : "'" + file.string() + "' " + reason;
    };
    const std::string save = c.save == kAsOpen ? c.open : c.save;
    {
      const AsBoundUserHere bound;
      EXPECT_EQ(Open(opened), text(opened, c.open));
      // Save, of the project opened from saved, after something else took its place.
      ASSERT_EQ(Open(saved), "");
    }
    lock(false);
    fs::remove(saved);
    c.plant(saved);
    lock(true);
    const AsBoundUserHere bound;
    {
      YesToQuestions answers;
      schedule->IsModified = 1;
      w->Save1Click();
      EXPECT_EQ(answers.said, text(saved, save)) << "Save";
    }
    {
      YesToQuestions answers;
      answers_ = {savedAs.string()};
      w->SaveAs1Click();
      EXPECT_EQ(answers.said, text(savedAs, save)) << "Save As";
      EXPECT_EQ(answers.askedToReplace, c.asked);
    }
    if (c.link) {
      for (const fs::path& file : {saved, savedAs}) {
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file))) << file;
        if (save.empty()) {
          EXPECT_EQ(Open(file), "") << file;
        }
      }
    }
  }
  lock(false);
  if (!SuperUser()) GTEST_SKIP() << kNeedsSuperUser;
}

}  // namespace
