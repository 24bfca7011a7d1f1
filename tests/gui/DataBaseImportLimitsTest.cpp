// The spreadsheet import meets workbooks made to hurt it: bulk in every part of the file (the
// shared strings, the workbook and its relationships, one row, one cell, white space), cells past
// what a spreadsheet holds, two sheets of one name and characters that show as nothing. Whatever
// the workbook, the import holds no more than the README says, takes a Cancel in every part, and
// refuses what a spreadsheet can not hold naming the limit, the sheet and the row. Something
// else than a database under the exchange database's name is named, never made anew over.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QProgressDialog>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "ExchangeBooks.h"
#include "engine/FixedText.h"
#include "inhouse/DataBaseExchange.h"
#include "platform/qt/ExchangeWorkbook.h"
#include "platform/qt/WorkProgress.h"

// A cell of more than 32,767 characters, counted as a spreadsheet counts them, or a cell past
// column XFD is refused naming the limit, the sheet and the row, in any part and any column; a
// cell at the limit imports. Either way the import holds no more than its reading and the texts
// it keeps.
TEST_F(Exchange, ACellPastTheLimitsOfASpreadsheetIsRefusedNamingTheLimitSheetAndRow) {
  const fs::path book = Folder() / "limits.xlsx";
  const std::string cellLimit = " holds more than 32,767 characters, the most a cell can hold.";
  const std::string at = "Sheet \"Fan Curve Test Points\" of '" + book.string() + "', row ";
  const std::string pastXfd = " has a cell beyond the last column of a sheet, XFD.";
  struct Case {
    const char* what;
    bool shared;
    std::function<void(WorkbookBuilder&)> bulk;
    std::string message;  // empty: imported
  };
  const std::string unused = std::to_string(FanStrings());  // the first string no cell uses
  const std::vector<Case> cases = {
      {"a shared string at the limit", true, [](auto& b) { LongString(b, "x", kCellCharacters); },
       ""},
      {"a shared string past it", true, [](auto& b) { LongString(b, "x", kCellCharacters + 1); },
       "'" + book.string() + "' can not be read: its shared string " + unused +
           " holds more than 32,767 characters, the most a cell can hold."},
      {"a shared string of two runs past it, a hundred megabytes", true,
       [](auto& b) {
         Element(b, kStrings, "</sst>", "<si><r><t>", "x", 20000, "</t></r>");
         Element(b, kStrings, "</sst>", "<r><t>", "x", 100'000'000, "</t></r></si>");
       },
       "its shared string " + unused + " holds more than 32,767 characters"},
      {"a shared string at the limit with a phonetic hint past it", true,
       [](auto& b) {
         Element(b, kStrings, "</sst>", "<si><t>", "x", kCellCharacters, "</t>");
         Element(b, kStrings, "</sst>", "<rPh><t>", "x", 40000, "</t></rPh></si>");
       },
       ""},
      {"an inline text at the limit in three bytes a character", false,
       [](auto& b) {
         b.bulk.push_back(Bulk{kPoints, "old.xlsx</t>", kEuro, 32759});
       },
       ""},
      {"an inline text past it", false,
       [](auto& b) {
         b.bulk.push_back(Bulk{kPoints, "old.xlsx</t>", kEuro, 32760});
       },
       at + "2, column J" + cellLimit},
      {"a number past it", true,
       [](auto& b) {
         b.bulk.push_back(Bulk{kPoints, "1</v></c><c r=\"C2\"", "0", 32767});
       },
       at + "2, column B" + cellLimit},
      {"a note beside the table at the limit in surrogate pairs", false,
       [](auto& b) {
         Element(b, kPoints, kRowEnd3, "<c r=\"Z3\" t=\"inlineStr\"><is><t>", kSmile, 16383,
                 "x</t></is></c>");
       },
       ""},
      {"a note beside the table just past it in surrogate pairs", false,
       [](auto& b) {
         Element(b, kPoints, kRowEnd3, "<c r=\"Z3\" t=\"inlineStr\"><is><t>", kSmile, 16384,
                 "</t></is></c>");
       },
       at + "3, column Z" + cellLimit},
      {"a note beside the table past it, a hundred megabytes", false,
       [](auto& b) {
         Element(b, kPoints, kRowEnd3, "<c r=\"Z3\" t=\"inlineStr\"><is><t>", kSmile, 25'000'000,
                 "</t></is></c>");
       },
       at + "3, column Z" + cellLimit},
      {"a cell past XFD", true,
       [](auto& b) {
         b.bulk.push_back(Bulk{kPoints, kRowEnd2, "<c r=\"XFE2\"><v>1</v></c>", 1});
       },
       at + "2" + pastXfd},
      // Row 3 holds cells up to G: as many more as reach XFD, and one past it.
      {"a row up to XFD", true,
       [](auto& b) {
         b.bulk.push_back(Bulk{kPoints, kRowEnd3, "<c><v>1</v></c>", kColumns - 7});
       },
       ""},
      {"a row past XFD", true,
       [](auto& b) {
         b.bulk.push_back(Bulk{kPoints, kRowEnd3, "<c><v>1</v></c>", kColumns - 6});
       },
       at + "3" + pastXfd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkbookBuilder b = FanBook(c.shared);
    c.bulk(b);
    b.Save(book);
    messages.Clear();
    const int fans = FanCount();
    Import(book);
    // Its reading, the fan's texts and a cell at the limit in three bytes a character.
    EXPECT_LE(platform::qt::ExchangeWorkbook::LastReadPeak(), kReading + 3 * kCellCharacters * 2);
    if (c.message.empty()) {
      EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
      EXPECT_EQ(FanCount(), fans + 1);
      continue;
    }
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find(c.message), std::string::npos) << messages.Texts()[0];
    EXPECT_EQ(FanCount(), fans);
  }
}

