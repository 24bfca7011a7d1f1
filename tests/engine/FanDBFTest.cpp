#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FanDbfFile.h"
#include "platform/core/MessageRecorder.h"
#include "platform/core/StringOrder.h"
#include "support/AnotherUser.h"

namespace fs = std::filesystem;
using platform::Answer;
using platform::MessageRecorder;

namespace {

const char* kSaveQuestion = "Fan DataBase has been altered.  Save the new Data?";

FanRecord MakeFan(const char* name, uint16_t size, uint32_t tag) {
  FanRecord r{};
  std::strncpy(r.TypeName, name, sizeof r.TypeName - 1);
  r.Size = size;
  r.BaseRPM = tag;  // tells records of equal name and size apart
  const double flows[] = {0, 2000, 4000, 6000, 8000, 10000, 12000};
  const double sp[] = {5.0, 5.3, 5.2, 4.8, 4.0, 2.9, 1.2};
  const double bhp[] = {2.0, 3.1, 4.3, 5.4, 6.2, 6.8, 7.1};
  for (int i = 0; i < 7; ++i) {
    r.FlowRate[i] = static_cast<uint32_t>(flows[i] * size / 10);
    r.TestRPM[i] = 1750;
    r.TestSP[i] = static_cast<float>(sp[i]);
    r.TestBHP[i] = static_cast<float>(bhp[i] * size / 10);
  }
  r.SPSmoothing = 0.25;
  r.BHPSmoothing = 0.5;
  return r;
}

DerateTable MakeDerate(const char* name, float base) {
  DerateTable t{};
  std::strncpy(t.Name, name, sizeof t.Name - 1);
  std::memset(t.Family, 'F', sizeof t.Family);  // full field, no terminating zero
  for (int m = 0; m < DerateTable::kMetals; ++m)
    for (int r = 0; r < DerateTable::kRows; ++r) t.Factor[m][r] = base + 100.0f * m + r;
  return t;
}

std::vector<char> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteDb(const fs::path& p, const std::vector<FanRecord>& fans,
             const std::vector<DerateTable>& tables, uint32_t marker = FanDBF::kSmoothingMarker,
             const char* signature = FanDBF::kSignature) {
  FanDbfHeader h{};
  std::strncpy(h.Signature, signature, sizeof h.Signature - 1);
  h.FanCount = static_cast<uint16_t>(fans.size());
  h.DerateCount = static_cast<uint16_t>(tables.size());
  h.SmoothingMarker = marker;
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(&h), sizeof h);
  for (const auto& f : fans) out.write(reinterpret_cast<const char*>(&f), sizeof f);
  for (const auto& t : tables) out.write(reinterpret_cast<const char*>(&t), sizeof t);
}

std::string Key(const FanRecord* r) {
  if (r == nullptr) return "null";
  uint16_t size = r->Size;
  uint32_t tag = r->BaseRPM;
  return std::string(r->TypeName) + "/" + std::to_string(size) + "#" + std::to_string(tag);
}

std::vector<std::string> ListOrder(FanDBF& db) {
  std::vector<std::string> keys;
  for (FanRecord* r = db.GetFan(nullptr, 0); r != nullptr; r = db.NextFan()) keys.push_back(Key(r));
  return keys;
}

class FanDBFTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "fandbf-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    file = dir / "fandbf.dat";
  }
  void TearDown() override { fs::remove_all(dir); }

  // Six records out of order, an orphan derate table and a duplicate derate table name. Sizes
  // differ within a type: equal sizes would swap at every load (the newest goes first).
  void WriteSample() {
    FanRecord linked = MakeFan("B2", 20, 6);
    linked.Link = 0xDEADBEEF;
    WriteDb(file,
            {linked, MakeFan("A", 30, 3), MakeFan("B2", 10, 5), MakeFan("A", 20, 2),
             MakeFan("A10", 5, 4), MakeFan("A", 10, 1)},
            {MakeDerate("A", 0.0f), MakeDerate("Z", 0.0f), MakeDerate("B2", 0.5f),
             MakeDerate("A", 0.25f)},
            FanDBF::kSmoothingMarker);
  }

  fs::path dir, file;
  MessageRecorder rec;
};

