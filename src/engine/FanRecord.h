#pragma once
// One size of one fan type, identical in memory and in "fandbf.dat" (468 bytes, little-endian).
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct FanRecord {
  char TypeName[10];          // model code, zero-terminated
  uint16_t Size;
  uint32_t BaseRPM;
  uint32_t FlowRate[15];      // ACFM
  uint16_t TestRPM[15];       // 0 marks an empty test point
  float TestSP[15];           // in wg
  float TestBHP[15];
  uint16_t MinCFM;            // % of wide-open volume
  uint16_t MaxCFM;
  uint16_t MinWidth;          // % of full width
  uint16_t MaxWidth;
  float VIVTorque;
  float OutletArea;           // ft²
  float InletArea;
  float InletBoxArea;
  uint8_t AllowEvase;
  float FanDiameter;          // inches
  float Multiplier;           // outlet area at width w: (w*0.01*Multiplier + Offset) * OutletArea
  float Offset;
  uint32_t WOV;               // wide-open volume at BaseRPM, full width
  char Label[10];
  char Identifiers[5][5];     // class texts
  uint16_t FanRPM[5];
  uint16_t WheelRPM[5];
  float WR2[5];               // lb-ft²
  float Weight[5];            // lbs
  uint16_t BaseLW[8];         // dB, 63 Hz to 8 kHz
  float SoundBaseDia;
  uint32_t SoundBaseRPM;
  int16_t PercentWOV[5];
  int16_t CorrectionFactor[5];
  double Reserved406;         // always 100.0 after loading
  double SPSmoothing;
  double BHPSmoothing;
  uint8_t Reserved430[34];
  uint32_t Link;              // carried unchanged
};
#pragma pack(pop)

static_assert(sizeof(FanRecord) == 468);
static_assert(offsetof(FanRecord, Size) == 10);
static_assert(offsetof(FanRecord, FlowRate) == 16);
static_assert(offsetof(FanRecord, TestRPM) == 76);
static_assert(offsetof(FanRecord, TestSP) == 106);
static_assert(offsetof(FanRecord, TestBHP) == 166);
static_assert(offsetof(FanRecord, MinCFM) == 226);
static_assert(offsetof(FanRecord, VIVTorque) == 234);
static_assert(offsetof(FanRecord, AllowEvase) == 250);
static_assert(offsetof(FanRecord, FanDiameter) == 251);
static_assert(offsetof(FanRecord, WOV) == 263);
static_assert(offsetof(FanRecord, Label) == 267);
static_assert(offsetof(FanRecord, Identifiers) == 277);
static_assert(offsetof(FanRecord, FanRPM) == 302);
static_assert(offsetof(FanRecord, WheelRPM) == 312);
static_assert(offsetof(FanRecord, WR2) == 322);
static_assert(offsetof(FanRecord, Weight) == 342);
static_assert(offsetof(FanRecord, BaseLW) == 362);
static_assert(offsetof(FanRecord, SoundBaseDia) == 378);
static_assert(offsetof(FanRecord, SoundBaseRPM) == 382);
static_assert(offsetof(FanRecord, PercentWOV) == 386);
static_assert(offsetof(FanRecord, CorrectionFactor) == 396);
static_assert(offsetof(FanRecord, Reserved406) == 406);
static_assert(offsetof(FanRecord, SPSmoothing) == 414);
static_assert(offsetof(FanRecord, BHPSmoothing) == 422);
static_assert(offsetof(FanRecord, Reserved430) == 430);
static_assert(offsetof(FanRecord, Link) == 464);
