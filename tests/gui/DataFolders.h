/*
 * Builds a throwaway tree on disk for a test: Folders fills its sample side through WriteText, and
 * ReadText lets the test check what ended up in data.
 */
#pragma once
// A data folder and a sample folder of a test's own, for the start's set-up and its clean-up.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

inline void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

inline std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  // A file that can't be opened yields empty text, just as an empty file does.
  s << in.rdbuf();
  return s.str();
}

// The file as last changed that many minutes ago.
inline void ChangedMinutesAgo(const fs::path& file, int minutes) {
  fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(minutes));
}

struct Folders {
  // Declared before sample and data, whose initialisers use its path; its destructor removes the
  // whole tree.
  QTemporaryDir root;
  fs::path sample = fs::path(root.path().toStdString()) / "sample";
  fs::path data = fs::path(root.path().toStdString()) / "Drovan";

  // Fills only the sample side; data doesn't exist until a test or the set-up creates it.
  Folders() {
    WriteText(sample / "fandbf.dat", "sample fans");
    WriteText(sample / "Table.mdb", "template");
    WriteText(sample / "Descriptions" / "H.txt", "airfoil");
  }

  void ExpectSubfolders() const {
    for (const char* name : {"PDF", "Schedule", "Fan Value", "Excel"}) {
      EXPECT_TRUE(fs::is_directory(data / name)) << name;
    }
  }
};

// $TMPDIR set to folder for the test's length.
class TemporaryFolderSetting {
 public:
  explicit TemporaryFolderSetting(const fs::path& folder) {
    const char* old = std::getenv("TMPDIR");
    had_ = old != nullptr;
    // Copied, because the setenv below may invalidate the pointer getenv returned.
    if (had_) old_ = old;
    setenv("TMPDIR", folder.c_str(), 1);
  }
  TemporaryFolderSetting(const TemporaryFolderSetting&) = delete;
  TemporaryFolderSetting& operator=(const TemporaryFolderSetting&) = delete;
  ~TemporaryFolderSetting() {
    if (had_) {
      setenv("TMPDIR", old_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

 private:
  // Tells a variable that was unset from one set to empty text, so the destructor can restore
  // either.
  bool had_ = false;
  std::string old_;
};
