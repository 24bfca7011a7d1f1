#pragma once
// What the five foundation details share: the block origin O, the side factor f (x offsets are
// multiplied by it through the mirror factor) and the flip g of the upside-down 9f pattern (y
// offsets of holes, centre lines and dimensions are multiplied by it).
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "drawings/sheet/DetailPoints.h"
#include "drawings/sheet/PDFDrawings.h"

namespace detail {

class FoundationFrame {
 public:
  FoundationFrame(PDFDrawings& d, double ox, double oy, double f, double g = 1)
      : d_(d), ox_(ox), oy_(oy), f_(f), g_(g) {
    d_.mirror = f;
  }
  ~FoundationFrame() { d_.mirror = 1.0; }
  FoundationFrame(const FoundationFrame&) = delete;
  FoundationFrame& operator=(const FoundationFrame&) = delete;

  double ox() const { return ox_; }
  double oy() const { return oy_; }
  double f() const { return f_; }

  void Holes(std::initializer_list<std::array<double, 2>> holes) {
    for (const auto& h : holes) d_.DrawCircle(ox_ + f_ * h[0], oy_ + g_ * h[1], 1.5);
  }

  // Centre lines (offsets x1, y1, x2, y2), drawn in one call in cyan, dashed.
  void CentreLines(const std::vector<std::array<double, 4>>& lines) {
    d_.SetStrokeColor(3);
    d_.SetDash(3);
    const std::size_t n = std::min<std::size_t>(lines.size(), PDFDrawings::kPoints);
    for (std::size_t i = 0; i < n; ++i) {
      d_.pointX[i] = ox_ + f_ * lines[i][0];
      d_.pointY[i] = oy_ + g_ * lines[i][1];
      d_.pointX2[i] = ox_ + f_ * lines[i][2];
      d_.pointY2[i] = oy_ + g_ * lines[i][3];
    }
    d_.DrawSegments(static_cast<int>(n) - 1);
    d_.SetStrokeColor(2);
    d_.SetDash(1);
  }

  // A horizontal dimension along y: pieces a-b and c-e; the figure shifted by (dx, dy).
  void HDim(double value, double y, double a, double b, double c, double e, double dx = 0,
            double dy = 0, DimFlags flags = kNoExtensions) {
    d_.dimTextDx = dx;
    d_.dimTextDy = dy;
    Dimension(d_, ox_, oy_, Horizontal(g_ * y, a, b, c, e), flags, f_ > 0 ? 0 : 180,
              f_ > 0 ? 180 : 360, value);
    d_.dimTextDx = 0;
    d_.dimTextDy = 0;
  }

  // A vertical dimension along x from its lower end a to its upper end e (before the flip);
  // the head of angle 90 stays at the lower end.
  void VDim(double value, double x, double a, double b, double c, double e) {
    const DimPoints p = g_ > 0 ? Vertical(x, a, b, c, e) : Vertical(x, -e, -c, -b, -a);
    Dimension(d_, ox_, oy_, p, kNoExtensions, 90, 270, value);
  }

  // The air-flow arrow on the shaft centre line: from `from` to the head at `head` (offsets),
  // then "AIR FLOW" and "TO INLET" at the given page x.
  void AirFlow(double from, double head, double airX, double inletX) {
    SetPoints(d_, {0, 0, 0, 0, from, 0, head, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    d_.PlacePoints(ox_, oy_);
    d_.DrawDimensionLines(0, 1, 0, 0, 0, 1, 0, f_ > 0 ? 180 : 0);
    Text(d_, 8, airX, oy_ + 1, "AIR FLOW");
    Text(d_, 8, inletX, oy_ - 7.5, "TO INLET");
  }

  // The anchor-hole callout: a leader ending at a hole, the callout text at the leader's start
  // plus (dx, -3) and the diameter mark dm further right.
  void Callout(const std::array<double, 6>& leader, double angle, const std::string& text,
               double dx, double dm) {
    Leader(d_, ox_, oy_, leader[0], leader[1], leader[2], leader[3], leader[4], leader[5], angle);
    const double sx = ox_ + f_ * leader[0];
    const double sy = oy_ + leader[1];
    const double tx =
        NoteStartBeside(sx + dx, NoteWidth(d_, 8, {text}), sx, ox_ + f_ * leader[2]);
    Text(d_, 8, tx, sy - 3, text);
    d_.DrawDiameterMark(tx + dm, sy, 3);
  }

  // Centre-line names: the shaft name at n on the shaft line a, the housing name turned at
  // (c, r); then the title "FOUNDATION DETAIL" at (tx, ty). All page coordinates.
  void Names(const char* shaft, double n, double a, double c, double r) {
    d_.SetStrokeColor(3);
    Text(d_, 6, n, a + 1, shaft);
    Text(d_, 6, n, a - 6, "CENTERLINE");
    d_.DrawRotatedText(5, 6, d_.textScaleX, d_.textScaleY, c - 1, r, 90, "FAN HOUSING");
    d_.DrawRotatedText(5, 6, d_.textScaleX, d_.textScaleY, c + 6, r, 90, "CENTERLINE");
  }
  void Title(double tx, double ty) {
    d_.SetStrokeColor(1);
    Text(d_, 10, tx, ty, "FOUNDATION DETAIL", 12);
    d_.DrawLine(tx, ty - 1, tx + 105, ty - 1);
    d_.DrawLine(tx - 1, ty - 2, tx + 106, ty - 2);
  }

 private:
  PDFDrawings& d_;
  double ox_, oy_, f_, g_;
};

}  // namespace detail
