#pragma once
// The project table "SCHEDULE": one row per stored fan with its index "RECORD" and one column
// per stored entry field; the first row also carries the customer, the job location and the
// number of stored fans. The sample-data generator builds the template from these lists, and
// the project files are written and read through them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ScheduleEntry.h"

inline constexpr const char* kScheduleTableName = "SCHEDULE";

enum class ColumnKind {
  Text,        // a fixed text field, cut to its size on reading
  Double,
  Integer,     // 32-bit
  Byte,        // 0 or 1
  LineHz,      // the line frequency, 60 or 50 (0 in an entry never given one)
  MetalIndex,  // column 0-7 of the derate table, a signed byte
  Boolean,
};

// A column and where its value lives in a ScheduleEntry (byte offset and size).
struct ScheduleColumn {
  const char* name;
  ColumnKind kind;
  std::size_t offset;
  std::size_t size;
};

// Columns of every row ("RECORD") and of the first row only.
inline constexpr ScheduleColumn kRecordColumn = {"RECORD", ColumnKind::Integer, 0, 4};
inline constexpr std::array<ScheduleColumn, 3> kScheduleHeaderColumns = {{
    {"CUSTOMER", ColumnKind::Text, 0, 60},
    {"JOBLOCATION", ColumnKind::Text, 0, 40},
    {"RECORDS", ColumnKind::Integer, 0, 4},
}};

constexpr std::size_t AirField(std::size_t offsetInDensity) {
  return offsetof(ScheduleEntry, AirState) + offsetInDensity;
}

