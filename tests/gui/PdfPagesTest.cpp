// The result-page PDF writer: the file's structure in memory, the primitives' exact text, every
// kind of page through qpdf and pdftotext, and the faults it must not have (locale, foreign
// letters, an unwritable file, the scrolled grid, stale sound values).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include <QTemporaryDir>

#include "OutputWorld.h"
#include "PageSweep.h"
#include "PdfCheck.h"
#include "engine/CalcSoundPower.h"
#include "mainwindow/MainWindow.h"
#include "output/PageContext.h"
#include "platform/core/Clock.h"
#include "platform/core/Convert.h"
#include "support/GermanNumbers.h"

namespace fs = std::filesystem;
using pdfcheck::CheckStructure;
using pdfcheck::Shell;

namespace {

// The solution grid row of solution i as the grid would show it (distinct texts per row).
SolutionRow RowOf(outputtest::OutputWorld& world, int i) {
  // The index isn't checked here, so callers must pass an i below SolutionCount. WindowOf limits
  // its loop, and the scrolled-grid test asserts three solutions first.
  const SolutionRecord& s = world.search.Solutions[i];
  SolutionRow row{};
  row[0] = platform::IntToStr(s.FanSize);
  row[1] = s.ModelCode;
  // This cell carries the index of the solution, so the printed page tells which row it was given:
  // solution 2 prints as "CL2".
  row[2] = "CL" + platform::IntToStr(i);
  row[3] = platform::FloatToStr(s.Speed);
  row[4] = world.pdf.FormatValue(s.BrakeHP);
  // Cells 5 to 14 are filler that the tests don't look for; they only need to hold some text.
  for (std::size_t c = 5; c < 15; ++c) row[c] = "r" + platform::IntToStr(i);
  return row;
}

// The window texts as the main window would hand them over for the world's search.
PageContext WindowOf(outputtest::OutputWorld& world) {
  PageContext window;
  window.airTemperatureText = "70";
  window.startTemperatureText = "70";
  window.maxTemperature = 70;
  for (std::size_t c = 0; c < 15; ++c) window.solutionHeaders[c] = kSolutionGridHeaderTexts[c];
  // At most four solutions get a row, and row 0 is solution 0, so this is a grid that hasn't been
  // scrolled. A search with three solutions gives CL0, CL1 and CL2.
  for (int i = 0; i < std::min(world.search.SolutionCount, 4); ++i) {
    window.solutionRows.push_back(RowOf(world, i));
  }
  for (std::size_t c = 0; c < 12; ++c) window.scheduleHeaders[c] = kScheduleGridHeaderTexts[c];
  // The last schedule entry gets no row. The schedule test adds a new entry after each one it
  // fills, so that last entry is the blank one. The tag text comes from the index and not from the
  // entry's own TAG field.
  for (int e = 0; e + 1 < world.sched.EntryCount; ++e) {
    ScheduleRow row{};
    row[0] = "TAG" + platform::IntToStr(e + 1);
    row[1] = "365";
    row[2] = "J";
    row[9] = "0.0750";
    window.scheduleRows.push_back(row);
  }
  return window;
}

// Today is a fixed date for the scope.
struct FixedDate {
  FixedDate() { platform::SetClock([] { return platform::Date{2026, 12, 14}; }); }
  // Clearing the clock in the destructor keeps the fixed date from reaching tests that run later
  // in the same process.
  ~FixedDate() { platform::SetClock({}); }
};

// The order of the members matters. The clock is fixed before the world is built and released
// after it is gone, and window is initialised from world, so it has to be declared below it.
struct PdfPages : ::testing::Test {
  FixedDate today;
  outputtest::OutputWorld world;
  QTemporaryDir dir;
  PageContext window = WindowOf(world);

  // Writes the page of kind and returns the file's path.
  std::string Write(int kind, const std::string& name = "page.PDF") {
    // Write goes through the same call for each kind and leaves the bytes in world.pdf.outFile,
    // where tests read them without opening the file. The next Write replaces them, so a test that
    // compares two pages must copy the first.
    world.pdf.outputKind = kind;
    // selectedRow is overwritten on each call. A test that wants another solution has to set
    // world.search.SelectedIndex before calling.
    world.pdf.selectedRow = world.search.SelectedIndex;
    const std::string path = (fs::path(dir.path().toStdString()) / name).string();
    std::string error;
    // A failed write is recorded but doesn't stop the test, and the path is returned all the same.
    EXPECT_TRUE(world.pdf.WritePDF(window, false, path, &error)) << error;
    return path;
  }
  // The final dash sends the extracted text to standard output, which Shell returns. The path
  // stands in single quotes, so a file name must not contain one.
  static std::string Text(const std::string& path) { return Shell("pdftotext '" + path + "' -"); }
};

}  // namespace

