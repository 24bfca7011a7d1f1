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
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ProjectJournalFixture.h"
#include "ProjectTestSupport.h"
#include "platform/core/CheckedOpen.h"
#include "platform/core/MessageRecorder.h"
#include "platform/core/TableCursor.h"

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

// Save As onto a link to nothing makes the project where the link leads: a journal left there
// by a deleted project of that name is set aside before the new file is put in place; one
// beside the link, which belongs to no file of the link's name, is left alone.
TEST_F(ProjectJournalTest, ASaveOntoALinkToNothingSetsAsideTheJournalWhereTheFileIsMade) {
  const fs::path target = MakeProject(folder_ / "there", "job.MDB", 12, "deleted");
  const fs::path journal = KillSaveMidway(target);
  ASSERT_FALSE(journal.empty());
  const std::string left = Bytes(journal);
  fs::remove(target);
  const fs::path link = MakeProject(folder_ / "here", "job.MDB", 12, "beside");
  const fs::path besideLink = KillSaveMidway(link);
  ASSERT_FALSE(besideLink.empty());
  const std::string leftBesideLink = Bytes(besideLink);
  fs::remove(link);
  fs::create_symlink(target, link);

  platform::MessageRecorder messages;
  MakeProject(link.parent_path(), link.filename().string(), 3, "new");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_FALSE(fs::exists(journal));
  EXPECT_TRUE(Bytes(journal.string() + ".unused") == left);
  EXPECT_TRUE(Bytes(besideLink) == leftBesideLink);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{MovedText(journal, target)});
  EXPECT_EQ(Customer(target), "new with 3 fans");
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

// Another project's journal copied beside a project while a save runs, after the save opened
// the project: at the moment it takes the write lock, or when it reads back what it committed.
// Each is judged as at the open: moved aside with a word to the user, never played, so the
// project keeps its identity and what was saved.
TEST_F(ProjectJournalTest, AJournalCopiedInWhileASaveRunsIsJudgedAsAtTheOpen) {
  using Hook = platform::TableCursor::TransactionEndHook;
  const struct {
    const char* what;
    Hook (*set)(Hook);
  } moments[] = {{"at the save's start", platform::TableCursor::SetWriteLockHook},
                 {"after its commit", platform::TableCursor::SetTransactionEndHook}};
  int made = 0;
  for (const auto& m : moments) {
    SCOPED_TRACE(m.what);
    const fs::path folder = folder_ / std::to_string(++made);
    const fs::path other = MakeProject(folder / "other", "job.MDB", 12, "other");
    const fs::path mine = MakeProject(folder / "mine", "job.MDB", 3, "mine");
    const fs::path otherJournal = KillSaveMidway(other);
    const fs::path copy = mine.parent_path() / otherJournal.filename();
    const std::string identity = Bytes(mine).substr(60, 4);
    platform::MessageRecorder messages;
    bool copied = false;
    const Hook before = m.set([&](const fs::path& file) {
      if (file == mine && !std::exchange(copied, true)) fs::copy_file(otherJournal, copy);
    });
    const std::string error =
        ErrorOf([&] { projectfile::Write(*MakeSchedule(4), mine, TemplateFile()); });
    m.set(before);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(copied);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{MovedText(copy, mine)});
    EXPECT_TRUE(Bytes(copy.string() + ".unused") == Bytes(otherJournal));
    EXPECT_TRUE(Bytes(mine).substr(60, 4) == identity);
    EXPECT_EQ(Customer(mine), "Acme \xC4hren with 4 fans");
    EXPECT_EQ(Customer(other), "other with 12 fans");
  }
}

