#pragma once
// Projects with journals beside them: projects whose customer names them, and what the user is
// told when a journal is moved aside.
#include <sqlite3.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "ProjectFileFixture.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "mainwindow/ProjectFile.h"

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
    return MovedTo(journal, file, fs::path(journal.string() + ".unused"));
  }
  static std::string MovedTo(const fs::path& journal, const fs::path& file, const fs::path& aside) {
    return "The journal '" + journal.string() + "' was not made by '" + file.string() +
           "' and was not used. It was moved to '" + aside.string() + "'.";
  }
  // Another program's save of file killed before its journal was made whole: a journal the
  // library does not play.
  static void KillSaveEarly(const fs::path& file) {
    InChild([&] {
      sqlite3* db = nullptr;
      sqlite3_open(file.c_str(), &db);
      sqlite3_exec(db, "BEGIN IMMEDIATE; UPDATE SCHEDULE SET TAG = 'a'", nullptr, nullptr,
                   nullptr);
      raise(SIGKILL);
    });
  }
  // What the message says of a journal of user id 65533 that may not be changed or removed
  // ("remove" or "change").
  static std::string NotYours(const fs::path& journal, const std::string& done) {
    return "its journal '" + journal.string() +
           "' belongs to another user, user id 65533, and you may not " + done +
           " it. Ask user id 65533 to open the project and save it, which removes the journal, "
           "then try again.";
  }
  static constexpr uid_t kUserA = 65533;
  // A project of user A's, of group, that everyone may write, in a folder below folder_ shared by
  // everyone where the sticky bit lets each remove only their own files.
  fs::path SharedProject(gid_t group) {
    fs::permissions(folder_, fs::perms(0755));
    const fs::path shared = folder_ / "shared";
    const fs::path file = MakeProject(shared, "job.MDB", 3, "mine");
    fs::permissions(shared, fs::perms(01777));
    fs::permissions(file, fs::perms(0666));
    EXPECT_EQ(::chown(file.c_str(), kUserA, group), 0);
    return file;
  }
  // The header's count of committed writes.
  static std::string Changes(const fs::path& file) { return Bytes(file).substr(24, 4); }

  const std::string longName_ = std::string(251, 'j') + ".MDB";
};
