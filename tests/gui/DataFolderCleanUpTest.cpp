// The start's clean-up of the program's temporaries: in the data folder, its sub-folders and the
// system's temporary folder, those of this version that no one holds at once, those of an
// earlier version once long unchanged, never a user's file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "DataFolders.h"
#include "app/DataFolderSetup.h"
#include "support/AnotherUser.h"
#include "support/TemporaryWriter.h"

// The program's temporaries that no one holds go at once at a start, whatever their age or the
// file they stand for: in the data folder, its sub-folders, the samples' folders and the system's
// temporary folder (the workbook export's scratch file, with the folder of the spreadsheet
// library's own), with a journal of one; those a writer of another program holds stay; the
// user's hidden files stay, whatever their names look like.
TEST(DataFolderSetup, DeadTemporariesGoAtOnceAndHeldOnesStay) {
  Folders f;
  const fs::path scratchFolder = f.sample.parent_path() / "tmp";
  fs::create_directories(scratchFolder);
  const TemporaryFolderSetting tmpdir(scratchFolder);
  ASSERT_TRUE(app::SetUpDataFolder(f.data, f.sample));
  fs::remove(f.data / "fandbf.dat");
  const fs::path dead[] = {
      f.data / ".drovan-tmp-fandbf.dat.x1Y2z3w4",
      f.data / ".drovan-tmp-Convert.dat.k4L5m6n7",
      f.data / "PDF" / ".drovan-tmp-job.PDF.Q9w8E7r6",
      f.data / "Excel" / ".drovan-tmp-fans.xlsx.Ab1dEfGh",
      f.data / "Schedule" / ".drovan-tmp-job1.MDB.Ab1dEfGh-journal",
      f.data / "Descriptions" / ".drovan-tmp-H.txt.Q9w8E7r6",
      scratchFolder / ".drovan-tmp-workbook.xlsx.Zz9Yy8Xx",
      scratchFolder / ".drovan-tmp-workbook.xlsx.Zz9Yy8Xx-parts" / "tmp.Ab12Cd34Ef"};
  const fs::path user[] = {f.data / "Schedule" / ".notes.txt",       f.data / ".notes.backup",
                           f.data / "Schedule" / ".job1.MDB.before", f.data / ".fandbf.dat.x1Y2z3",
                           f.data / ".drovan-tmp-fandbf.dat.backup", scratchFolder / ".mine.AbCdEf",
                           scratchFolder / "tmp.Ab12Cd34Ef"};
  for (const fs::path& p : dead) WriteText(p, "half");
  for (const fs::path& p : user) WriteText(p, "mine");
  TemporaryWriter writer(
      {f.data / "Convert.dat", f.data / "Schedule" / "job2.MDB", scratchFolder / "workbook.xlsx"});
  ASSERT_TRUE(app::SetUpDataFolder(f.data, f.sample));
  for (const fs::path& p : dead) EXPECT_FALSE(fs::exists(p)) << p;
  EXPECT_FALSE(fs::exists(dead[7].parent_path()));
  for (const fs::path& p : writer.Temporaries()) EXPECT_TRUE(fs::exists(p)) << p;
  EXPECT_TRUE(writer.Finish());
  EXPECT_EQ(ReadText(f.data / "Convert.dat"), kSecondWriterBytes);
  for (const fs::path& p : user) EXPECT_EQ(ReadText(p), "mine") << p;
  EXPECT_EQ(ReadText(f.data / "fandbf.dat"), "sample fans");
}

