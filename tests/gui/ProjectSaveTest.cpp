// Saving a project: a new project file is the user's to write whatever the template's mode, the
// caption names a file only after it was written, and a file that holds anything else than the
// state saved last is asked about.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QGuiApplication>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "ProjectFileFixture.h"
#include "StoredFanFixture.h"
#include "engine/FixedText.h"

namespace fs = std::filesystem;

namespace {

class ProjectSave : public StoredFanProgram {
 protected:
  std::string Caption() const { return w->windowTitle().toStdString(); }
  std::string Title() const { return QGuiApplication::applicationDisplayName().toStdString(); }
};

mode_t DefaultFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

TEST_F(ProjectSave, ANewProjectFileTakesTheUsersModeNotTheReadOnlyTemplates) {
  fs::permissions(w->TemplatePath, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  AddTypeJ(0);
  const std::string file = (w->ScheduleFolder / "job").string();
  answers_ = {file};
  w->Save1Click();
  ASSERT_TRUE(fs::exists(file + ".MDB"));
  struct stat st {};
  ASSERT_EQ(::stat((file + ".MDB").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, DefaultFileMode());

  // Later saves write the same file.
  AddTypeJ(1);
  messages.Clear();
  w->Save1Click();
  EXPECT_TRUE(messages.Messages().empty()) << messages.Texts().front();
  EXPECT_EQ(schedule->IsModified, 0);
  ASSERT_TRUE(w->ReadSchedule(file + ".MDB"));
  EXPECT_EQ(schedule->EntryCount, 3);
}

TEST_F(ProjectSave, TheCaptionChangesOnlyAfterAWriteSucceeded) {
  AddTypeJ(0);
  const fs::path folder = w->ScheduleFolder;
  std::ofstream(folder / "plain") << "a file, not a folder";
  struct Case {
    const char* what;
    std::function<void()> save;
    bool message;
  } cases[] = {
      {"Save As into a folder that is a file",
       [&] {
         answers_ = {(folder / "plain" / "job").string()};
         w->SaveAs1Click();
       },
       true},
      {"Save As cancelled",
       [&] {
         answers_ = {};
         w->SaveAs1Click();
       },
       false},
      {"Save of a file that became read-only",
       [&] {
         fs::permissions(folder / "first.MDB", fs::perms::owner_read);
         schedule->IsModified = 1;
         w->Save1Click();
         fs::permissions(folder / "first.MDB", fs::perms::owner_read | fs::perms::owner_write);
       },
       true},
  };
  // Untitled, and then titled by a save that succeeded.
  for (const bool titled : {false, true}) {
    if (titled) {
      answers_ = {(folder / "first").string()};
      w->SaveAs1Click();
      ASSERT_EQ(Caption(), Title() + "    " + (folder / "first").string());
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (titled ? ", titled" : ", untitled"));
      if (!titled && std::string(c.what).find("read-only") != std::string::npos) continue;
      const std::string before = Caption();
      messages.Clear();
      c.save();
      EXPECT_EQ(Caption(), before);
      EXPECT_EQ(messages.Messages().empty(), !c.message);
    }
  }
}

// Another copy of the project put in its place, the same up to a text further on (the header,
// its count of writes and its identity the same): the next save asks before replacing it.
TEST_F(ProjectFileTest, AFileThatDiffersOnlyAfterItsFirstPageIsAskedAbout) {
  const fs::path file = folder_ / "copied.MDB";
  const auto saved = projectfile::Write(*MakeSchedule(3), file, TemplateFile());
  ASSERT_TRUE(saved);
  std::string copy = Bytes(file);
  // In a row's text (three letters, "\xE9" in UTF-8 and a number), after the first page.
  std::size_t text = 4096;
  while ((text = copy.find("\xC3\xA9", text + 1)) != std::string::npos &&
         !(std::isdigit(static_cast<unsigned char>(copy[text + 2])) &&
           std::isalpha(static_cast<unsigned char>(copy[text - 1])))) {
  }
  ASSERT_NE(text, std::string::npos);
  copy[text + 2] = static_cast<char>(copy[text + 2] ^ 1);  // another digit
  std::ofstream(file, std::ios::binary | std::ios::trunc) << copy;
  int asked = 0;
  EXPECT_FALSE(SaveUnlessChanged(file, 4, *saved, &asked));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(Bytes(file) == copy);
}

}  // namespace

// A template left empty or cut short (a start that could not finish) is named, not the new
// file, with how to have the sample back; nothing is made at the chosen name.
TEST_F(ProjectSave, ATemplateLeftEmptyOrCutShortIsNamedNotTheNewFile) {
  AddTypeJ(0);
  const fs::path folder = w->ScheduleFolder;
  const fs::path copy = folder / "Table.mdb";
  fs::copy_file(w->TemplatePath, copy);
  w->TemplatePath = copy;
  std::ifstream in(copy, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::uintmax_t whole = bytes.size();
  const struct {
    std::uintmax_t size;
    std::string said;
  } cases[] = {{0, "is empty."},
               {whole / 2 + 1, "is cut short: it ends before the pages its header counts."}};
  for (const auto& c : cases) {
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << bytes.substr(0, c.size);
    messages.Clear();
    answers_ = {(folder / "new").string()};
    w->SaveAs1Click();
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{
                  "The project template '" + copy.string() + "' " + c.said +
                  " Move it out of the data folder, then start the program again: the shipped "
                  "sample is copied in."});
    EXPECT_FALSE(fs::exists(folder / "new.MDB"));
  }
}