// One column per stored entry field, in the order of the table.
inline constexpr std::array<ScheduleColumn, 46> kScheduleEntryColumns = {{
    {"TAG", ColumnKind::Text, offsetof(ScheduleEntry, TAG), sizeof(ScheduleEntry::TAG)},
    {"QUOTATION", ColumnKind::Text, offsetof(ScheduleEntry, QUOTATION), sizeof(ScheduleEntry::QUOTATION)},
    {"SIZE", ColumnKind::Double, offsetof(ScheduleEntry, SIZE), sizeof(ScheduleEntry::SIZE)},
    {"TYPE", ColumnKind::Text, offsetof(ScheduleEntry, TYPE), sizeof(ScheduleEntry::TYPE)},
    {"CL", ColumnKind::Text, offsetof(ScheduleEntry, CL), sizeof(ScheduleEntry::CL)},
    {"WIDTH", ColumnKind::Double, offsetof(ScheduleEntry, WIDTH), sizeof(ScheduleEntry::WIDTH)},
    {"ACFM", ColumnKind::Double, offsetof(ScheduleEntry, ACFM), sizeof(ScheduleEntry::ACFM)},
    {"SP", ColumnKind::Double, offsetof(ScheduleEntry, SP), sizeof(ScheduleEntry::SP)},
    {"DRIVERRPM", ColumnKind::Double, offsetof(ScheduleEntry, DRIVERRPM), sizeof(ScheduleEntry::DRIVERRPM)},
    {"RPM", ColumnKind::Integer, offsetof(ScheduleEntry, RPM), sizeof(ScheduleEntry::RPM)},
    {"BHP", ColumnKind::Double, offsetof(ScheduleEntry, BHP), sizeof(ScheduleEntry::BHP)},
    {"DENSITY", ColumnKind::Double, AirField(offsetof(Density, DENSITY)), sizeof(Density::DENSITY)},
    {"SE", ColumnKind::Double, offsetof(ScheduleEntry, SE), sizeof(ScheduleEntry::SE)},
    {"LWA", ColumnKind::Double, offsetof(ScheduleEntry, LWA), sizeof(ScheduleEntry::LWA)},
    {"DIRECTDRIVE", ColumnKind::Byte, offsetof(ScheduleEntry, DIRECTDRIVE), sizeof(ScheduleEntry::DIRECTDRIVE)},
    {"DRIVEHZ", ColumnKind::LineHz, offsetof(ScheduleEntry, DRIVEHZ), sizeof(ScheduleEntry::DRIVEHZ)},
    {"STARTTEMP", ColumnKind::Double, offsetof(ScheduleEntry, STARTTEMP), sizeof(ScheduleEntry::STARTTEMP)},
    {"ADDITIONALLOSS", ColumnKind::Double, offsetof(ScheduleEntry, ADDITIONALLOSS), sizeof(ScheduleEntry::ADDITIONALLOSS)},
    {"OVMAX", ColumnKind::Boolean, offsetof(ScheduleEntry, OVMAX), sizeof(ScheduleEntry::OVMAX)},
    {"BHPMAX", ColumnKind::Boolean, offsetof(ScheduleEntry, BHPMAX), sizeof(ScheduleEntry::BHPMAX)},
    {"RPMMAX", ColumnKind::Boolean, offsetof(ScheduleEntry, RPMMAX), sizeof(ScheduleEntry::RPMMAX)},
    {"MAXOV", ColumnKind::Double, offsetof(ScheduleEntry, MAXOV), sizeof(ScheduleEntry::MAXOV)},
    {"MAXBHP", ColumnKind::Double, offsetof(ScheduleEntry, MAXBHP), sizeof(ScheduleEntry::MAXBHP)},
    {"MAXRPM", ColumnKind::Integer, offsetof(ScheduleEntry, MAXRPM), sizeof(ScheduleEntry::MAXRPM)},
    {"LOSSRPM", ColumnKind::Double, offsetof(ScheduleEntry, LOSSRPM), sizeof(ScheduleEntry::LOSSRPM)},
    {"LOSSWIDTH", ColumnKind::Double, offsetof(ScheduleEntry, LOSSWIDTH), sizeof(ScheduleEntry::LOSSWIDTH)},
    {"METALTYPE", ColumnKind::MetalIndex, offsetof(ScheduleEntry, METALTYPE), sizeof(ScheduleEntry::METALTYPE)},
    {"IV", ColumnKind::Boolean, offsetof(ScheduleEntry, IV), sizeof(ScheduleEntry::IV)},
    {"ARNG3", ColumnKind::Boolean, offsetof(ScheduleEntry, ARNG3), sizeof(ScheduleEntry::ARNG3)},
    {"EVASE", ColumnKind::Boolean, offsetof(ScheduleEntry, EVASE), sizeof(ScheduleEntry::EVASE)},
    {"IBDAMPER", ColumnKind::Byte, offsetof(ScheduleEntry, IBDAMPER), sizeof(ScheduleEntry::IBDAMPER)},
    {"INLETBOX", ColumnKind::Byte, offsetof(ScheduleEntry, INLETBOX), sizeof(ScheduleEntry::INLETBOX)},
    {"OUTLETDAMPER", ColumnKind::Byte, offsetof(ScheduleEntry, OUTLETDAMPER), sizeof(ScheduleEntry::OUTLETDAMPER)},
    {"IBWITHVANES", ColumnKind::Boolean, offsetof(ScheduleEntry, IBWITHVANES), sizeof(ScheduleEntry::IBWITHVANES)},
    {"ADDONLOSS", ColumnKind::Double, offsetof(ScheduleEntry, ADDONLOSS), sizeof(ScheduleEntry::ADDONLOSS)},
    {"SELECTIONSTRING", ColumnKind::Text, offsetof(ScheduleEntry, SELECTIONSTRING), sizeof(ScheduleEntry::SELECTIONSTRING)},
    {"MAXTEMP", ColumnKind::Double, offsetof(ScheduleEntry, MAXTEMP), sizeof(ScheduleEntry::MAXTEMP)},
    {"BBARALT", ColumnKind::Boolean, AirField(offsetof(Density, BBARALT)), sizeof(Density::BBARALT)},
    {"BHUMWB", ColumnKind::Boolean, AirField(offsetof(Density, BHUMWB)), sizeof(Density::BHUMWB)},
    {"WETBULB", ColumnKind::Double, AirField(offsetof(Density, WETBULB)), sizeof(Density::WETBULB)},
    {"RELATIVEHUMIDITY", ColumnKind::Double, AirField(offsetof(Density, RELATIVEHUMIDITY)), sizeof(Density::RELATIVEHUMIDITY)},
    {"BAROMETRICPRESSURE", ColumnKind::Double, AirField(offsetof(Density, BAROMETRICPRESSURE)), sizeof(Density::BAROMETRICPRESSURE)},
    {"ALTITUDE", ColumnKind::Double, AirField(offsetof(Density, ALTITUDE)), sizeof(Density::ALTITUDE)},
    {"TEMP", ColumnKind::Double, AirField(offsetof(Density, TEMP)), sizeof(Density::TEMP)},
    {"INLETSP", ColumnKind::Double, AirField(offsetof(Density, INLETSP)), sizeof(Density::INLETSP)},
    {"SPECIFICGRAVITY", ColumnKind::Double, AirField(offsetof(Density, SPECIFICGRAVITY)), sizeof(Density::SPECIFICGRAVITY)},
}};

// An entry's field by its column; the entry is byte-packed, so values are copied, never
// reached through pointers. Texts are the field's bytes up to its zero; a text set is cut to
// the field's size less its zero.
std::string GetColumnText(const ScheduleEntry& entry, const ScheduleColumn& column);
void SetColumnText(ScheduleEntry& entry, const ScheduleColumn& column, std::string_view text);
double GetColumnDouble(const ScheduleEntry& entry, const ScheduleColumn& column);
void SetColumnDouble(ScheduleEntry& entry, const ScheduleColumn& column, double value);
std::int32_t GetColumnInteger(const ScheduleEntry& entry, const ScheduleColumn& column);
void SetColumnInteger(ScheduleEntry& entry, const ScheduleColumn& column, std::int32_t value);
std::uint8_t GetColumnByte(const ScheduleEntry& entry, const ScheduleColumn& column);
void SetColumnByte(ScheduleEntry& entry, const ScheduleColumn& column, std::uint8_t value);
