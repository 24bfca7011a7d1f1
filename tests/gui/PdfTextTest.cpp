/*
 * Checks how numbers and strings become PDF text: a decimal point under any locale, zero for
 * values that aren't finite, and escaped Windows-1252 bytes.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "output/PdfText.h"

TEST(PdfText, NumbersIgnoreTheLocale) {
  const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  // 1234.25 lies exactly halfway, so it rounds to the even digit, 1234.2.
  EXPECT_EQ(pdftext::Format("%6.2f %.1f", 5.5, 1234.25), "  5.50 1234.2");
  if (german != nullptr) std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(pdftext::Format("%s-%d", "x", 7), "x-7");
  EXPECT_EQ(pdftext::Format("%s", std::string(300, 'a').c_str()).size(), 300u);
  EXPECT_EQ(pdftext::Finite(NAN), 0.0);
  EXPECT_EQ(pdftext::Finite(-INFINITY), 0.0);
  EXPECT_EQ(pdftext::Finite(2.5), 2.5);
}

TEST(PdfText, StringsAreEscapedWindows1252) {
  EXPECT_EQ(pdftext::Escape("a(b)\\c\r\n"), "a\\(b\\)\\\\c\\r\\n");
  EXPECT_EQ(pdftext::FromUtf8("M\xC3\xBCller & S\xC3\xB6hne (Nord) 20\xC2\xB0"),
            "M\xFCller & S\xF6hne \\(Nord\\) 20\xB0");
  // Windows-1252 has the euro sign, but the Chinese character becomes a question mark.
  EXPECT_EQ(pdftext::FromUtf8("\xE2\x82\xAC \xE4\xB8\xAD"), "\x80 ?");
}