// A journal left by a deleted project, and under that name a file that the journal's first page
// does not tell from the deleted project by identity alone: a copy of the project one save
// earlier (the same identity, one save fewer), or a file of an earlier version of the program
// (no identity) saved as often. The journal is moved aside and the file opens as it is.
TEST_F(ProjectJournalTest, AFileCopiedUnderADeletedProjectsNameIsNotMixedWithItsJournal) {
  struct Case {
    const char* what;
    std::function<std::string(const fs::path& deleted)> copy;  // the bytes put in its place
    std::string customer;
  } cases[] = {
      {"a copy one save earlier",
       [](const fs::path& deleted) {
         const std::string earlier = Bytes(deleted);
         MakeProject(deleted.parent_path(), deleted.filename().string(), 12, "deleted");
         EXPECT_EQ(Bytes(deleted).substr(60, 4), earlier.substr(60, 4));
         return earlier;
       },
       "earlier with 3 fans"},
      {"a file of an earlier version",
       [](const fs::path& deleted) {
         const fs::path old = MakeProject(deleted.parent_path() / "old", "job.MDB", 3, "old");
         Exec(old, "PRAGMA user_version = 0");
         MakeProject(deleted.parent_path(), deleted.filename().string(), 12, "deleted");
         EXPECT_EQ(Changes(old), Changes(deleted));
         return Bytes(old);
       },
       "old with 3 fans"},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = MakeProject(folder_ / std::to_string(++made), "job.MDB", 3, "earlier");
    const std::string copy = c.copy(file);
    const fs::path journal = KillSaveMidway(file);
    ASSERT_FALSE(journal.empty());
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << copy;

    platform::MessageRecorder messages;
    EXPECT_EQ(Customer(file), c.customer);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{MovedText(journal, file)});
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

// A journal the library can not use: an open and a save end with a message that names the
// journal, says why and what to do, never an input/output error and never a wait for good
// (a pipe); the project stays as it is. Another user's journal is made only by the super-user:
// an ordinary user's run leaves it out.
TEST_F(ProjectJournalTest, AJournalThatCanNotBeUsedIsNamedWithTheReason) {
  const std::string remove = ", and you may not change it. Ask root to open the project and save "
                             "it, which removes the journal, then try again.";
  struct Case {
    const char* what;
    bool asNobody;  // met by the user whom permissions bind
    std::function<void(const fs::path& file, const fs::path& journal)> plant;
    std::string reason;
    bool theirs = false;  // another user's journal
  } cases[] = {
      {"a symbolic link", false,
       [&](const fs::path&, const fs::path& journal) {
         const fs::path other = MakeProject(journal.parent_path() / "other", "job.MDB", 12, "o");
         fs::create_symlink(KillSaveMidway(other), journal);
       },
       "is a symbolic link. Remove the link, then try again."},
      {"a folder", false,
       [](const fs::path&, const fs::path& journal) { fs::create_directory(journal); },
       "is a folder. Move or rename that folder, then try again."},
      {"a named pipe", false,
       [](const fs::path&, const fs::path& journal) {
         ASSERT_EQ(::mkfifo(journal.c_str(), 0666), 0);
       },
       "is not a regular file. Move or rename it, then try again."},
      {"another user's journal", true,
       [&](const fs::path& file, const fs::path& journal) {
         ASSERT_EQ(KillSaveMidway(file), journal);  // the super-user's
       },
       "belongs to another user, root" + remove, true},
      {"the user's own read-only journal", true,
       [&](const fs::path& file, const fs::path& journal) {
         ASSERT_EQ(KillSaveMidway(file), journal);
         HandToBoundUser(journal);
         HandToBoundUser(file);
         fs::permissions(journal, fs::perms(0444));
       },
       "is read-only. Allow yourself to write it, then try again."},
  };
  fs::permissions(folder_, fs::perms(0755));
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.theirs && !SuperUser()) continue;
    const fs::path folder = folder_ / std::to_string(++made);
    const fs::path file = MakeProject(folder, "job.MDB", 3, "mine");
    const fs::path journal = folder / "job.MDB-journal";
    c.plant(file, journal);
    if (c.asNobody) {
      fs::permissions(file, fs::perms(0666));
      fs::permissions(folder, fs::perms(0777));
    }
    const std::string before = Bytes(file);
    const std::string errors = SaidByChild(c.asNobody, [&] {
      Schedule read;
      return ErrorOf([&] { projectfile::Read(file, read); }) + "\n" +
             ErrorOf([&] { projectfile::Write(*MakeSchedule(4), file, TemplateFile()); });
    });
    const std::string error = "'" + file.string() + "' can not be used: its journal '" +
                              journal.string() + "' " + c.reason;
    EXPECT_EQ(errors, error + "\n" + error);
    EXPECT_TRUE(Bytes(file) == before);
  }
  if (!SuperUser()) GTEST_SKIP() << kNeedsSuperUser;
}

