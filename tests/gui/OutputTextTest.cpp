// Output number text, file extensions and the label character helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "output/PDFFanCurves.h"

namespace {

// The size picks the decimals before rounding: 0.999 is under 1 and keeps two, giving 1.00, and
// 99.96 is under 100 and keeps one, giving 100.0. From 100 up the fraction is cut, so 100.9 gives
// 100. The negative values take two decimals whatever their size.
TEST(OutputText, FormatValueRules) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0"},      {-0.0, "0"},       {0.5, "0.50"},      {0.004, "0.00"},
      {0.999, "1.00"}, {-2.5, "-2.50"},   {-5.0, "-5.00"},    {-150.0, "-150.00"},
      {1.0, "1.0"},    {5.0, "5.0"},      {12.34, "12.3"},    {99.96, "100.0"},
      {100.0, "100"},  {100.9, "100"},    {1234.9, "1234"},   {1e12 + 0.7, "1000000000000"},
  };
  PDFFanCurves pdf;
  for (const Case& c : cases) {
    EXPECT_EQ(pdf.FormatValue(c.value), c.text) << c.value;
    EXPECT_EQ(pdf.numberText, c.text) << "the result stays in numberText";
  }
}

// NaN fails every ordered comparison and infinity has no integer value, so the size rules alone
// can not settle them; they print as zero does.
TEST(OutputText, FormatValueOfNonNumbersGivesNoNanOrInf) {
  PDFFanCurves pdf;
  EXPECT_EQ(pdf.FormatValue(std::numeric_limits<double>::quiet_NaN()), "0");
  EXPECT_EQ(pdf.FormatValue(std::numeric_limits<double>::infinity()), "0");
  EXPECT_EQ(pdf.FormatValue(-std::numeric_limits<double>::infinity()), "0");
}

TEST(OutputText, AddExtensionForcesTheExactExtension) {
  struct Case {
    const char* name;
    // The extension's letters come last first: 'F', 'D', 'P' makes .PDF.
    char c1, c2, c3;
    const char* result;
  };
  const Case cases[] = {
      {"/home/u/Drovan/PDF/fan1", 'F', 'D', 'P', "/home/u/Drovan/PDF/fan1.PDF"},
      {"/home/u/Drovan/PDF/fan1.PDF", 'F', 'D', 'P', "/home/u/Drovan/PDF/fan1.PDF"},
      {"job.PDF", 'F', 'D', 'P', "job.PDF"},
      {"job", 'F', 'D', 'P', "job.PDF"},
      {"job.pdf", 'F', 'D', 'P', "job.pdf.PDF"},
      {"job.txt", 'F', 'D', 'P', "job.txt.PDF"},
      {"x.MDB", 'S', 'L', 'X', "x.MDB.XLS"},
      {"x.MDB", 'B', 'D', 'M', "x.MDB"},
      {"xPDF", 'F', 'D', 'P', "xPDF.PDF"},  // no dot before the letters
      // Shorter than four characters: never read before the start of the name.
      {"", 'F', 'D', 'P', ".PDF"},
      {"F", 'F', 'D', 'P', "F.PDF"},
      {"DF", 'F', 'D', 'P', "DF.PDF"},
      {"PDF", 'F', 'D', 'P', "PDF.PDF"},
      {".PDF", 'F', 'D', 'P', ".PDF"},
  };
  // One object takes every case, so each call must replace the former name.
  PDFFanCurves pdf;
  for (const Case& c : cases) {
    pdf.AddExtension(c.name, c.c1, c.c2, c.c3);
    EXPECT_EQ(pdf.outputFileName, c.result) << c.name;
  }
  pdf.AddExtension("fan1", 'F', 'D', 'P');
  const std::string once = pdf.outputFileName;
  // The second call overwrites outputFileName, hence the copy to compare with.
  pdf.AddExtension(once, 'F', 'D', 'P');
  EXPECT_EQ(pdf.outputFileName, once);
}

// Both helpers take a count, then a position counted from 1.
TEST(OutputText, DeleteAndBlankChars) {
  PDFFanCurves pdf;
  EXPECT_EQ(pdf.DeleteChars("x", 1, 1), "");
  // The literal is split because a hex escape would take the F as one more digit.
  EXPECT_EQ(pdf.DeleteChars("\xB0" "F", 1, 1), "F");
  EXPECT_EQ(pdf.DeleteChars("abcdef", 10, 3), "ab");  // runs past the end
  EXPECT_EQ(pdf.DeleteChars("abc", 1, 0), "abc");
  EXPECT_EQ(pdf.DeleteChars("abc", 1, 4), "abc");
  EXPECT_EQ(pdf.numberText, "abc");

  // A superscript in second place or at the end becomes a blank; the length stays.
  EXPECT_EQ(pdf.BlankChars("m\xB3/sec", 1, 2), "m /sec");
  EXPECT_EQ(pdf.BlankChars("lb-ft\xB2", 1, 6), "lb-ft ");
  // A run of two becomes a single blank, so this text gets shorter.
  EXPECT_EQ(pdf.BlankChars("abc", 2, 2), "a ");
  // Out-of-range positions stay inside the text.
  EXPECT_EQ(pdf.BlankChars("", 1, 1), " ");
  // Nothing is replaced here, yet a blank still goes in at the nearer end.
  EXPECT_EQ(pdf.BlankChars("ab", 1, 9), "ab ");
  EXPECT_EQ(pdf.BlankChars("ab", 1, 0), " ab");
}

}  // namespace
