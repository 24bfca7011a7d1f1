/*
 * Turns a page size into a pixel rectangle for each placed control. ComputeMainWindowLayout
 * creates the result and a Placer that writes into it, then runs one function per page or pair of
 * pages. Each function places the panels first and reads their truncated sizes back, because the
 * controls inside are fractions of the panel and not of the page. Controls whose size depends on
 * text or font take it from the natural-size callback. The functions at the end also compute the
 * window's own geometry on the screen.
 */
#include "mainwindow/MainWindowLayout.h"

#include <algorithm>
#include <string_view>

namespace {

using namespace mainlayout;

// Pixel values from fractions are truncated toward zero, never rounded.
int Trunc(double v) { return static_cast<int>(v); }

// Holds references to the result and to the callback, so both must outlive it. Set overwrites an
// earlier rectangle of the same name; later steps use this to correct one already placed.
class Placer {
 public:
  Placer(MainWindowPlacement& out, const NaturalSizeFn& natural) : out_(out), natural_(natural) {}

  // Without a callback this gives a default QSize, whose width and height are -1, so callers that
  // depend on the size must check for it.
  QSize Natural(const std::string& name) const { return natural_ ? natural_(name) : QSize(); }
  QRect At(const std::string& name) const { return out_.at(name); }
  // A name not placed yet gives a size of 0 x 0 and no error. Children placed before their panel
  // would therefore collapse to nothing.
  QSize SizeOf(const std::string& name) const { return out_.at(name).size(); }

  void Set(const std::string& name, int left, int top, int width, int height) {
    out_.rects[name] = QRect(left, top, width, height);
  }

  // Only r.name is used for the lookup; the caller must pass the size of r.parent. Each value is
  // truncated on its own: with pw = 1366, PanelOpCond gets left 508 (508.152) and width 430
  // (430.29).
  void Rect(const FractionRect& r, double pw, double ph) {
    Set(r.name, Trunc(r.left * pw), Trunc(r.top * ph), Trunc(r.width * pw),
        Trunc(r.height * ph));
  }

  void Point(const FractionPoint& p, double pw, double ph) {
    const QSize n = Natural(p.name);
    Set(p.name, Trunc(p.left * pw), Trunc(p.top * ph), n.width(), n.height());
  }

  // Both halves are integer divisions: a panel 301 wide and a title 80 wide give left 150 - 40 =
  // 110.
  void Title(const FractionTitle& t, double pw, double ph) {
    const QSize n = Natural(t.name);
    Set(t.name, Trunc(pw) / 2 - n.width() / 2, Trunc(t.top * ph), n.width(), n.height());
  }

  // A field of natural height centred on y; returns its rectangle.
  QRect Field(const char* name, double left, double width, double y, double pw, double ph) {
    const QSize n = Natural(name);
    // The row's centre is truncated before half the height is taken off: y = 0.228 in a panel 400
    // high gives 91, and a field 25 high then starts at 91 - 12 = 79.
    Set(name, Trunc(left * pw), Trunc(y * ph) - n.height() / 2, Trunc(width * pw), n.height());
    return out_.rects[name];
  }

  // A caption of natural size ending at x, centred on y.
  void Caption(const char* name, int x, double y, double ph) {
    const QSize n = Natural(name);
    // x is the right edge in pixels, not a fraction, so a longer caption grows to the left and
    // keeps its distance from the field.
    Set(name, x - n.width(), Trunc(y * ph) - n.height() / 2, n.width(), n.height());
  }