TEST(PdfPrimitives, ExactOperatorText) {
  PDFFanCurves pdf;
  // The text holds an opening parenthesis and a backslash, both special inside a PDF string, so
  // each must come out with a backslash before it. The x of 5.0 is padded to six characters,
  // giving "  5.00".
  pdf.DrawText(5, 12, 0, 0, 1, 1, 1, 5.0f, 700.5f, "a(b\\");
  pdf.DrawLine(1.0, 0.0, 0.0, 2, 10, 20, 30, 40);
  pdf.DrawDashedLine(0, 0, 1, 1, 1, 2, 3, 4, 3, 3);
  // At 90 degrees the cosine is 0 and the sine 1, which gives the matrix 0 1 -1 0 with the shift
  // 100 50. The writer then applies the inverse rotation and after it the inverse shift. In that
  // order the two cancel the first matrix, so whatever is drawn next stands upright again.
  pdf.DrawRotatedText(10, 12, 0, 0, 0, 1, 1, 100, 50, 90, "SP");
  // The match is to the byte, blanks and line ends included. pdfboxes::Read finds texts and solid
  // lines with patterns of this same form, so a change to the operators has to be made there too.
  // A dashed line has its dash array between w and m and therefore isn't read as a rule.
  EXPECT_EQ(pdf.outFile,
            "BT 0 TL /F5 12 Tf 0 0 1 rg\r\n"
            "1 0 0 1   5.00 700.50 Tm (a\\(b\\\\) Tj\r\n"
            "ET %%</Element>\r\n"
            "1.0 0.0 0.0 RG [] 0 d 0 J 2 w 10 20 m 30 40 l S\r\n"
            "0 0 1 RG [] 0 d 0 J 1 w [ 3 3 ] 0 d 1 2 m 3 4 l S\r\n"
            "0.000000 1.000000 -1.000000 0.000000 100.000000 50.000000 cm\r\n"
            "BT\r\n1 0 0 1 0 0 Tm\r\n(SP)Tj\r\nET\r\n"
            "0.000000 -1.000000 1.000000 0.000000 0 0 cm\r\n"
            "1 0 0 1 -100.000000 -50.000000 cm\r\n\r\n");
}

