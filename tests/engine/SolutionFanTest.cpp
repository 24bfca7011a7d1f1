// The record a shown solution row reads (grid, Curve and Sound pages): the first of its type and
// size in the list, kept from the search, and right again after the list changed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "SearchTestDb.h"
#include "engine/FanDBF.h"
#include "engine/FindSolution.h"
#include "engine/Schedule.h"

namespace {

// Every record the test writes carries its own fan diameter, so a record read back names itself.
FanRecord MarkedRecord(const char* type, int size, double bhpScale, float marker) {
  FanRecord r = searchtest::MakeRecord(type, size, bhpScale);
  r.FanDiameter = marker;
  return r;
}

// Type A before the searched type J. J has sizes 10 to 110; the power scales are out of size
// order, so the ten best are kept in another order than the search meets them, and sizes 100
// and 110, the weakest, are left out. Size 30 is there twice: the later one in the file, which
// the load puts first in the list, is the one a row of size 30 shows.
struct RowsDatabase {
  std::vector<FanRecord> fans;
  std::map<int, float> shown;  // size -> marker of the record its rows show
};

RowsDatabase MakeRowsDatabase() {
  RowsDatabase d;
  d.fans.push_back(MarkedRecord("A", 30, 1.0, 5.0f));
  const double scales[11] = {1.07, 1.02, 1.00, 1.09, 1.04, 1.01, 1.08, 1.03, 1.06, 1.45, 1.50};
  for (int i = 0; i < 11; ++i) {
    const int size = 10 * (i + 1);
    const float marker = 20.0f + static_cast<float>(i);
    d.fans.push_back(MarkedRecord("J", size, scales[i], marker));
    d.shown[size] = marker;
  }
  d.fans.push_back(MarkedRecord("J", 30, 1.005, 40.0f));
  d.shown[30] = 40.0f;
  return d;
}

struct RowsRun {
  std::unique_ptr<searchtest::TempDb> files;
  std::unique_ptr<FanDBF> db;
  Schedule schedule;
  FindSolution search;
};

std::unique_ptr<RowsRun> SearchRows(const std::vector<FanRecord>& fans) {
  auto run = std::make_unique<RowsRun>();
  run->files = std::make_unique<searchtest::TempDb>(
      fans, std::vector<DerateTable>{searchtest::MakeDerate("J")});
  run->db = std::make_unique<FanDBF>(run->files->Folder());
  ScheduleEntry& e = run->schedule.Current();
  std::strcpy(e.TYPE, "J");
  e.ACFM = 5000.0;
  e.SP = 7.5;
  e.RPM = 1750;
  e.WIDTH = 100.0;
  run->search.Search(*run->db, run->schedule, 70);
  return run;
}

// Deletes the record of the type that carries the marker, as the editor deletes its selection.
void DeleteMarked(FanDBF& db, const char* type, float marker) {
  for (FanRecord* r = db.GetFan(type, 0); r != nullptr; r = db.NextFan()) {
    if (r->FanDiameter == marker) {
      db.DeleteFan();
      return;
    }
  }
  FAIL() << "no record marked " << marker;
}

// The marker each kept row shows, 0 where its record is gone.
std::map<int, float> ShownMarkers(const FindSolution& search, FanDBF& db) {
  std::map<int, float> shown;
  for (int i = 0; i < search.SolutionCount; ++i) {
    const SolutionRecord& s = search.Solutions[i];
    const FanRecord* r = search.SolutionFan(db, s);
    if (r != nullptr) {
      EXPECT_EQ(+r->Size, +s.FanSize);
      EXPECT_EQ(std::strncmp(r->TypeName, "J", sizeof r->TypeName), 0);
    }
    const float marker = r != nullptr ? +r->FanDiameter : 0.0f;
    const auto [at, added] = shown.emplace(+s.FanSize, marker);
    EXPECT_TRUE(added || at->second == marker) << "rows of size " << +s.FanSize << " differ";
  }
  return shown;
}

// The markers of the ten kept sizes.
std::map<int, float> Kept(std::map<int, float> markers) {
  markers.erase(100);
  markers.erase(110);
  return markers;
}

}  // namespace

TEST(SolutionFan, RowsShowTheFirstRecordOfTheirSizeWithoutAWalk) {
  const RowsDatabase d = MakeRowsDatabase();
  auto run = SearchRows(d.fans);
  ASSERT_EQ(run->search.SolutionCount, FindSolution::kMaxSolutions);
  const uint64_t before = run->db->RecordsVisited();
  const std::map<int, float> shown = ShownMarkers(run->search, *run->db);
  EXPECT_EQ(run->db->RecordsVisited(), before) << "a shown row walked the list";
  // Both records of size 30 are kept and show the first.
  EXPECT_EQ(shown, Kept(d.shown));
  int rowsOf30 = 0;
  for (const SolutionRecord& s : run->search.Solutions) rowsOf30 += s.FanSize == 30;
  EXPECT_EQ(rowsOf30, 2);
}

