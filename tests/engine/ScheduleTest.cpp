/*
 * Checks how a Schedule adds, deletes, copies and pastes fan lines. Its Entries hold the stored
 * fans followed by one working entry, which EntryCount includes and which has to stay last.
 * MakeSchedule builds such a list with numbered tags, a test applies one or two operations, and
 * Tags reads the order back for comparison. DeleteEntries takes line numbers from 1, while
 * CopyEntries and PasteEntries take indexes from 0.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/Schedule.h"

namespace {

// Packed members are read by value: gtest would bind references to misaligned fields.
template <typename T>
T Val(T v) { return v; }

// A schedule of `stored` fans tagged F1, F2, ... followed by the working entry tagged W.
std::unique_ptr<Schedule> MakeSchedule(int stored) {
  auto s = std::make_unique<Schedule>();
  for (int i = 0; i < stored; ++i) {
    // AddDefaultEntry makes the new entry the current one, so each pass tags a fresh entry and the
    // last one is left for W.
    std::snprintf(s->Current().TAG, sizeof s->Current().TAG, "F%d", i + 1);
    s->AddDefaultEntry();
  }
  std::snprintf(s->Current().TAG, sizeof s->Current().TAG, "W");
  // Cleared after the building, so that a test sees the flag set by its own operation alone.
  s->IsModified = 0;
  return s;
}

std::vector<std::string> Tags(const Schedule& s) {
  std::vector<std::string> tags;
  for (int i = 0; i < s.EntryCount; ++i) tags.emplace_back(s.Entries[i].TAG);
  return tags;
}

using Tags_ = std::vector<std::string>;

}  // namespace

// The fields checked below are first moved away from their defaults, so that a Reset which skipped
// one would be noticed.
TEST(Schedule, ResetGivesOneDefaultEntry) {
  auto s = MakeSchedule(3);
  std::snprintf(s->Customer, sizeof s->Customer, "Someone");
  std::snprintf(s->DefaultFileName, sizeof s->DefaultFileName, "job.mdb");
  s->CopyEntries(0, 1);
  s->IsModified = 1;
  s->IsUntitled = 0;
  s->Reset();

  EXPECT_EQ(s->EntryCount, 1);
  EXPECT_EQ(s->CurrentEntry, 0);
  EXPECT_EQ(s->ClipboardCount, 0);
  EXPECT_STREQ(s->Customer, "");
  EXPECT_STREQ(s->DefaultFileName, "");
  EXPECT_EQ(s->ProjectOpen, 1);
  EXPECT_EQ(s->IsModified, 0);
  EXPECT_EQ(s->IsUntitled, 1);
  EXPECT_STREQ(s->Clipboard[0].TAG, "F1");  // the clipboard lines themselves stay

  const ScheduleEntry& e = s->Entries[0];
  EXPECT_STREQ(e.TYPE, "J");
  EXPECT_STREQ(e.TAG, "");
  EXPECT_STREQ(e.SELECTIONSTRING, "Computer Select");
  EXPECT_EQ(Val(e.WIDTH), 100.0);
  EXPECT_EQ(Val(e.DRIVERRPM), 1750.0);
  EXPECT_EQ(Val(e.DRIVEHZ), 60);
  EXPECT_EQ(Val(e.STARTTEMP), 70.0);
  EXPECT_EQ(Val(e.RPM), 0);
  EXPECT_EQ(Val(e.DIRECTDRIVE), 0);
  EXPECT_EQ(Val(e.SpecificSize), 0);
  EXPECT_EQ(Val(e.AirState.DENSITY), 0.075);
  EXPECT_EQ(Val(e.AirState.TEMP), 70.0);
}

TEST(Schedule, DeleteMovesLinesToClipboardAndPasteBringsThemBack) {
  auto s = MakeSchedule(4);
  s->DeleteEntries(2, 3);
  EXPECT_EQ(Tags(*s), (Tags_{"F1", "F4", "W"}));
  EXPECT_EQ(s->CurrentEntry, 1);
  EXPECT_EQ(s->ClipboardCount, 2);
  EXPECT_STREQ(s->Clipboard[0].TAG, "F2");
  EXPECT_STREQ(s->Clipboard[1].TAG, "F3");
  EXPECT_EQ(s->IsModified, 1);

  s->PasteEntries(1);
  EXPECT_EQ(Tags(*s), (Tags_{"F1", "F2", "F3", "F4", "W"}));
  EXPECT_EQ(s->CurrentEntry, 1);
}

TEST(Schedule, DeleteNeverRemovesTheWorkingEntry) {
  struct Range { int start, end; } ranges[] = {{5, 5}, {1, 5}, {4, 6}, {0, 2}, {3, 2}};
  for (const Range& r : ranges) {
    auto s = MakeSchedule(4);
    s->CurrentEntry = 4;
    s->DeleteEntries(r.start, r.end);
    EXPECT_EQ(Tags(*s), (Tags_{"F1", "F2", "F3", "F4", "W"})) << r.start << "-" << r.end;
    EXPECT_EQ(s->CurrentEntry, 4);
    EXPECT_EQ(s->ClipboardCount, 0);
    EXPECT_EQ(s->IsModified, 0);
  }
}

// Pasting inserts before the given index and does not empty the clipboard, so the same lines can
// be pasted again.
TEST(Schedule, CopyThenPasteDuplicatesLines) {
  auto s = MakeSchedule(4);
  s->CopyEntries(1, 2);
  EXPECT_EQ(s->ClipboardCount, 2);
  s->PasteEntries(0);
  EXPECT_EQ(Tags(*s), (Tags_{"F2", "F3", "F1", "F2", "F3", "F4", "W"}));
  EXPECT_EQ(s->CurrentEntry, 0);
  EXPECT_EQ(s->ClipboardCount, 2);
  EXPECT_EQ(s->IsModified, 1);
}

// The limit of 50 includes the working entry: 46 stored + 1 + 3 = 50 just fits, while a fourth
// line would make 51. A paste that does not fit adds no line at all and leaves the schedule
// unmodified.
TEST(Schedule, PastePutsBackEveryLineOrNoneWhenTheyDoNotFit) {
  struct Case {
    const char* how;
    int stored;       // stored fans before the copy
    int first, last;  // entries copied
    int position;     // where they are pasted
    bool fits;
  } cases[] = {
      {"20 lines at entry 20 of 21", 20, 0, 19, 20, true},
      {"3 lines into 46 stored, at the working entry", 46, 0, 2, 46, true},
      {"3 lines into 46 stored, at the top", 46, 0, 2, 0, true},
      {"4 lines into 46 stored", 46, 0, 3, 46, false},
      {"10 lines into 44 stored", 44, 0, 9, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    auto s = MakeSchedule(c.stored);
    s->CopyEntries(c.first, c.last);
    const int k = c.last - c.first + 1;
    // The expected lines, built by hand: the copied tags inserted at the position.
    Tags_ expected = Tags(*s);
    if (c.fits) {
      // Copied out first, because a vector must not be given a range of its own elements to
      // insert.
      Tags_ copied(expected.begin() + c.first, expected.begin() + c.last + 1);
      expected.insert(expected.begin() + c.position, copied.begin(), copied.end());
    }
    s->PasteEntries(c.position);
    EXPECT_EQ(Tags(*s), expected);
    EXPECT_EQ(s->EntryCount, c.stored + 1 + (c.fits ? k : 0));
    EXPECT_EQ(s->ClipboardCount, k) << "the clipboard stays whole";
    EXPECT_EQ(s->IsModified, c.fits ? 1 : 0);
    if (c.fits) {
      EXPECT_EQ(s->CurrentEntry, c.position);
    }
  }
}

// 49 stored fans and the working entry fill all 50 slots. Both pasting and adding then do nothing,
// so W keeps the last slot instead of being overwritten or pushed out.
TEST(Schedule, AFullScheduleTakesNoLine) {
  auto s = MakeSchedule(49);
  s->CopyEntries(0, 0);
  s->PasteEntries(0);
  EXPECT_EQ(s->EntryCount, Schedule::kMaxEntries);
  EXPECT_STREQ(s->Entries[0].TAG, "F1");
  EXPECT_STREQ(s->Entries[49].TAG, "W");

  s->AddDefaultEntry();  // no slot left
  EXPECT_EQ(s->EntryCount, Schedule::kMaxEntries);
  EXPECT_STREQ(s->Entries[49].TAG, "W");
}