// A workbook within the limits may still be large: the import keeps only the cells under a
// column of a table, up to the last used row, and the shared strings up to its budget. Ten
// formula columns of "" down to the last row of a sheet keep nothing; a row of sixteen thousand
// cells beside the table, each a string of 32,767 characters, keeps one string; a workbook whose
// strings fill the budget is refused, one just within it imports.
TEST_F(Exchange, AWorkbookKeepsOnlyWhatTheImportUsesWithinItsBudget) {
  const fs::path book = Folder() / "large.xlsx";
  const std::string string = "<si><t>" + std::string(kCellCharacters, 'x') + "</t></si>";
  struct Case {
    const char* what;
    std::function<void(WorkbookBuilder&)> bulk;
    std::size_t atMost;   // held at most
    std::size_t atLeast;  // held at least: the strings the workbook has
    std::string message;  // empty: imported
  };
  const std::string formulas = "<row>" + [] {
    std::string cells;
    for (int c = 0; c < 10; ++c) cells += "<c t=\"str\"><f>\"\"</f><v></v></c>";
    return cells;
  }() + "</row>";
  const std::uint64_t fitting = 200 * (std::uint64_t{1} << 20) / kCellCharacters;
  const std::uint64_t passing = kMostHeld / kCellCharacters + 1;
  const std::vector<Case> cases = {
      // The valid fan has 8 rows of test points: the rest of the sheet's rows.
      {"ten formula columns of \"\" down to the last row",
       [&](auto& b) {
         b.bulk.push_back(Bulk{kPoints, "</sheetData>", formulas, 1048576 - 8});
       },
       kReading, 0, ""},
      {"a row of strings beside the table",
       [&](auto& b) {
         LongString(b, "x", kCellCharacters);
         // Row 2 of "Sound Input" holds cells up to F; as many more as reach XFD.
         b.bulk.push_back(Bulk{kSound, kRowEnd2,
                               "<c t=\"s\"><v>" + std::to_string(FanStrings()) + "</v></c>",
                               kColumns - 6});
       },
       kReading + 2 * kCellCharacters, kCellCharacters, ""},
      {"strings within the budget",
       [&](auto& b) {
         b.bulk.push_back(Bulk{kStrings, "</sst>", string, fitting});
       },
       kMostHeld, fitting * kCellCharacters, ""},
      {"strings past the budget",
       [&](auto& b) {
         b.bulk.push_back(Bulk{kStrings, "</sst>", string, passing});
       },
       kMostHeld, kMostHeld - kReading,
       "'" + book.string() +
           "' can not be imported: reading its part \"xl/sharedStrings.xml\" takes more than 256 "
           "MB of memory, the most the import holds."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkbookBuilder b = FanBook();
    c.bulk(b);
    b.Save(book);
    messages.Clear();
    const int fans = FanCount();
    Import(book);
    const std::size_t peak = platform::qt::ExchangeWorkbook::LastReadPeak();
    EXPECT_LE(peak, c.atMost);
    EXPECT_GE(peak, c.atLeast);
    if (c.message.empty()) {
      EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
      EXPECT_EQ(FanCount(), fans + 1);
      continue;
    }
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(FanCount(), fans);
  }
  fs::remove(book);
}

// Bulk in each part of the workbook with what refuses the workbook right after it. With the user
// cancelling as soon as the progress shows, the import stops within the bulk: it says nothing
// and adds no fan. Without a Cancel it reads through the bulk to the refusal.
TEST_F(Exchange, ACancelIsTakenWithinBulkInEveryPartOfTheWorkbook) {
  const fs::path book = Folder() / "bulk.xlsx";
  const std::uint64_t bulk = std::uint64_t{4} << 20;
  const std::string tooLong = "holds more than 32,767 characters, the most a cell can hold.";
  // Row 3 of "Fan Rating Limits" begins with its number 2 in column A.
  const std::string cellA3 = "<v>2</v></c><c r=\"B3\"";
  struct Case {
    const char* what;
    std::function<void(WorkbookBuilder&)> bulk;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"white space in the shared strings",
       [&](auto& b) {
         b.bulk.push_back(Bulk{kStrings, "</sst>", " ", bulk});
         LongString(b, "x", kCellCharacters + 1);
       },
       "its shared string " + std::to_string(FanStrings()) + " " + tooLong},
      {"many shared strings",
       [&](auto& b) {
         b.bulk.push_back(Bulk{kStrings, "</sst>", "<si><t>a note</t></si>", 200'000});
         LongString(b, "x", kCellCharacters + 1);
       },
       "its shared string " + std::to_string(FanStrings() + 200'000) + " " + tooLong},
      {"white space in the workbook",
       [&](auto& b) {
         b.bulk.push_back(Bulk{kBook, "</sheets>", "\n", bulk});
         b.bulk.push_back(Bulk{kBook, "</sheets>",
                               "<sheet name=\"Sound Input\" sheetId=\"9\" r:id=\"rId9\"/>", 1});
       },
       "'" + book.string() + "' has more than one sheet named \"Sound Input\"."},
      {"white space in its relationships",
       [&](auto& b) {
         b.bulk.push_back(Bulk{kRels, "</Relationships>", "\t", bulk});
         b.bulk.push_back(Bulk{kRels, "</Relationships>", "<Relationship Id=rId9/>", 1});
       },
       "'" + book.string() + "' is damaged: its part \"" + kRels + "\" can not be read."},
      {"one row of many cells",
       [&](auto& b) {
         b.bulk.push_back(Bulk{kSound, kRowEnd2, "<c t=\"s\"><v>0</v></c>", kColumns});
       },
       "Sheet \"Sound Input\" of '" + book.string() +
           "', row 2 has a cell beyond the last column of a sheet, XFD."},
      {"one cell: a long attribute and white space",
       [&](auto& b) {
         Element(b, kRating, ">" + cellA3, " note=\"", "y", bulk, "\"");
         b.bulk.push_back(Bulk{kRating, cellA3, "\r\n", bulk / 2});
         Element(b, kRating, cellA3, "<v>", "9", kCellCharacters + 1, "</v>");
       },
       "Sheet \"Fan Rating Limits\" of '" + book.string() + "', row 3, column A " + tooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkbookBuilder b = FanBook();
    c.bulk(b);
    b.Save(book);
    const int fans = FanCount();
    const int dialogs = platform::qt::WorkProgress::DialogsShown();
    // Each look at the clock finds a second gone, so that the progress shows at the first look;
    // the user cancels once it shows.
    long long now = 0;
    platform::qt::WorkProgress::SetClock([&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QProgressDialog*>(top);
        if (dialog && dialog->isVisible() && !dialog->wasCanceled()) dialog->cancel();
      }
      return now += 1000;
    });
    messages.Clear();
    Import(book);
    platform::qt::WorkProgress::SetClock({});
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
    EXPECT_EQ(platform::qt::WorkProgress::DialogsShown(), dialogs + 1);
    EXPECT_EQ(FanCount(), fans);

    Import(book);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find(c.message), std::string::npos) << messages.Texts()[0];
    EXPECT_EQ(FanCount(), fans);
  }
}

// Two sheets of a table's name, in any letter case and in either order, are refused naming it:
// either could be meant. Two sheets of a name the import does not read are no matter of it.
TEST_F(Exchange, TwoSheetsOfATablesNameAreRefusedNamingIt) {
  const fs::path book = Folder() / "twice.xlsx";
  const std::string refused =
      "'" + book.string() + "' has more than one sheet named \"Sound Input\".";
  const exchangetest::SheetCells other = {{"NUM", "OCTIVEBANDS"}, {"#1", "#1"}};
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, exchangetest::SheetCells>> before, after;
    std::string message;  // empty: imported
  };
  const std::vector<Case> cases = {
      {"a second one", {}, {{"Sound Input", other}}, refused},
      {"a first one", {{"Sound Input", other}}, {}, refused},
      {"one in other letters", {}, {{"SOUND INPUT", other}}, refused},
      {"two of another name", {{"Notes", other}}, {{"Notes", other}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkbookBuilder b;
    for (const auto& [name, rows] : c.before) b.Sheet(name, rows);
    for (const auto& [name, rows] : ValidFan()) b.Sheet(name, rows);
    for (const auto& [name, rows] : c.after) b.Sheet(name, rows);
    b.Save(book);
    ImportSays(book, c.message);
  }
}

// A character that the fan data can not hold and that shows as nothing (a control character, a
// space other than the plain one, a format character) is named by its code; one that shows is
// named as it stands.
TEST_F(Exchange, ARefusedCharacterThatShowsAsNothingIsNamedByItsCode) {
  const fs::path book = Folder() / "unseen.xlsx";
  const std::pair<std::string, std::string> cases[] = {
      {"\xC2\x80", "U+0080"},       {"\xC2\x81", "U+0081"},
      {"\xC2\x9F", "U+009F"},       {"\xE2\x80\x83", "U+2003"},  // em space
      {"\xE2\x80\x8B", "U+200B"},   {"\xE2\x80\xA8", "U+2028"},  // zero width, line
      {"\xC5\x81", "\"\xC5\x81\""},                              // Ł
  };
  for (const auto& [letter, named] : cases) {
    SCOPED_TRACE(named);
    auto sheets = ValidFan();
    sheets["Fan Rating Limits"][6][1] = "C" + letter + "lass";
    Save(sheets, book, false);
    messages.Clear();
    Import(book);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Sheet \"Fan Rating Limits\" of '" + book.string() +
                                       "', row 7, column \"LABELS\" can not hold the character " +
                                       named + "."});
  }
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's shadow memory takes address space of its own: what the child holds is
// counted on its heap instead, every allocation and release as the sanitizer's allocator makes
// them (all of the import's memory comes from there).
extern "C" {
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, std::size_t), void (*free_hook)(const volatile void*));
}

std::atomic<std::int64_t> heapHeld{0};
std::atomic<std::int64_t> heapPeak{0};

void CountAllocation(const volatile void*, std::size_t size) {
  const std::int64_t held = heapHeld += static_cast<std::int64_t>(size);
  for (std::int64_t peak = heapPeak; held > peak && !heapPeak.compare_exchange_weak(peak, held);) {
  }
}

void CountRelease(const volatile void* p) {
  heapHeld -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(p));
}

