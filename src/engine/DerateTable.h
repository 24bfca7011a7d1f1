#pragma once
// Temperature derate factors of one fan type (534 bytes, identical in memory and on file).
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct DerateTable {
  static constexpr int kMetals = 8;
  static constexpr int kRows = 13;
  // °F of the rows of Factor.
  static constexpr int kRowTemperature[kRows] = {70,  200, 250, 300, 400, 500, 600,
                                                 650, 700, 750, 800, 900, 1000};

  char Name[10];              // the TypeName the table belongs to
  char Family[40];            // may fill all 40 bytes without a zero
  float Factor[kMetals][kRows];
  char Metal[kMetals][8];
  uint32_t Link;              // carried unchanged
};
#pragma pack(pop)

static_assert(sizeof(DerateTable) == 534);
static_assert(offsetof(DerateTable, Factor) == 50);
static_assert(offsetof(DerateTable, Metal) == 466);
static_assert(offsetof(DerateTable, Link) == 530);
