#include "platform/core/ChartJoinedCells.h"

#include <algorithm>
#include <cmath>

namespace platform::chartlabels {

JoinedCells::JoinedCells(const Cells& lines, const Cells& strokes, double height, const Box& reach)
    : lines_(lines), strokes_(strokes) {
  const bool same = lines.left_ == strokes.left_ && lines.low_ == strokes.low_ &&
                    lines.columns_ == strokes.columns_ && lines.rows_ == strokes.rows_;
  // Otherwise every box is asked of the layers row by row.
  if (!same || lines.bits_.empty() || !(height > 0) || height > static_cast<double>(lines.rows_)) {
    return;
  }
  long c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!lines.Columns(reach.left, reach.right, false, c0, c1) ||
      !lines.Rows(reach.low, reach.high, false, r0, r1)) {
    return;
  }
  rows_ = static_cast<long>(std::ceil(height));
  firstRow_ = r0;
  lastRow_ = r1;
  firstWord_ = c0 / 64;
  lastWord_ = c1 / 64;
  const long words = lastWord_ - firstWord_ + 1;
  // In blocks of the box's height from the first row: each row joined with the rows before it
  // in its block, and with the rows after it; a box's rows span the end of one block and the
  // start of the next (or one block whole), whatever the box's height.
  const long count = std::min(lastRow_ + rows_, lines.rows_) - firstRow_;
  std::vector<std::uint64_t> fromStart(static_cast<std::size_t>(count * words));
  std::vector<std::uint64_t> toEnd(fromStart.size());
  for (long t = 0; t < count; ++t) {
    for (long w = 0; w < words; ++w) {
      const std::uint64_t marked = Both(firstRow_ + t, firstWord_ + w);
      const auto at = static_cast<std::size_t>(t * words + w);
      fromStart[at] = t % rows_ == 0 ? marked : fromStart[at - words] | marked;
    }
  }
  for (long t = count - 1; t >= 0; --t) {
    for (long w = 0; w < words; ++w) {
      const std::uint64_t marked = Both(firstRow_ + t, firstWord_ + w);
      const auto at = static_cast<std::size_t>(t * words + w);
      toEnd[at] = t % rows_ == rows_ - 1 || t == count - 1 ? marked : toEnd[at + words] | marked;
    }
  }
  joined_.resize(static_cast<std::size_t>((lastRow_ - firstRow_ + 1) * words));
  for (long t = 0; t <= lastRow_ - firstRow_; ++t) {
    const long last = std::min(t + rows_ - 1, count - 1);
    for (long w = 0; w < words; ++w) {
      const auto at = static_cast<std::size_t>(t * words + w);
      joined_[at] = toEnd[at];
      if (last / rows_ != t / rows_)
        joined_[at] |= fromStart[static_cast<std::size_t>(last * words + w)];
    }
  }
}

std::uint64_t JoinedCells::Both(long row, long word) const {
  const auto at = static_cast<std::size_t>(row * lines_.words_ + word);
  return lines_.bits_[at] | strokes_.bits_[at];
}

bool JoinedCells::Free(const Box& box) const {
  long c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (rows_ > 0 && lines_.Columns(box.left, box.right, true, c0, c1) &&
      lines_.Rows(box.low, box.high, true, r0, r1)) {
    // A box's rows are as many as its height's, or one more where it stands off whole units.
    const long taken = r1 - r0 + 1;
    if ((taken == rows_ || taken == rows_ + 1) && r0 >= firstRow_ && r0 <= lastRow_ &&
        c0 / 64 >= firstWord_ && c1 / 64 <= lastWord_) {
      const std::uint64_t* row = joined_.data() + (r0 - firstRow_) * (lastWord_ - firstWord_ + 1);
      for (long w = c0 / 64; w <= c1 / 64; ++w) {
        std::uint64_t marked = row[w - firstWord_];
        if (taken > rows_) marked |= Both(r0 + rows_, w);
        if ((marked & Cells::WordMask(w, c0, c1)) != 0) return false;
      }
      return true;
    }
  }
  return lines_.Free(box) && strokes_.Free(box);
}

}  // namespace platform::chartlabels