// Holds the child to room bytes of heap beyond what it had: false when it can not count.
bool HoldTo(std::size_t) {
  return __sanitizer_install_malloc_and_free_hooks(CountAllocation, CountRelease) > 0;
}
// What the child held beyond room, as the limit of its address space would have refused it.
std::string HeldBeyond(std::size_t room) {
  return heapPeak > static_cast<std::int64_t>(room)
             ? "out of memory: " + std::to_string(heapPeak) + " bytes held"
             : "";
}
#else
// The address space of this process now, in bytes.
std::size_t AddressSpace() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
  }
  return 0;
}

// Holds the child to room bytes of address space beyond what it has: false when it can not.
bool HoldTo(std::size_t room) {
  const rlimit cap{AddressSpace() + room, RLIM_INFINITY};
  return setrlimit(RLIMIT_AS, &cap) == 0;
}
// A child past its room failed its allocation already.
std::string HeldBeyond(std::size_t) { return ""; }
#endif

// What the import of book says, read in a child process that may take no more than room bytes
// beyond what it has: "" when it imports, else its refusal.
std::string ReadWithin(const fs::path& book, const fs::path& database, std::size_t room) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    std::string said;
    if (!HoldTo(room)) said = "no limit set";
    try {
      if (said.empty()) inhouse::ExchangeConverter().Read(book, database);
    } catch (const std::bad_alloc&) {
      said = "out of memory";
    } catch (const std::exception& e) {
      said = e.what();
    }
    const std::string beyond = HeldBeyond(room);
    if (!beyond.empty()) said = beyond;
    const ssize_t written = write(pipeEnds[1], said.data(), said.size());
    _exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
  }
  close(pipeEnds[1]);
  std::string said;
  char piece[4096];
  for (ssize_t n; (n = read(pipeEnds[0], piece, sizeof piece)) > 0;) said.append(piece, n);
  close(pipeEnds[0]);
  int status = -1;
  if (child > 0) waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed: " + said;
  return said;
}

}  // namespace