 private:
  MainWindowPlacement& out_;
  const NaturalSizeFn& natural_;
};

void PlaceConditions(Placer& p, double W, double H) {
  p.Set("PanelConditions", 0, 0, Trunc(W), Trunc(H));
  for (const auto& r : kConditionsPanels) p.Rect(r, W, H);

  auto panel = [&](const char* name) { return p.SizeOf(name); };

  // Customer header: the four edits share the top of the first one.
  {
    const QSize s = panel("PanelCustomer");
    const double pw = s.width(), ph = s.height();
    const int top = Trunc(kCustomerRowY * ph) - p.Natural(kCustomerRows[0].field).height() / 2;
    for (size_t i = 0; i < kCustomerRows.size(); ++i) {
      const char* field = kCustomerRows[i].field;
      p.Set(field, Trunc(kCustomerLefts[i] * pw), top, Trunc(kCustomerFieldWidth * pw),
            p.Natural(field).height());
      p.Caption(kCustomerRows[i].caption, Trunc(kCustomerLefts[i] * pw), kCustomerRowY, ph);
    }
  }

  for (const auto& t : kConditionsTitles) {
    const QSize s = panel(t.parent);
    p.Title(t, s.width(), s.height());
  }

  // Standard conditions.
  {
    const QSize s = panel("PanelStandCond");
    const double pw = s.width(), ph = s.height();
    const QSize combo = p.Natural("ComboBoxFanName");
    p.Set("ComboBoxFanName", Trunc(0.025 * pw), Trunc(0.09 * ph), Trunc(0.92 * pw),
          combo.height());
    for (size_t k = 0; k < kStandCondRows.size(); ++k) {
      // Row 3, EditBarAlt, is centred on 0.228 + 3 * 0.082 = 0.474 of the panel; the last row, k =
      // 7, on 0.802, above the button at 0.88.
      const double y = kStandCondFirstY + static_cast<double>(k) * kStandCondStepY;
      p.Field(kStandCondRows[k].field, kStandCondFieldLeft, kStandCondFieldWidth, y, pw, ph);
      p.Caption(kStandCondRows[k].caption, Trunc(kStandCondCaptionRight * pw), y, ph);
    }
    // The button's size is a fraction of the page, but its position comes from the panel. With W =
    // 1200 the panel is 433 wide and the button 265, so left is 216 - 132 = 84.
    const int width = Trunc(0.221 * W);
    p.Set("ButtonMakeASelection", Trunc(pw) / 2 - width / 2, Trunc(0.88 * ph), width,
          Trunc(0.05 * H));
  }

  // Optional conditions.
  {
    const QSize s = panel("PanelOpCond");
    const double pw = s.width(), ph = s.height();
    for (size_t k = 0; k < kOpCondRows.size(); ++k) {
      const double y = kOpCondFirstY + static_cast<double>(k) * kOpCondStepY;
      p.Field(kOpCondRows[k].field, kOpCondFieldLeft, kOpCondFieldWidth, y, pw, ph);
      p.Caption(kOpCondRows[k].caption, Trunc(kOpCondCaptionRight * pw), y, ph);
    }
  }

  // Humidity.
  {
    const QSize s = panel("PanelHum");
    const double pw = s.width(), ph = s.height();
    p.Field("EditHumTemp", 0.552, 0.363, 0.333, pw, ph);
    const QSize label = p.Natural("LabelTop");
    // This label starts at the left edge shared with the first radio button, so Caption, which
    // aligns to the right, does not fit here.
    p.Set("LabelTop", Trunc(0.08 * pw), Trunc(0.333 * ph) - label.height() / 2, label.width(),
          label.height());
    p.Point({"PanelHum", "RadioButtonRelHum", 0.08, 0.62}, pw, ph);
    p.Point({"PanelHum", "RadioButtonWBTemp", 0.58, 0.62}, pw, ph);
  }

  // Specific gravity, maximum design temperature, density.
  {
    const QSize s = panel("PanelSG");
    const double pw = s.width(), ph = s.height();
    QRect fields[3];
    for (size_t i = 0; i < kSGFields.size(); ++i) {
      fields[i] = p.Field(kSGFields[i], 0.552, 0.363, kSGRowY[i], pw, ph);
    }
    const int left = Trunc(0.075 * pw);
    const int right = Trunc(0.494 * pw);
    // The button fills the caption column of the first row and ends where the two captions below
    // end. With pw = 410 it runs from 30 to 202, 172 wide, at the height of its field.
    p.Set("ButtonSpecGrav", left, fields[0].top(), right - left, fields[0].height());
    p.Caption("LabelMaxDesignTemp", right, kSGRowY[1], ph);
    p.Caption("LabelDensity", right, kSGRowY[2], ph);
  }

  // Schedule control.
  {
    const QSize s = panel("PanelSC");
    const double pw = s.width(), ph = s.height();
    p.Point(kScheduleControlTitle, pw, ph);
    // Reads the x of LabelSC, so that label must be placed first.
    p.Set("ButtonPreviousFan", p.At("LabelSC").x(), Trunc(kPreviousFanTop * ph),
          Trunc(kPreviousFanWidth * pw), Trunc(kPreviousFanHeight * ph));
  }

  // Must run before the height correction below, which reads the rectangles of ButtonNextFan and
  // ButtonReset.
  for (const auto& r : kConditionsRects) {
    const QSize s = panel(r.parent);
    p.Rect(r, s.width(), s.height());
  }

  // Schedule control: on a small or scaled screen the panel's fractions would squash the
  // buttons below their captions; a button keeps the height its caption needs, as far as two
  // rows fit in the panel, and the second row starts under the first.
  {
    const int room = Trunc(0.4 * panel("PanelSC").height());
    const auto keepHeight = [&p, room](const char* name) {
      const QRect r = p.At(name);
      // With a panel 83 high, room is 33 and the fraction gives 20; a natural height of 26 raises
      // the button to 26, while one of 40 would stop at 33.
      const int height = std::max(r.height(), std::min(p.Natural(name).height(), room));
      p.Set(name, r.x(), r.y(), r.width(), height);
      return p.At(name);
    };
    const QRect reset = keepHeight("ButtonReset");
    for (const char* name : {"ButtonPreviousFan", "ButtonNextFan"}) {
      const QRect r = keepHeight(name);
      // bottom() is the last pixel inside the rectangle, so + 2 leaves one pixel free. In the same
      // panel Reset covers 4 to 29, and the second row moves from 27 down to 31.
      p.Set(name, r.x(), std::max(r.y(), reset.bottom() + 2), r.width(), r.height());
    }
  }

  // Accessories.
  {
    const QSize s = panel("PanelAccessories");
    for (size_t k = 0; k < kAccessoryBoxes.size(); ++k) {
      p.Point({"PanelAccessories", kAccessoryBoxes[k], kAccessoryLeft,
               kAccessoryFirstTop + static_cast<double>(k) * kAccessoryStepTop},
              s.width(), s.height());
    }
  }

  // Criteria.
  {
    const QSize s = panel("PanelCriteria");
    p.Field("LabelSelection", 0.1, 0.8, 0.5, s.width(), s.height());
  }
}

void PlaceSchedule(Placer& p, MainWindowPlacement& out, double W, double H) {
  p.Set("StringGridScheduleList", Trunc(0.1 * W), Trunc(0.1 * H), Trunc(0.8 * W),
        Trunc(0.76 * H));
  const int gridWidth = p.SizeOf("StringGridScheduleList").width();
  for (size_t c = 0; c < kScheduleColumnFractions.size(); ++c) {
    // The fractions add up to 0.987 and each width is truncated, so the columns stay narrower than
    // the grid.
    out.scheduleColumnWidths[c] = Trunc(kScheduleColumnFractions[c] * gridWidth);
  }
  p.Set("Delete", Trunc(0.4 * W), Trunc(0.9 * H), Trunc(0.2 * W), Trunc(0.05 * H));

  out.rects["Label16"] = ScheduleTitleRect(W, H, 0, p.Natural("Label16").height());
  out.rects["Label17"] = ScheduleTitleRect(W, H, 1, p.Natural("Label17").height());
}

void PlaceSelections(Placer& p, MainWindowPlacement& out, double W, double H) {
  p.Set("PaintBoxSelections", Trunc(0.1 * W), Trunc(0.0001 * H), Trunc(0.8 * W),
        Trunc(0.63 * H));
  const QRect box = out.at("PaintBoxSelections");
  const int boxBottom = box.y() + box.height();
  // Centres the grid between the paint box and the button at 0.9 H; 0.1125 is half the grid's
  // height of 0.225. With H = 1000 the box ends at 630, so the top is 765 - 112.5, truncated to
  // 652, and the grid ends at 877.
  const int gridTop = Trunc((boxBottom + 0.9 * H) / 2.0 - 0.1125 * H);
  p.Set("StringGridSolution", Trunc(0.1 * W), gridTop, Trunc(0.8 * W), Trunc(0.225 * H));
  const QRect grid = out.at("StringGridSolution");
  for (size_t c = 0; c < kSolutionColumnFractions.size(); ++c) {
    out.solutionColumnWidths[c] = Trunc(kSolutionColumnFractions[c] * grid.width());
  }
  // The grid ends at about 0.9 W, so the extra pixel puts the bar just outside it.
  p.Set("MoreFansScrollBar", Trunc(0.9 * W) + 1, grid.y() + 4, Trunc(0.016 * W),
        grid.height());
  const int width = Trunc(0.23 * W);
  p.Set("AddFanButton", Trunc(W) / 2 - width / 2, Trunc(0.9 * H), width, Trunc(0.045 * H));
}

void PlaceProposalAndSound(Placer& p, double W, double H) {
  p.Set("PanelProposal", Trunc(0.15 * W), 0, Trunc(0.7 * W), Trunc(H));
  const QSize proposal = p.SizeOf("PanelProposal");
  // Takes the panel's truncated size instead of new fractions, so the paint box covers the panel
  // exactly.
  p.Set("PaintBoxProposal", 0, 0, proposal.width(), proposal.height());
  p.Set("PanelSound", Trunc(0.22 * W), 0, Trunc(0.56 * W), Trunc(0.98 * H));
  const QSize sound = p.SizeOf("PanelSound");
  p.Set("PaintBoxSoundOutput", 0, 0, sound.width(), sound.height());
}

void PlaceDrawing(Placer& p, double W, double H) {
  for (const auto& r : kDrawingPanels) p.Rect(r, W, H);
  for (const auto& r : kDrawingRects) {
    const QSize s = p.SizeOf(r.parent);
    p.Rect(r, s.width(), s.height());
    // Lists and edits keep their natural height; only the picture stretches.
    const int natural = p.Natural(r.name).height();
    // r.name is a char pointer, so string_view is needed to compare the text and not the address.
    // When no natural height is known, the height from the fractions stays.
    if (std::string_view(r.name) != "ImageFrame" && natural > 0) {
      const QRect at = p.At(r.name);
      p.Set(r.name, at.left(), at.top(), at.width(), natural);
    }
  }
  for (const auto& l : kDrawingLabels) {
    const QSize s = p.SizeOf(l.parent);
    p.Point(l, s.width(), s.height());
  }
  for (const auto& t : kDrawingTitles) {
    const QSize s = p.SizeOf(t.parent);
    p.Title(t, s.width(), s.height());
  }
}

}  // namespace