TEST_F(FanDBFTest, LoadSortsCleansAndSavesIdenticalBytes) {
  WriteSample();
  const std::vector<char> original = ReadBytes(file);
  {
    FanDBF db(dir);
    ASSERT_EQ(rec.Messages().size(), 2u);
    EXPECT_EQ(rec.Messages()[0].text, "Derate table insertion error.  Two tables of same name.");
    EXPECT_EQ(rec.Messages()[0].caption, "Error");
    EXPECT_EQ(rec.Messages()[1].text, "Z");
    EXPECT_EQ(rec.Messages()[1].caption, "Cleaning Derate tables");
    EXPECT_TRUE(db.IsOpen());
    EXPECT_TRUE(db.IsAltered);
    EXPECT_EQ(db.FanCount, 6);
    EXPECT_EQ(db.DerateCount, 2);
    EXPECT_EQ(ListOrder(db), (std::vector<std::string>{"A/10#1", "A/20#2", "A/30#3", "A10/5#4",
                                                       "B2/10#5", "B2/20#6"}));
    EXPECT_EQ(db.GetDerateTable("Z"), nullptr);
    EXPECT_DOUBLE_EQ(db.DerateFactor("A", 0, 70), 0.0);  // the first "A" table was kept
    for (FanRecord* r = db.GetFan(nullptr, 0); r != nullptr; r = db.NextFan()) {
      double reserved = r->Reserved406;
      EXPECT_EQ(reserved, 100.0);
    }
    uint32_t link = db.FindFan("B2", 20)->Link;
    EXPECT_EQ(link, 0xDEADBEEFu);

    rec.Clear();
    rec.Script({Answer::No});
    db.SaveIfAltered();
    ASSERT_EQ(rec.Messages().size(), 1u);
    EXPECT_EQ(rec.Messages()[0].text, kSaveQuestion);
    EXPECT_EQ(rec.Messages()[0].caption, "Confirm");
    EXPECT_EQ(rec.Messages()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(ReadBytes(file), original);

    rec.Script({Answer::Yes});
    db.SaveIfAltered();
  }
  const std::vector<char> saved = ReadBytes(file);
  ASSERT_EQ(saved.size(), sizeof(FanDbfHeader) + 6 * sizeof(FanRecord) + 2 * sizeof(DerateTable));
  FanDbfHeader h;
  std::memcpy(&h, saved.data(), sizeof h);
  EXPECT_STREQ(h.Signature, "Drovan DBF 3.0");
  const int fanCount = h.FanCount, derateCount = h.DerateCount;
  const uint32_t marker = h.SmoothingMarker;
  EXPECT_EQ(fanCount, 6);
  EXPECT_EQ(derateCount, 2);
  EXPECT_EQ(marker, 97531u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // no temporary

  rec.Clear();
  FanDBF again(dir);
  EXPECT_TRUE(rec.Messages().empty());
  EXPECT_FALSE(again.IsAltered);
  again.SaveIfAltered();  // unaltered: no question
  EXPECT_TRUE(rec.Messages().empty());
  again.IsAltered = true;
  rec.Script({Answer::Yes});
  again.SaveIfAltered();
  EXPECT_EQ(ReadBytes(file), saved);
}

TEST_F(FanDBFTest, CursorOperations) {
  FanDBF db(dir);  // no file yet: empty database
  EXPECT_EQ(db.GetFan(nullptr, 0), nullptr);
  EXPECT_EQ(db.NextFan(), nullptr);
  for (auto r : {MakeFan("B2", 20, 6), MakeFan("A", 30, 2), MakeFan("B2", 10, 5),
                 MakeFan("A", 30, 3), MakeFan("A10", 5, 4), MakeFan("A", 10, 1)}) {
    db.AddFan(r, false);
    EXPECT_EQ(Key(db.CurrentFan()), Key(&r));  // the new node becomes the cursor
  }
  EXPECT_EQ(db.FanCount, 6);

  struct Case { const char* name; int index; const char* expect; } cases[] = {
      {"A", 0, "A/10#1"},   {"A", 1, "A/30#3"}, {"A", 2, "A/30#2"}, {"A", 3, "null"},
      {"B2", 1, "B2/20#6"}, {"C", 0, "null"},   {"A1", 0, "null"},  {"A", -1, "null"},
      {nullptr, 3, "A10/5#4"}, {nullptr, 5, "B2/20#6"}, {nullptr, 6, "null"}};
  for (const auto& c : cases) {
    db.GetFan("A", 0);
    FanRecord* r = db.GetFan(c.name, c.index);
    EXPECT_EQ(Key(r), c.expect) << (c.name ? c.name : "null") << " " << c.index;
    EXPECT_EQ(db.CurrentFan(), r);
  }
  // A null cursor stays null.
  EXPECT_EQ(db.NextFan(), nullptr);

  // The walk of one type ends where the name changes; at the end of the list the cursor is null.
  db.GetFan("A10", 0);
  EXPECT_EQ(Key(db.NextFan()), "B2/10#5");
  EXPECT_EQ(Key(db.NextFan()), "B2/20#6");
  EXPECT_EQ(db.NextFan(), nullptr);
  EXPECT_EQ(db.CurrentFan(), nullptr);

  db.GetFan("B2", 0);
  EXPECT_EQ(Key(db.FindFan("A", 30)), "A/30#3");  // the first of equal sizes
  EXPECT_EQ(db.FindFan("A", 20), nullptr);
  EXPECT_EQ(db.FindFan("a", 10), nullptr);
  EXPECT_EQ(Key(db.CurrentFan()), "B2/10#5");  // untouched by FindFan

  db.GetFan("A", 2);
  db.DeleteFan();
  EXPECT_EQ(Key(db.CurrentFan()), "A10/5#4");
  db.GetFan(nullptr, 4);
  db.DeleteFan();
  EXPECT_EQ(db.CurrentFan(), nullptr);
  db.DeleteFan();  // nothing under a null cursor
  EXPECT_EQ(db.FanCount, 4);
  EXPECT_EQ(ListOrder(db), (std::vector<std::string>{"A/10#1", "A/30#3", "A10/5#4", "B2/10#5"}));
}

TEST_F(FanDBFTest, DerateTables) {
  FanDBF db(dir);
  db.AddDerateTable(MakeDerate("J", 0.0f));
  db.AddDerateTable(MakeDerate("H", 0.0f));
  db.AddDerateTable(MakeDerate("H", 9.0f));
  EXPECT_EQ(rec.Texts(), std::vector<std::string>{"Derate table insertion error.  Two tables of same name."});
  EXPECT_EQ(db.DerateCount, 2);
  EXPECT_EQ(std::string(db.CurrentDerate()->Name), "H");  // left on the existing table

  // Factor[m][r] = 100 m + r, so the value names the row.
  struct Case { int temperature; double row; } rows[] = {
      {-40, 0}, {70, 0}, {71, 1}, {200, 1}, {201, 2}, {650, 7}, {651, 8}, {900, 11}, {901, 12},
      {5000, 12}};
  for (const auto& c : rows)
    EXPECT_DOUBLE_EQ(db.DerateFactor("H", 3, c.temperature), 300 + c.row) << c.temperature;
  EXPECT_DOUBLE_EQ(db.DerateFactor("H", 7, 1000), 712.0);
  EXPECT_DOUBLE_EQ(db.DerateFactor("H", 8, 70), 0.0);
  EXPECT_DOUBLE_EQ(db.DerateFactor("X", 0, 70), 0.0);

  DerateTable* t = db.GetDerateTable("J");
  ASSERT_EQ(t, &db.WorkDerate);
  uint32_t link = t->Link;
  EXPECT_EQ(link, 0u);
  EXPECT_EQ(std::string(db.CurrentDerate()->Name), "J");
  db.DeleteDerateTable();
  EXPECT_EQ(db.CurrentDerate(), nullptr);
  EXPECT_EQ(db.DerateCount, 1);
  EXPECT_EQ(db.GetDerateTable("J"), nullptr);
}

TEST(FanDBFRound2, RoundsHalvesAwayFromZeroOnBothSides) {
  struct Case { double x, expect; } cases[] = {
      {1.236, 1.24},   {1.234, 1.23},   {-1.234, -1.23}, {-1.236, -1.24}, {2.0, 2.0},
      {-50.0, -50.0},  {0.125, 0.13},   {-0.125, -0.13}, {-0.375, -0.38}, {0.005, 0.01},
      {-0.005, -0.01}, {-2.5, -2.5},    {-0.004, 0.0},   {0.004, 0.0},    {-12345.675, -12345.68}};
  for (const auto& c : cases) {
    const double r = FanDBF::Round2(c.x);
    EXPECT_NEAR(r, c.expect, 1e-9) << c.x;
    EXPECT_FALSE(std::signbit(r) && r == 0.0) << c.x << " gives a negative zero";
  }
}

void SetFanCount(const fs::path& p, uint16_t count) {
  std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(offsetof(FanDbfHeader, FanCount));
  f.write(reinterpret_cast<const char*>(&count), sizeof count);
}

// What a test can compare of a file that is not a regular one: its type, or its bytes.
std::string Snapshot(const fs::path& p) {
  const fs::file_status st = fs::symlink_status(p);
  if (fs::is_regular_file(st) && fs::file_size(p) > (1 << 20)) {
    return "size " + std::to_string(fs::file_size(p));  // a sparse giant is not read
  }
  if (fs::is_regular_file(st)) {
    const std::vector<char> bytes = ReadBytes(p);
    return std::string(bytes.begin(), bytes.end());
  }
  return "type " + std::to_string(static_cast<int>(st.type()));
}

// Files that must be neither loaded nor ever rewritten: each gets its message, loads nothing,
// and a Yes at exit leaves it as it was.
TEST_F(FanDBFTest, RejectedFilesAreLeftAlone) {
  const std::string named = "The fan database '" + file.string() + "' ";
  const std::string sampleBack =
      " Move it out of the data folder, then start the program again: the shipped sample is "
      "copied in.";
  const std::string damaged = named + FanDBF::kDamagedText + sampleBack;
  struct Case { const char* what; std::string text, caption; } cases[] = {
      {"version", "Database is not Version 3.0", ""},
      {"short header",
       "Database is not Version 3.0\n" + named + "is cut short: it ends within its header." +
           sampleBack,
       ""},
      {"empty", "Database is not Version 3.0\n" + named + "is empty." + sampleBack, ""},
      {"truncated", named + "is cut short: it holds 5962 of the 5963 bytes its header counts." +
                        sampleBack,
       "Error"},
      {"count down by one", damaged, "Error"},
      {"count down by many", damaged, "Error"},
      {"trailing bytes", damaged, "Error"},
      {"huge sparse file", damaged, "Error"},
      {"folder", named + "is a folder. Move or rename that folder, then try again.", "Error"},
      {"fifo", named + "is not a regular file. Move or rename it, then try again.", "Error"},
      {"link loop",
       named + "can not be read (Too many levels of symbolic links): its links lead round in a "
               "loop. Remove or change one of them, then try again.",
       "Error"}};
  for (const auto& c : cases) {
    const std::string what = c.what;
    fs::remove_all(file);
    if (what == "version") {
      WriteDb(file, {MakeFan("A", 10, 1)}, {}, FanDBF::kSmoothingMarker, "Drovan DBF 2.0");
    } else if (what == "short header") {
      std::ofstream(file, std::ios::binary) << "Drovan DBF 3.0";
    } else if (what == "empty") {
      std::ofstream(file, std::ios::binary);
    } else if (what == "folder") {
      fs::create_directory(file);
    } else if (what == "fifo") {
      ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);  // reading it would block for ever
    } else if (what == "link loop") {
      fs::create_symlink("fandbf.dat", file);
    } else {
      WriteSample();  // six records
      if (what == "truncated") fs::resize_file(file, fs::file_size(file) - 1);
      if (what == "count down by one") SetFanCount(file, 5);
      if (what == "count down by many") SetFanCount(file, 2);  // 6 with one bit cleared
      if (what == "trailing bytes") std::ofstream(file, std::ios::binary | std::ios::app) << '\0';
      if (what == "huge sparse file") fs::resize_file(file, std::uintmax_t{1} << 40);
    }
    const std::string before = Snapshot(file);
    rec.Clear();
    {
      FanDBF db(dir);
      ASSERT_EQ(rec.Messages().size(), 1u) << what;
      EXPECT_EQ(rec.Messages()[0].text, c.text) << what;
      EXPECT_EQ(rec.Messages()[0].caption, c.caption) << what;
      EXPECT_FALSE(db.IsOpen()) << what;
      EXPECT_TRUE(db.HasError) << what;
      EXPECT_EQ(db.FanCount, 0) << what;
      EXPECT_EQ(db.DerateCount, 0) << what;
      EXPECT_EQ(db.GetFan(nullptr, 0), nullptr) << what;
      db.IsAltered = true;
      rec.Script({Answer::Yes});
      db.SaveIfAltered();
      EXPECT_EQ(rec.Messages().size(), 1u) << what;  // never asked
    }
    EXPECT_EQ(Snapshot(file), before) << what;
  }
}

// A file that is there but that the user may not read is named for what keeps it, is not
// loaded and is never rewritten. Loaded by a user whom permissions bind; another user's file
// only where the super-user can hand it over.
TEST_F(FanDBFTest, AFileTheUserMayNotReadIsNamedForWhatKeepsIt) {
  fs::permissions(dir, fs::perms(0755));
  struct Case {
    const char* what;
    bool onlyForTheSuperUser;
    std::string said;  // after "The fan database '<file>' "
  } cases[] = {
      {"our file of mode 000", false,
       "is not readable. Allow yourself to read it, then try again."},
      {"another user's file of mode 0600", true,
       "belongs to another user, root, and you may not read it. Ask root to let you read it, "
       "then try again."},
      {"our file in our folder of mode 000", false, "lies in the folder '"},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string what = c.what;
    if (c.onlyForTheSuperUser && !SuperUser()) continue;
    const fs::path folder = dir / std::to_string(++made);
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms(0755));
    const fs::path db = folder / FanDBF::kFileName;
    WriteDb(db, {MakeFan("A", 10, 1)}, {}, FanDBF::kSmoothingMarker);
    const std::string before = Snapshot(db);
    if (what != "another user's file of mode 0600") HandToBoundUser(db);
    if (what == "our file in our folder of mode 000") {
      HandToBoundUser(folder);
      fs::permissions(folder, fs::perms::none);
    } else {
      fs::permissions(db, what == "our file of mode 000" ? fs::perms::none : fs::perms(0600));
    }
    const std::string said = SaidByChild(true, [&] {
      rec.Clear();
      FanDBF loaded(folder);
      loaded.IsAltered = true;
      rec.Script({Answer::Yes});
      loaded.SaveIfAltered();  // never asked, never written
      if (rec.Messages().size() != 1 || loaded.IsOpen() || !loaded.HasError) {
        return std::string("loaded, or said ") + std::to_string(rec.Messages().size());
      }
      return rec.Messages()[0].text;
    });
    fs::permissions(folder, fs::perms::owner_all);
    fs::permissions(db, fs::perms(0644));
    const std::string closedFolder =
        c.said == "lies in the folder '"
            ? folder.string() + "', which you may not enter. Allow yourself to enter it, then "
                                "try again."
            : "";
    EXPECT_EQ(said, "The fan database '" + db.string() + "' " + c.said + closedFolder);
    EXPECT_EQ(Snapshot(db), before);
  }
  if (!SuperUser()) GTEST_SKIP() << kNeedsSuperUser;
}

