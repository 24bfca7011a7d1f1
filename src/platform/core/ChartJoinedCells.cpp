#include "platform/core/ChartJoinedCells.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::chartlabels {

JoinedCells::JoinedCells(const Cells& lines, const Cells& strokes, double height, double width,
                         const Box& reach)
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
  // A box takes at least as many columns as its width, but for rounding (where it takes fewer,
  // its first cell tells nothing); a word's at most are asked from its first cell.
  if (width > 1) least_ = width >= 64 ? 64L : static_cast<long>(std::ceil(width * (1 - 1e-9)));
  leastMask_ = least_ == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << least_) - 1;
  firstRow_ = r0;
  lastRow_ = r1;
  firstWord_ = c0 / 64;
  lastWord_ = c1 / 64;
  const long words = lastWord_ - firstWord_ + 1;
  words_ = words;
  // In blocks of the box's height from the first row: a row joined is the rows after it in its
  // block (a box's rows span the end of one block and the start of the next, or one block
  // whole, whatever the box's height) and the rows of the next block up to its height. Each
  // block's rows are joined from its end back, then the next block's taken row by row.
  const long count = std::min(lastRow_ + rows_, lines.rows_) - firstRow_;
  const long joinedRows = lastRow_ - firstRow_ + 1;
  joined_.reset(new std::uint64_t[static_cast<std::size_t>(joinedRows * words)]);
  std::vector<std::uint64_t> toEnd(static_cast<std::size_t>(rows_ * words));
  std::vector<std::uint64_t> fromStart(static_cast<std::size_t>(words));
  const auto both = [&](long t, long w) {
    const auto at = static_cast<std::size_t>((firstRow_ + t) * lines.words_ + firstWord_ + w);
    return lines.bits_[at] | strokes.bits_[at];
  };
  for (long block = 0; block < joinedRows; block += rows_) {
    const long end = std::min(block + rows_, count);
    for (long t = end - 1; t >= block; --t) {
      std::uint64_t* row = toEnd.data() + (t - block) * words;
      for (long w = 0; w < words; ++w) row[w] = both(t, w) | (t + 1 < end ? row[w + words] : 0);
    }
    std::fill(fromStart.begin(), fromStart.end(), 0);
    for (long t = block; t < std::min(block + rows_, joinedRows); ++t) {
      const long last = std::min(t + rows_ - 1, count - 1);
      std::uint64_t* out = joined_.get() + t * words;
      const std::uint64_t* mine = toEnd.data() + (t - block) * words;
      if (last >= end) {
        for (long w = 0; w < words; ++w) {
          fromStart[static_cast<std::size_t>(w)] |= both(last, w);
          out[w] = mine[w] | fromStart[static_cast<std::size_t>(w)];
        }
      } else {
        std::copy(mine, mine + words, out);
      }
    }
  }
  // A box at least this wide and high takes least_ columns and rows_ rows from its first cell,
  // whatever the rounding of its sides.
  constexpr double kOver = 1 + 1e-12;
  wide_ = least_ > 1 ? static_cast<double>(least_ - 1) * kOver : 0.0;
  high_ = rows_ > 1 ? static_cast<double>(rows_ - 1) * kOver : 0.0;
  firstColumn_ = static_cast<double>(firstWord_ * 64);
  lastColumn_ = static_cast<double>(lastWord_ * 64 + 63);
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
      const std::uint64_t* row = joined_.get() + (r0 - firstRow_) * words_;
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