// Another program swaps something else in under the journal's name at the very moment the
// library opens it, after every look at the name: the open never waits on a pipe, and the
// message names the journal and what it found, as for one planted earlier. Both the journal of
// an unfinished save, met by a read, and the one a save makes are swapped.
TEST_F(ProjectJournalTest, AJournalSwappedAtTheMomentItOpensIsNamed) {
  struct Swap {
    const char* what;
    std::function<void(const fs::path& journal)> plant;
    std::string reason;
  } swaps[] = {
      {"a named pipe", [](const fs::path& j) { ASSERT_EQ(::mkfifo(j.c_str(), 0666), 0); },
       "is not a regular file. Move or rename it, then try again."},
      {"a folder", [](const fs::path& j) { fs::create_directory(j); },
       "is a folder. Move or rename that folder, then try again."},
      {"a symbolic link", [](const fs::path& j) { fs::create_symlink(j.string() + ".x", j); },
       "is a symbolic link. Remove the link, then try again."},
  };
  int made = 0;
  for (const Swap& s : swaps) {
    for (const bool unfinished : {true, false}) {
      SCOPED_TRACE(std::string(s.what) + (unfinished ? ", read" : ", saved"));
      const fs::path folder = folder_ / std::to_string(++made);
      const fs::path file = MakeProject(folder, "job.MDB", 3, "mine");
      const fs::path journal = folder / "job.MDB-journal";
      if (unfinished) {
        ASSERT_EQ(KillSaveMidway(file), journal);
      }
      const std::string before = Bytes(file);
      const std::string said = SaidAs(::geteuid(), [&] {
        bool swapped = false;
        platform::SetCheckedOpenHook([&](const fs::path& opened) {
          if (opened.filename() != journal.filename() || std::exchange(swapped, true)) return;
          fs::remove(opened);
          s.plant(opened);
        });
        Schedule read;
        const std::string error =
            unfinished ? ErrorOf([&] { projectfile::Read(file, read); })
                       : ErrorOf([&] { projectfile::Write(*MakeSchedule(4), file, TemplateFile()); });
        return (swapped ? "" : "not swapped: ") + error;
      });
      EXPECT_EQ(said, "'" + file.string() + "' can not be used: its journal '" + journal.string() +
                          "' " + s.reason);
      EXPECT_TRUE(Bytes(file) == before);
    }
  }
}

// Another project's journal put in place of the project's journal after it was judged, at the
// moment the library opens it to play it back: it is refused, not played into the project, and
// the message names the journal; both stay as they are. The swap comes after the judgement of
// the connection that would play it: a read's second, a save's first.
TEST_F(ProjectJournalTest, AJournalReplacedAfterItWasJudgedIsNeverPlayed) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& file)> leave;  // what the project's journal is
    bool save;
    int judgedAt;  // the opening of the project after which the swap comes
  } cases[] = {
      {"its own unfinished save, saved", [](const fs::path& f) { KillSaveMidway(f); }, true, 1},
      {"its own unfinished save, read", [](const fs::path& f) { KillSaveMidway(f); }, false, 2},
      {"a journal that plays nothing, saved", [](const fs::path& f) { KillSaveEarly(f); }, true,
       1},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = folder_ / std::to_string(++made);
    const fs::path file = MakeProject(folder, "job.MDB", 3, "mine");
    const fs::path journal = folder / "job.MDB-journal";
    c.leave(file);
    ASSERT_TRUE(fs::exists(journal));
    const fs::path other = MakeProject(folder / "other", "job.MDB", 12, "other");
    const fs::path planted = folder / "planted";
    fs::copy_file(KillSaveMidway(other), planted);
    const std::string foreign = Bytes(planted);
    const std::string before = Bytes(file);
    const std::string said = SaidAs(::geteuid(), [&] {
      int fileOpens = 0;
      bool swapped = false;
      platform::SetCheckedOpenHook([&](const fs::path& opened) {
        if (opened.filename() == file.filename()) ++fileOpens;
        if (opened.filename() != journal.filename() || fileOpens != c.judgedAt ||
            std::exchange(swapped, true)) {
          return;
        }
        fs::rename(planted, opened);
      });
      Schedule read;
      const std::string error =
          c.save ? ErrorOf([&] { projectfile::Write(*MakeSchedule(4), file, TemplateFile()); })
                 : ErrorOf([&] { projectfile::Read(file, read); });
      return (swapped ? "" : "not swapped: ") + error;
    });
    EXPECT_EQ(said, "'" + file.string() + "' can not be used: its journal '" + journal.string() +
                        "' was replaced by another file after it was checked. Try again.");
    EXPECT_TRUE(Bytes(file) == before);
    EXPECT_TRUE(Bytes(journal) == foreign);
  }
}