// An earlier version of the program, still running beside this one, held no lock while it
// wrote: a start leaves its temporaries (six letters and digits at their end) while they may
// still be written, with their journals, and its save goes on; once ten minutes unchanged they
// go, a journal whose temporary is gone with them.
TEST(DataFolderSetup, AnEarlierVersionsTemporariesStayUntilTenMinutesUnchanged) {
  Folders f;
  const fs::path scratchFolder = f.sample.parent_path() / "tmp";
  fs::create_directories(scratchFolder);
  fs::create_directories(f.data / "PDF");
  // Its save under way: the temporary made, unheld, half written.
  const fs::path writing = f.data / ".drovan-tmp-Convert.dat.Wr1te2";
  const int fd = ::open(writing.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "half", 4), 4);
  const fs::path recent[] = {f.data / "PDF" / ".drovan-tmp-job.PDF.Q9w8E7",
                             f.data / "Schedule" / ".drovan-tmp-job1.MDB.Ab1dEf-journal",
                             scratchFolder / ".drovan-tmp-workbook.xlsx.Zz9Yy8",
                             f.data / ".drovan-tmp-Table.mdb.k4L5m6"};
  const fs::path old[] = {f.data / ".drovan-tmp-fandbf.dat.x1Y2z3",
                          f.data / "PDF" / ".drovan-tmp-job2.PDF.Ol1Dd2",
                          f.data / "Schedule" / ".drovan-tmp-job3.MDB.Ol1Dd2-journal",
                          scratchFolder / ".drovan-tmp-workbook.xlsx.Ol1Dd2"};
  // A journal long unchanged beside its temporary still being written stays with it.
  const fs::path oldJournal = f.data / ".drovan-tmp-Table.mdb.k4L5m6-journal";
  for (const fs::path& p : recent) WriteText(p, "half");
  for (const fs::path& p : old) WriteText(p, "half");
  WriteText(oldJournal, "journal");
  ChangedMinutesAgo(recent[3], 9);
  for (const fs::path& p : old) ChangedMinutesAgo(p, 11);
  ChangedMinutesAgo(oldJournal, 11);
  {
    const TemporaryFolderSetting tmpdir(scratchFolder);
    ASSERT_TRUE(app::SetUpDataFolder(f.data, f.sample));
  }
  for (const fs::path& p : recent) EXPECT_EQ(ReadText(p), "half") << p;
  EXPECT_EQ(ReadText(oldJournal), "journal");
  for (const fs::path& p : old) EXPECT_FALSE(fs::exists(p)) << p;
  // The earlier save ends: the rest written, put under its name.
  EXPECT_EQ(::write(fd, " and the rest", 13), 13);
  ::close(fd);
  EXPECT_EQ(std::rename(writing.c_str(), (f.data / "Convert.dat").c_str()), 0);
  EXPECT_EQ(ReadText(f.data / "Convert.dat"), "half and the rest");
}

// A sub-folder that is a link out of the data folder is not followed, a folder of the user's own
// in it is not cleaned, and another user's temporary (in a shared folder for temporary files) is
// not removed.
TEST(DataFolderSetup, TheCleanUpStaysInTheDataFolderAndTakesOnlyTheUsersFiles) {
  Folders f;
  const fs::path outside = f.sample.parent_path() / "elsewhere";
  const fs::path scratchFolder = f.sample.parent_path() / "tmp";
  fs::create_directories(scratchFolder);
  fs::create_directories(f.data);
  fs::create_directory_symlink(outside, f.data / "PDF");
  const fs::path beyondLink = outside / ".drovan-tmp-job.PDF.Q9w8E7r6";
  const fs::path usersFolder = f.data / "Jobs" / ".drovan-tmp-job.PDF.Q9w8E7r6";
  const fs::path othersHere = f.data / ".drovan-tmp-fandbf.dat.Ab12Cd34";
  const fs::path othersScratch = scratchFolder / ".drovan-tmp-workbook.xlsx.Zz9Yy8Xx";
  const fs::path mine = scratchFolder / ".drovan-tmp-workbook.xlsx.Mm1Nn2Oo";
  for (const fs::path& p : {beyondLink, usersFolder, othersHere, othersScratch, mine}) {
    WriteText(p, "half");
  }
  // Another user's files can be made only by the superuser; otherwise those cases stand aside.
  const bool othersMade = SuperUser() && ::chown(othersHere.c_str(), 65534, 65534) == 0 &&
                          ::chown(othersScratch.c_str(), 65534, 65534) == 0;
  {
    const TemporaryFolderSetting tmpdir(scratchFolder);
    app::SetUpDataFolder(f.data, f.sample);
  }
  EXPECT_TRUE(fs::exists(beyondLink));
  EXPECT_TRUE(fs::exists(usersFolder));
  EXPECT_FALSE(fs::exists(mine));
  if (!othersMade) GTEST_SKIP() << kNeedsSuperUser;
  EXPECT_TRUE(fs::exists(othersHere));
  EXPECT_TRUE(fs::exists(othersScratch));
}
