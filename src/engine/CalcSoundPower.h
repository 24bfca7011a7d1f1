#pragma once
// Octave-band sound power of a fan size at a speed and flow, and its A-weighted total.
class FanDBF;
class SoundSink;
struct FanRecord;

constexpr double OctaveBandCentres[8] = {63, 125, 250, 500, 1000, 2000, 4000, 8000};
constexpr double OctaveBandWidths[8] = {45, 90, 175, 355, 690, 1400, 2800, 5600};
constexpr double OctaveBandAWeighting[8] = {-25.5, -15.5, -8.5, -3, 0, 1, 1, -1};

// Returns LwA in dB and, when given, hands the eight unweighted bands and LwA to the sink and to
// bandsOut. A model and size that are not in the database give 0 and leave the sink untouched.
double CalcSoundPower(FanDBF& db, double speed, double flow, const char* modelCode, int size,
                      SoundSink* sink = nullptr, double* bandsOut = nullptr);
// The same for a record already at hand, as the search holds it.
double CalcSoundPower(const FanRecord& record, double speed, double flow,
                      SoundSink* sink = nullptr, double* bandsOut = nullptr);

// 10·log10 of the sum of the A-weighted band powers.
double AWeightedTotal(const double octaveBandLw[8]);
