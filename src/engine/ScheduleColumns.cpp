/*
 * Copies single values in and out of a byte-packed ScheduleEntry, guided by a column's byte
 * offset. At turns the offset into an address, Get and Set move the value there with memcpy, and
 * the typed functions fix its width; the text pair goes by the column's size instead. Nothing here
 * checks a column's kind, so the caller must pick the function that fits it.
 */
#include "engine/ScheduleColumns.h"

#include <algorithm>
#include <cstring>

namespace {

unsigned char* At(ScheduleEntry& entry, const ScheduleColumn& column) {
  return reinterpret_cast<unsigned char*>(&entry) + column.offset;
}

const unsigned char* At(const ScheduleEntry& entry, const ScheduleColumn& column) {
  return reinterpret_cast<const unsigned char*>(&entry) + column.offset;
}

// The width copied is that of T, not column.size: a double read through a one-byte column would
// take in seven bytes of its neighbours.
template <typename T>
T Get(const ScheduleEntry& entry, const ScheduleColumn& column) {
  T value;
  std::memcpy(&value, At(entry, column), sizeof value);
  return value;
}

template <typename T>
void Set(ScheduleEntry& entry, const ScheduleColumn& column, T value) {
  std::memcpy(At(entry, column), &value, sizeof value);
}

}  // namespace

std::string GetColumnText(const ScheduleEntry& entry, const ScheduleColumn& column) {
  const auto* field = reinterpret_cast<const char*>(At(entry, column));
  const void* zero = std::memchr(field, 0, column.size);
  return std::string(field, zero ? static_cast<const char*>(zero) - field : column.size);
}

void SetColumnText(ScheduleEntry& entry, const ScheduleColumn& column, std::string_view text) {
  unsigned char* field = At(entry, column);
  std::memset(field, 0, column.size);
  // The last byte stays zero from the fill: TAG, 21 bytes wide, keeps at most 20 characters.
  std::memcpy(field, text.data(), std::min(text.size(), column.size - 1));
}

double GetColumnDouble(const ScheduleEntry& entry, const ScheduleColumn& column) {
  return Get<double>(entry, column);
}

void SetColumnDouble(ScheduleEntry& entry, const ScheduleColumn& column, double value) {
  Set(entry, column, value);
}

std::int32_t GetColumnInteger(const ScheduleEntry& entry, const ScheduleColumn& column) {
  return Get<std::int32_t>(entry, column);
}

void SetColumnInteger(ScheduleEntry& entry, const ScheduleColumn& column, std::int32_t value) {
  Set(entry, column, value);
}

std::uint8_t GetColumnByte(const ScheduleEntry& entry, const ScheduleColumn& column) {
  return Get<std::uint8_t>(entry, column);
}

void SetColumnByte(ScheduleEntry& entry, const ScheduleColumn& column, std::uint8_t value) {
  Set(entry, column, value);
}