QSize MainWindowSizeForScreen(QSize screen) {
  return QSize(screen.width(), Trunc(screen.height() * 0.9999));
}

// The frame is added to the corner and taken off the size. For an area of 1920 x 1040 at (0, 40)
// and margins 4, 30, 4, 4 the result is 1912 x 1005 at (4, 70); with its frame the window takes
// 1920 x 1039 at (0, 40).
QRect MainWindowGeometryForScreen(QRect available, QMargins frame) {
  const QPoint corner = available.topLeft() + QPoint(frame.left(), frame.top());
  return QRect(corner, MainWindowSizeForScreen(available.size()).shrunkBy(frame));
}

QRect ScheduleTitleRect(double W, double H, int line, int height) {
  const int width = Trunc(0.5 * W);
  const int left = Trunc(0.5 * W) - width / 2;
  return QRect(left, Trunc((line == 0 ? 0.02 : 0.06) * H), width, height);
}

// The pages do not depend on each other, but inside each function the order of the steps matters.
MainWindowPlacement ComputeMainWindowLayout(double W, double H, const NaturalSizeFn& natural) {
  MainWindowPlacement out;
  Placer p(out, natural);
  PlaceConditions(p, W, H);
  PlaceSchedule(p, out, W, H);
  PlaceSelections(p, out, W, H);
  PlaceProposalAndSound(p, W, H);
  PlaceDrawing(p, W, H);
  return out;
}