// Loading sorts in one go; the lists, messages and cursors are those of inserting every record
// and table one by one in file order and then cleaning orphans from the head of the list.
TEST_F(FanDBFTest, LoadKeepsTheOrderOfInsertingOneByOne) {
  std::mt19937 random(7);
  std::vector<std::string> names = {"A", "a", "A1", "A10", "B", "B2", "H", "HDW", "Z9", "ZZ"};
  std::vector<FanRecord> fans;
  for (uint32_t i = 0; i < 400; ++i)  // few sizes, so many records share name and size
    fans.push_back(MakeFan(names[random() % 8].c_str(), static_cast<uint16_t>(random() % 6), i));
  std::vector<DerateTable> tables;
  for (int i = 0; i < 30; ++i)
    tables.push_back(MakeDerate(names[random() % names.size()].c_str(), float(i)));
  WriteDb(file, fans, tables);

  FanDBF loaded(dir);
  const std::vector<std::string> loadMessages = rec.Texts();
  rec.Clear();

  FanDBF reference(dir / "no folder");  // an empty database
  rec.Clear();
  for (auto f : fans) reference.AddFan(f, false);
  for (const auto& t : tables) reference.AddDerateTable(t);
  std::vector<std::string> expectedMessages = rec.Texts();
  std::sort(names.begin(), names.end(), [](const std::string& x, const std::string& y) {
    return platform::CompareFanNames(x.c_str(), y.c_str()) < 0;
  });
  for (const std::string& name : names) {
    if (reference.GetFan(name.c_str(), 0) != nullptr) continue;
    DerateTable* cursor = reference.CurrentDerate();
    if (reference.GetDerateTable(name.c_str()) == nullptr) {
      // Not a table of the list: the cursor goes back where it was.
      if (cursor) reference.GetDerateTable(std::string(cursor->Name, strnlen(cursor->Name, 10)).c_str());

      continue;
    }
    expectedMessages.push_back(name);
    reference.DeleteDerateTable();
  }

  EXPECT_EQ(loadMessages, expectedMessages);
  EXPECT_EQ(ListOrder(loaded), ListOrder(reference));
  EXPECT_EQ(loaded.FanCount, 400);
  EXPECT_EQ(loaded.DerateCount, reference.DerateCount);
  const auto cursorName = [](FanDBF& db) {
    DerateTable* t = db.CurrentDerate();
    return t ? std::string(t->Name, strnlen(t->Name, 10)) : "null";
  };
  EXPECT_EQ(cursorName(loaded), cursorName(reference));
  for (const std::string& name : names) {
    DerateTable* l = loaded.GetDerateTable(name.c_str());
    DerateTable* r = reference.GetDerateTable(name.c_str());
    ASSERT_EQ(l == nullptr, r == nullptr) << name;
    if (l) {
      EXPECT_EQ(+l->Factor[0][0], +r->Factor[0][0]) << name;  // the same table was kept
    }
  }
}