// The database editor adds and deletes records while a search's rows stay on the pages; each
// row then shows what a lookup of the changed list gives.
TEST(SolutionFan, RowsFollowTheListAfterItChanged) {
  const RowsDatabase d = MakeRowsDatabase();
  const std::map<int, float> kept = Kept(d.shown);
  const struct {
    const char* what;
    std::function<void(FanDBF&)> change;
    std::map<int, float> shown;
  } cases[] = {
      {"a type added before the searched one",
       [](FanDBF& db) {
         FanRecord r = MarkedRecord("A", 10, 1.0, 6.0f);
         db.AddFan(r, false);
       },
       kept},
      {"a newer record of a shown size added, which goes first",
       [](FanDBF& db) {
         FanRecord r = MarkedRecord("J", 40, 1.0, 77.0f);
         db.AddFan(r, false);
       },
       [&] {
         auto m = kept;
         m[40] = 77.0f;
         return m;
       }()},
      {"a shown record replaced as the editor replaces it",
       [](FanDBF& db) {
         FanRecord r = MarkedRecord("J", 50, 1.0, 55.0f);
         db.AddFan(r, true);
         DeleteMarked(db, "J", 24.0f);
       },
       [&] {
         auto m = kept;
         m[50] = 55.0f;
         return m;
       }()},
      {"the first of a repeated size deleted", [](FanDBF& db) { DeleteMarked(db, "J", 40.0f); },
       [&] {
         auto m = kept;
         m[30] = 22.0f;
         return m;
       }()},
      {"a shown size deleted", [](FanDBF& db) { DeleteMarked(db, "J", 25.0f); },
       [&] {
         auto m = kept;
         m[60] = 0.0f;
         return m;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto run = SearchRows(d.fans);
    ASSERT_EQ(run->search.SolutionCount, FindSolution::kMaxSolutions);
    c.change(*run->db);
    EXPECT_EQ(ShownMarkers(run->search, *run->db), c.shown);
    // Once looked up again, the rows keep showing the changed list's records.
    EXPECT_EQ(ShownMarkers(run->search, *run->db), c.shown);
  }
}

// Rows of a search shown against a database loaded again from a changed file.
TEST(SolutionFan, RowsOfAReloadedDatabaseShowItsRecords) {
  RowsDatabase d = MakeRowsDatabase();
  auto run = SearchRows(d.fans);
  ASSERT_EQ(run->search.SolutionCount, FindSolution::kMaxSolutions);
  // The same sizes, every marker changed and the type before J gone: other records elsewhere.
  std::vector<FanRecord> changed(d.fans.begin() + 1, d.fans.end());
  std::map<int, float> shown;
  for (FanRecord& r : changed) r.FanDiameter += 100.0f;
  for (const auto& [size, marker] : d.shown) shown[size] = marker + 100.0f;
  run->db.reset();
  searchtest::TempDb files(changed, {searchtest::MakeDerate("J")});
  FanDBF reloaded(files.Folder());
  EXPECT_EQ(ShownMarkers(run->search, reloaded), Kept(shown));
}

// A slot written after the search (the single-size curve puts its size into the first) and a
// copy of a row are looked up by their own type and size.
TEST(SolutionFan, ASlotWrittenSinceAndACopyShowTheirOwnSize) {
  const RowsDatabase d = MakeRowsDatabase();
  auto run = SearchRows(d.fans);
  ASSERT_EQ(run->search.SolutionCount, FindSolution::kMaxSolutions);
  FindSolution& search = run->search;
  const SolutionRecord copy = search.Solutions[0];
  const FanRecord* first = search.SolutionFan(*run->db, copy);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(+first->FanDiameter, d.shown.at(+copy.FanSize));

  SolutionRecord& slot = search.Solutions[0];
  slot = SolutionRecord{};
  slot.FanSize = 110;
  std::memcpy(slot.ModelCode, "J", 2);
  const FanRecord* curve = search.SolutionFan(*run->db, slot);
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(+curve->FanDiameter, d.shown.at(110));
  std::memcpy(slot.ModelCode, "A", 2);
  slot.FanSize = 30;
  const FanRecord* other = search.SolutionFan(*run->db, slot);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(+other->FanDiameter, 5.0f);
}
