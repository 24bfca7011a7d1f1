#pragma once
// The open project: customer, job location and up to 50 fan lines, the last one in use being
// the working entry; plus a 50-line clipboard for cut, copy and paste.
#include <cstdint>

#include "engine/ScheduleEntry.h"

class Schedule {
 public:
  static constexpr int kMaxEntries = 50;

  Schedule();

  void Reset();
  void AddDefaultEntry();
  // Entry indices, 0-based, inclusive.
  void CopyEntries(int first, int last);
  // Grid rows, 1-based, inclusive; the working entry is never removed.
  void DeleteEntries(int start, int end);
  // Entry index, 0-based: inserts every clipboard line there, or nothing when they do not all
  // fit in the 50 slots.
  void PasteEntries(int position);

  ScheduleEntry& Current() { return Entries[CurrentEntry]; }
  const ScheduleEntry& Current() const { return Entries[CurrentEntry]; }

  char Customer[60] = {};
  char JobLocation[41] = {};  // 40 characters and the terminating zero
  uint16_t EntryCount = 0;
  uint8_t Reserved[14] = {};
  ScheduleEntry Entries[kMaxEntries] = {};
  ScheduleEntry Clipboard[kMaxEntries] = {};
  int32_t ClipboardCount = 0;
  char DefaultFileName[1024] = {};
  uint8_t ProjectOpen = 0;
  uint8_t IsModified = 0;
  uint8_t IsUntitled = 0;
  int32_t CurrentEntry = 0;
};
