#pragma once
// What is drawn inside a chart's plot as cells of one unit, so that a label's box is tested
// against all of it at once instead of against each rule, stroke and label in turn. Each thing
// marks every cell it touches; a box none of whose cells is marked therefore meets none of it
// (it may keep a unit further from a thing than an exact test would ask).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/ChartLabels.h"

namespace platform::chartlabels {

namespace cellspan {

// Whole numbers below and above a figure as std::floor and std::ceil give them, without their
// call where the figure is one a plot's place can be (every box a label tries asks for four).
inline constexpr double kWhole = 4503599627370496.0;  // 2^52: from here on every figure is whole
inline double Floor(double v) {
  if (!(std::abs(v) < kWhole)) return std::floor(v);
  const double t = static_cast<double>(static_cast<long long>(v));
  return t > v ? t - 1 : t;
}
inline double Ceil(double v) {
  if (!(std::abs(v) < kWhole)) return std::ceil(v);
  const double t = static_cast<double>(static_cast<long long>(v));
  return t < v ? t + 1 : t;
}

// The cells a range covers: a point's cell is the one it lies in (a point on a cell's edge in
// the cell above it); an open range's cells are those its inside reaches.
inline bool Span(double from, double to, bool open, long origin, long count, long& first,
                 long& last) {
  if (!(from <= to)) return false;  // also where either is not a number
  const double a = Floor(from);
  const double b = open && to > from ? Ceil(to) - 1 : Floor(to);
  const double lo = std::max(a - origin, 0.0);
  const double hi = std::min(b - origin, static_cast<double>(count - 1));
  if (lo > hi) return false;
  first = static_cast<long>(lo);
  last = static_cast<long>(hi);
  return true;
}

}  // namespace cellspan

class Cells {
 public:
  // Cells over the plot; what lies outside it marks nothing.
  explicit Cells(const Box& plot);

  void Mark(const Rule& rule);
  void Mark(const Curve& curve);
  // The inside of the box.
  void Mark(const Box& box);
  // Every mark gone, the plot kept.
  void Clear();

  // Whether no cell of the box's inside is marked; a box of no width or height is taken as the
  // line it is.
  bool Free(const Box& box) const;
  // Whether no cell the segment from a to b passes through is marked.
  bool Free(const std::pair<double, double>& a, const std::pair<double, double>& b) const;

 private:
  friend class JoinedCells;
  // The cells from the one holding `from` to the one holding `to`, or those of the open range
  // between them, clipped to the grid; false where none is left.
  // Here, as every box a label tries asks for them.
  bool Columns(double from, double to, bool open, long& first, long& last) const {
    return cellspan::Span(from, to, open, left_, columns_, first, last);
  }
  bool Rows(double from, double to, bool open, long& first, long& last) const {
    return cellspan::Span(from, to, open, low_, rows_, first, last);
  }
  void MarkRun(long row, long first, long last);
  // Each column the segment from a to b crosses, with the rows it takes there, handed to
  // visit(column, first row, last row) until visit says false; false then.
  template <typename Visit>
  bool Segment(std::pair<double, double> a, std::pair<double, double> b, Visit&& visit) const;
  // The bits of word `word` from column first to column last.
  static std::uint64_t WordMask(long word, long first, long last) {
    constexpr std::uint64_t kAll = ~std::uint64_t{0};
    const long from = std::max(first - word * 64, 0L);
    const long to = std::min(last - word * 64, 63L);
    const std::uint64_t high = to == 63 ? kAll : (std::uint64_t{1} << (to + 1)) - 1;
    return high & (kAll << from);
  }

  long left_ = 0, low_ = 0;
  long columns_ = 0, rows_ = 0, words_ = 0;
  std::vector<std::uint64_t> bits_;  // rows_ rows of words_ words, a bit a column
};

// The chart's rules and labels placed (lines) and curves (strokes) as cells.
std::pair<Cells, Cells> CellsOf(const Chart& chart);

}  // namespace platform::chartlabels
