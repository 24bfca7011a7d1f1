#pragma once
// The made-up but physically plausible fans of the shipped sample database: every fan type is
// one kind of centrifugal fan whose dimensionless characteristic is scaled to each size by the
// fan laws.
#include <vector>

#include "engine/DerateTable.h"
#include "engine/FanRecord.h"

namespace sample {

// Every record of every type in the database's list order (type name, then size), smoothing
// factors not yet computed.
std::vector<FanRecord> BuildFanRecords();

// One derate table per type, in the database's list order.
std::vector<DerateTable> BuildDerateTables();

struct FanTypeName {
  const char* code;
  const char* family;
};
// Every fan type, in the order of the type table.
std::vector<FanTypeName> FanTypeNames();

}  // namespace sample
