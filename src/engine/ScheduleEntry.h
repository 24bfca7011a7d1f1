/*
 * Fixes the byte layout of one fan line, with the state of its air nested at the end. Packing
 * leaves no padding, so a double such as LOSSRPM can sit at an unaligned offset, and the column
 * list describes fields by offset and size. The assertions after the struct hold that layout at
 * compile time.
 */
#pragma once
// One fan line of a project (380 bytes, byte-packed, internal English units). The quotation
// and the tag hold 10 and 20 characters and their terminating zero.
#include <cstddef>
#include <cstdint>

#include "engine/Density.h"

#pragma pack(push, 1)
struct ScheduleEntry {
  uint8_t Reserved0;
  char TYPE[10];
  char QUOTATION[11];
  double LOSSRPM;
  double LOSSWIDTH;
  uint8_t Reserved38[3];
  char TAG[21];
  char CL[8];
  uint8_t IBWITHVANES;
  int32_t RPM;
  double WIDTH;
  double ACFM;
  double DRIVERRPM;
  double BHP;
  double SIZE;
  double SP;
  uint8_t DIRECTDRIVE;
  uint8_t DRIVEHZ;
  uint8_t OVMAX;
  uint8_t BHPMAX;
  uint8_t RPMMAX;
  double MAXOV;
  double MAXBHP;
  double LWA;
  int32_t MAXRPM;
  uint16_t SpecificSize;  // 0 = Computer Select
  double STARTTEMP;
  double MAXTEMP;
  double ADDITIONALLOSS;
  double SE;
  uint8_t IV;
  uint8_t ARNG3;
  uint8_t EVASE;
  uint8_t METALTYPE;
  uint8_t IBDAMPER;
  uint8_t INLETBOX;
  uint8_t OUTLETDAMPER;
  double ADDONLOSS;
  char SELECTIONSTRING[29];
  Density AirState;
};
#pragma pack(pop)

// Resizing a field shifts those behind it and stops the build here. LOSSRPM, for one, follows 1 +
// 10 + 11 bytes and so lies at 22.
static_assert(sizeof(ScheduleEntry) == 380);
static_assert(offsetof(ScheduleEntry, LOSSRPM) == 22);
static_assert(offsetof(ScheduleEntry, CL) == 62);
static_assert(offsetof(ScheduleEntry, RPM) == 71);
static_assert(offsetof(ScheduleEntry, DIRECTDRIVE) == 123);
static_assert(offsetof(ScheduleEntry, MAXRPM) == 152);
static_assert(offsetof(ScheduleEntry, IV) == 190);
static_assert(offsetof(ScheduleEntry, SELECTIONSTRING) == 205);
static_assert(offsetof(ScheduleEntry, AirState) == 234);
