/*
 * Pins down how text becomes numbers and numbers become text, how fan names are ordered, how
 * Windows-1252 text goes to UTF-8 and back, and how message boxes are answered by a script in
 * tests. Most tests walk a table of rows and stream a value from the row, so a failure names the
 * case that broke. Rejected input is checked through ConvertError, in two tests down to its exact
 * wording.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/Convert.h"
#include "platform/core/Cp1252.h"
#include "platform/core/MessageRecorder.h"
#include "platform/core/StringOrder.h"

using namespace platform;

TEST(Convert, StrToFloatAcceptsPlatformForms) {
  struct Case { const char* text; double value; } cases[] = {
      {"0.075", 0.075}, {"  12.5 ", 12.5}, {"-3", -3.0}, {"+4", 4.0}, {"1e3", 1000.0},
      {"2.5E-2", 0.025}, {".5", 0.5}, {"5.", 5.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.value) << c.text;
}

TEST(Convert, StrToFloatRejectsWithPlatformText) {
  // Several of these begin with a good number, such as 12abc and 1.2.3, so converting a leading
  // part and ignoring the rest is not enough. The comma in 1,5 is no decimal sign.
  for (const char* bad : {"", "abc", "1,5", "1e", "--1", "1.2.3", "12abc"}) {
    try {
      StrToFloat(bad);
      // Reached only if nothing was thrown. It records the failure without leaving the loop, so
      // the remaining inputs are still tried.
      ADD_FAILURE() << bad;
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(bad) + "' is not a valid floating point value");
    }
  }
}

TEST(Convert, StrToInt) {
  EXPECT_EQ(StrToInt(" 1750 "), 1750);
  EXPECT_EQ(StrToInt("-40"), -40);
  EXPECT_EQ(StrToInt("$1F"), 31);
  // The last input is all digits but beyond the range of int. It must be refused with the same
  // text, not wrapped or clamped.
  for (const char* bad : {"", "1.5", "x", "99999999999"}) {
    try {
      StrToInt(bad);
      ADD_FAILURE() << bad;
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(bad) + "' is not a valid integer value");
    }
  }
}

// One optional sign, then digits: both conversions agree on what a number is.
TEST(Convert, OneSignOnlyInBothConversions) {
  struct Case {
    const char* text;
    // An empty optional means that this conversion must throw. The two columns differ where the
    // forms do: $1F is 31 as an integer but no float, and 1e3 is the reverse. The sign goes before
    // the hex prefix, so -$5 is -5 while $-5 is refused.
    std::optional<int> integer;
    std::optional<double> floating;
  } cases[] = {
      {"--5", {}, {}},           {"+-5", {}, {}},        {"-+5", {}, {}},
      {"$-5", {}, {}},           {"0x-5", {}, {}},       {"-$5", -5, {}},
      {" 5 ", 5, 5.0},           {"$1F", 31, {}},        {"0x1f", 31, {}},
      {"1e3", {}, 1000.0},       {"+7", 7, 7.0},         {"- 5", {}, {}},
      {"-2147483648", INT_MIN, -2147483648.0},           {"2147483648", {}, 2147483648.0},
      {"--9223372036854775808", {}, {}},                 {"-9223372036854775808", {}, -9223372036854775808.0},
      {"$", {}, {}},             {"-", {}, {}},          {"$+1", {}, {}}};
  for (const auto& c : cases) {
    if (c.integer) {
      EXPECT_EQ(StrToInt(c.text), *c.integer) << c.text;
    } else {
      EXPECT_THROW(StrToInt(c.text), ConvertError) << c.text;
    }
    if (c.floating) {
      EXPECT_DOUBLE_EQ(StrToFloat(c.text), *c.floating) << c.text;
    } else {
      EXPECT_THROW(StrToFloat(c.text), ConvertError) << c.text;
    }
  }
}

TEST(Convert, FloatToStrGeneralFormat) {
  EXPECT_EQ(FloatToStr(0.075), "0.075");
  EXPECT_EQ(FloatToStr(1750), "1750");
  EXPECT_EQ(FloatToStr(0), "0");
  EXPECT_EQ(FloatToStr(1e-5), "1E-5");
  EXPECT_EQ(FloatToStr(-2.5), "-2.5");
  // The sum is really 0.30000000000000004, so the text must be rounded to fewer digits than a
  // double can show.
  EXPECT_EQ(FloatToStr(0.1 + 0.2), "0.3");
}

// A whole number is taken where a long long holds it, to the type's own bounds and no further,
// and written in the figure's own digits past them: 2^63 itself is past them, -2^63 is not.
TEST(Convert, WholeNumbersToTheTypesBounds) {
  // A double holds 2^63 exactly but not LLONG_MAX, which rounds up to it, so the upper bound has
  // to be exclusive. Neighbouring doubles lie 1024 below and 2048 above, which gives the figures
  // ending in 4784 and 7856.
  constexpr double kTop = 0x1p63;
  const double endless = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    std::optional<long long> whole;
    // Null means that only the length is checked; the empty text is a real expectation, for
    // infinities and NaN.
    const char* text;
  } cases[] = {
      {12.96, 12, "12"},
      {-12.96, -12, "-12"},
      {-0.5, 0, "0"},
      {std::nextafter(kTop, 0), 9223372036854774784LL, "9223372036854774784"},
      {kTop, std::nullopt, "9223372036854775808"},
      {std::nextafter(kTop, endless), std::nullopt, "9223372036854777856"},
      {-kTop, LLONG_MIN, "-9223372036854775808"},
      {std::nextafter(-kTop, -endless), std::nullopt, "-9223372036854777856"},
      {-1e25, std::nullopt, "-10000000000000000905969664"},
      {std::numeric_limits<double>::max(), std::nullopt, nullptr},
      {endless, std::nullopt, ""},
      {-endless, std::nullopt, ""},
      {std::nan(""), std::nullopt, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WholeNumber(c.value), c.whole) << c.value;
    if (c.text != nullptr) {
      EXPECT_EQ(WholeToStr(c.value), c.text) << c.value;
    } else {
      // The largest double is about 1.8e308, which takes 309 digits written out.
      EXPECT_EQ(WholeToStr(c.value).size(), 309u);
    }
  }
}

TEST(StringOrder, ModelCodes) {
  EXPECT_LT(CompareFanNames("H", "HDW"), 0);
  EXPECT_LT(CompareFanNames("HDW", "J"), 0);
  EXPECT_LT(CompareFanNames("ZMN", "ZMN2"), 0);
  EXPECT_LT(CompareFanNames("1A", "A"), 0);
  EXPECT_LT(CompareFanNames("K2", "KA"), 0);
  EXPECT_EQ(CompareFanNames("XJ", "XJ"), 0);
  EXPECT_LT(CompareFanNames("ab", "AB"), 0);  // equal but for case: lower first
  // The second letters decide, B before C. Were case weighed letter by letter, the lower-case a
  // would put ac first.
  EXPECT_LT(CompareFanNames("AB", "ac"), 0);  // case only breaks ties
}

TEST(Cp1252, RoundTripOfUnitLabels) {
  std::string label = "lb/ft \xB3";
  EXPECT_EQ(Cp1252ToUtf8(label), "lb/ft \u00B3");
  // The literal is split after B0 because a hex escape takes in every hex digit that follows, and
  // F is one. Byte 80 is the euro sign here, which becomes three bytes in UTF-8 and must come back
  // as one.
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8("\xB0" "F m\xB2 \x80")), "\xB0" "F m\xB2 \x80");
}

TEST(MessageRecorder, RecordsAndAnswersFromScript) {
  MessageRecorder rec;
  rec.Script({Answer::Yes});
  EXPECT_EQ(ShowMessage("Save?", "Confirm", Buttons::YesNo), Answer::Yes);
  // The single scripted answer is used up by the first question, so this one gets No, and it is
  // still recorded.
  EXPECT_EQ(ShowMessage("Again?", "Confirm", Buttons::YesNo), Answer::No);
  ASSERT_EQ(rec.Messages().size(), 2u);
  EXPECT_EQ(rec.Messages()[0].caption, "Confirm");
}

// Ill-formed UTF-8 never smuggles a character in: each bad sequence is one '?'.
TEST(Cp1252, InvalidUtf8BecomesQuestionMarks) {
  // A sequence cut short after a good start gives one mark, and the byte that breaks it is read
  // afresh, so the A survives. Where the second byte is not allowed after the lead, each byte gets
  // its own mark. A valid character that Windows-1252 lacks, like the emoji, gives a single mark.
  struct Case { std::string in, out; } cases[] = {
      {"\xC0\xAF", "??"},               // overlong '/': C0 is never a lead byte
      {"A\xC0\x80" "B", "A??B"},        // overlong NUL
      {"\xE0\x80\xAF", "???"},          // overlong three-byte form
      {"\xF0\x80\x80\xAF", "????"},     // overlong four-byte form
      {"\xED\xA0\x80", "???"},          // a surrogate
      {"\xE2\x82", "?"},                // truncated euro sign
      {"\xE2\x82" "A", "?A"},           // truncated before an ASCII letter
      {"\xC3", "?"},                    // truncated two-byte form
      {"\x80" "x", "?x"},                // stray continuation byte
      {"\xF4\x90\x80\x80", "????"},     // above U+10FFFF
      {"\xE2\x82\xAC\xC3\xA9\xF0\x9F\x98\x80", "\x80\xE9?"}};  // valid: euro, e acute, emoji
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1252(c.in), c.out) << c.out;
}