TEST_F(FanDBFTest, MissingFileStartsEmptyInTheDataFolder) {
  setenv("DROVAN_DATA_DIR", dir.c_str(), 1);
  {
    FanDBF db;
    EXPECT_EQ(db.FilePath, file);
    EXPECT_TRUE(rec.Messages().empty());
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.GetFan(nullptr, 0), nullptr);
    db.SaveIfAltered();
    EXPECT_TRUE(rec.Messages().empty());
  }
  unsetenv("DROVAN_DATA_DIR");
  ASSERT_TRUE(fs::exists(file));
  // The new file is a valid empty database the next start reads without complaint.
  FanDBF again(dir);
  EXPECT_TRUE(rec.Messages().empty());
  EXPECT_TRUE(again.IsOpen());
  EXPECT_FALSE(again.HasError);

  FanDBF nowhere(dir / "no such folder");
  EXPECT_EQ(rec.Texts(), std::vector<std::string>{
                             "Couldn't create the Drovan database.\nCan not write '" +
                             (dir / "no such folder" / "fandbf.dat").string() +
                             "': No such file or directory."});
  EXPECT_FALSE(nowhere.IsOpen());

  // A link to nothing is there: named with where it leads, not as a file that exists, and left.
  const fs::path linked = dir / "linked";
  fs::create_directory(linked);
  fs::create_symlink("gone.dat", linked / "fandbf.dat");
  rec.Clear();
  FanDBF dangling(linked);
  EXPECT_EQ(rec.Texts(), std::vector<std::string>{
                             "Couldn't create the Drovan database.\nThe fan database '" +
                             (linked / "fandbf.dat").string() +
                             "' is a symbolic link to 'gone.dat', where nothing is. Remove the "
                             "link, or put a fan database where it leads, then start the program "
                             "again."});
  EXPECT_FALSE(dangling.IsOpen());
  EXPECT_TRUE(fs::is_symlink(linked / "fandbf.dat"));
  EXPECT_FALSE(fs::exists(linked / "gone.dat"));
}