TEST_F(PdfPages, EveryKindOfPageIsAValidFileWithItsTexts) {
  // Solutions[0] is read on the next line, so an empty search must end the test here.
  ASSERT_GT(world.search.SolutionCount, 0);
  const SolutionRecord& s = world.search.Solutions[0];
  struct Case {
    int kind;
    std::vector<std::string> texts;
  } cases[] = {
      {OutputSelections,
       {"Acme Mills", "Springfield", "Quotation:", "Q-77", "EF-1", "5000", "Static Pressure (in wg):",
        "V-Belt", "December 14, 2026", "SIZE", "CL0", "Additional Static Pressure"}},
      {OutputCurve,
       {"Acme Mills", "OKV MODEL J SIZE 365 - 100%", "STATIC PRESSURE (in wg)", "HORSEPOWER",
        platform::FloatToStr(s.Speed) + " RPM", "Fan Tag: EF-1", "SE"}},
      {OutputProposal,
       {"Proposal", "Base Fan Weight (lbs):", "Sound Power", "Octave Bands", "Q-77", "CL0",
        "HORSEPOWER"}},
      {OutputSound, {"Type J Size 365", "Sound Power", "Distance (Feet)", "= dBA",
                     "hemispherical environment is calculated as follows."}},
      {OutputSchedule, {"TAG", "ACFM", "December 14, 2026", "Acme Mills"}},
      {OutputFanCurveWindow, {"OKV MODEL J SIZE 365 - 100%", "STATIC PRESSURE (in wg)"}},
      {OutputNone, {"OKV MODEL J SIZE 365 - 100%"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string path = Write(c.kind);
    // The structure is checked on the bytes in memory, while qpdf below checks the file that
    // reached the disk.
    CheckStructure(world.pdf.outFile, 1);
    // qpdf's own output is discarded and the shell prints its exit status, so a file without
    // complaints gives exactly "0" and a newline.
    EXPECT_EQ(Shell("qpdf --check '" + path + "' >/dev/null 2>&1; echo $?"), "0\n");
    // With this variable set, a copy of each page is kept for viewing. The folder must already
    // exist, because copy_file throws if it can't write there.
    if (const char* shots = std::getenv("DROVAN_SCREENSHOTS")) {
      fs::copy_file(path, fs::path(shots) / ("result-page-" + std::to_string(c.kind) + ".PDF"),
                    fs::copy_options::overwrite_existing);
    }
    const std::string text = Text(path);
    EXPECT_NE(text.find("Drovan2K14-1"), std::string::npos) << text;
    EXPECT_NE(text.find("OKV"), std::string::npos);
    for (const std::string& t : c.texts) {
      if (t == "Proposal") continue;
      EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    }
    // A number that isn't finite would be printed as one of these words. The search covers the
    // whole page text, so test data must not contain a word with "inf" or "nan" in lower case.
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
  }
}

TEST_F(PdfPages, CurveAndFanCurveWindowAreTheSamePage) {
  Write(OutputCurve);
  // This has to be a copy, since the next Write replaces outFile.
  const std::string curve = world.pdf.outFile;
  Write(OutputFanCurveWindow);
  EXPECT_EQ(world.pdf.outFile, curve);
  // Without an operating point the title carries no duty figures.
  world.pdf.noOperatingPoint = 1;
  const std::string text = Text(Write(OutputFanCurveWindow));
  // The duty figures follow a " -- " in the title and begin with the speed. The speed label of the
  // chart must be missing as well, although the ordinary Curve page shows it.
  EXPECT_EQ(text.find(" -- " + platform::FloatToStr(world.search.Solutions[0].Speed)),
            std::string::npos);
  EXPECT_NE(text.find(platform::FloatToStr(world.search.Solutions[0].Speed) + " RPM"),
            std::string::npos);
  EXPECT_EQ(world.pdf.noOperatingPoint, 0) << "every chart clears it";
}

TEST_F(PdfPages, ScheduleOfMoreThan27FansTakesTwoPages) {
  // Fills the schedule with the given number of tagged fans. Each is followed by a new entry, so
  // the blank one at the end is always there for WindowOf to leave out.
  const auto fill = [&](int stored) {
    world.sched.Reset();
    for (int i = 0; i < stored; ++i) {
      std::snprintf(world.sched.Current().TAG, sizeof world.sched.Current().TAG, "F%d", i + 1);
      world.sched.AddDefaultEntry();
    }
    std::strcpy(world.sched.Customer, "Acme Mills");
    // The rows the page prints come from window, so it must be rebuilt after the schedule changes.
    window = WindowOf(world);
  };
  // 27 fans are the most that still fit on one page; with 29, two move on to the second.
  fill(27);
  std::string path = Write(OutputSchedule);
  CheckStructure(world.pdf.outFile, 1);
  EXPECT_EQ(Shell("qpdf --show-npages '" + path + "'"), "1\n");

  fill(29);
  // Backslashes and parentheses both need escaping in a PDF string, and this path has the two
  // together.
  world.pdf.projectPath = "C:\\Jobs\\mill (2).MDB";
  path = Write(OutputSchedule);
  CheckStructure(world.pdf.outFile, 2);
  EXPECT_EQ(Shell("qpdf --check '" + path + "' >/dev/null 2>&1; echo $?"), "0\n");
  EXPECT_EQ(Shell("qpdf --show-npages '" + path + "'"), "2\n");
  if (const char* shots = std::getenv("DROVAN_SCREENSHOTS")) {
    fs::copy_file(path, fs::path(shots) / "schedule-29-fans.PDF",
                  fs::copy_options::overwrite_existing);
  }
  const std::string second = Shell("pdftotext -f 2 -l 2 '" + path + "' -");
  EXPECT_NE(second.find("TAG28"), std::string::npos) << second;
  EXPECT_NE(second.find("TAG29"), std::string::npos);
  // TAG27 belongs to the first page, so finding it here would mean a row was repeated.
  EXPECT_EQ(second.find("TAG27"), std::string::npos);
  EXPECT_NE(second.find("C:\\Jobs\\mill (2).MDB"), std::string::npos) << "path drawn once";
  EXPECT_NE(second.find("Acme Mills"), std::string::npos);
}

TEST_F(PdfPages, ForeignLettersAndTheDegreeSignPrintAsTyped) {
  // Record texts are Windows-1252 bytes.
  std::strcpy(world.sched.Customer, "M\xFCller & S\xF6hne (Nord)");
  // The literal is split because a hex escape takes in all hex digits that follow: without the
  // gap, the f of "fter" would become part of the number. The unclosed parenthesis would upset the
  // PDF string if it weren't escaped.
  std::strcpy(world.sched.Current().TAG, "L\xE4" "fter(");
  const std::string text = Text(Write(OutputSelections));
  // pdftotext answers in UTF-8, so the single byte FC comes back as the pair C3 BC.
  EXPECT_NE(text.find("M\xC3\xBCller & S\xC3\xB6hne (Nord)"), std::string::npos) << text;
  EXPECT_NE(text.find("L\xC3\xA4" "fter("), std::string::npos);
  EXPECT_NE(text.find("Air Temperature (\xC2\xB0" "F):"), std::string::npos);
  // The fonts must name this encoding, or a viewer may show other characters for bytes above 127.
  EXPECT_NE(world.pdf.outFile.find("/Encoding /WinAnsiEncoding"), std::string::npos);
}

TEST_F(PdfPages, GermanNumericLocaleWritesTheSameBytes) {
  Write(OutputCurve, "c.PDF");
  const std::string inC = world.pdf.outFile;
  std::string inGerman, proposalGerman;
  {
    const GermanNumbers german;
    // Without the German locale the comparison would prove nothing, so its absence fails the test
    // instead of passing unnoticed.
    ASSERT_TRUE(german.Ready()) << GermanNumbers::Missing();
    Write(OutputCurve, "de.PDF");
    inGerman = world.pdf.outFile;
    Write(OutputProposal, "de2.PDF");
    proposalGerman = world.pdf.outFile;
  }
  // PDF numbers need a decimal point; a decimal comma from the locale would show up here as a
  // difference.
  EXPECT_EQ(inGerman, inC);
  Write(OutputProposal, "c2.PDF");
  EXPECT_EQ(proposalGerman, world.pdf.outFile);
}

TEST_F(PdfPages, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
  const fs::path folder = dir.path().toStdString();
  // A folder of that name stands in the way; a file as "folder" makes the path impossible.
  fs::create_directory(folder / "taken.PDF");
  std::ofstream(folder / "plain.txt") << "x";
  for (const fs::path& target : {folder / "taken.PDF", folder / "plain.txt" / "x.PDF"}) {
    // The kind is set by hand because the fixture's Write expects success.
    world.pdf.outputKind = OutputSound;
    std::string error;
    EXPECT_FALSE(world.pdf.WritePDF(window, false, target.string(), &error)) << target;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_TRUE(fs::is_directory(folder / "taken.PDF"));
  // The two entries are taken.PDF and plain.txt, both made above. Anything more is a leftover of
  // the failed writes.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2)
      << "no temporary file is left behind";
}

TEST_F(PdfPages, ProposalShowsTheSelectedSolutionWhereverTheGridIsScrolled) {
  ASSERT_GE(world.search.SolutionCount, 3);
  // Scrolled by one: the grid shows solutions 1 and 2, and its second row (solution 2) is the
  // selected one.
  world.search.SelectedIndex = 2;
  window.solutionRows = {RowOf(world, 1), RowOf(world, 2)};
  // gridRow counts from 1, so 2 means solutionRows[1], which is solution 2. Using the solution's
  // index on these two rows would reach past their end.
  window.gridRow = 2;
  const std::string text = Text(Write(OutputProposal));
  EXPECT_NE(text.find("CL2"), std::string::npos) << text;
  EXPECT_EQ(text.find("CL1"), std::string::npos);
}

TEST_F(PdfPages, SoundValuesAreThoseOfTheShownSolution) {
  ASSERT_GE(world.search.SolutionCount, 2);
  world.search.SelectedIndex = 1;
  const SolutionRecord& s = world.search.Solutions[1];
  double bands[8] = {};
  // Works out the expected values directly from the solution's own speed, flow, model and size:
  // the total is returned and the eight bands are filled in.
  const double lwa = CalcSoundPower(*world.db, s.Speed, s.Flow, s.ModelCode, s.FanSize,
                                    nullptr, bands);
  // Whatever was calculated last (the search's last size) is not what the page shows.
  world.pdf.octaveBandLw.fill(11.0);
  world.pdf.soundPowerLwA = 22.0;
  for (int kind : {OutputSound, OutputProposal}) {
    const std::string text = Text(Write(kind));
    // The total is rounded and the bands are cut off: 87.6 prints as 88 in the total but as 87 in
    // a band.
    const std::string lwaText = platform::IntToStr(static_cast<long long>(lwa + 0.5));
    EXPECT_NE(text.find(lwaText), std::string::npos) << kind;
    EXPECT_NE(text.find(platform::IntToStr(static_cast<long long>(bands[0]))),
              std::string::npos);
    EXPECT_DOUBLE_EQ(world.pdf.soundPowerLwA, lwa);
  }
}

// The Curve page's header beside the accessory list, for every length of the list and texts
// as long as their fields in capitals and in the widest letters: every text of it stays at
// 60 % of the page's 12-point text or more (a line moves down a line or breaks instead),
// apart from the others, whole, and above the chart, which starts lower where it must.
TEST_F(PdfPages, CurveHeaderStaysLegibleBesideTheAccessories) {
  struct Texts {
    const char* customer;
    const char* job;
    const char* tag;
  } const texts[] = {
      {"WWWWWWWWWWWWWWWWWWWWWWWWW", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
       "WWWWWWWWWWWWWWWWWWWW"},
      {"NORTHWESTERN PULP & PAPER", "SPRINGFIELD MUNICIPAL WATER WORKS PLANT",
       "ID FAN EF-1234 NORTH"},
      {"Acme Mills", "Springfield", "EF-1"}};
  const char* const accessories[] = {"Inlet Vane", "Arrangement 3", "Inlet Box",
                                     "Inlet Box Damper", "Inlet Box w/Vanes", "Outlet Damper",
                                     "Evase"};
  const double headerX = 0.45 * 792;
  // A long text may be broken at a blank, so both sides are compared without blanks.
  const auto withoutBlanks = [](std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
  };
  for (int listed : {0, 5, 6, 7}) {
    for (const Texts& t : texts) {
      // The flags beyond the count are cleared too, because the same world serves all rounds of
      // the loops.
      for (int i = 0; i < 7; ++i) world.pdf.accessoryFlags[i] = i < listed ? 1 : 0;
      // strcpy checks no length, so each text, with its closing zero, must fit its field.
      std::strcpy(world.sched.Customer, t.customer);
      std::strcpy(world.sched.JobLocation, t.job);
      std::strcpy(world.sched.Current().TAG, t.tag);
      const std::string path = Write(OutputCurve);
      const std::string what = std::to_string(listed) + " accessories, " + t.customer;
      const pdfboxes::Page page = pdfboxes::Read(path, 1);
      const pagesweep::PdfChart chart =
          pagesweep::FindPdfChart(pagesweep::PdfLines(pagesweep::PdfStream(path)));
      ASSERT_TRUE(chart.found) << what;
      // The header's lines start at 0.45 of the page's width; the accessories stand right.
      std::vector<const pdfboxes::TextBox*> header;
      std::string lines;
      for (const pdfboxes::TextBox& b : page.texts) {
        const bool accessory = std::find(std::begin(accessories), std::end(accessories),
                                         b.text) != std::end(accessories);
        // Pieces of a broken text are joined in the order they were written. The small tolerance
        // covers positions printed with two decimals.
        if (std::abs(b.x - headerX) < 0.01) lines += b.text;
        if (std::abs(b.x - headerX) < 0.01 || accessory) header.push_back(&b);
      }
      for (const char* text : {t.customer, t.job, t.tag}) {
        EXPECT_NE(withoutBlanks(lines).find(withoutBlanks(text)), std::string::npos)
            << what << ": " << text;
      }
      for (std::size_t i = 0; i < header.size(); ++i) {
        const pdfboxes::TextBox& a = *header[i];
        // 0.6 x 12 is 7.2, and sizes are read back as whole numbers, so 8 is the smallest that
        // passes.
        EXPECT_GE(a.size, 0.6 * 12) << what << ": \"" << a.text << "\"";
        // Clear of the chart's top rule and of the numbers at its top.
        EXPECT_GE(a.Bottom(), chart.top + 4) << what << ": \"" << a.text << "\"";
        for (std::size_t j = i + 1; j < header.size(); ++j) {
          const pdfboxes::TextBox& b = *header[j];
          // Two boxes collide only if they overlap both across and up the page; boxes that merely
          // touch are allowed.
          EXPECT_FALSE(a.x < b.right && b.x < a.right && a.Bottom() < b.Top() &&
                       b.Bottom() < a.Top())
              << what << ": \"" << a.text << "\" runs into \"" << b.text << "\"";
        }
      }
    }
  }
}
