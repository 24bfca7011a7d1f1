#pragma once
// What the views of a sheet put on the page, as plain geometry: stroked segments (curves as
// chords) and the boxes of texts and filled marks. The drawing writer records it while it draws
// a sheet once, then finds how far the whole sheet must move so that none of it lies under the
// title block's texts and the sheet's texts stay inside the border.
#include <vector>

struct InkBox {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct InkShift {
  double dx = 0, dy = 0;
};

// Whether the segment a-b passes through the inside of the box.
bool SegmentCrossesBox(double ax, double ay, double bx, double by, const InkBox& box);

class SheetInk {
 public:
  void AddSegment(double x0, double y0, double x1, double y1);
  void AddText(const InkBox& box);
  // A filled and stroked closed path: its outline.
  void AddPolygon(const double* xs, const double* ys, int n);
  // Starts a part of the sheet (a view, its dimensions): what follows widens that part's bounds.
  void StartPart();
  // Adds what another record holds, its parts as parts.
  void Append(const SheetInk& other);
  // The bounds of each part, moved by shift.
  std::vector<InkBox> Parts(InkShift shift) const;

  // The smallest move of the whole sheet that keeps every segment and text clear of the
  // keep-out boxes and inside the border, or the move with the fewest faults when none is
  // clear; (0, 0) when the sheet is clear as drawn.
  InkShift ClearShift(const std::vector<InkBox>& keepOut, const InkBox& border) const;
  // Faults of the sheet moved by shift: segments or texts on a keep-out box, texts off the
  // border's inside and segments off the border.
  int Faults(const std::vector<InkBox>& keepOut, const InkBox& border, InkShift shift) const;

  bool Empty() const { return segments_.empty() && texts_.empty(); }

  struct Segment {
    double x0, y0, x1, y1;
    InkBox bounds;
  };
  // What was recorded, for checks.
  const std::vector<Segment>& Segments() const { return segments_; }
  const std::vector<InkBox>& Texts() const { return texts_; }

 private:
  void Widen(const InkBox& b);

  std::vector<Segment> segments_;
  std::vector<InkBox> texts_;
  std::vector<InkBox> parts_;
  bool partOpen_ = false;  // whether parts_.back() has taken anything yet
};
