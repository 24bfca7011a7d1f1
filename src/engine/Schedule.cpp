#include "engine/Schedule.h"

#include <algorithm>
#include <cstring>

#include "engine/FixedText.h"

namespace {

ScheduleEntry DefaultEntry() {
  ScheduleEntry e{};  // every byte 0, AirState the default gas
  SetFixedText(e.TYPE, "J");
  e.STARTTEMP = 70.0;
  SetFixedText(e.SELECTIONSTRING, "Computer Select");
  e.SpecificSize = 0;
  e.WIDTH = 100.0;
  e.DRIVERRPM = 1750.0;
  e.DRIVEHZ = 60;
  return e;
}

}  // namespace

Schedule::Schedule() {
  Reset();
  ProjectOpen = 1;
}

void Schedule::Reset() {
  std::memset(DefaultFileName, 0, sizeof DefaultFileName);
  std::memset(Customer, 0, sizeof Customer);
  std::memset(JobLocation, 0, sizeof JobLocation);
  std::memset(Reserved, 0, sizeof Reserved);
  EntryCount = 0;
  ClipboardCount = 0;
  AddDefaultEntry();
  ProjectOpen = 1;
  IsModified = 0;
  IsUntitled = 1;
}

void Schedule::AddDefaultEntry() {
  if (EntryCount >= kMaxEntries) return;  // no slot left; callers refuse before this
  ++EntryCount;
  CurrentEntry = EntryCount - 1;
  Entries[CurrentEntry] = DefaultEntry();
  IsModified = 1;
}

void Schedule::CopyEntries(int first, int last) {
  if (first < 0 || last < first || last >= kMaxEntries) return;
  std::copy(Entries + first, Entries + last + 1, Clipboard);
  ClipboardCount = last - first + 1;
}

void Schedule::DeleteEntries(int start, int end) {
  // The working entry (row EntryCount) is never removed.
  if (end >= EntryCount || start < 1 || start > end) return;
  const int n = end - start + 1;
  std::copy(Entries + start - 1, Entries + end, Clipboard);
  ClipboardCount = n;
  std::copy(Entries + end, Entries + EntryCount, Entries + start - 1);
  EntryCount = static_cast<uint16_t>(EntryCount - n);
  CurrentEntry = std::max(start - 1, 0);
  if (EntryCount == 0) AddDefaultEntry();
  IsModified = 1;
}

void Schedule::PasteEntries(int position) {
  if (position < 0 || position > EntryCount) return;
  // Every line on the clipboard goes back, or none when they do not all fit: a paste never
  // drops lines, and the clipboard stays whole for the user to make room.
  const int n = ClipboardCount;
  if (n <= 0 || n > kMaxEntries - static_cast<int>(EntryCount)) return;
  std::copy_backward(Entries + position, Entries + EntryCount, Entries + EntryCount + n);
  std::copy(Clipboard, Clipboard + n, Entries + position);
  EntryCount = static_cast<uint16_t>(EntryCount + n);
  IsModified = 1;
  CurrentEntry = position;
}
