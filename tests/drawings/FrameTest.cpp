// The drawing file as a whole: frame bytes, offsets and length, qpdf and pdftotext, the locale,
// the text encoding and the atomic write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "AfmMetrics.h"
#include "DrawingFixture.h"
#include "StreamParse.h"
#include "drawings/housing/SheetCheck.h"
#include "drawings/sheet/PDFDrawings.h"
#include "platform/core/MessageRecorder.h"
#include "support/GermanNumbers.h"

namespace fs = std::filesystem;

namespace {

// A failure here is non-fatal, because gtest's ASSERT macros need a void function: the caller
// still gets whatever the string holds and goes on.
std::string Compose(const DrawingRequest& request) {
  PDFDrawings d;
  std::string bytes;
  EXPECT_TRUE(d.ComposeDrawing(request, &bytes));
  return bytes;
}

// A request with the job and performance texts filled in. The customer's umlauts, ampersand and
// parentheses exercise both the encoding and the escaping. The closing blanks and leading commas
// belong to the texts: the position tests below look them up by exact match.
DrawingRequest FullRequest() {
  DrawingRequest r = SampleRequest(0, "245", "Arrangement 1");
  r.customerText = "Müller & Söhne (Nord)";
  r.jobLocationText = "Hamburg";
  r.fanTagText = "EF-1";
  r.quotationText = "Q-17";
  r.titles.motorText = "213T FRAME, 1800 RPM, 7.5 HP";
  r.titles.flowText = "12,000 ACFM ";
  r.titles.speedText = "1450 RPM";
  r.titles.staticPressureText = "4.00 SP ";
  r.titles.brakeHorsepowerText = ", 10.50 BHP ";
  r.titles.densityText = "0.0700 lb/ft ,";
  r.titles.temperatureText = "100  F";
  r.titles.standardStaticPressureText = "4.29 SP ";
  r.titles.standardBrakeHorsepowerText = ", 11.25 BHP ";
  r.titles.standardDensityText = "0.0750 lb/ft ,";
  r.titles.standardTemperatureText = "70  F";
  return r;
}

// The process id and test name keep tests run in parallel out of each other's folders. Call it
// only inside a running test, since current_test_info() is null elsewhere. The caller removes the
// folder; an ASSERT that stops the test early leaves it behind.
fs::path TempDir() {
  fs::path dir =
      fs::temp_directory_path() / ("drovan_drawings_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::create_directories(dir);
  return dir;
}

}  // namespace

TEST(DrawingFrame, OffsetsLengthAndLineEndsAreTrue) {
  const std::string pdf = Compose(FullRequest());
  // rfind with position 0 is a prefix test. The header is 10 bytes for the version line and 7 for
  // the binary marker line, so the first object starts at byte 17, as the table check below
  // expects.
  ASSERT_EQ(pdf.rfind("%PDF-1.6\r\n%\xE2\xE3\xCF\xD3\r\n", 0), 0u);
  ASSERT_GE(pdf.size(), 5u);
  // The file ends on the marker itself, with no line end after it; the arithmetic for startxref
  // counts on that.
  EXPECT_EQ(pdf.substr(pdf.size() - 5), "%%EOF");
  // CR LF only: every LF has its CR and no CR stands alone.
  for (std::size_t i = 0; i < pdf.size(); ++i) {
    if (pdf[i] == '\n') {
      ASSERT_TRUE(i > 0 && pdf[i - 1] == '\r') << i;
    }
    if (pdf[i] == '\r') {
      ASSERT_TRUE(i + 1 < pdf.size() && pdf[i + 1] == '\n') << i;
    }
  }
  // The leading CR LF in the pattern keeps the search from stopping inside "startxref"; adding 2
  // steps over it to the "x" of the keyword.
  const std::size_t xref = pdf.rfind("\r\nxref\r\n") + 2;
  const std::size_t startxref = pdf.rfind("startxref\r\n");
  // The number stands between "startxref" with its line end (11 bytes) and the closing CR LF (2)
  // plus "%%EOF" (5).
  EXPECT_EQ(pdf.substr(startxref + 11, pdf.size() - 5 - startxref - 11 - 2), std::to_string(xref));
  std::istringstream table(pdf.substr(xref));
  std::string line;
  // getline cuts at the LF only, so each line read here keeps its CR.
  std::getline(table, line);  // xref
  std::getline(table, line);  // 0 20
  std::getline(table, line);  // free entry
  EXPECT_EQ(line, "0000000000 65535 f\r");
  for (int n = 1; n <= 19; ++n) {
    std::getline(table, line);
    // A table entry is 20 bytes with its line end: 18 characters, CR and LF. Without the LF that
    // getline removes, 19 remain.
    ASSERT_EQ(line.size(), 19u);
    const std::size_t offset = std::stoul(line.substr(0, 10));
    if (n == 1) {
      EXPECT_EQ(line.substr(0, 10), "0000000017");
    }
    // The offset must point at the object's own number. The 6 added to the digits is the length of
    // " 0 obj", so object 12 compares the 8 characters "12 0 obj".
    EXPECT_EQ(pdf.compare(offset, std::to_string(n).size() + 6, std::to_string(n) + " 0 obj"), 0)
        << "object " << n;
  }
  const std::size_t lengthAt = pdf.find("/Length ");
  const std::size_t length = std::stoul(pdf.substr(lengthAt + 8));
  // The data starts right after the keyword's CR LF, 8 bytes past where "stream" begins.
  const std::size_t data = pdf.find("stream\r\n", lengthAt) + 8;
  EXPECT_EQ(pdf.compare(data, 8, "%Page1\r\n"), 0);
  // Exactly the stated length further on comes the line end before "endstream", so that CR LF is
  // not counted in the length.
  EXPECT_EQ(pdf.compare(data + length, 11, "\r\nendstream"), 0);
  // Both halves of the identifier are one constant. One that changed from file to file would break
  // the tests below that compare whole files byte for byte.
  EXPECT_NE(pdf.find("/ID[<3fea27e9c25a335848703b351ba1aa0e><3fea27e9c25a335848703b351ba1aa0e>]"),
            std::string::npos);
  // A coordinate that is not finite would be printed as one of these words. The search covers the
  // whole file, so a request text containing these letters would fail it too.
  EXPECT_EQ(pdf.find("nan"), std::string::npos);
  EXPECT_EQ(pdf.find("inf"), std::string::npos);
}

TEST(DrawingFrame, QpdfAcceptsAndTextsComeOut) {
  const fs::path dir = TempDir();
  const fs::path file = dir / "drawing.PDF";
  PDFDrawings d;
  ASSERT_TRUE(d.MakeDrawing(file.string(), FullRequest()));
  // Error output is merged in, so a tool that is not installed shows up in the failure message.
  const std::string check = CommandOutput("qpdf --check '" + file.string() + "' 2>&1");
  EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
  const std::string text = CommandOutput("pdftotext -layout '" + file.string() + "' - 2>&1");
  // Several of these are put together by the sheet: customer and location are joined by " - ", and
  // the tag and quotation get their labels, so "EF-1" reads "Fan Tag: EF-1".
  for (const char* expected :
       {"SIZE 245 'H', CL II, ARR. 1", "360 DISCHARGE, CW ROTATION", "ENGINEERING",
        "DRAWING IS FOR PRELIMINARY USE, UNLESS OKV STAMPED CERTIFIED FOR CONSTRUCTION",
        "December 04, 2026", "Müller & Söhne (Nord) - Hamburg", "Fan Tag: EF-1", "Quotation: Q-17",
        "PERFORMANCE DATA", "MOTOR DATA", "213T FRAME, 1800 RPM, 7.5 HP", "Drovan2K14-1"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  fs::remove_all(dir);
}

TEST(DrawingFrame, TextsAreWindows1252WithEscapes) {
  PDFDrawings d;
  d.OpenInMemory();
  d.DrawText(5, 8, 1, 1, 10, 10, "Müller & Söhne (Nord \\ Süd");
  // Three UTF-8 bytes but one character, so a single "?" must stand in for it.
  d.DrawText(5, 8, 1, 1, 10, 10, "Tokyo \xE6\x9D\xB1");  // a character outside Windows-1252
  const auto lines = d.TakeStreamLines();
  // Each text takes three stream lines, the middle one placing and showing it; hence the indices 1
  // and 4 below.
  ASSERT_EQ(lines.size(), 6u);
  // The literal is split after \xFC because the "d" that follows is a hex digit and would be read
  // as part of the escape. The one backslash of the input comes out doubled.
  EXPECT_EQ(lines[1],
            "1 0 0 1  10.00  10.00 Tm (M\xFCller & S\xF6hne \\(Nord \\\\ S\xFC"
            "d) Tj");
  EXPECT_EQ(lines[4], "1 0 0 1  10.00  10.00 Tm (Tokyo ?) Tj");
  const std::string pdf = d.CloseInMemory();
  // Helvetica needs the encoding named for bytes such as \xFC to show as "ü". Symbol has an
  // encoding of its own, so its dictionary must close right after the font name.
  EXPECT_NE(pdf.find("/BaseFont /Helvetica\r\n/Encoding /WinAnsiEncoding\r\n"), std::string::npos);
  EXPECT_NE(pdf.find("/BaseFont /Symbol\r\n>>"), std::string::npos);
}

TEST(DrawingFrame, GermanNumericLocaleGivesTheSameBytes) {
  const std::string before = Compose(FullRequest());
  std::string after;
  {
    const GermanNumbers german;
    // Without the locale both files would be composed under the same settings and agree without
    // proving anything, so its absence fails the test. With a decimal comma, a number printed by
    // the locale would read "10,00".
    ASSERT_TRUE(german.Ready()) << GermanNumbers::Missing();
    after = Compose(FullRequest());
  }
  EXPECT_EQ(before, after);
}

TEST(DrawingFrame, OneRequestGivesTheSameBytesWhateverWasDrawnBefore) {
  PDFDrawings fresh, used;
  std::string first, second, ignored;
  ASSERT_TRUE(fresh.ComposeDrawing(SampleRequest(0, "245", "Arrangement 3s"), &first));
  ASSERT_TRUE(used.ComposeDrawing(SampleRequest(5, "26", "Arrangement 8", "Bottom Horizontal", 1),
                                  &ignored));
  // Beyond what the first drawing left behind, state is set by hand to values a new object may not
  // have; ComposeDrawing has to start from its own.
  used.mirror = -1;
  used.strokeColor = 2;
  ASSERT_TRUE(used.ComposeDrawing(SampleRequest(0, "245", "Arrangement 3s"), &second));
  EXPECT_EQ(first, second);
}

TEST(DrawingFrame, RefusedRequestsWriteNothing) {
  // The expected text is only a part of the message, so the rest of the wording may change.
  struct Case {
    DrawingRequest request;
    const char* expected;
  };
  DrawingRequest badFrame = SampleRequest(0, "245", "Arrangement 1");
  badFrame.frameText = "999X";
  const Case cases[] = {
      {SampleRequest(0, "abc", "Arrangement 1"), "Size \"abc\" is not a size of fan type H"},
      {SampleRequest(0, "246", "Arrangement 1"), "Size \"246\""},
      {SampleRequest(0, "245", "Arrangement 1", "Down Blast"), "Discharge \"Down Blast\""},
      {SampleRequest(0, "245", "Arrangement 1", "up blast"), "Discharge \"up blast\""},
      {SampleRequest(9, "270", "Arrangement 8", "Top Angular Down"), "Discharge"},
      {SampleRequest(5, "26", "Arrangement 9s", "Down Blast"), "Discharge"},
      {badFrame, "Motor frame \"999X\""},
      {SampleRequest(12, "245", "Arrangement 1"), "The fan type has no drawings."},
  };
  const fs::path dir = TempDir();
  for (const Case& c : cases) {
    // A new recorder for each case, so the count of one message holds for that case alone.
    platform::MessageRecorder recorder;
    const fs::path file = dir / "refused.PDF";
    PDFDrawings d;
    EXPECT_FALSE(d.MakeDrawing(file.string(), c.request));
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_NE(recorder.Messages()[0].text.find(c.expected), std::string::npos)
        << recorder.Messages()[0].text;
    EXPECT_EQ(recorder.Messages()[0].caption, "Drawing Error");
    EXPECT_FALSE(fs::exists(file));
  }
  // A folder that does not exist: reported, nothing left behind.
  platform::MessageRecorder recorder;
  PDFDrawings d;
  EXPECT_FALSE(d.MakeDrawing((dir / "missing" / "x.PDF").string(),
                             SampleRequest(0, "245", "Arrangement 1")));
  ASSERT_EQ(recorder.Messages().size(), 1u);
  EXPECT_EQ(recorder.Messages()[0].caption, "Drawing Error");
  // The folder is shared with the refused cases above, so this also shows that they left no file
  // under another name. A newly made "missing" folder would count as an entry as well.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 0);
  fs::remove_all(dir);
}

// The performance block's figures end a blank's room before the "@" that follows them, whatever
// the unit's letters: the flow's and the power's last letters never touch it.
TEST(DrawingFrame, PerformanceFiguresKeepABlankBeforeTheirAt) {
  struct Case {
    bool english;
    int volumeChoice;
    const char* flow;
    const char* power;
    const char* standardPower;
  } const cases[] = {
      {true, 0, "12,000 ACFM ", ", 10.50 BHP ", ", 11.25 BHP "},
      {false, 6, "12345678 l/hr ", ", 1234.56 kW ", ", 1234.56 kW "},
      {false, 4, "5000 l/sec ", ", 7.46 kW ", ", 8.01 kW "},
      {false, 3, "12345 m /hr ", ", 12345.6 W ", ", 12345.6 W "},
      {false, 1, "12.34 m /sec ", ", 55.55 kW ", ", 55.55 kW "},
  };
  // Helvetica's blank is 278/1000 of the type size: 0.278 * 8 = 2.224 points.
  const double blank = afm::Measure(5, 8, 1, 1, " ").width;
  for (const Case& c : cases) {
    DrawingRequest r = FullRequest();
    r.englishUnits = c.english;
    r.volumeChoice = c.volumeChoice;
    r.titles.flowText = c.flow;
    r.titles.brakeHorsepowerText = c.power;
    r.titles.standardBrakeHorsepowerText = c.standardPower;
    const auto texts = Texts(ContentLines(Compose(r)));
    int ats = 0;
    for (const StreamText& at : texts) {
      if (at.text.rfind("@ ", 0) != 0) continue;
      ++ats;
      // The figure that ends nearest before the "@" on its line.
      const StreamText* before = nullptr;
      double end = 0;
      for (const StreamText& t : texts) {
        // The texts end in a blank of their own, which must not count as ink. A text of blanks
        // only gives npos and is skipped.
        const std::size_t last = t.text.find_last_not_of(' ');
        // Texts on one line print the same y digits, which read back as equal doubles, so an exact
        // comparison serves. The x test leaves out the "@" itself and all to its right.
        if (t.y != at.y || t.x >= at.x || last == std::string::npos) continue;
        const double e = t.x + afm::Measure(5, 8, 1, 1, t.text.substr(0, last + 1)).width;
        // The text reaching furthest right wins, not the one starting last.
        if (before == nullptr || e > end) before = &t, end = e;
      }
      ASSERT_NE(before, nullptr) << c.flow << " " << at.text;
      // With "@" at 670 a figure may end at 667.776. The 0.01 allows for two coordinates each
      // rounded to two decimals.
      EXPECT_GE(at.x - end, blank - 0.01)
          << c.flow << ": \"" << before->text << "\" ends " << at.x - end << " pt before \""
          << at.text << "\"";
    }
    // Without this count the loop would pass on a drawing where no "@" was found.
    EXPECT_EQ(ats, 3) << c.flow;
  }
}

// A figure moved left to keep its blank before "@" takes along what is placed by it: the
// cubic metre's "3" its flow, the pressure its power. Of two figures of one count of
// characters (so placed alike by counting), one fits and one must move; what goes with it
// stands at the same distance from it in both. By the Helvetica widths at 8 pt (a blank
// 2.224): "2.36 m /sec" and "8495 m /sec" from 625.8 end at 667.15 and 669.38, 1.60 past the
// 670 - 2.224 they may reach; "m /min" 2.04 past; "1234.5 m /hr" and "123456 m /hr" from
// 622.4 end 0.46 short and 1.76 past. ", 10.5 BHP " and ", 1234 BHP " from 628.6: 1.74 past
// for the second; ", 12345.67 W " and ", 12345678 W " from 619.6: 1.63 past.
TEST(DrawingFrame, TheCubicMetresThreeAndThePressureMoveWithTheirFigures) {
  // Matches the whole text, closing blank included, and uses y to tell apart equal texts on
  // different rows. A missing text is reported and replaced by one at x 0, so the remaining checks
  // still run.
  const auto find = [](const std::vector<StreamText>& texts, const std::string& text, double y) {
    const auto it = std::find_if(texts.begin(), texts.end(), [&](const StreamText& t) {
      return t.text == text && std::abs(t.y - y) < 0.01;
    });
    EXPECT_NE(it, texts.end()) << "\"" << text << "\" at " << y;
    return it == texts.end() ? StreamText{0, y, text} : *it;
  };
  struct Pair {
    bool english;
    int volumeChoice;
    const char* fits;
    const char* moves;
    // How many points further left the second text starts than the first.
    double moved;
  };
  const auto request = [](const Pair& pair) {
    DrawingRequest r = FullRequest();
    r.englishUnits = pair.english;
    r.volumeChoice = pair.volumeChoice;
    return r;
  };
  const Pair flows[] = {
      {false, 1, "2.36 m /sec ", "8495 m /sec ", 1.60},
      {false, 2, "2.36 m /min ", "8495 m /min ", 2.04},
      {false, 3, "1234.5 m /hr ", "123456 m /hr ", 1.76},
  };
  for (const Pair& f : flows) {
    double flowX[2], threeX[2];
    for (int i = 0; i < 2; ++i) {
      DrawingRequest r = request(f);
      r.titles.flowText = i == 0 ? f.fits : f.moves;
      const auto texts = Texts(ContentLines(Compose(r)));
      // The "3" is looked up 3 points above the flow's line, being a raised text of its own.
      flowX[i] = find(texts, r.titles.flowText, 226).x;
      threeX[i] = find(texts, "3", 229).x;
    }
    // Both texts have the same number of characters, 12 in the first pair, so they would start
    // alike; the difference is the shift alone. Rounding two coordinates can cost 0.01, hence a
    // tolerance just above it.
    EXPECT_NEAR(flowX[0] - flowX[1], f.moved, 0.011) << f.moves;
    EXPECT_NEAR(threeX[0] - flowX[0], threeX[1] - flowX[1], 0.011) << f.moves;
  }

  const Pair powers[] = {
      {true, 0, ", 10.5 BHP ", ", 1234 BHP ", 1.74},
      {false, 3, ", 12345.67 W ", ", 12345678 W ", 1.63},
  };
  for (const Pair& p : powers) {
    // The operating row and the standard-density row.
    double powerX[2][2], pressureX[2][2];
    for (int i = 0; i < 2; ++i) {
      DrawingRequest r = request(p);
      // Both rows get the same power text, so one expected shift serves both, and only y tells the
      // two apart.
      r.titles.brakeHorsepowerText = r.titles.standardBrakeHorsepowerText =
          i == 0 ? p.fits : p.moves;
      const auto texts = Texts(ContentLines(Compose(r)));
      // Each entry gives the row's index, its y and its own pressure text.
      for (const auto& [row, y, pressure] : {std::tuple{0, 214.0, r.titles.staticPressureText},
                                             {1, 202.0, r.titles.standardStaticPressureText}}) {
        powerX[row][i] = find(texts, r.titles.brakeHorsepowerText, y).x;
        pressureX[row][i] = find(texts, pressure, y).x;
      }
    }
    for (int row = 0; row < 2; ++row) {
      EXPECT_NEAR(powerX[row][0] - powerX[row][1], p.moved, 0.011) << p.moves << " row " << row;
      // Equal distances show that the pressure moved by as much as its power did; a pressure left
      // in place would be off by the whole shift.
      EXPECT_NEAR(powerX[row][0] - pressureX[row][0], powerX[row][1] - pressureX[row][1], 0.011)
          << p.moves << " row " << row;
    }
  }
}
