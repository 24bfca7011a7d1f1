// The conversion tables: the file, the pair lookup and the editor's table operations.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Convert.h"
#include "support/AnotherUser.h"
#include "tools/core/ConversionTables.h"

namespace {

namespace fs = std::filesystem;
using Edit = ConversionTables::EditResult;
using Load = ConversionTables::LoadResult;

// Fahrenheit -> Celsius, multiplier 5/9, base -32.
ConversionTables Temperatures() {
  ConversionTables t;
  t.AddUnit("Fahrenheit");
  t.AddUnit("Celsius");
  // AddFactor takes the multiplier before the base, while Accept takes the base first. Both are
  // plain numbers, so a swap would compile.
  t.AddFactor(0, 1, 5.0 / 9.0, -32.0);
  return t;
}

// Units u0 .. u(n-1).
ConversionTables Units(int n) {
  ConversionTables t;
  // Unit un gets index n, so the tests can use the number in a name as its index.
  for (int i = 0; i < n; ++i) t.AddUnit(std::string(1, 'u') += std::to_string(i));
  return t;
}

// Writes the low byte first, as the file stores its 16-bit numbers. It overwrites in place, so the
// string must already hold both bytes.
void PutU16(std::string& bytes, std::size_t at, unsigned v) {
  bytes[at] = static_cast<char>(v & 0xFF);
  bytes[at + 1] = static_cast<char>(v >> 8);
}

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own for each test of each run.
    dir = fs::temp_directory_path() / "convtest";
    // On a path, += appends without a separator, so prefix, process id and test name form one
    // folder name.
    dir += std::to_string(::getpid());
    dir += ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Process ids are used again, so a run that was cut off may have left a folder of the same
    // name.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST(ConversionTables, PairAndReverse) {
  const ConversionTables t = Temperatures();
  const PairFactor direct = t.FindPair(0, 1);
  ASSERT_TRUE(direct.found);
  EXPECT_DOUBLE_EQ((212 + direct.base) * direct.multiplier, 100.0);
  // The row holds y = (x + base) * multiplier. Solved for x, the multiplier is 1 / (5/9) = 1.8 and
  // the base is 32 * 5/9 = 17.78, so 100 gives (100 + 17.78) * 1.8 = 212.
  const PairFactor reverse = t.FindPair(1, 0);
  ASSERT_TRUE(reverse.found);
  EXPECT_EQ(platform::FloatToStr(reverse.multiplier), "1.8");
  EXPECT_EQ(platform::FloatToStr(reverse.base), "17.7777777777778");
  EXPECT_EQ(platform::FloatToStr((100 + reverse.base) * reverse.multiplier), "212");
  EXPECT_FALSE(t.FindPair(0, 0).found);
}

TEST(ConversionTables, ZeroMultiplierServesOnlyItsOwnDirection) {
  ConversionTables t = Units(2);
  // The reverse would need 1 / 0, so the pair is found from 0 to 1 only.
  t.AddFactor(0, 1, 0.0, 3.0);
  EXPECT_TRUE(t.FindPair(0, 1).found);
  EXPECT_FALSE(t.FindPair(1, 0).found);
}

TEST(ConversionTables, LookupByName) {
  ConversionTables t = Units(3);
  // A second u1 lands at index 3, after u0 to u2. AddUnit accepts the duplicate, and the two
  // lookups then differ in which one they return.
  t.AddUnit("u1");
  EXPECT_EQ(t.FindUnit("u1"), 1);
  EXPECT_EQ(t.FindLastUnit("u1"), 3);
  EXPECT_EQ(t.FindUnit("U1"), -1);
  // A cell without its zero reads as its 20 bytes.
  t.names[0].fill('x');
  EXPECT_EQ(t.Name(0), std::string(20, 'x'));
}

TEST_F(TempDir, SaveWritesTheWholeFileAndLoadsBack) {
  ConversionTables t = Temperatures();
  const fs::path file = dir / "Convert.dat";
  ASSERT_TRUE(t.Save(file));  // no file before
  // Two 16-bit counts, 500 name cells of 20 bytes and 2000 rows of 20 bytes: 4 + 10000 + 40000 =
  // 50004. The size stays the same however few entries are in use.
  EXPECT_EQ(fs::file_size(file), 50004u);
  // The stored row runs from Fahrenheit to Celsius, so this edit rewrites it with inverted values
  // and the count stays at 1.
  t.Accept("Celsius", "Fahrenheit", 32.0 * 5.0 / 9.0, 1.8);
  ASSERT_TRUE(t.Save(file));  // replaces it
  EXPECT_EQ(fs::file_size(file), 50004u);
  EXPECT_FALSE(fs::exists(dir / "Convert.dat.tmp"));

  ConversionTables back;
  ASSERT_EQ(back.Load(file), Load::Ok);
  EXPECT_EQ(back.Bytes(), t.Bytes());
  EXPECT_EQ(back.factorCount, 1);
  EXPECT_EQ(back.Name(1), "Celsius");
  // Little-endian on disk.
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // One row, then two units. The length is given because the literal holds zero bytes, at which a
  // plain C string would end.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x01\x00\x02\x00", 4));
}

