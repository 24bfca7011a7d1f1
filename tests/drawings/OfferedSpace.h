#pragma once
// The whole space of drawings the Drawing tab offers, at both ends of its frame and class lists:
// every fan type, size, arrangement, discharge and rotation, drawn once with the smallest frame
// and the first class and once with the largest frame the arrangement allows for the size and
// the last class; and the flange (and evase) sheets of each size at both class ends. Each
// drawing has its ordinal in the walk, so a sweep can take every n-th one as its slice.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "drawings/DrawingFixture.h"
#include "drawings/sheet/DrawingRules.h"

namespace offered {

// The fan types that have fan drawings.
inline constexpr int kDrawnTypes[] = {0, 1, 2, 3, 5, 6, 8, 9};

// The class list's last position that still names a class of its own (later ones draw as it).
inline int LastClassIndex(int family) { return family == 3 ? 1 : 2; }

// The largest frame position offered for the drawing (frames above it are "Over Max Frame").
inline int LargestFrame(int type, const std::string& arrangement, int size) {
  const int row = drawing::SizeRow(drawing::FanFamily(type), size);
  const std::optional<int> limit = drawing::MaxMotorFrame(type, arrangement, row);
  return limit ? *limit : static_cast<int>(drawing::kMotorFrameTable.size()) - 1;
}

struct Drawing {
  std::size_t ordinal = 0;  // position in the whole walk
  DrawingRequest request;
  std::string what;  // a name for messages
};

// One end of the frame and class lists: 0 the first frame and class, 1 the last ones.
inline DrawingRequest AtEnd(DrawingRequest r, int end) {
  const int family = drawing::FanFamily(r.fanTypeIndex);
  const int size = std::stoi(r.sizeText);
  const int frame = end == 0 ? 0 : LargestFrame(r.fanTypeIndex, r.arrangementText, size);
  r.frameText = drawing::kMotorFrameTable[std::size_t(frame)];
  r.classIndex = end == 0 ? 0 : LastClassIndex(family);
  return r;
}

inline std::string EndName(const DrawingRequest& r) {
  return " (frame " + r.frameText + ", class " + std::to_string(r.classIndex) + ")";
}

// Visits every offered drawing at both ends: visit(const Drawing&).
template <class Visit>
void ForEachOffered(Visit visit) {
  std::size_t ordinal = 0;
  auto emit = [&](const DrawingRequest& r, const std::string& what) {
    visit(Drawing{ordinal++, r, what + EndName(r)});
  };
  for (int type : kDrawnTypes) {
    const int family = drawing::FanFamily(type);
    const std::string typeName = drawing::kDrawingFanTypeTable[std::size_t(type)];
    for (int size : drawing::FamilySizes(family)) {
      const std::string sizeText = std::to_string(size);
      const std::string fan = typeName + " " + sizeText;
      for (const std::string& arr : drawing::OfferedArrangements(type, size))
        for (const std::string& discharge : drawing::OfferedDischarges(type, arr, size))
          for (int rotation : {0, 1})
            for (int end : {0, 1})
              emit(AtEnd(SampleRequest(type, sizeText, arr, discharge, rotation), end),
                   fan + " " + arr + " " + discharge + (rotation ? " CCW" : " CW"));
      for (int end : {0, 1}) {
        DrawingRequest flange = AtEnd(SampleRequest(type, sizeText, "Arrangement 1"), end);
        flange.flangeDrawingMode = true;
        emit(flange, fan + " flange sheet");
        if (family != 3) continue;
        DrawingRequest evase = flange;
        evase.flangeDrawingMode = false;
        evase.evaseDrawingMode = true;
        emit(evase, fan + " evase sheet");
      }
    }
  }
}

}  // namespace offered
