/*
 * Converts a fan's base octave-band levels to another speed and its own diameter, then sums them
 * into one A-weighted figure. The lookup overload finds the record and hands it to the other,
 * which strips speed, diameter and bandwidth from the base levels, reads that curve at the new
 * speed and adds the terms back. Speeds and diameters must be above zero because their logarithms
 * are taken.
 */
#include "engine/CalcSoundPower.h"

#include <cmath>

#include "engine/FanDBF.h"
#include "engine/FanRecord.h"
#include "engine/SoundSink.h"

double AWeightedTotal(const double octaveBandLw[8]) {
  double sum = 0.0;
  for (int i = 0; i < 8; ++i) {
    // Levels add as powers: 90 dB at 1000 Hz and 89 dB at 2000 Hz both weigh 90 and together give
    // about 93.
    sum += std::pow(10.0, 0.1 * (octaveBandLw[i] + OctaveBandAWeighting[i]));
  }
  return 10.0 * std::log10(sum);
}

double CalcSoundPower(FanDBF& db, double speed, double flow, const char* modelCode, int size,
                      SoundSink* sink, double* bandsOut) {
  const FanRecord* rec = modelCode != nullptr ? db.FindFan(modelCode, size) : nullptr;
  return rec != nullptr ? CalcSoundPower(*rec, speed, flow, sink, bandsOut) : 0.0;
}

double CalcSoundPower(const FanRecord& r, double speed, double flow, SoundSink* sink,
                      double* bandsOut) {
  const double baseSpeed = r.SoundBaseRPM;
  const double baseDia = r.SoundBaseDia;
  const double diameter = r.FanDiameter;

  // Specific levels of the base data against the ratio of band frequency to speed.
  const double baseScale = 40.0 * std::log10(baseSpeed * 0.001) + 70.0 * std::log10(baseDia * 0.05);
  double base[8];
  double a[8];
  for (int i = 0; i < 8; ++i) {
    base[i] = r.BaseLW[i] - baseScale - 10.0 * std::log10(OctaveBandWidths[i]);
    a[i] = 10.0 * std::log10(OctaveBandCentres[i] / baseSpeed) + 20.0;
  }

  // Point-of-operation correction from the flow as a percentage of the wide-open volume.
  const double percent = flow * 100.0 / (static_cast<double>(r.WOV) * speed / r.BaseRPM);
  double correction = 0.0;
  // The first limit at or above the percentage wins, so the limits must ascend; past the fifth the
  // correction stays 0.
  for (int k = 0; k < 5; ++k) {
    if (percent <= r.PercentWOV[k]) {
      correction = r.CorrectionFactor[k];
      break;
    }
  }

  const double scale = 40.0 * std::log10(speed * 0.001) + 70.0 * std::log10(diameter * 0.05);
  double bands[8];
  for (int i = 0; i < 8; ++i) {
    // Doubling the speed lowers e by about 3, so a band reads the base curve one octave lower.
    const double e = 10.0 * std::log10(OctaveBandCentres[i] / speed) + 20.0;
    double s;
    if (e <= a[0]) {
      s = base[0];  // held below the data
    } else if (e > a[7]) {
      s = base[7] + (base[7] - base[6]) / (a[7] - a[6]) * (e - a[7]);
    } else {
      // Stopping j at 6 keeps a[j + 1] within the eight points.
      int j = 0;
      while (j < 6 && !(e <= a[j + 1])) ++j;
      s = base[j] + (base[j + 1] - base[j]) / (a[j + 1] - a[j]) * (e - a[j]);
    }
    bands[i] = s + scale + 10.0 * std::log10(OctaveBandWidths[i]) + correction;
  }

  const double lwa = AWeightedTotal(bands);
  if (bandsOut != nullptr) {
    for (int i = 0; i < 8; ++i) bandsOut[i] = bands[i];
  }
  if (sink != nullptr) sink->SoundPowerComputed(bands, lwa);
  return lwa;
}
