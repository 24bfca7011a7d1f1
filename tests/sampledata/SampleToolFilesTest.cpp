// The shipped conversion tables and fan descriptions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/core/ConversionTables.h"
#include "tools/core/DescriptionLines.h"

namespace {

// Loads the shipped conversion tables and fan descriptions through the program's own readers and
// pins what they hold. Both tests find their files through SampleFile, which falls back to the
// bare name, hence the working folder, when DROVAN_SAMPLE_DIR is unset. The description test then
// reads the raw bytes as well, to check the line layout apart from the reader.
std::filesystem::path SampleFile(const char* name) {
  const char* dir = std::getenv("DROVAN_SAMPLE_DIR");
  return dir != nullptr ? std::filesystem::path(dir) / name : std::filesystem::path(name);
}

TEST(SampleConversionTables, LoadAndHoldTheUnitsOfTheUnitsDialog) {
  ConversionTables t;
  ASSERT_EQ(t.Load(SampleFile("Convert.dat")), ConversionTables::LoadResult::Ok);
  EXPECT_EQ(std::filesystem::file_size(SampleFile("Convert.dat")), 50004u);
  const PairFactor pa = t.FindPair(t.FindUnit("in wg"), t.FindUnit("Pa"));
  ASSERT_TRUE(pa.found);
  EXPECT_EQ(pa.multiplier, 249.082);
  EXPECT_EQ(pa.base, 0.0);
  // The literals are split because a hex escape takes in every hex digit after it, and F and C are
  // hex digits.
  const PairFactor c = t.FindPair(t.FindUnit("\xB0" "F"), t.FindUnit("\xB0" "C"));
  ASSERT_TRUE(c.found);
  // The base is added before multiplying: with -32 and 5/9, 212 gives 180 * 5/9 = 100. The
  // tolerance absorbs the rounding of 5/9.
  EXPECT_NEAR((212 + c.base) * c.multiplier, 100.0, 1e-12);
  const PairFactor k = t.FindPair(t.FindUnit("\xB0" "C"), t.FindUnit("K"));
  EXPECT_EQ(k.base, 273.15);
  // Every name once.
  for (int u = 0; u < t.unitCount; ++u) EXPECT_EQ(t.FindLastUnit(t.Name(u)), u) << t.Name(u);
}

TEST(SampleDescriptions, OneEntryPerFanType) {
  const std::filesystem::path file = SampleFile("descript.txt");
  DescriptionLines d;
  ASSERT_TRUE(d.Read(file));
  const std::vector<std::string> names = d.Names();
  ASSERT_EQ(names.size(), 14u);
  EXPECT_EQ(names.front(), "H");
  EXPECT_EQ(names.back(), "GOX");
  std::string text;
  EXPECT_TRUE(d.GetLine(3, text));  // H's first description line

  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int lines = 0;
  std::size_t start = 0;
  // Each step skips the two bytes of CR LF, so end - start is the line's length without them and
  // start finishes just past the last pair.
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    ++lines;
    EXPECT_LE(end - start, 80u);
    EXPECT_EQ(bytes.substr(start, end - start).find('\n'), std::string::npos);
  }
  EXPECT_EQ(start, bytes.size());  // every line ends in CR LF
  EXPECT_LT(lines, 200);
}

}  // namespace