TEST_F(TempDir, SaveIntoAMissingFolderFails) {
  EXPECT_FALSE(Temperatures().Save(dir / "no such folder" / "Convert.dat"));
}

TEST_F(TempDir, SaveKeepsALinkAndRefusesAReadOnlyFile) {
  // Through a link: the link stays and its target takes the new tables.
  fs::create_directories(dir / "real");
  const fs::path target = dir / "real" / "Convert.dat";
  ASSERT_TRUE(Units(1).Save(target));
  const fs::path link = dir / "Convert.dat";
  // A relative target is resolved from the link's own folder, so Save has to follow it from there
  // and not from the working directory.
  fs::create_symlink("real/Convert.dat", link);
  ASSERT_TRUE(Temperatures().Save(link));
  // symlink_status looks at the link itself. Renaming a new file over the link's path would have
  // left a regular file here.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  ConversionTables back;
  ASSERT_EQ(back.Load(target), Load::Ok);
  EXPECT_EQ(back.Bytes(), Temperatures().Bytes());

  // A file nobody may write is left as it is, bytes and rights, also for the super-user.
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The file's mode alone does not stop a rename over it, which needs rights on the folder, nor a
  // write by the super-user. The refusal therefore has to come before either.
  EXPECT_FALSE(Units(3).Save(target));
  ASSERT_EQ(back.Load(target), Load::Ok);
  EXPECT_EQ(back.Bytes(), Temperatures().Bytes());
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // One entry means that the refused save left no temporary file beside the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 1);
}

TEST_F(TempDir, MissingFileLeavesTheTables) {
  ConversionTables t = Temperatures();
  EXPECT_EQ(t.Load(dir / "Convert.dat"), Load::Missing);
  EXPECT_EQ(t.Bytes(), Temperatures().Bytes());
}

// Something under the name that can not be read is no missing file: the load says what keeps
// it, never waits on a pipe, and leaves the tables. Loaded by a user whom permissions bind.
TEST_F(TempDir, AFileThereThatCanNotBeReadIsNamedForWhatKeepsIt) {
  // The other user must be able to pass through this folder whatever the umask was, or every case
  // would fail here and not at its own obstacle.
  fs::permissions(dir, fs::perms(0755));
  const std::string good = Temperatures().Bytes();
  const auto write = [&](const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << good;
    HandToBoundUser(file);
    HandToBoundUser(file.parent_path());
    return file;
  };
  const fs::path unreadable = write(dir / "mode000" / "Convert.dat");
  fs::permissions(unreadable, fs::perms::none);
  const fs::path closed = write(dir / "closed" / "Convert.dat");
  // The file inside keeps its rights. Only the folder bars the way, so the message must name the
  // folder.
  fs::permissions(closed.parent_path(), fs::perms::none);
  fs::create_directories(dir / "folder" / "Convert.dat");
  fs::create_directories(dir / "pipe");
  // Opening a pipe for reading normally blocks until a writer comes. None does here, so a load
  // that opened it that way would hang the test.
  ASSERT_EQ(::mkfifo((dir / "pipe" / "Convert.dat").c_str(), 0666), 0);
  struct Case {
    fs::path file;
    Load result;
    std::string trouble;
  } cases[] = {
      {dir / "none" / "Convert.dat", Load::Missing, ""},
      {unreadable, Load::Unreadable, "is not readable. Allow yourself to read it, then try again."},
      {closed, Load::Unreadable,
       "lies in the folder '" + closed.parent_path().string() +
           "', which you may not enter. Allow yourself to enter it, then try again."},
      {dir / "folder" / "Convert.dat", Load::Unreadable,
       "is a folder. Move or rename that folder, then try again."},
      {dir / "pipe" / "Convert.dat", Load::Unreadable,
       "is not a regular file. Move or rename it, then try again."},
  };
  for (const Case& c : cases) {
    // The enum value, the state of the tables and the trouble text travel back in one string,
    // which a single comparison then checks.
    const std::string said = SaidByChild(true, [&] {
      ConversionTables t = Units(2);
      std::string trouble;
      const Load result = t.Load(c.file, &trouble);
      const bool kept = t.Bytes() == Units(2).Bytes();
      return std::to_string(static_cast<int>(result)) + (kept ? " kept " : " changed ") + trouble;
    });
    EXPECT_EQ(said, std::to_string(static_cast<int>(c.result)) + " kept " + c.trouble) << c.file;
  }
  // TearDown has to list this folder to delete what is in it, which a folder without rights can
  // prevent.
  fs::permissions(closed.parent_path(), fs::perms::owner_all);
}

