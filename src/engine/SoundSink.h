#pragma once
// Receives the octave bands and LwA of every sound-power calculation (the main window and the
// PDF page writer show the last ones).
class SoundSink {
 public:
  virtual ~SoundSink() = default;
  virtual void SoundPowerComputed(const double octaveBandLw[8], double lwa) = 0;
};