// The journal of an unfinished save swapped back and forth while the project is read: a pipe at
// the library's first look, the journal again when the save is to be undone, gone at that
// undo's look, back for the read after it and a pipe again at its look. The library takes each
// journal it could not open for one to play back, and the read ends as a save that can not be
// undone: the message still names the pipe it met.
TEST_F(ProjectJournalTest, AJournalSwappedBackAndForthWhileTheProjectOpensIsNamed) {
  const fs::path file = MakeProject(folder_, "job.MDB", 3, "mine");
  const fs::path journal = KillSaveMidway(file);
  ASSERT_EQ(journal, folder_ / "job.MDB-journal");
  const fs::path kept = folder_ / "kept";
  const std::string said = SaidAs(::geteuid(), [&] {
    int journalOpens = 0;
    const auto toPipe = [&] {
      fs::rename(journal, kept);
      ::mkfifo(journal.c_str(), 0666);
    };
    platform::SetCheckedOpenHook([&](const fs::path& opened) {
      if (opened.filename() == file.filename()) {
        // The file opens again: the journal is back for its first look.
        if (!fs::exists(kept)) return;
        fs::remove(journal);
        fs::rename(kept, journal);
        return;
      }
      if (opened.filename() != journal.filename()) return;
      switch (++journalOpens) {
        case 1:
        case 3:
          toPipe();
          break;
        case 2:
          fs::rename(journal, kept);
          break;
      }
    });
    Schedule read;
    const std::string error = ErrorOf([&] { projectfile::Read(file, read); });
    return std::to_string(journalOpens) + " looks: " + error;
  });
  EXPECT_EQ(said, "3 looks: '" + file.string() + "' can not be used: its journal '" +
                      journal.string() + "' is not a regular file. Move or rename it, then try again.");
}

// A folder shared by two users (the sticky bit lets each remove only their own files): user A's
// save killed early leaves A's journal, which B can not remove. B still opens the project; B's
// save is refused before it writes anything, naming the journal and its owner, as a save that
// could not remove it at its commit would stay behind a journal that undoes it. A's save killed
// later leaves a journal the project needs: B is told the same, and A's next open mends it.
TEST_F(ProjectJournalTest, AnotherUsersJournalInASharedFolderIsNamedWithItsOwner) {
  if (!SuperUser()) GTEST_SKIP() << kNeedsSuperUser;
  const fs::path file = SharedProject(kUserA);
  const fs::path journal = file.string() + "-journal";
  const auto readAndSave = [&] {
    Schedule read;
    return ErrorOf([&] { projectfile::Read(file, read); }) + "|" +
           ErrorOf([&] { projectfile::Write(*MakeSchedule(4), file, TemplateFile()); }) + "|" +
           ErrorOf([&] { projectfile::Read(file, read); });
  };

  // Killed before its journal was made whole: the library does not play it.
  SaidAs(kUserA, [&] {
    KillSaveEarly(file);
    return std::string();
  });
  ASSERT_TRUE(fs::exists(journal));
  const std::string cold = Bytes(journal);
  const std::string before = Bytes(file);
  EXPECT_EQ(SaidAs(kNobody, readAndSave),
            "|'" + file.string() + "' can not be saved: " + NotYours(journal, "remove") + "|");
  EXPECT_TRUE(Bytes(file) == before);
  EXPECT_TRUE(Bytes(journal) == cold);

  // Killed after the changed pages reached the file.
  SaidAs(kUserA, [&] { return KillSaveMidway(file).string(); });
  const std::string used = "'" + file.string() + "' can not be used: " + NotYours(journal, "remove");
  EXPECT_EQ(SaidAs(kNobody, readAndSave), used + "|" + used + "|" + used);
  EXPECT_EQ(SaidAs(kUserA, [&] { return Customer(file); }), "mine with 3 fans");
  EXPECT_FALSE(fs::exists(journal));
  EXPECT_EQ(SaidAs(kNobody, readAndSave), "||");
  EXPECT_EQ(Customer(file), "Acme \xC4hren with 4 fans");
}

