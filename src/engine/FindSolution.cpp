#include "engine/FindSolution.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/CalcSoundPower.h"
#include "engine/Density.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FanRecord.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"

namespace {

// The direct-drive width depends on the accessory pressure, which depends on the outlet area at
// that width. The rounded width normally settles in two or three rounds; a width that keeps
// alternating between two values ends after this many and the last width found is used.
constexpr int kMaxWidthRounds = 20;
// Steps of 1 % of the start-up humidity search before it goes to 0 % at once.
constexpr int kMaxHumiditySteps = 1000;

// Velocity pressure in wg of a velocity in ft/min (that is (v/1096)² at the density).
inline double VelocityPressure(double density, double velocity) {
  const double r = velocity * 0.0009124087591240876;
  return density * r * r;
}

inline double RoundHalfUp(double x) { return std::trunc(x + 0.5); }

// The first k in [lo, hi) for which pred holds, given that pred is false up to some step and
// true from there on; hi when it never holds.
template <typename Pred>
int64_t FirstStep(int64_t lo, int64_t hi, Pred pred) {
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (pred(mid)) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

// The belt-drive speeds the walk tries, start + k for k in [first, last): the whole-rpm steps
// from 0.02 to 1.5 times the top fan-speed limit at which the flow lies in the rated range.
struct SpeedSteps {
  double start = 0.0;
  int64_t first = 0;
  int64_t last = 0;
};

SpeedSteps RatedSpeedSteps(const FanRecord& r, const ScheduleEntry& e) {
  SpeedSteps run;
  double v = 0.0;
  for (int c = 4; c >= 0; --c) {
    if (r.FanRPM[c] != 0) {
      v = r.FanRPM[c];
      break;
    }
  }
  if (v == 0.0) return run;

  const double q = e.ACFM;
  const double width = e.WIDTH;
  const double wov = r.WOV;
  const double base = r.BaseRPM;
  const double minFlow = r.MinCFM * 0.01;
  const double maxFlow = r.MaxCFM * 0.01;
  const double top = 1.5 * v;

  // Even the top speed cannot pass the flow (the width is not considered here).
  if (q / (wov * top / base) > maxFlow) return run;

  // Candidate speeds start + k for k = 0, 1, ... while start + k <= top.
  run.start = 0.02 * v;
  const double start = run.start;
  int64_t steps = 0;
  if (start <= top) {
    steps = static_cast<int64_t>(std::floor(top - start)) + 1;
    while (start + static_cast<double>(steps) <= top) ++steps;
    while (steps > 0 && !(start + static_cast<double>(steps - 1) <= top)) --steps;
  }

  // The flow fraction falls as the speed rises (every rounding step is monotonic too), so the
  // speeds inside the allowed flow range are one run of steps: find its ends by bisection
  // instead of testing the fraction at every step.
  const auto fraction = [&](int64_t k) {
    const double n = start + static_cast<double>(k);
    return q / (n * wov / base * width * 0.01);
  };
  run.first = FirstStep(0, steps, [&](int64_t k) { return !(fraction(k) > maxFlow); });
  run.last = FirstStep(run.first, steps, [&](int64_t k) { return fraction(k) < minFlow; });
  return run;
}

// The direct-drive width walk's figures: widths from the widest wheel down in tenths while at
// least lo, and the flow fraction each passes at the driver speed.
struct WidthWalk {
  WidthWalk(const FanRecord& r, const ScheduleEntry& e)
      : q(e.ACFM),
        rpm(e.RPM),
        wov(r.WOV),
        base(r.BaseRPM),
        minFlow(r.MinCFM * 0.01),
        maxFlow(r.MaxCFM * 0.01),
        maxWidth(r.MaxWidth),
        lo(std::max<double>(r.MinWidth, 1.0)) {}
  double Fraction(double w) const { return q / (rpm / base * wov * w * 0.01); }

  double q, rpm, wov, base, minFlow, maxFlow, maxWidth, lo;
};

}  // namespace

bool FindSolution::OutsideFlowRange(const FanRecord& r, const ScheduleEntry& e) {
  if (e.DIRECTDRIVE == 0) {
    const SpeedSteps run = RatedSpeedSteps(r, e);
    return run.first >= run.last;
  }
  // From the widest wheel down, the width walk stops at the first width past the top of the
  // range and tries only widths that reach the bottom of it.
  const WidthWalk walk(r, e);
  if (!(walk.maxWidth >= walk.lo)) return true;
  if (walk.Fraction(walk.maxWidth) > walk.maxFlow) return true;
  // Every width walked is at least lo, so with a positive flow and positive factors its
  // fraction is at most the one at lo: none reaches the bottom of the range.
  return walk.q > 0.0 && walk.rpm > 0.0 && walk.base > 0.0 && walk.wov > 0.0 &&
         walk.Fraction(walk.lo) < walk.minFlow;
}

int FindSolution::ModelGroup(const char* modelCode) {
  if (modelCode == nullptr) return 16;
  for (int i = 0; i < kModelCount; ++i) {
    if (std::strncmp(kModelTable[i], modelCode, 3) == 0) return i;
  }
  return 16;
}

void FindSolution::Search(FanDBF& db, const Schedule& schedule, int maxTemperatureF,
                          SoundSink* sink) {
  WidthRejected = 0;
  for (SolutionRecord& s : Solutions) s = SolutionRecord{};
  for (KeptFan& k : keptFans_) k = KeptFan{};
  SolutionCount = 0;
  SelectedIndex = -1;
  SearchedEntry = schedule.Current();
  db_ = &db;
  sink_ = sink;
  maxTemperatureF_ = maxTemperatureF;
  if (!db.IsOpen()) return;

  // The entry's type, zero-terminated even when a project filled all ten bytes.
  char type[sizeof(SearchedEntry.TYPE) + 1] = {};
  std::memcpy(type, SearchedEntry.TYPE, sizeof(SearchedEntry.TYPE));
  const int specificSize = SearchedEntry.SpecificSize;
  const bool directDrive = SearchedEntry.DIRECTDRIVE != 0;
  const double entryWidth = SearchedEntry.WIDTH;

  // The list is sorted by size within a type, so the first record of a size is the one where
  // the largest size so far grew; a size below that (a list out of order) is looked up.
  searching_ = true;
  derateKnown_ = false;
  struct EndOfSearch {
    FindSolution* search;
    ~EndOfSearch() {
      search->soundRecord_ = nullptr;
      search->searching_ = false;
    }
  } endOfSearch{this};
  int largestSize = -1;
  const FanRecord* firstOfLargest = nullptr;
  for (FanRecord* rec = db.GetFan(type, 0);
       rec != nullptr && std::strncmp(rec->TypeName, type, 10) == 0; rec = db.NextFan()) {
    if (specificSize != 0 && specificSize != rec->Size) continue;
    if (rec->Size > largestSize) {
      largestSize = rec->Size;
      firstOfLargest = rec;
    }
    soundRecord_ = rec->Size == largestSize ? firstOfLargest : nullptr;

    WorkSolution = SolutionRecord{};
    if (flowRangeCheck_ && OutsideFlowRange(*rec, SearchedEntry)) {
      // No speed or width can be found, so the curves are not built; the accessory pressure
      // is left as the walk would leave it.
      AccessoryLoss(*rec, directDrive ? 100.0 : entryWidth);
      continue;
    }
    const FanData fan(*rec, false, true);
    const FanRecord& record = fan.Record;

    if (directDrive) {
      AccessoryLoss(record, 100.0);
      double previous = -1.0;
      double w = FindWidth(fan, false);
      for (int round = 0;
           round < kMaxWidthRounds && RoundHalfUp(previous) != RoundHalfUp(w) && w != 0.0;
           ++round) {
        previous = w;
        AccessoryLoss(record, w);
        w = FindWidth(fan, false);
      }
      if (w != 0.0) {
        AccessoryLoss(record, w);
        AddSolution(0.0, w, fan);
      }
    } else {
      AccessoryLoss(record, entryWidth);
      const double s = FindSpeed(fan, false);
      if (s == 0.0) continue;
      if (entryWidth != 100.0 && (record.MinWidth > entryWidth || record.MaxWidth < entryWidth)) {
        WidthRejected = 1;
        continue;
      }
      AddSolution(s, 0.0, fan);
    }
  }
}

void FindSolution::AccessoryLoss(const FanRecord& record, double width) {
  const ScheduleEntry& e = SearchedEntry;
  const double rho = e.AirState.DENSITY;
  const double q = e.ACFM;
  const double area = (width * 0.01 * record.Multiplier + record.Offset) * record.OutletArea;
  WorkSolution.OutletAreaAtWidth = area;

  double loss = 0.0;
  if (e.EVASE != 0) {
    const int group = ModelGroup(e.TYPE);
    if (group >= 6 && group <= 8) {
      EvaseRatio = 2.13;
    } else if (group >= 9 && group <= 11) {
      EvaseRatio = 1.46;
    } else if (group == 12) {
      EvaseRatio = 2.06;
    } else {
      EvaseRatio = 1.75;
    }
    // The evase regains part of the outlet velocity pressure.
    loss = -0.7 * (VelocityPressure(rho, q / area) -
                   VelocityPressure(rho, q / (EvaseRatio * area)));
  }

  const double inletArea = record.InletArea;
  const double boxArea = record.InletBoxArea;
  const double vi = inletArea != 0.0 ? q / inletArea : 0.0;
  const double vb = boxArea != 0.0 ? q / boxArea : 0.0;

  if (e.INLETBOX != 0) {
    loss += 1.0 * VelocityPressure(rho, vb);
  } else if (e.IBWITHVANES != 0) {
    loss += 0.6 * VelocityPressure(rho, vb);
  }
  if (e.IBDAMPER != 0) loss += 0.25 * VelocityPressure(rho, vb);
  if (e.OUTLETDAMPER != 0) loss += 0.25 * VelocityPressure(rho, q / area);
  if (e.IV != 0) loss += 0.5 * VelocityPressure(rho, vi);
  if (e.ARNG3 != 0) loss += 0.25 * VelocityPressure(rho, vi);

  SearchedEntry.ADDONLOSS = loss;
  WorkSolution.AddedSP = e.ADDITIONALLOSS + loss;
}

double FindSolution::FindSpeed(const FanData& fan, bool withoutAdded) {
  const ScheduleEntry& e = SearchedEntry;
  const double added = WorkSolution.AddedSP;
  if (withoutAdded || added == 0.0) {
    const double target = withoutAdded ? e.SP : e.SP + added;
    double speed = 0.0;
    WalkSpeeds(fan, &target, 1, &speed);
    return speed;
  }
  // The speed for the required pressure alone walks the same speeds; one walk serves both.
  const double targets[2] = {e.SP + added, e.SP};
  double speeds[2] = {};
  WalkSpeeds(fan, targets, 2, speeds);
  WorkSolution.SpeedNoAdded = speeds[1];
  return speeds[0];
}

void FindSolution::WalkSpeeds(const FanData& fan, const double* targets, int count,
                              double* speeds) const {
  for (int t = 0; t < count; ++t) speeds[t] = 0.0;
  const ScheduleEntry& e = SearchedEntry;
  const SpeedSteps run = RatedSpeedSteps(fan.Record, e);
  const double q = e.ACFM;
  const double rho = e.AirState.DENSITY;
  const double width = e.WIDTH;
  const double start = run.start;

  // The first speed wins a tie.
  double best[2] = {99999.0, 99999.0};
  double bestSpeed[2] = {0.0, 0.0};
  for (int64_t k = run.first; k < run.last; ++k) {
    const double n = start + static_cast<double>(k);
    const double p = fan.StaticPressure(q, n, rho, width);
    for (int t = 0; t < count; ++t) {
      const double d = std::abs(targets[t] - p);
      if (d < best[t]) {
        best[t] = d;
        bestSpeed[t] = n;
      }
    }
  }
  for (int t = 0; t < count; ++t) {
    if (best[t] <= kPressureTolerance) speeds[t] = RoundHalfUp(bestSpeed[t]);
  }
}

double FindSolution::FindWidth(const FanData& fan, bool withoutAdded) {
  const double added = WorkSolution.AddedSP;
  if (!withoutAdded && added != 0.0) WorkSolution.WidthNoAdded = FindWidth(fan, true);

  const ScheduleEntry& e = SearchedEntry;
  const FanRecord& r = fan.Record;
  const double target = withoutAdded ? e.SP : e.SP + added;

  const WidthWalk walk(r, e);
  const double q = walk.q;
  const double rho = e.AirState.DENSITY;
  const double rpm = walk.rpm;

  double best = 9999.0;
  double bestWidth = 0.0;
  // Widest first; w is recomputed from the step count so that it does not drift.
  for (int k = 0;; ++k) {
    const double w = walk.maxWidth - 0.1 * k;
    if (!(w >= walk.lo)) break;
    const double f = walk.Fraction(w);
    if (f > walk.maxFlow) break;  // narrower wheels would exceed it further
    if (f >= walk.minFlow) {
      const double d = std::abs(target - fan.StaticPressure(q, rpm, rho, w));
      if (d < best) {
        best = d;
        bestWidth = w;
      }
    }
  }
  if (best > kPressureTolerance) return 0.0;
  return bestWidth;
}

void FindSolution::AddSolution(double speed, double width, const FanData& fan) {
  const ScheduleEntry& e = SearchedEntry;
  const FanRecord& r = fan.Record;
  SolutionRecord& s = WorkSolution;

  // Start-up density: the gas at the start-up temperature. A negative result is retried with
  // less humidity; when it is still negative at 0 % the start-up power is taken as 0.
  Density startAir = e.AirState;
  startAir.TEMP = e.STARTTEMP;
  Density::Calculate(startAir);
  // Bounded: a humidity that a step of 1 no longer lowers (1e17, infinity) or that is far
  // beyond 100 % goes to 0 at once.
  for (int step = 0; startAir.DENSITY < 0.0 && startAir.RELATIVEHUMIDITY > 0.0; ++step) {
    const double lower = startAir.RELATIVEHUMIDITY - 1.0;
    const bool stepping = step < kMaxHumiditySteps && lower != startAir.RELATIVEHUMIDITY;
    startAir.RELATIVEHUMIDITY = stepping ? std::max(lower, 0.0) : 0.0;
    Density::Calculate(startAir);
  }
  const double startDensity = startAir.DENSITY < 0.0 ? 0.0 : startAir.DENSITY;

  s.FanSize = r.Size;
  std::memcpy(s.ModelCode, r.TypeName, sizeof(s.ModelCode));
  if (speed != 0.0) {
    s.Speed = speed;
    s.Width = e.WIDTH;
  } else {
    s.Speed = e.RPM;
    s.Width = width;
  }

  const double q = e.ACFM;
  const double rho = e.AirState.DENSITY;
  s.Flow = q;
  s.StaticPressure = fan.StaticPressure(q, s.Speed, rho, s.Width) - s.AddedSP;
  s.BrakeHP = fan.BrakeHorsepower(q, s.Speed, rho, s.Width);
  s.StartBHP = s.BrakeHP * startDensity / rho;
  s.StaticEff = s.StaticPressure * q * 100.0 / (s.BrakeHP * 6356.0);
  s.OutletVelocity = q / s.OutletAreaAtWidth;
  if (e.EVASE != 0) s.OutletVelocity /= EvaseRatio;

  char model[sizeof(s.ModelCode) + 1] = {};
  std::memcpy(model, s.ModelCode, sizeof(s.ModelCode));
  // Every size of a search has the same type, metal and temperature.
  if (!derateKnown_) {
    derate_ = db_->DerateFactor(model, e.METALTYPE, maxTemperatureF_);
    derateKnown_ = searching_;
  }
  const double derate = derate_;

  // Construction class: the first class whose fan and derated wheel limits both allow the
  // speed; else 6 when some fan limit still allows it; else 7 (every fan limit exceeded).
  const double speedNow = s.Speed;
  int cls = 0;
  int valuesOf = -1;
  for (int c = 0; c < 5 && valuesOf < 0; ++c) {
    if (speedNow <= r.FanRPM[c] && speedNow <= r.WheelRPM[c] * derate) {
      cls = c + 1;
      valuesOf = c;
    }
  }
  for (int c = 4; c >= 0 && valuesOf < 0; --c) {
    if (speedNow <= r.FanRPM[c]) {
      cls = 6;
      valuesOf = c;
    }
  }
  if (valuesOf < 0) {
    for (int c = 4; c >= 0; --c) {
      if (r.WR2[c] != 0.0f) {
        cls = 7;
        valuesOf = c;
        break;
      }
    }
  }
  double wr2 = 0.0;
  s.ConstructionClass = cls;
  s.FanWeight = 0.0;
  if (valuesOf >= 0) {
    wr2 = r.WR2[valuesOf];
    s.FanWeight = r.Weight[valuesOf];
  }
  // The motor turns at the driver speed: a stored line's RPM holds its fan speed instead.
  const double motorRpm = e.DRIVERRPM;
  s.MotorWR2 = motorRpm == 0.0 ? 0.0 : speedNow * speedNow / (motorRpm * motorRpm) * 1.1 * wr2;

  if (e.OVMAX != 0 && s.OutletVelocity > e.MAXOV) return;
  if (e.BHPMAX != 0 && s.BrakeHP > e.MAXBHP) return;
  if (e.RPMMAX != 0 && speedNow > e.MAXRPM) return;

  // The size as the solution holds it (its full 16 bits) names the record to look up. The
  // pages show this record too, so it is kept with the solution.
  const FanRecord* shown = soundRecord_ != nullptr && soundRecord_->Size == s.FanSize
                               ? soundRecord_
                               : db_->FindFan(model, s.FanSize);
  s.LwA = shown != nullptr ? CalcSoundPower(*shown, speedNow, q, sink_) : 0.0;

  const double p = e.SP + s.AddedSP;
  s.VaneTorque = (p + 2.0) * r.VIVTorque;
  s.DamperTorque = (p + 1.5) * s.OutletAreaAtWidth * 0.00264 * 144.0;

  // Best efficiency first; an equal efficiency goes after the ones already kept. Empty slots
  // hold 0, so a size without positive efficiency is never kept.
  const double eff = s.StaticEff;
  for (int i = 0; i < kMaxSolutions; ++i) {
    if (Solutions[i].StaticEff < eff) {
      for (int j = kMaxSolutions - 1; j > i; --j) {
        Solutions[j] = Solutions[j - 1];
        keptFans_[j] = keptFans_[j - 1];
      }
      Solutions[i] = s;
      keptFans_[i] = {shown, db_->ListStamp()};
      if (SolutionCount < kMaxSolutions) ++SolutionCount;
      return;
    }
  }
}

namespace {

// Whether the record has the solution's type and size, compared as FanDBF::FindFan does.
bool IsSolutionFan(const FanRecord& r, const SolutionRecord& s) {
  static_assert(sizeof r.TypeName == sizeof s.ModelCode);
  const std::size_t length = strnlen(s.ModelCode, sizeof s.ModelCode);
  return r.Size == s.FanSize && strnlen(r.TypeName, sizeof r.TypeName) == length &&
         std::memcmp(r.TypeName, s.ModelCode, length) == 0;
}

}  // namespace

const FanRecord* FindSolution::SolutionFan(FanDBF& db, const SolutionRecord& solution) const {
  for (int i = 0; i < kMaxSolutions; ++i) {
    if (&solution != &Solutions[i]) continue;
    const KeptFan& kept = keptFans_[i];
    if (kept.record != nullptr && kept.stamp == db.ListStamp() &&
        IsSolutionFan(*kept.record, solution))
      return kept.record;
    break;
  }
  return db.FindFan(FixedText(solution.ModelCode).c_str(), solution.FanSize);
}
