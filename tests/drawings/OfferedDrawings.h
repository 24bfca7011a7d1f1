#pragma once
// Walks the drawings the Drawing tab offers for a list of fan sizes: every arrangement, discharge
// and rotation of each, with a request and a name for messages.
#include <span>
#include <string>

#include "drawings/DrawingFixture.h"
#include "drawings/sheet/DrawingRules.h"

struct SweepFan {
  int type;
  int size;
};

// A small and a large size of every family and of the double-width type, and a family-2 size
// below 12 (its side views carry a note of their own): between them they draw every view and
// note of every arrangement.
inline constexpr SweepFan kEveryViewFans[] = {{0, 245}, {0, 600}, {1, 245}, {1, 600}, {5, 11},
                                              {5, 21},  {5, 33},  {9, 270}, {9, 600}};

template <class Visit>
void ForEachOfferedDrawing(std::span<const SweepFan> fans, Visit visit) {
  for (const SweepFan& fan : fans)
    for (const std::string& arrangement : drawing::OfferedArrangements(fan.type, fan.size))
      for (const std::string& discharge :
           drawing::OfferedDischarges(fan.type, arrangement, fan.size))
        for (int rotation : {0, 1}) {
          const std::string what = std::string(drawing::kDrawingFanTypeTable[fan.type]) + " " +
                                   std::to_string(fan.size) + " " + arrangement + " " +
                                   discharge + (rotation ? " CCW" : " CW");
          visit(SampleRequest(fan.type, std::to_string(fan.size), arrangement, discharge,
                              rotation),
                what);
        }
}
