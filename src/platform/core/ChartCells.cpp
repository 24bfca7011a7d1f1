/*
 * Turns a chart's plot into a bitmap, one bit a unit cell, so that testing a label's box or a
 * straight segment comes down to masking 64-bit words. Places are first turned into row and column
 * ranges clipped to the grid, and those ranges then set or read bits. Curves and segment tests
 * share one walk along the segment, so both agree on which cells a stroke takes.
 */
#include "platform/core/ChartCells.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace platform::chartlabels {

Cells::Cells(const Box& plot) {
  // An empty plot, or one with a side that is not a number, leaves no rows or columns: marking
  // then does nothing and every test finds room.
  if (!(plot.left < plot.right && plot.low < plot.high)) return;
  left_ = static_cast<long>(std::floor(plot.left));
  low_ = static_cast<long>(std::floor(plot.low));
  // One more than the width, so that a point on the right edge has a cell: a plot from 0 to 10
  // gets columns 0 to 10.
  columns_ = static_cast<long>(std::ceil(plot.right)) - left_ + 1;
  rows_ = static_cast<long>(std::ceil(plot.high)) - low_ + 1;
  words_ = (columns_ + 63) / 64;
  bits_.assign(static_cast<std::size_t>(rows_ * words_), 0);
}

// Nothing is checked here: row, first and last must already be clipped to the grid.
void Cells::MarkRun(long row, long first, long last) {
  std::uint64_t* line = bits_.data() + row * words_;
  for (long w = first / 64; w <= last / 64; ++w) line[w] |= WordMask(w, first, last);
}

// A rule at x = 5 marks column 5 alone, so a box from 2 to 5 stays free beside it, but one from 5
// to 8 does not.
void Cells::Mark(const Rule& rule) {
  long c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (rule.upright) {
    if (!Columns(rule.at, rule.at, false, c0, c1) ||
        !Rows(std::min(rule.from, rule.to), std::max(rule.from, rule.to), false, r0, r1)) {
      return;
    }
  } else if (!Rows(rule.at, rule.at, false, r0, r1) ||
             !Columns(std::min(rule.from, rule.to), std::max(rule.from, rule.to), false, c0, c1)) {
    return;
  }
  for (long r = r0; r <= r1; ++r) MarkRun(r, c0, c1);
}

template <typename Visit>
bool Cells::Segment(std::pair<double, double> a, std::pair<double, double> b, Visit&& visit) const {
  auto [x0, y0] = a;
  auto [x1, y1] = b;
  if (x1 < x0) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  // A segment meets a box whose side it touches: a point on a cell's left edge takes the cell
  // left of it too.
  long c0 = 0, c1 = 0;
  if (!Columns(std::floor(x0) == x0 ? x0 - 1 : x0, x1, false, c0, c1)) return true;
  // Column by column, the heights the segment takes while it crosses the column.
  for (long c = c0; c <= c1; ++c) {
    const double from = std::max(x0, static_cast<double>(left_ + c));
    const double to = std::min(x1, static_cast<double>(left_ + c + 1));
    const auto y = [&](double x) { return x1 == x0 ? y0 : y0 + (y1 - y0) * (x - x0) / (x1 - x0); };
    // An upright segment has no slope to divide by; it takes its whole height.
    const double ya = x1 == x0 ? y0 : y(from), yb = x1 == x0 ? y1 : y(to);
    long r0 = 0, r1 = 0;
    // Above or below the plot here, it may still enter in a later column.
    if (!Rows(std::min(ya, yb), std::max(ya, yb), false, r0, r1)) continue;
    if (!visit(c, r0, r1)) return false;
  }
  return true;
}

void Cells::Mark(const Curve& curve) {
  for (std::size_t i = 0; i < curve.size(); ++i) {
    // The last point is paired with itself, so a curve of one point is marked too.
    Segment(curve[i], i + 1 < curve.size() ? curve[i + 1] : curve[i],
            [&](long c, long r0, long r1) {
              for (long r = r0; r <= r1; ++r) MarkRun(r, c, c);
              return true;
            });
  }
}

bool Cells::Free(const std::pair<double, double>& a, const std::pair<double, double>& b) const {
  return Segment(a, b, [&](long c, long r0, long r1) {
    const std::uint64_t bit = std::uint64_t{1} << (c % 64);
    for (long r = r0; r <= r1; ++r) {
      if ((bits_[static_cast<std::size_t>(r * words_ + c / 64)] & bit) != 0) return false;
    }
    return true;
  });
}

void Cells::Mark(const Box& box) {
  long c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Columns(box.left, box.right, true, c0, c1) || !Rows(box.low, box.high, true, r0, r1)) {
    return;
  }
  for (long r = r0; r <= r1; ++r) MarkRun(r, c0, c1);
}

void Cells::Clear() { std::fill(bits_.begin(), bits_.end(), 0); }

bool Cells::Free(const Box& box) const {
  long c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Columns(box.left, box.right, true, c0, c1) || !Rows(box.low, box.high, true, r0, r1)) {
    return true;
  }
  // The first and last words' columns, the same in every row.
  const long w0 = c0 / 64, w1 = c1 / 64;
  // Columns 60 to 130 take bits 60 to 63 of word 0, all of word 1 and bits 0 to 2 of word 2.
  const std::uint64_t first = WordMask(w0, c0, c1), last = WordMask(w1, c0, c1);
  for (long r = r0; r <= r1; ++r) {
    const std::uint64_t* line = bits_.data() + r * words_;
    if ((line[w0] & first) != 0) return false;
    if (w1 == w0) continue;
    for (long w = w0 + 1; w < w1; ++w) {
      if (line[w] != 0) return false;
    }
    if ((line[w1] & last) != 0) return false;
  }
  return true;
}

std::pair<Cells, Cells> CellsOf(const Chart& chart) {
  std::pair<Cells, Cells> cells{Cells(chart.plot), Cells(chart.plot)};
  for (const Rule& r : chart.rules) cells.first.Mark(r);
  for (const Box& b : chart.placed) cells.first.Mark(b);
  for (const Curve& c : chart.curves) cells.second.Mark(c);
  return cells;
}

}  // namespace platform::chartlabels