TEST(ConversionTables, MalformedFilesLeaveTheTables) {
  const std::string good = Temperatures().Bytes();
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each copy starts from valid bytes and gets one wrong number, so a refusal can be traced to
  // that number.
  std::string tooManyRows = good, tooManyUnits = good, badFrom = good, badTo = good;
  PutU16(tooManyRows, 0, 2001);
  PutU16(tooManyUnits, 2, 501);
  // With two units the valid indexes are 0 and 1, so 2 is the smallest bad one. A row starts with
  // its from-unit, and the to-unit follows two bytes later.
  PutU16(badFrom, ConversionTables::kFactorsOffset, 2);
  PutU16(badTo, ConversionTables::kFactorsOffset + 2, 7);
  const Case cases[] = {
      {"empty", ""},
      {"counts cut", good.substr(0, 3)},
      {"row cut", good.substr(0, ConversionTables::kFactorsOffset + 19)},
      {"names cut", good.substr(0, 4 + 30)},
      {"over 2000 rows", tooManyRows},
      {"over 500 units", tooManyUnits},
      {"from-unit past the count", badFrom},
      {"to-unit past the count", badTo},
  };
  for (const Case& c : cases) {
    // These tables differ from those in the bytes, so even a partly applied load would show in the
    // comparison.
    ConversionTables t = Units(3);
    const std::string before = t.Bytes();
    EXPECT_EQ(t.LoadBytes(c.bytes), Load::Malformed) << c.what;
    EXPECT_EQ(t.Bytes(), before) << c.what;
  }
  // Full capacity and a file that ends right after its counted rows are fine.
  std::string full(ConversionTables::kFileSize, '\0');
  // All 2000 rows are zero bytes and so run from unit 0 to unit 0, which is valid as long as there
  // is at least one unit.
  PutU16(full, 0, 2000);
  PutU16(full, 2, 500);
  ConversionTables t;
  EXPECT_EQ(t.LoadBytes(full), Load::Ok);
  EXPECT_EQ(t.factorCount, 2000);
  EXPECT_EQ(t.LoadBytes(good.substr(0, ConversionTables::kFactorsOffset + 20)), Load::Ok);
  EXPECT_EQ(t.factorCount, 1);
}

TEST(ConversionTables, AcceptReplacesTheReverseRow) {
  ConversionTables t = Units(2);
  t.AddFactor(1, 0, 1.0, 1.0);  // u1 -> u0
  // The row keeps its direction from u1 to u0 and takes the inverse: 1 / (5/9) = 1.8 and 32 * 5/9
  // = 160/9.
  ASSERT_EQ(t.Accept("u0", "u1", -32.0, 5.0 / 9.0), Edit::Done);
  EXPECT_EQ(t.factorCount, 1);
  EXPECT_DOUBLE_EQ(t.factors[0].multiplier, 1.8);
  EXPECT_DOUBLE_EQ(t.factors[0].base, 160.0 / 9.0);
  // The pair itself: its own values.
  ASSERT_EQ(t.Accept("u1", "u0", 2.0, 3.0), Edit::Done);
  EXPECT_EQ(t.factorCount, 1);
  EXPECT_DOUBLE_EQ(t.factors[0].multiplier, 3.0);
  EXPECT_DOUBLE_EQ(t.factors[0].base, 2.0);
  // Neither: appended.
  ASSERT_EQ(t.Accept("u0", "u0", 0.0, 1.0), Edit::Done);
  EXPECT_EQ(t.factorCount, 2);
}

