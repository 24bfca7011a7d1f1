// The fan description file held in line cells.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/AnotherUser.h"
#include "tools/core/DescriptionLines.h"

namespace {

DescriptionLines FromText(const std::string& text) {
  DescriptionLines d;
  d.ReadBytes(text);
  return d;
}

const char* const kSevenLines =
    "#\r\nFan A\r\nHeading\r\none two three\r\nfour five\r\n\r\nlater text\r\n";

TEST(DescriptionLines, SevenLineEntry) {
  const DescriptionLines d = FromText(kSevenLines);
  EXPECT_EQ(d.Names(), std::vector<std::string>{"Fan A"});
  EXPECT_EQ(std::string(d.cells[1].data(), 7), "Fan A\r\n");
  EXPECT_EQ(d.cells[1][7], '\0');
  EXPECT_EQ(d.FindEntry("Fan A"), 1);
  std::string text;
  EXPECT_FALSE(d.GetLine(0, text));  // the entry head
  EXPECT_TRUE(d.GetLine(3, text));
  EXPECT_TRUE(d.GetLine(4, text));
  EXPECT_EQ(text, "one two threefour five");
  EXPECT_FALSE(d.GetLine(5, text));  // the empty line ends the block
  EXPECT_FALSE(d.GetLine(200, text));
}

TEST(DescriptionLines, FirstNameThatBeginsWithTheChoiceWins) {
  const DescriptionLines d = FromText("#\r\nFan AB\r\nx\r\n\r\n#\r\nFan A\r\ny\r\n");
  EXPECT_EQ(d.FindEntry("Fan A"), 1);
  EXPECT_EQ(d.FindEntry("Fan AB"), 1);
  EXPECT_EQ(d.FindEntry("Fan AC"), -1);
  EXPECT_EQ(d.FindEntry(""), -1);
}

TEST(DescriptionLines, OnlyTheFirst200LinesAreRead) {
  std::string text;
  for (int i = 0; i < 199; ++i) text += "line\r\n";
  text += "#\r\nlost name\r\n";
  const DescriptionLines d = FromText(text);
  // The head is in the last slot, its name line was not read.
  EXPECT_TRUE(d.IsEntryHead(199));
  EXPECT_TRUE(d.Names().empty());
}

TEST(DescriptionLines, LineEndsAndLongLines) {
  // LF alone, CR alone, no end at all, and a 300-byte line.
  const std::string longLine(300, 'x');
  const DescriptionLines d = FromText("#\nFan L\rhead\n" + longLine + "\r\nafter\r\nlast");
  EXPECT_EQ(d.Names(), std::vector<std::string>{"Fan L"});
  EXPECT_EQ(d.Text(2), "head");
  EXPECT_EQ(d.Text(3), std::string(80, 'x'));
  EXPECT_EQ(d.cells[3][97], 'x');
  EXPECT_EQ(d.cells[3][98], '\r');
  EXPECT_EQ(d.cells[3][99], '\n');
  EXPECT_EQ(d.Text(4), "after");  // the rest of the long line is dropped
  EXPECT_EQ(d.Text(5), "last");
}

TEST(DescriptionLines, NoEntryHeadListsNothing) {
  const DescriptionLines d = FromText("Fan A\r\ntext\r\n");
  EXPECT_TRUE(d.Names().empty());
  EXPECT_EQ(d.FindEntry("Fan A"), -1);
}

// Only a file that is not there is missing (no trouble given); one that is there but can not be
// read says what keeps it, a pipe is never waited on, and the cells stay as they were. Read by
// a user whom permissions bind.
TEST(DescriptionLines, AFileThereThatCanNotBeReadIsNamedForWhatKeepsIt) {
  namespace fs = std::filesystem;
  std::string made = (fs::temp_directory_path() / "descript-XXXXXX").string();
  ASSERT_NE(::mkdtemp(made.data()), nullptr);
  const fs::path dir = made;
  fs::permissions(dir, fs::perms(0755));
  const fs::path unreadable = dir / "descript.txt";
  std::ofstream(unreadable, std::ios::binary) << kSevenLines;
  HandToBoundUser(unreadable);
  fs::permissions(unreadable, fs::perms::none);
  const fs::path pipe = dir / "pipe.txt";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  const struct {
    fs::path file;
    std::string said;
  } cases[] = {
      {dir / "none.txt", "false "},
      {unreadable, "false is not readable. Allow yourself to read it, then try again."},
      {pipe, "false is not a regular file. Move or rename it, then try again."},
  };
  for (const auto& c : cases) {
    const std::string said = SaidByChild(true, [&] {
      DescriptionLines d = FromText("#\r\nKept\r\n");
      std::string trouble;
      const bool read = d.Read(c.file, &trouble);
      return std::string(read ? "true " : "false ") + trouble +
             (d.Names() == std::vector<std::string>{"Kept"} ? "" : " (cells changed)");
    });
    EXPECT_EQ(said, c.said) << c.file;
  }
  fs::remove_all(dir);
}

}  // namespace
