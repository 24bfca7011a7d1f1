#pragma once
// One fan size that meets the duty (152 bytes, internal English units).
#include <cstdint>

#pragma pack(push, 1)
struct SolutionRecord {
  uint16_t FanSize;
  char ModelCode[10];
  double Speed;              // rpm
  double SpeedNoAdded;       // belt drive: speed for the required pressure alone; 0 if nothing added
  double WidthNoAdded;       // direct drive: width for the required pressure alone
  double Flow;               // ACFM
  double StaticPressure;     // in wg, added pressure taken off
  double BrakeHP;
  double StaticEff;          // percent
  double StartBHP;
  double Width;              // percent
  int32_t ConstructionClass;  // 1-5, 6 (wheel-speed limit exceeded), 7 (every fan limit exceeded)
  double MotorWR2;
  double OutletVelocity;     // ft/min
  double LwA;                // dB
  double VaneTorque;         // ft-lb
  double DamperTorque;       // ft-lb
  double AddedSP;            // in wg
  double OutletAreaAtWidth;  // ft²
  double FanWeight;          // lbs
};
#pragma pack(pop)

static_assert(sizeof(SolutionRecord) == 152);
