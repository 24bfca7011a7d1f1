#pragma once
// A chart's rules and labels (lines) and curves (strokes) as cells joined for label boxes of one
// height: a row holds every cell either layer marks in it or in the rows after it, up to the
// box's height, so that a box is asked in a word or two instead of row by row and layer by
// layer. Made once for all the places a label tries beside its curve.
#include <cstdint>
#include <vector>

#include "platform/core/ChartCells.h"
#include "platform/core/ChartLabels.h"

namespace platform::chartlabels {

class JoinedCells {
 public:
  // For boxes `height` high whose cells lie within `reach`; the two layers are made over the
  // same plot.
  JoinedCells(const Cells& lines, const Cells& strokes, double height, const Box& reach);

  // The same as lines.Free(box) && strokes.Free(box).
  bool Free(const Box& box) const;

 private:
  // A word of the two layers' row.
  std::uint64_t Both(long row, long word) const;

  const Cells& lines_;
  const Cells& strokes_;
  long rows_ = 0;  // the box's height in rows: a box takes this many or one more
  long firstRow_ = 0, lastRow_ = -1, firstWord_ = 0, lastWord_ = -1;
  std::vector<std::uint64_t> joined_;  // from firstRow_ to lastRow_, firstWord_ to lastWord_
};

}  // namespace platform::chartlabels
