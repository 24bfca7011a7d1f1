#include "drawings/sheet/SheetInk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// How far a sheet may move, and the step of the moves tried.
constexpr int kReach = 90;
constexpr int kStep = 2;

bool Overlap(const InkBox& a, const InkBox& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

InkBox Moved(const InkBox& b, InkShift s) {
  return {b.x0 + s.dx, b.y0 + s.dy, b.x1 + s.dx, b.y1 + s.dy};
}

InkBox Grown(const InkBox& b, double by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }

bool Inside(const InkBox& inner, const InkBox& outer) {
  constexpr double kSlack = 0.01;
  return inner.x0 >= outer.x0 - kSlack && inner.x1 <= outer.x1 + kSlack &&
         inner.y0 >= outer.y0 - kSlack && inner.y1 <= outer.y1 + kSlack;
}

// The moves tried, nearest first; among equal distances vertical moves first, then up and right.
const std::vector<InkShift>& Moves() {
  static const std::vector<InkShift> moves = [] {
    std::vector<InkShift> m;
    for (int dx = -kReach; dx <= kReach; dx += kStep)
      for (int dy = -kReach; dy <= kReach; dy += kStep)
        if (dx != 0 || dy != 0) m.push_back({double(dx), double(dy)});
    std::stable_sort(m.begin(), m.end(), [](const InkShift& a, const InkShift& b) {
      const double da = a.dx * a.dx + a.dy * a.dy, db = b.dx * b.dx + b.dy * b.dy;
      if (da != db) return da < db;
      if (std::fabs(a.dx) != std::fabs(b.dx)) return std::fabs(a.dx) < std::fabs(b.dx);
      if (a.dy != b.dy) return a.dy > b.dy;
      return a.dx > b.dx;
    });
    return m;
  }();
  return moves;
}

// The pieces of a sheet that lie within reach of a keep-out box or of the border, each with the
// keep-out boxes a move within reach can bring it onto, so that a move only tries those.
class NearInk {
 public:
  NearInk(const std::vector<InkBox>& keepOut, const InkBox& border)
      : keepOut_(keepOut), border_(border), inside_(Grown(border, -1)) {}

  // A segment from x0, y0 to x1, y1, or a text whose box is bounds.
  void Add(const InkBox& bounds, double x0, double y0, double x1, double y1, bool text) {
    // A point beyond the reach, so that no box a move can reach is left out by rounding.
    const InkBox reach = Grown(bounds, kReach + 1);
    const auto first = static_cast<std::uint32_t>(boxes_.size());
    for (std::size_t i = 0; i < keepOut_.size(); ++i)
      if (Overlap(reach, keepOut_[i])) boxes_.push_back(static_cast<std::uint32_t>(i));
    pieces_.push_back(
        {x0, y0, x1, y1, bounds, text, first, static_cast<std::uint32_t>(boxes_.size())});
  }

  // The faults of the pieces moved by shift, counted up to limit: a move with as many faults as
  // the best so far is no better, whatever the rest would add.
  int FaultsBelow(InkShift shift, int limit) {
    int faults = 0;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
      if (!Faults(pieces_[i], shift)) continue;
      // Faulting pieces gather at the front: the next move, close to this one, tries them first.
      std::swap(pieces_[i], pieces_[std::size_t(faults)]);
      if (++faults >= limit) break;
    }
    return faults;
  }

 private:
  struct Piece {
    double x0, y0, x1, y1;  // a segment's ends
    InkBox bounds;
    bool text;
    std::uint32_t firstBox, endBox;  // its keep-out boxes in boxes_
  };

  bool Faults(const Piece& p, InkShift shift) const {
    const InkBox b = Moved(p.bounds, shift);
    if (!Inside(b, p.text ? inside_ : border_)) return true;
    for (std::uint32_t i = p.firstBox; i < p.endBox; ++i) {
      const InkBox& k = keepOut_[boxes_[i]];
      if (!Overlap(b, k)) continue;
      if (p.text || SegmentCrossesBox(p.x0 + shift.dx, p.y0 + shift.dy, p.x1 + shift.dx,
                                      p.y1 + shift.dy, k))
        return true;
    }
    return false;
  }

  const std::vector<InkBox>& keepOut_;
  InkBox border_;
  InkBox inside_;  // a text stays a point inside the border line, which is drawn 2 wide
  std::vector<Piece> pieces_;
  std::vector<std::uint32_t> boxes_;
};

}  // namespace

