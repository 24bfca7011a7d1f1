#pragma once
// Saturation pressure of water, in Hg, at every whole degree from -29 °F to 409 °F (over ice
// below 32 °F); index = temperature + 29. Generated at build time.
namespace saturation {
constexpr int kFirstTemperature = -29;
constexpr int kLastTemperature = 409;
constexpr int kEntries = kLastTemperature - kFirstTemperature + 1;  // 439
extern const double kTable[kEntries];
}  // namespace saturation
