#pragma once
// A chart's rules and labels (lines) and curves (strokes) as cells joined for label boxes of one
// size: a row holds every cell either layer marks in it or in the rows after it, up to the
// box's height, so that a box is asked in a word or two instead of row by row and layer by
// layer; most boxes that meet something are told so from their first cell. Made once for all
// the places a label tries beside its curve.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/ChartCells.h"
#include "platform/core/ChartLabels.h"

namespace platform::chartlabels {

class JoinedCells {
 public:
  // For boxes `height` high and `width` wide whose cells lie within `reach`; the two layers are
  // made over the same plot.
  JoinedCells(const Cells& lines, const Cells& strokes, double height, double width,
              const Box& reach);

  // The same as lines.Free(box) && strokes.Free(box).
  bool Free(const Box& box) const;
  // True where the box surely meets a mark (mostly, where one does): its first rows joined,
  // from its first cell over the least columns a box of its size takes, tell it. Here, as most
  // boxes a label tries are told by it.
  bool Meets(const Box& box) const {
    const double c = cellspan::Floor(box.left) - static_cast<double>(lines_.left_);
    const double r = cellspan::Floor(box.low) - static_cast<double>(lines_.low_);
    if (!(c >= firstColumn_ && c <= lastColumn_ && r >= static_cast<double>(firstRow_) &&
          r <= static_cast<double>(lastRow_) && box.right - box.left >= wide_ &&
          box.high - box.low >= high_)) {
      return false;
    }
    // The least columns from the first cell, in the word that holds it and the next (past the
    // joined words nothing is known here).
    const auto from = static_cast<unsigned long>(c - firstColumn_);
    const std::uint64_t* row =
        joined_.get() + (static_cast<long>(r) - firstRow_) * words_ + static_cast<long>(from / 64);
    const unsigned long shift = from % 64;
    std::uint64_t marks = row[0] >> shift;
    if (shift != 0 && static_cast<long>(from / 64) + 1 < words_) marks |= row[1] << (64 - shift);
    return (marks & leastMask_) != 0;
  }

 private:
  // A word of the two layers' row.
  std::uint64_t Both(long row, long word) const;

  const Cells& lines_;
  const Cells& strokes_;
  long rows_ = 0;  // the box's height in rows: a box takes this many or one more
  long least_ = 1;  // the fewest columns a box of its width takes, up to a word's
  long firstRow_ = 0, lastRow_ = -1, firstWord_ = 0, lastWord_ = -1, words_ = 0;
  // Where a box is told by its first cell: that cell within these columns, the box at least so
  // wide and high (no box before the rows are joined).
  double firstColumn_ = 0, lastColumn_ = -1, wide_ = HUGE_VAL, high_ = HUGE_VAL;
  std::uint64_t leastMask_ = 1;  // the least columns' bits from a word's first
  // From firstRow_ to lastRow_, firstWord_ to lastWord_; written whole before it is read.
  std::unique_ptr<std::uint64_t[]> joined_;
};

}  // namespace platform::chartlabels