TEST_F(FanDBFTest, FailedSaveKeepsTheOldFileAndTheData) {
  WriteSample();
  FanDBF db(dir);
  const std::vector<char> before = ReadBytes(file);
  const std::string failed = FanDBF::kSaveFailedText;

  // A file nobody may write is not replaced; the data stay altered for another try.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  rec.Clear();
  rec.Script({Answer::Yes});
  db.SaveIfAltered();
  EXPECT_EQ(rec.Texts(), (std::vector<std::string>{kSaveQuestion,
                                                   failed + "\n'" + file.string() +
                                                       "' is read-only. Allow yourself to "
                                                       "write it, then try again."}));
  EXPECT_EQ(rec.Messages().back().caption, "Error");
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0444));
  EXPECT_TRUE(db.IsAltered);
  fs::permissions(file, fs::perms(0644));
  rec.Script({Answer::Yes});
  db.SaveIfAltered();
  EXPECT_EQ(rec.Messages().size(), 3u);
  EXPECT_NE(ReadBytes(file), before);

  // More records than the 16-bit count can describe would read back wrong: 65,536 are not
  // saved, and the message says why; 65,535 are.
  const std::vector<char> saved = ReadBytes(file);
  for (int size = 1; db.FanCount < 65536; ++size) {
    FanRecord more = MakeFan("ZZ", static_cast<uint16_t>(size), 0);
    db.AddFan(more, false);
  }
  const std::string tables = std::to_string(db.DerateCount);
  rec.Clear();
  rec.Script({Answer::Yes});
  EXPECT_FALSE(db.SaveIfAltered());
  EXPECT_EQ(rec.Texts(),
            (std::vector<std::string>{
                kSaveQuestion, std::string(FanDBF::kNotSavedText) +
                                   "\nfandbf.dat holds at most 65535 records and 65535 derate "
                                   "tables; the data have 65536 records and " +
                                   tables + " derate tables."}));
  EXPECT_EQ(rec.Messages().back().caption, "Error");
  EXPECT_EQ(ReadBytes(file), saved);
  EXPECT_TRUE(db.IsAltered);

  db.GetFan("ZZ", 0);
  db.DeleteFan();
  rec.Clear();
  rec.Script({Answer::Yes});
  EXPECT_TRUE(db.SaveIfAltered());
  EXPECT_EQ(rec.Texts(), std::vector<std::string>{kSaveQuestion});
  EXPECT_EQ(fs::file_size(file), FanDbfFileSize(65535, std::stoul(tables)));
  FanDBF reread(dir);
  EXPECT_EQ(reread.FanCount, 65535);
  EXPECT_NE(reread.FindFan("ZZ", 65536 - 6), nullptr);
}