// The accounting of the import aside, a process that reads a hostile workbook is held to 64 MB
// more than it had (of address space; of heap under the address sanitizer): bulk of a hundred
// megabytes, read through or refused early, never held whole.
TEST_F(Exchange, AHostileWorkbookIsReadInLittleRealMemory) {
  const fs::path book = Folder() / "hostile.xlsx";
  const fs::path database = inhouse::ExchangeDatabase(*fanDBF);
  const std::uint64_t bulk = std::uint64_t{100} << 20;
  const std::size_t room = std::size_t{64} << 20;
  const std::string cellA3 = "<v>2</v></c><c r=\"B3\"";
  const std::string tooLong = " holds more than 32,767 characters, the most a cell can hold.";
  struct Case {
    const char* what;
    std::function<void(WorkbookBuilder&)> bulk;
    std::string message;  // empty: imported
  };
  const std::vector<Case> cases = {
      {"white space between shared strings",
       [&](auto& b) {
         b.bulk.push_back(Bulk{kStrings, "</sst>", " ", bulk});
       },
       ""},
      {"white space in one row",
       [&](auto& b) {
         b.bulk.push_back(Bulk{kPoints, kRowEnd2, " ", bulk});
       },
       ""},
      {"white space in one cell",
       [&](auto& b) {
         b.bulk.push_back(Bulk{kRating, cellA3, " ", bulk});
       },
       ""},
      {"an attribute of one cell",
       [&](auto& b) { Element(b, kRating, ">" + cellA3, " note=\"", "y", bulk, "\""); }, ""},
      {"a shared string", [&](auto& b) { LongString(b, "x", bulk); },
       "its shared string " + std::to_string(FanStrings()) + tooLong},
      {"a number",
       [&](auto& b) {
         b.bulk.push_back(Bulk{kPoints, "1</v></c><c r=\"C2\"", "0", bulk});
       },
       "row 2, column B" + tooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkbookBuilder b = FanBook();
    c.bulk(b);
    b.Save(book);
    const std::string said = ReadWithin(book, database, room);
    if (c.message.empty()) {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find(c.message), std::string::npos) << said;
    }
  }
  fs::remove(book);
}

