#pragma once
// Requests for the drawings tests.
#include <string>

#include "drawings/sheet/DrawingRequest.h"

inline DrawingRequest SampleRequest(int fanType, const std::string& size,
                                    const std::string& arrangement,
                                    const std::string& discharge = "Up Blast", int rotation = 0) {
  DrawingRequest r;
  r.fanTypeIndex = fanType;
  r.sizeText = size;
  r.arrangementText = arrangement;
  r.dischargeText = discharge;
  r.rotationIndex = rotation;
  r.frameText = "213T";
  r.classIndex = 0;
  r.date = std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{12},
                                       std::chrono::day{4}};
  return r;
}