// A link stays a link with its target rewritten, and the file keeps its permission bits.
TEST_F(FanDBFTest, SaveKeepsTheLinkAndTheMode) {
  fs::create_directory(dir / "real");
  const fs::path target = dir / "real" / "fans.dat";
  WriteSample();
  fs::rename(file, target);
  fs::create_symlink("real/fans.dat", file);
  fs::permissions(target, fs::perms(0640));
  FanDBF db(dir);
  ASSERT_TRUE(db.IsAltered);
  rec.Script({Answer::Yes});
  db.SaveIfAltered();
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(fs::read_symlink(file), "real/fans.dat");
  EXPECT_EQ(fs::file_size(target),
            sizeof(FanDbfHeader) + 6 * sizeof(FanRecord) + 2 * sizeof(DerateTable));
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 1);
}

// Two programs saving into one folder at once: the file is always one of the two, whole.
TEST_F(FanDBFTest, SavesAtTheSameTimeEachLeaveAWholeFile) {
  WriteSample();
  FanDBF first(dir), second(dir);
  FanRecord extra = MakeFan("C", 40, 9);
  second.AddFan(extra, false);
  const auto contents = [](FanDBF& db) {
    std::vector<FanRecord> fans;
    for (FanRecord* r = db.GetFan(nullptr, 0); r != nullptr; r = db.NextFan()) fans.push_back(*r);
    return fans;
  };
  const std::vector<FanRecord> a = contents(first), b = contents(second);
  const std::vector<DerateTable> tables = {MakeDerate("A", 0.0f)};
  const auto save = [&](const std::vector<FanRecord>& fans, std::atomic<int>& failures) {
    for (int i = 0; i < 40; ++i)
      if (!WriteFanDbfFile(file, fans, tables, FanDBF::kSmoothingMarker)) ++failures;
  };
  std::atomic<int> failures{0};
  std::thread one(save, std::cref(a), std::ref(failures));
  std::thread two(save, std::cref(b), std::ref(failures));
  one.join();
  two.join();
  EXPECT_EQ(failures, 0);
  const size_t size = fs::file_size(file);
  EXPECT_TRUE(size == FanDbfFileSize(6, 1) || size == FanDbfFileSize(7, 1)) << size;
  rec.Clear();
  FanDBF reread(dir);
  EXPECT_TRUE(rec.Messages().empty());
  EXPECT_TRUE(reread.FanCount == 6 || reread.FanCount == 7);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FanDBFTest, MissingMarkerGeneratesSmoothingFactors) {
  WriteDb(file, {MakeFan("H", 20, 2), MakeFan("H", 10, 1)}, {MakeDerate("H", 1.0f)}, 0);
  FanDBF db(dir);
  ASSERT_EQ(rec.Messages().size(), 1u);
  EXPECT_EQ(rec.Messages()[0].text, "Generating Fan Curve Smoothing Factors -- please wait.");
  EXPECT_EQ(rec.Messages()[0].caption, "DBF Maintenance");
  EXPECT_TRUE(db.IsAltered);
  std::vector<std::pair<double, double>> factors;
  for (FanRecord* r = db.GetFan("H", 0); r != nullptr; r = db.NextFan()) {
    FanData fresh(MakeFan("H", r->Size, r->BaseRPM), true, false);
    double sp = r->SPSmoothing, bhp = r->BHPSmoothing;
    EXPECT_EQ(sp, fresh.SPCurve.ChosenFactor);
    EXPECT_EQ(bhp, fresh.BHPCurve.ChosenFactor);
    factors.emplace_back(sp, bhp);
  }
  ASSERT_EQ(factors.size(), 2u);

  rec.Script({Answer::Yes});
  db.SaveIfAltered();
  rec.Clear();
  FanDBF again(dir);
  EXPECT_TRUE(rec.Messages().empty());  // the marker is now there
  EXPECT_FALSE(again.IsAltered);
  std::vector<std::pair<double, double>> reloaded;
  for (FanRecord* r = again.GetFan("H", 0); r != nullptr; r = again.NextFan()) {
    double sp = r->SPSmoothing, bhp = r->BHPSmoothing;
    reloaded.emplace_back(sp, bhp);
  }
  EXPECT_EQ(reloaded, factors);
}

}  // namespace