TEST(ConversionTables, AcceptAddsANewFromUnit) {
  ConversionTables t = Units(2);
  ASSERT_EQ(t.Accept("new", "u1", 0.5, 2.0), Edit::Done);
  EXPECT_EQ(t.unitCount, 3);
  EXPECT_EQ(t.Name(2), "new");
  ASSERT_EQ(t.factorCount, 1);
  EXPECT_EQ(t.factors[0].fromUnit, 2);
  EXPECT_EQ(t.factors[0].toUnit, 1);
  // Only an unknown from-name is added as a unit. An unknown to-name is refused.
  EXPECT_EQ(t.Accept("u0", "missing", 0, 1), Edit::UnknownToUnit);
}

TEST(ConversionTables, AcceptRefusalsChangeNothing) {
  struct Case {
    const char* what;
    ConversionTables tables;
    const char* from;
    Edit expected;
  };
  ConversionTables namesFull = Units(500);
  ConversionTables rowsFull = Units(2);
  // Every row runs from u0 to itself, so u1 to u0 matches none in either direction and would need
  // a new row.
  for (int i = 0; i < 2000; ++i) rowsFull.AddFactor(0, 0, 1, 0);
  Case cases[] = {
      {"name of 20 bytes", Units(2), "abcdefghijklmnopqrst", Edit::NameTooLong},
      {"all names in use", namesFull, "new", Edit::NamesFull},
      {"all rows in use, new unit", rowsFull, "new", Edit::FactorsFull},
      {"all rows in use, new pair", rowsFull, "u1", Edit::FactorsFull},
  };
  for (Case& c : cases) {
    const std::string before = c.tables.Bytes();
    EXPECT_EQ(c.tables.Accept(c.from, "u0", 0, 1), c.expected) << c.what;
    // For a new unit with all rows in use, the row limit must be checked before the name is added,
    // or the name would stay behind without a row.
    EXPECT_EQ(c.tables.Bytes(), before) << c.what;
  }
  ConversionTables t = Units(2);
  // A name cell has 20 bytes, one of them for the closing zero.
  EXPECT_EQ(t.Accept("abcdefghijklmnopqrs", "u0", 0, 1), Edit::Done);  // 19 bytes fit
}

TEST(ConversionTables, DeleteMovesTheLastRowIn) {
  ConversionTables t = Units(3);
  // The multipliers 1, 2 and 3 serve as labels that show which row ends up where.
  t.AddFactor(0, 1, 1, 0);
  t.AddFactor(1, 2, 2, 0);
  t.AddFactor(2, 0, 3, 0);
  ASSERT_EQ(t.Delete("u1", "u0"), Edit::Done);  // the reverse of row 0
  ASSERT_EQ(t.factorCount, 2);
  // Row 2 now fills slot 0, so row indexes do not survive a delete.
  EXPECT_EQ(t.factors[0].multiplier, 3);
  // A pair without a row removes nothing.
  ASSERT_EQ(t.Delete("u0", "u1"), Edit::Done);
  EXPECT_EQ(t.factorCount, 2);
  EXPECT_EQ(t.Delete("u0", "nothing"), Edit::UnknownName);
}

TEST(ConversionTables, RemoveUnitTakesAllItsRows) {
  ConversionTables t = Units(4);
  t.AddFactor(0, 1, 1, 0);
  t.AddFactor(2, 3, 2, 0);
  t.AddFactor(1, 3, 3, 0);  // the last two name u3
  t.AddFactor(3, 0, 4, 0);
  // Removing row 1 moves the last row into its slot, and that row names u3 too. The slot must be
  // checked again before going on, or the row would survive.
  ASSERT_EQ(t.RemoveUnit("u3"), Edit::Done);
  EXPECT_EQ(t.unitCount, 3);
  ASSERT_EQ(t.factorCount, 1);
  EXPECT_EQ(t.factors[0].multiplier, 1);
  EXPECT_EQ(t.RemoveUnit("u3"), Edit::UnknownName);
}

TEST(ConversionTables, RemoveUnitMovesTheLastUnitIntoItsCell) {
  ConversionTables t = Units(10);
  t.AddFactor(9, 1, 1, 0);
  t.AddFactor(4, 9, 2, 0);
  t.AddFactor(2, 5, 3, 0);
  // The row from u2 to u5 goes, u9 moves from cell 9 to cell 2, and rows that said 9 must now say
  // 2. With nine units left, an index of 9 would be past the count.
  ASSERT_EQ(t.RemoveUnit("u2"), Edit::Done);
  EXPECT_EQ(t.unitCount, 9);
  EXPECT_EQ(t.Name(2), "u9");
  ASSERT_EQ(t.factorCount, 2);
  EXPECT_EQ(t.factors[0].fromUnit, 2);
  EXPECT_EQ(t.factors[1].toUnit, 2);
}

}  // namespace
