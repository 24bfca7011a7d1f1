#pragma once
// What is drawn inside a chart's plot as cells of one unit, so that a label's box is tested
// against all of it at once instead of against each rule, stroke and label in turn. Each thing
// marks every cell it touches; a box none of whose cells is marked therefore meets none of it
// (it may keep a unit further from a thing than an exact test would ask).
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/ChartLabels.h"

namespace platform::chartlabels {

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
  bool Columns(double from, double to, bool open, long& first, long& last) const;
  bool Rows(double from, double to, bool open, long& first, long& last) const;
  void MarkRun(long row, long first, long last);
  // Each column the segment from a to b crosses, with the rows it takes there, handed to
  // visit(column, first row, last row) until visit says false; false then.
  template <typename Visit>
  bool Segment(std::pair<double, double> a, std::pair<double, double> b, Visit&& visit) const;
  // The bits of word `word` from column first to column last.
  static std::uint64_t WordMask(long word, long first, long last);

  long left_ = 0, low_ = 0;
  long columns_ = 0, rows_ = 0, words_ = 0;
  std::vector<std::uint64_t> bits_;  // rows_ rows of words_ words, a bit a column
};

// The chart's rules and labels placed (lines) and curves (strokes) as cells.
std::pair<Cells, Cells> CellsOf(const Chart& chart);

}  // namespace platform::chartlabels