// Files the program wrote itself are in list order; the load takes them as they are, but a
// repeated name and size still comes out newest first, as inserting one by one gives.
TEST_F(FanDBFTest, LoadOfAFileInListOrderMatchesInsertingOneByOne) {
  const std::vector<std::vector<FanRecord>> files = {
      {MakeFan("A", 10, 1), MakeFan("A", 20, 2), MakeFan("A10", 5, 3), MakeFan("B", 1, 4)},
      {MakeFan("A", 10, 1), MakeFan("A", 10, 2), MakeFan("A", 10, 3), MakeFan("B", 1, 4),
       MakeFan("B", 1, 5)},
      {MakeFan("B", 1, 1), MakeFan("A", 10, 2)},
      {MakeFan("A", 10, 1)},
      {},
  };
  for (const std::vector<FanRecord>& fans : files) {
    WriteDb(file, fans, {});
    FanDBF loaded(dir);
    EXPECT_TRUE(rec.Texts().empty());
    FanDBF reference(dir / "no folder");  // an empty database
    rec.Clear();
    for (FanRecord f : fans) reference.AddFan(f, false);
    EXPECT_EQ(ListOrder(loaded), ListOrder(reference));
    if (!fans.empty()) {
      EXPECT_EQ(Key(&loaded.WorkRecord), Key(&fans.back()));
    }
  }
}

