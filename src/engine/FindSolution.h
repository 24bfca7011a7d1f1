#pragma once
// The selection search: for every size of the searched entry's fan type, the belt-drive speed
// or direct-drive width that meets the static pressure, the size's power, class, sound and
// torques, and the ten best sizes by static efficiency.
#include <cstdint>

#include "engine/ScheduleEntry.h"
#include "engine/SolutionRecord.h"

class FanDBF;
class FanData;
class Schedule;
class SoundSink;
struct FanRecord;

class FindSolution {
 public:
  static constexpr int kMaxSolutions = 10;
  // A pressure match further off than this is not a solution (in wg).
  static constexpr double kPressureTolerance = 0.05;
  static constexpr int kModelCount = 13;
  static constexpr char kModelTable[kModelCount][5] = {"H",  "HDW", "J",  "JDW", "K",
                                                       "KDW", "W",  "KVL", "XJ", "NVE",
                                                       "ZMN", "ZMN2", "UC"};

  // Searches schedule's current entry. maxTemperatureF is the main window's maximum
  // temperature in °F (the derate lookup); sink receives every sound calculation.
  void Search(FanDBF& db, const Schedule& schedule, int maxTemperatureF,
              SoundSink* sink = nullptr);

  static int ModelGroup(const char* modelCode);
  // True when the size cannot pass the entry's flow within its rated flow range at any speed
  // (belt drive) or width (direct drive) the search would try: the search finds it no speed or
  // width, whatever the pressure.
  static bool OutsideFlowRange(const FanRecord& record, const ScheduleEntry& entry);
  void AccessoryLoss(const FanRecord& record, double width);
  double FindSpeed(const FanData& fan, bool withoutAdded);
  double FindWidth(const FanData& fan, bool withoutAdded);
  void AddSolution(double speed, double width, const FanData& fan);
  // The record a page shows for a solution: the first of its type and size in the list, as
  // FanDBF::FindFan gives it. For one of Solutions it is the record the search kept, with no
  // walk along the list, while the list has not changed since and the slot still holds that
  // type and size; any other solution is looked up.
  const FanRecord* SolutionFan(FanDBF& db, const SolutionRecord& solution) const;

  uint8_t WidthRejected = 0;
  SolutionRecord Solutions[kMaxSolutions] = {};
  int32_t SolutionCount = 0;
  ScheduleEntry SearchedEntry = {};
  int32_t SelectedIndex = 0;
  SolutionRecord WorkSolution = {};
  double EvaseRatio = 0.0;

  // Off, every size's curves are built and walked even when its flow range rules it out; the
  // results are the same (for comparisons of the two).
  void SetFlowRangeCheck(bool on) { flowRangeCheck_ = on; }

 private:
  // Best whole speed for each of count target pressures (1 or 2), 0 where none is close enough.
  void WalkSpeeds(const FanData& fan, const double* targets, int count, double* speeds) const;

  // The record of the size being searched whose sound data FindFan would give (the first
  // record of that name and size), and the type's derate factor once looked up; both only
  // while Search runs.
  const FanRecord* soundRecord_ = nullptr;
  // Beside each of Solutions: its record and the list's stamp when it was taken.
  struct KeptFan {
    const FanRecord* record = nullptr;
    uint64_t stamp = 0;
  };
  KeptFan keptFans_[kMaxSolutions] = {};
  bool searching_ = false;
  bool flowRangeCheck_ = true;
  bool derateKnown_ = false;
  double derate_ = 0.0;

  FanDBF* db_ = nullptr;
  SoundSink* sink_ = nullptr;
  int maxTemperatureF_ = 0;
};