// The same where the two users are of one group: the journal's owner decides, not its group,
// and B's save is refused before it writes anything, as a save that could not remove A's
// journal at its commit would fail there and A's next open would undo it.
TEST_F(ProjectJournalTest, AnotherUsersJournalIsNamedAlsoWhereBothShareTheirGroup) {
  if (!SuperUser()) GTEST_SKIP() << kNeedsSuperUser;
  constexpr gid_t kGroup = 65534;
  const fs::path file = SharedProject(kGroup);
  const fs::path journal = file.string() + "-journal";
  SaidAs(kUserA, kGroup, [&] {
    KillSaveEarly(file);
    return std::string();
  });
  struct stat st{};
  ASSERT_EQ(::stat(journal.c_str(), &st), 0);
  ASSERT_EQ(st.st_gid, kGroup);
  const std::string before = Bytes(file);
  EXPECT_EQ(SaidAs(kNobody, kGroup,
                   [&] {
                     return ErrorOf(
                         [&] { projectfile::Write(*MakeSchedule(4), file, TemplateFile()); });
                   }),
            "'" + file.string() + "' can not be saved: " + NotYours(journal, "remove"));
  EXPECT_TRUE(Bytes(file) == before);
}

// Foreign journals met one after another are each kept: the second under ".unused-2", the third
// under ".unused-3", the earlier ones as they were. Where the name + ".unused" would pass 255 bytes, the project's part of the name is
// cut and the journal's ending kept.
TEST_F(ProjectJournalTest, EveryForeignJournalIsKeptUnderANameOfItsOwn) {
  for (const std::size_t length : {std::size_t{7}, std::size_t{244}, std::size_t{247}}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length - 4, 'p') + ".MDB";
    const fs::path folder = folder_ / std::to_string(length);
    const fs::path mine = MakeProject(folder / "mine", name, 3, "mine");
    const fs::path other = MakeProject(folder / "other", name, 12, "other");
    const fs::path journal = mine.parent_path() / (name + "-journal");
    // Room is kept for ".unused-99".
    const std::string leaf =
        length + 8 <= 245 ? name + "-journal" : name.substr(0, 245 - 8) + "-journal";
    const fs::path aside[3] = {mine.parent_path() / (leaf + ".unused"),
                               mine.parent_path() / (leaf + ".unused-2"),
                               mine.parent_path() / (leaf + ".unused-3")};
    std::string planted[3];
    for (int round = 0; round < 3; ++round) {
      planted[round] = Bytes(KillSaveMidway(other));
      EXPECT_EQ(Customer(other), "other with 12 fans");  // its own journal undoes its save
      std::ofstream(journal, std::ios::binary) << planted[round];
      platform::MessageRecorder messages;
      EXPECT_EQ(Customer(mine), "mine with 3 fans");
      EXPECT_EQ(messages.Texts(), std::vector<std::string>{MovedTo(journal, mine, aside[round])});
    }
    for (int round = 0; round < 3; ++round) {
      EXPECT_NE(planted[round], planted[(round + 1) % 3]);
      EXPECT_TRUE(Bytes(aside[round]) == planted[round]) << round;
    }
  }
}

// The identity by which a journal tells its file is drawn anew for every new project, also in
// processes forked from one that drew before.
TEST_F(ProjectJournalTest, NewProjectsOfTwoProcessesGetDifferentIdentities) {
  MakeProject(folder_, "parent.MDB", 1, "parent");
  const auto identity = [](const fs::path& file) { return Bytes(file).substr(60, 4); };
  for (const char* name : {"a.MDB", "b.MDB"}) {
    InChild([&] { MakeProject(folder_, name, 1, name); });
  }
  EXPECT_NE(identity(folder_ / "a.MDB"), identity(folder_ / "b.MDB"));
  EXPECT_NE(identity(folder_ / "a.MDB"), std::string(4, '\0'));
  EXPECT_NE(identity(folder_ / "a.MDB"), identity(folder_ / "parent.MDB"));
}