// Two programs that both loaded the file: the one that saves second is asked before it replaces
// the other's save; No keeps the file and says that the edits were not saved.
TEST_F(FanDBFTest, ASaveOfAnotherProgramIsReplacedOnlyWhenTheUserSaysSo) {
  WriteDb(file, {MakeFan("A", 10, 1), MakeFan("A", 20, 2)}, {MakeDerate("A", 0.0f)});
  FanDBF first(dir), second(dir);
  FanRecord c = MakeFan("C", 40, 9), b = MakeFan("B", 30, 7);
  second.AddFan(c, false);
  second.SetAltered();
  rec.Script({Answer::Yes});
  second.SaveIfAltered();
  const std::vector<char> secondSaved = ReadBytes(file);
  first.AddFan(b, false);
  first.SetAltered();

  rec.Clear();
  rec.Script({Answer::Yes, Answer::No});
  first.SaveIfAltered();
  EXPECT_EQ(rec.Texts(),
            (std::vector<std::string>{kSaveQuestion, FanDBF::kChangedText, FanDBF::kNotSavedText}));
  EXPECT_EQ(rec.Messages()[1].caption, "File Changed");
  EXPECT_EQ(ReadBytes(file), secondSaved);

  rec.Clear();
  rec.Script({Answer::Yes, Answer::Yes});
  first.SaveIfAltered();
  EXPECT_EQ(rec.Texts(), (std::vector<std::string>{kSaveQuestion, FanDBF::kChangedText}));
  FanDBF reread(dir);
  EXPECT_NE(reread.FindFan("B", 30), nullptr);
  EXPECT_EQ(reread.FindFan("C", 40), nullptr);
  // What it wrote is its own: the next save asks only the usual question.
  rec.Clear();
  rec.Script({Answer::Yes});
  first.SaveIfAltered();
  EXPECT_EQ(rec.Texts(), std::vector<std::string>{kSaveQuestion});
}

// Two programs loaded the same file and save at the same moment, answering Yes to everything:
// whichever save lands last replaced the other's, and so must have been asked.
TEST_F(FanDBFTest, SavesAtTheSameMomentAskBeforeReplacingTheOther) {
  for (int round = 0; round < 12; ++round) {
    WriteDb(file, {MakeFan("A", 10, 1)}, {MakeDerate("A", 0.0f)});
    int loaded[2], go[2];
    ASSERT_EQ(pipe(loaded), 0);
    ASSERT_EQ(pipe(go), 0);
    const char* types[] = {"B", "C"};
    pid_t children[2];
    for (int p = 0; p < 2; ++p) {
      children[p] = fork();
      ASSERT_GE(children[p], 0);
      if (children[p] == 0) {
        FanDBF db(dir);
        FanRecord mine = MakeFan(types[p], 20, 5);
        db.AddFan(mine, false);
        db.SetAltered();
        char byte = 'x';
        if (write(loaded[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) _exit(3);
        rec.Clear();
        rec.Script({Answer::Yes, Answer::Yes});
        db.SaveIfAltered();
        const auto texts = rec.Texts();
        _exit(std::find(texts.begin(), texts.end(), FanDBF::kChangedText) != texts.end() ? 1 : 0);
      }
    }
    char bytes[2];
    for (int got = 0; got < 2;) {
      const ssize_t n = read(loaded[0], bytes, 2);
      ASSERT_GT(n, 0);
      got += static_cast<int>(n);
    }
    ASSERT_EQ(write(go[1], "gg", 2), 2);
    int asked[2];
    for (int p = 0; p < 2; ++p) {
      int status = 0;
      ASSERT_EQ(waitpid(children[p], &status, 0), children[p]);
      ASSERT_TRUE(WIFEXITED(status));
      asked[p] = WEXITSTATUS(status);
      ASSERT_LE(asked[p], 1);
    }
    for (int fd : {loaded[0], loaded[1], go[0], go[1]}) close(fd);
    rec.Clear();
    FanDBF result(dir);
    const bool hasB = result.FindFan("B", 20) != nullptr, hasC = result.FindFan("C", 20) != nullptr;
    ASSERT_NE(hasB, hasC) << "round " << round;
    EXPECT_EQ(asked[hasB ? 0 : 1], 1) << "round " << round << ": a save replaced another unasked";
  }
}