namespace {

// text, ASCII, in UTF-16 with its byte order mark.
std::string Utf16(const std::string& text, bool little) {
  std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
  for (const char c : text) {
    out += little ? std::string{c, '\0'} : std::string{'\0', c};
  }
  return out;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

}  // namespace

// The parts of a workbook may take any form XML allows them: UTF-16 of either byte order, a
// byte order mark, prefixed names, CDATA sections, character references, comments and
// processing instructions. The fan comes in the same.
TEST_F(Exchange, PartsInEveryFormOfXmlImportAlike) {
  const fs::path book = Folder() / "forms.xlsx";
  using Rewrite = std::function<std::string(const std::string&, std::string)>;
  const std::pair<const char*, Rewrite> cases[] = {
      {"UTF-16, little end first",
       [](const std::string& name, std::string text) {
         return name == kStrings || name == kPoints ? Utf16(text, true) : text;
       }},
      {"UTF-16, big end first",
       [](const std::string& name, std::string text) {
         return name == kBook || name == kRating ? Utf16(text, false) : text;
       }},
      {"a byte order mark",
       [](const std::string&, std::string text) { return "\xEF\xBB\xBF" + text; }},
      {"prefixed names",
       [](const std::string& name, std::string text) {
         if (name.rfind("xl/worksheets/", 0) != 0 && name != kStrings) return text;
         text = Replaced(Replaced(text, "</", "</x:"), "<", "<x:");
         text = Replaced(Replaced(text, "<x:/x:", "</x:"), "<x:?", "<?");
         return Replaced(text, " xmlns=", " xmlns:x=");
       }},
      {"CDATA, references, comments and instructions",
       [](const std::string& name, std::string text) {
         if (name != kStrings && name != kRating) return text;
         // "Class" is written in two runs, "C" and "lass".
         text = Replaced(text, "<t>lass</t>", "<t><![CDATA[l]]>&#97;&#x73;<!-- - -->s</t>");
         return Replaced(text, "<row ", "<?keep going?>\r\n<row ");
       }},
  };
  for (const auto& [what, rewrite] : cases) {
    SCOPED_TRACE(what);
    WorkbookBuilder b = FanBook();
    b.rewrite = rewrite;
    b.Save(book);
    messages.Clear();
    Import(book);
    ASSERT_TRUE(messages.Texts().empty()) << messages.Texts().front();
    const FanRecord* rec = fanDBF->FindFan("QX", 44);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(FixedText(rec->Label), "Class");
    EXPECT_EQ(FixedText(rec->Identifiers[1]), "II");
    EXPECT_FLOAT_EQ(Val(rec->FanDiameter), 36.5f);
    fanDBF->GetFan("QX", 0);
    fanDBF->DeleteFan();
  }
}

// Something else than a database under the exchange database's name in the data folder (a
// folder, a pipe) is named by the export and the import, and never made anew over.
TEST_F(Exchange, SomethingElseUnderTheExchangeDatabasesNameIsNamed) {
  const struct {
    const char* what;
    std::function<void(const fs::path& database)> plant;
    std::string reason;
  } cases[] = {
      {"a folder", [](const fs::path& d) { fs::create_directory(d); },
       "is a folder. Move or rename that folder, then try again."},
      {"a named pipe", [](const fs::path& d) { ASSERT_EQ(::mkfifo(d.c_str(), 0666), 0); },
       "is not a regular file. Move or rename it, then try again."},
  };
  Select("J", 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Database());
    c.plant(Database());
    const struct stat planted = [&] {
      struct stat st{};
      ::lstat(Database().c_str(), &st);
      return st;
    }();
    const std::string said = "'" + Database().string() + "' " + c.reason;
    messages.Clear();
    Export(Folder() / "book.xlsx");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{said});
    EXPECT_FALSE(fs::exists(Folder() / "book.xlsx"));
    messages.Clear();
    Run([&] { view->ImportButtonClick(); });
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{said});
    struct stat now{};
    ASSERT_EQ(::lstat(Database().c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, planted.st_ino);
    EXPECT_EQ(now.st_mode, planted.st_mode);
  }
}
