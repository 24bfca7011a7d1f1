#include "platform/core/ChartCells.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace platform::chartlabels {

namespace {

// Whole numbers below and above a figure as std::floor and std::ceil give them, without their
// call where the figure is one a plot's place can be (every box a label tries asks for four).
constexpr double kWhole = 4503599627370496.0;  // 2^52: from here on every figure is whole
double Floor(double v) {
  if (!(std::abs(v) < kWhole)) return std::floor(v);
  const double t = static_cast<double>(static_cast<long long>(v));
  return t > v ? t - 1 : t;
}
double Ceil(double v) {
  if (!(std::abs(v) < kWhole)) return std::ceil(v);
  const double t = static_cast<double>(static_cast<long long>(v));
  return t < v ? t + 1 : t;
}

// The cells a range covers: a point's cell is the one it lies in (a point on a cell's edge in
// the cell above it); an open range's cells are those its inside reaches.
bool Span(double from, double to, bool open, long origin, long count, long& first, long& last) {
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

constexpr std::uint64_t kAll = ~std::uint64_t{0};

}  // namespace

std::uint64_t Cells::WordMask(long word, long first, long last) {
  const long from = std::max(first - word * 64, 0L);
  const long to = std::min(last - word * 64, 63L);
  const std::uint64_t high = to == 63 ? kAll : (std::uint64_t{1} << (to + 1)) - 1;
  return high & (kAll << from);
}

Cells::Cells(const Box& plot) {
  if (!(plot.left < plot.right && plot.low < plot.high)) return;
  left_ = static_cast<long>(std::floor(plot.left));
  low_ = static_cast<long>(std::floor(plot.low));
  columns_ = static_cast<long>(std::ceil(plot.right)) - left_ + 1;
  rows_ = static_cast<long>(std::ceil(plot.high)) - low_ + 1;
  words_ = (columns_ + 63) / 64;
  bits_.assign(static_cast<std::size_t>(rows_ * words_), 0);
}

bool Cells::Columns(double from, double to, bool open, long& first, long& last) const {
  return Span(from, to, open, left_, columns_, first, last);
}

bool Cells::Rows(double from, double to, bool open, long& first, long& last) const {
  return Span(from, to, open, low_, rows_, first, last);
}

void Cells::MarkRun(long row, long first, long last) {
  std::uint64_t* line = bits_.data() + row * words_;
  for (long w = first / 64; w <= last / 64; ++w) line[w] |= WordMask(w, first, last);
}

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
    const double ya = x1 == x0 ? y0 : y(from), yb = x1 == x0 ? y1 : y(to);
    long r0 = 0, r1 = 0;
    if (!Rows(std::min(ya, yb), std::max(ya, yb), false, r0, r1)) continue;
    if (!visit(c, r0, r1)) return false;
  }
  return true;
}

void Cells::Mark(const Curve& curve) {
  for (std::size_t i = 0; i < curve.size(); ++i) {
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
  for (long r = r0; r <= r1; ++r) {
    const std::uint64_t* line = bits_.data() + r * words_;
    for (long w = c0 / 64; w <= c1 / 64; ++w) {
      if ((line[w] & WordMask(w, c0, c1)) != 0) return false;
    }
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
