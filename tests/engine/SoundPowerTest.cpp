#include "engine/CalcSoundPower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SearchTestDb.h"
#include "engine/FanDBF.h"
#include "engine/SoundSink.h"

using searchtest::MakeDerate;
using searchtest::MakeRecord;
using searchtest::TempDb;

namespace {

struct RecordingSink : SoundSink {
  void SoundPowerComputed(const double octaveBandLw[8], double lwa) override {
    for (int i = 0; i < 8; ++i) bands[i] = octaveBandLw[i];
    this->lwa = lwa;
    ++calls;
  }
  double bands[8] = {};
  double lwa = 0.0;
  int calls = 0;
};

// The test record: sound data at 1000 rpm and 30 in, the wheel also 30 in; wide-open volume
// 10000 ACFM at 1000 rpm; corrections +5..+1 dB up to 20, 40, 60, 80, 100 % of it.
class SoundPowerTest : public ::testing::Test {
 protected:
  SoundPowerTest() : files_({MakeRecord("J", 10)}, {MakeDerate("J")}), db_(files_.Folder()) {}

  TempDb files_;
  FanDBF db_;
  const double baseLw_[8] = {90, 88, 86, 84, 82, 80, 78, 74};
};

}  // namespace

TEST(SoundTablesTest, Entries) {
  EXPECT_EQ(OctaveBandCentres[0], 63);
  EXPECT_EQ(OctaveBandCentres[7], 8000);
  EXPECT_EQ(OctaveBandWidths[1], 90);
  EXPECT_EQ(OctaveBandWidths[5], 1400);
  EXPECT_EQ(OctaveBandAWeighting[0], -25.5);
  EXPECT_EQ(OctaveBandAWeighting[3], -3);
  EXPECT_EQ(OctaveBandAWeighting[7], -1);
}

TEST(SoundTablesTest, AWeightedTotalOfEqualBands) {
  const double bands[8] = {80, 80, 80, 80, 80, 80, 80, 80};
  EXPECT_NEAR(AWeightedTotal(bands), 86.98, 0.01);
}

TEST_F(SoundPowerTest, BaseConditionsReproduceBaseLevels) {
  // 15000 ACFM is 150 % of the wide-open volume: above every limit, no correction.
  RecordingSink sink;
  double bands[8] = {};
  const double lwa = CalcSoundPower(db_, 1000.0, 15000.0, "J", 10, &sink, bands);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(bands[i], baseLw_[i], 1e-9) << "band " << i;
  EXPECT_DOUBLE_EQ(lwa, AWeightedTotal(bands));
  ASSERT_EQ(sink.calls, 1);
  EXPECT_DOUBLE_EQ(sink.lwa, lwa);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(sink.bands[i], bands[i]);
}

TEST_F(SoundPowerTest, PointOfOperationCorrection) {
  const struct {
    double flow;  // at 1000 rpm, percent = flow / 100
    double correction;
  } cases[] = {{1000, 5}, {2000, 5}, {2001, 4}, {4000, 4}, {5000, 3}, {10000, 1}, {10001, 0}};
  for (const auto& c : cases) {
    double bands[8] = {};
    CalcSoundPower(db_, 1000.0, c.flow, "J", 10, nullptr, bands);
    for (int i = 0; i < 8; ++i)
      EXPECT_NEAR(bands[i], baseLw_[i] + c.correction, 1e-9) << "flow " << c.flow << " band " << i;
  }
}

TEST_F(SoundPowerTest, DoublingSpeedShiftsSpectrumOneBand) {
  // Twice the speed adds 40·log10(2) and moves each band onto the specific level of the band
  // below (from 250 Hz on the centres double exactly; 63 and 125 Hz fall at or below the data).
  double bands[8] = {};
  CalcSoundPower(db_, 2000.0, 30000.0, "J", 10, nullptr, bands);  // 150 %: no correction
  const double gain = 40.0 * std::log10(2.0);
  for (int i = 0; i < 8; ++i) {
    const int from = i < 2 ? 0 : i - 1;
    const double expected =
        baseLw_[from] + 10.0 * std::log10(OctaveBandWidths[i] / OctaveBandWidths[from]) + gain;
    EXPECT_NEAR(bands[i], expected, 1e-9) << "band " << i;
  }
}

TEST_F(SoundPowerTest, UnknownFanGivesZeroAndChangesNothing) {
  RecordingSink sink;
  double bands[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(CalcSoundPower(db_, 1000.0, 5000.0, "J", 11, &sink, bands), 0.0);
  EXPECT_EQ(CalcSoundPower(db_, 1000.0, 5000.0, "K", 10, &sink, bands), 0.0);
  EXPECT_EQ(sink.calls, 0);
  EXPECT_EQ(bands[0], 1);
  EXPECT_EQ(bands[7], 8);
}