// Whether the segment a-b passes through the inside of the box (clipped parameter range).
bool SegmentCrossesBox(double ax, double ay, double bx, double by, const InkBox& box) {
  double t0 = 0, t1 = 1;
  const double dx = bx - ax, dy = by - ay;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - box.x0, box.x1 - ax, ay - box.y0, box.y1 - ay};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] <= 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
  }
  return t0 < t1;
}

void SheetInk::AddSegment(double x0, double y0, double x1, double y1) {
  segments_.push_back({x0, y0, x1, y1,
                       {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)}});
  Widen(segments_.back().bounds);
}

void SheetInk::AddText(const InkBox& box) {
  texts_.push_back(box);
  Widen(box);
}

void SheetInk::StartPart() { partOpen_ = false; }

void SheetInk::Widen(const InkBox& b) {
  if (!partOpen_) {
    parts_.push_back(b);
    partOpen_ = true;
    return;
  }
  InkBox& p = parts_.back();
  p = {std::min(p.x0, b.x0), std::min(p.y0, b.y0), std::max(p.x1, b.x1), std::max(p.y1, b.y1)};
}

void SheetInk::Append(const SheetInk& other) {
  segments_.insert(segments_.end(), other.segments_.begin(), other.segments_.end());
  texts_.insert(texts_.end(), other.texts_.begin(), other.texts_.end());
  parts_.insert(parts_.end(), other.parts_.begin(), other.parts_.end());
  partOpen_ = false;
}

std::vector<InkBox> SheetInk::Parts(InkShift shift) const {
  std::vector<InkBox> out;
  for (const InkBox& p : parts_) out.push_back(Moved(p, shift));
  return out;
}

void SheetInk::AddPolygon(const double* xs, const double* ys, int n) {
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    AddSegment(xs[i], ys[i], xs[j], ys[j]);
  }
}

int SheetInk::Faults(const std::vector<InkBox>& keepOut, const InkBox& border,
                     InkShift shift) const {
  int faults = 0;
  for (const Segment& s : segments_) {
    const InkBox b = Moved(s.bounds, shift);
    if (!Inside(b, border)) {
      ++faults;
      continue;
    }
    for (const InkBox& k : keepOut)
      if (Overlap(b, k) && SegmentCrossesBox(s.x0 + shift.dx, s.y0 + shift.dy, s.x1 + shift.dx,
                                          s.y1 + shift.dy, k)) {
        ++faults;
        break;
      }
  }
  // A text stays a point inside the border line, which is drawn 2 wide.
  const InkBox inside = Grown(border, -1);
  for (const InkBox& t : texts_) {
    const InkBox b = Moved(t, shift);
    if (!Inside(b, inside)) {
      ++faults;
      continue;
    }
    for (const InkBox& k : keepOut)
      if (Overlap(b, k)) {
        ++faults;
        break;
      }
  }
  return faults;
}

InkShift SheetInk::ClearShift(const std::vector<InkBox>& keepOut, const InkBox& border) const {
  if (Faults(keepOut, border, {}) == 0) return {};
  // Only what lies within reach of a keep-out box or of the border can fault after a move.
  NearInk near(keepOut, border);
  const InkBox core = Grown(border, -(kReach + 1));
  auto nearAny = [&](const InkBox& b) {
    if (!Inside(b, core)) return true;
    for (const InkBox& k : keepOut)
      if (Overlap(b, Grown(k, kReach))) return true;
    return false;
  };
  for (const Segment& s : segments_)
    if (nearAny(s.bounds)) near.Add(s.bounds, s.x0, s.y0, s.x1, s.y1, false);
  for (const InkBox& t : texts_)
    if (nearAny(t)) near.Add(t, t.x0, t.y0, t.x1, t.y1, true);
  InkShift best{};
  int fewest = near.FaultsBelow({}, std::numeric_limits<int>::max());
  for (const InkShift& m : Moves()) {
    const int faults = near.FaultsBelow(m, fewest);
    if (faults < fewest) {
      fewest = faults;
      best = m;
      if (faults == 0) break;
    }
  }
  return best;
}
