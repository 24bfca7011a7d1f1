#pragma once
// Reading a drawn page as a customer reads it: the room every text takes (the recorded canvas
// with the real fonts' ink, or a PDF's own text positions with the standard-font widths), and
// the checks that each text stays on its surface, clear of the others and of the logo, that no
// rule runs through it, that the curves of a chart stay inside the chart and that every curve
// keeps its label.
#include <gtest/gtest.h>

#include <QColor>
#include <QFontMetrics>
#include <QRect>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "PdfTextBoxes.h"
#include "output/DrawText.h"
#include "output/PDFFanCurves.h"
#include "output/PlotFanCurves.h"
#include "output/UnitText.h"
#include "platform/core/ChartPlacement.h"
#include "platform/qt/Canvas.h"

namespace pagesweep {

struct Box {
  std::string text;
  QRectF rect;  // y down for the canvas; for a PDF y up is turned into y down by the caller
  std::vector<std::pair<double, double>> blanks;  // x ranges of its runs of blanks
};

// The x ranges of the runs of blanks of text drawn from x, with width(prefix) the advance of
// its first characters.
template <typename Width>
std::vector<std::pair<double, double>> BlankRuns(const std::string& text, double x, Width width) {
  std::vector<std::pair<double, double>> runs;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != ' ') {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < text.size() && text[j] == ' ') ++j;
    runs.emplace_back(x + width(text.substr(0, i)), x + width(text.substr(0, j)));
    i = j;
  }
  return runs;
}

// A short text (a superscript) standing in a run of blanks of the other text.
inline bool InBlanks(const Box& small, const Box& host) {
  if (small.text.size() > 3) return false;
  for (const auto& [from, to] : host.blanks) {
    if (small.rect.left() >= from - 0.5 && small.rect.right() <= to + 0.5) return true;
  }
  return false;
}

// Overlaps that a page fixes exactly, with the reason; a pair is excused when both texts match.
struct Exception {
  const char* a;
  const char* b;
  const char* reason;
};

// Patterns are compiled once: the sweep asks about every pair of texts of every page.
inline bool Matches(const std::string& text, const char* pattern) {
  static std::map<std::string, std::regex> compiled;
  auto at = compiled.find(pattern);
  if (at == compiled.end()) at = compiled.emplace(pattern, std::regex(pattern)).first;
  return std::regex_search(text, at->second);
}

inline bool Excused(const std::vector<Exception>& exceptions, const Box& a, const Box& b) {
  for (const Exception& e : exceptions) {
    if ((Matches(a.text, e.a) && Matches(b.text, e.b)) ||
        (Matches(a.text, e.b) && Matches(b.text, e.a))) {
      return true;
    }
  }
  return false;
}

// A text that a page puts outside the visible page on purpose.
inline bool OffThePage(const std::vector<Exception>& exceptions, const Box& a) {
  for (const Exception& e : exceptions) {
    if (std::string(e.b) == "<off the page>" && Matches(a.text, e.a)) return true;
  }
  return false;
}

// The ink of every text on a recorded canvas, in device pixels; a text turned by 90 degrees
// rises from its anchor.
inline std::vector<Box> CanvasBoxes(const platform::qt::RecordingCanvas& c) {
  using Kind = platform::qt::RecordingCanvas::Kind;
  std::vector<Box> boxes;
  for (const auto& op : c.ops) {
    if ((op.kind != Kind::Text && op.kind != Kind::Justified) || op.text.trimmed().isEmpty()) {
      continue;
    }
    const QFontMetrics fm(platform::qt::CellHeightFont(op.font.face, op.font.height, op.font.bold));
    const QRect ink = fm.tightBoundingRect(op.text);
    const QPoint at = op.points[0];
    double left = at.x() + std::min(0, ink.left());
    double right = op.kind == Kind::Justified
                       ? op.points[1].x()
                       : at.x() + std::max(ink.right() + 1, fm.horizontalAdvance(op.text));
    const double top = at.y() + fm.ascent() + ink.top();
    const double bottom = at.y() + fm.ascent() + ink.bottom() + 1;
    QRectF r(QPointF(left, top), QPointF(right, bottom));
    if (op.font.angle == 90) {
      // Turned counter-clockwise about the anchor: x along the cell's height, up along its text.
      r = QRectF(QPointF(at.x() + (top - at.y()), at.y() - (right - at.x())),
                 QPointF(at.x() + (bottom - at.y()), at.y() - (left - at.x())));
    }
    std::vector<std::pair<double, double>> blanks;
    if (op.font.angle == 0 && op.kind == Kind::Text) {
      blanks = BlankRuns(op.text.toStdString(), at.x(), [&fm](const std::string& prefix) {
        return fm.horizontalAdvance(QString::fromStdString(prefix));
      });
    }
    boxes.push_back({op.text.toStdString(), r, blanks});
  }
  return boxes;
}

// The stretched pictures (the logo) as boxes named "<logo>".
inline std::vector<QRectF> CanvasPictures(const platform::qt::RecordingCanvas& c) {
  std::vector<QRectF> out;
  for (const auto& op : c.ops) {
    if (op.kind == platform::qt::RecordingCanvas::Kind::Picture) {
      out.push_back(QRectF(QPointF(op.points[0]), QPointF(op.points[1])));
    }
  }
  return out;
}

// Every text inside the surface, clear of the others and of the pictures.
inline void ExpectReadable(const std::vector<Box>& boxes, const QRectF& surface,
                           const std::vector<QRectF>& pictures,
                           const std::vector<Exception>& exceptions, const std::string& what) {
  const double slack = 0.5;
  std::vector<bool> off(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) off[i] = OffThePage(exceptions, boxes[i]);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& a = boxes[i];
    if (off[i]) continue;
    {
      EXPECT_TRUE(surface.adjusted(-slack, -slack, slack, slack).contains(a.rect))
          << what << ": \"" << a.text << "\" at " << a.rect.left() << "," << a.rect.top() << "-"
          << a.rect.right() << "," << a.rect.bottom() << " leaves the surface " << surface.width()
          << "x" << surface.height();
    }
    for (const QRectF& p : pictures) {
      EXPECT_FALSE(a.rect.adjusted(slack, slack, -slack, -slack).intersects(p))
          << what << ": \"" << a.text << "\" runs into the logo";
    }
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& b = boxes[j];
      // Ink that only touches (a descender on the next line's cap, a pixel apart) is fine.
      const QRectF shared = a.rect.intersected(b.rect);
      if (!(shared.width() > 1 && shared.height() > 1) || off[j]) continue;
      if (Excused(exceptions, a, b) || InBlanks(a, b) || InBlanks(b, a)) continue;
      ADD_FAILURE() << what << ": \"" << a.text << "\" runs into \"" << b.text << "\" ("
                    << shared.width() << " x " << shared.height() << ")";
    }
  }
}

// No long rule (a frame, table, grid or operating-point line of any colour) runs through a
// text. Curves are drawn column by column and are never long straight rules.
inline void ExpectNoRuleThroughText(const platform::qt::RecordingCanvas& c,
                                    const std::vector<Box>& boxes, int minimumLength,
                                    const std::string& what) {
  using Kind = platform::qt::RecordingCanvas::Kind;
  std::vector<QLineF> rules;
  for (const auto& op : c.ops) {
    if (op.pen.color == QColor(Qt::white)) continue;
    if (op.kind == Kind::Line) {
      rules.emplace_back(op.points[0], op.points[1]);
    } else if (op.kind == Kind::Rectangle) {
      const QPointF a = op.points[0], b = op.points[1];
      rules.emplace_back(a, QPointF(b.x(), a.y()));
      rules.emplace_back(QPointF(b.x(), a.y()), b);
      rules.emplace_back(b, QPointF(a.x(), b.y()));
      rules.emplace_back(QPointF(a.x(), b.y()), a);
    }
  }
  int reported = 0;
  for (const QLineF& r : rules) {
    const bool vertical = r.x1() == r.x2();
    const bool horizontal = r.y1() == r.y2();
    if (!(vertical || horizontal) || r.length() < minimumLength) continue;
    for (const Box& b : boxes) {
      const QRectF in = b.rect.adjusted(1, 1, -1, -1);
      const bool cuts =
          vertical
              ? (r.x1() > in.left() && r.x1() < in.right() &&
                 std::min(r.y1(), r.y2()) < in.bottom() && std::max(r.y1(), r.y2()) > in.top())
              : (r.y1() > in.top() && r.y1() < in.bottom() &&
                 std::min(r.x1(), r.x2()) < in.right() && std::max(r.x1(), r.x2()) > in.left());
      if (cuts && ++reported <= 5) {
        ADD_FAILURE() << what << ": a rule " << r.x1() << "," << r.y1() << "-" << r.x2() << ","
                      << r.y2() << " runs through \"" << b.text << "\"";
      }
    }
  }
}

// The curve labels of the chart (its words inside the curve area and the closure curves' per
// cents left of the efficiency axis; the other numbers are the axes') stand clear of every
// line drawn there: the curves, the closure curves, the system curve, the grid, the operating
// point's lines and the ticks.
// Whether the segment from a to b runs through r, clipped to it (Liang-Barsky); with closed, a
// segment that only touches r's edge counts.
inline bool SegmentMeets(QPointF a, QPointF b, const QRectF& r, bool closed) {
  double t0 = 0, t1 = 1;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const auto clip = [&](double p, double q) {
    if (p == 0) return closed ? q >= 0 : q > 0;
    const double t = q / p;
    if (p < 0) t0 = std::max(t0, t);
    if (p > 0) t1 = std::min(t1, t);
    return t0 <= t1;
  };
  return clip(-dx, a.x() - r.left()) && clip(dx, r.right() - a.x()) && clip(-dy, a.y() - r.top()) &&
         clip(dy, r.bottom() - a.y());
}

inline void ExpectLabelsClearOfLines(const platform::qt::RecordingCanvas& c,
                                     const PlotFanCurves& plot, const std::string& what) {
  const PlotRect& area = plot.CurveArea;
  const QRectF inside(QPointF(area.left, area.top), QPointF(plot.PowerAxisArea.left, area.bottom));
  // Whether the line from a to b runs through the inside of r.
  const auto meets = [](QPointF a, QPointF b, const QRectF& r) {
    return SegmentMeets(a, b, r, false);
  };
  int labels = 0, reported = 0;
  for (const Box& label : CanvasBoxes(c)) {
    if (!inside.contains(label.rect) || label.text.empty()) continue;
    const bool percent = label.text.back() == '%';
    if (percent ? label.rect.left() >= plot.EfficiencyAxisArea.left
                : std::isdigit(static_cast<unsigned char>(label.text[0])) != 0) {
      continue;
    }
    ++labels;
    for (const auto& op : c.ops) {
      if (op.kind != platform::qt::RecordingCanvas::Kind::Line ||
          op.pen.color == QColor(Qt::white)) {
        continue;
      }
      // A line's ink reaches half its pen's width either side of it (a pixel's line none).
      const double half = (op.pen.width - 2) / 2.0;
      const QRectF ink = label.rect.adjusted(-half, -half, half, half);
      if (meets(op.points[0], op.points[1], ink) && ++reported <= 3) {
        ADD_FAILURE() << what << ": a line " << op.points[0].x() << "," << op.points[0].y() << "-"
                      << op.points[1].x() << "," << op.points[1].y() << " ("
                      << op.pen.color.name().toStdString() << ", " << op.pen.width
                      << " px) runs through the label \"" << label.text << "\"";
      }
    }
  }
  EXPECT_GE(labels, 3) << what << ": the curves' labels";
}

// Every text inside the curve area (the curves' labels) in a readable font: no lower than
// eight pixels (or the chart's own where that is lower), nor than a third of the chart's own.
inline void ExpectLabelsReadableSize(const platform::qt::RecordingCanvas& c,
                                     const PlotFanCurves& plot, const std::string& what) {
  const QRect area(QPoint(plot.CurveArea.left, plot.CurveArea.top),
                   QPoint(plot.EfficiencyAxisArea.left, plot.CurveArea.bottom));
  const int floor = std::max(plot.FontHeight / 3, std::min(8, plot.FontHeight));
  for (const auto& op : c.ops) {
    if (op.kind == platform::qt::RecordingCanvas::Kind::Text && area.contains(op.points[0]) &&
        !op.text.trimmed().isEmpty()) {
      EXPECT_GE(op.font.height, floor)
          << what << ": \"" << op.text.toStdString() << "\" at " << op.font.height
          << " px beside the chart's " << plot.FontHeight;
    }
  }
}

// The chart's pressure axis on a recorded canvas, the longest black upright, as its top and
// length (the chart's height); a length of 0 where there is none.
inline std::pair<int, int> CanvasPressureAxis(const platform::qt::RecordingCanvas& c) {
  int top = 0, length = 0;
  for (const auto& op : c.ops) {
    if (op.kind != platform::qt::RecordingCanvas::Kind::Line || op.pen.color != QColor(Qt::black) ||
        op.points[0].x() != op.points[1].x()) {
      continue;
    }
    const int l = std::abs(op.points[1].y() - op.points[0].y());
    if (l > length) {
      length = l;
      top = std::min(op.points[0].y(), op.points[1].y());
    }
  }
  return {top, length};
}

// ---- PDF ----

struct PdfLine {
  double r, g, b;
  int width, x1, y1, x2, y2;
  bool dashed;
};

inline std::string PdfStream(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t at = pdf.find("stream\r\n%Page");
  if (at == std::string::npos) return {};
  return pdf.substr(at, pdf.find("endstream", at) - at);
}

inline std::vector<PdfLine> PdfLines(const std::string& stream) {
  std::vector<PdfLine> lines;
  const std::regex line(
      "([0-9.]+) ([0-9.]+) ([0-9.]+) RG \\[\\] 0 d 0 J (\\d+) w (\\[ \\d+ \\d+ \\] 0 d )?"
      "(-?\\d+) (-?\\d+) m (-?\\d+) (-?\\d+) l S");
  for (auto it = std::sregex_iterator(stream.begin(), stream.end(), line);
       it != std::sregex_iterator(); ++it) {
    lines.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                     std::stoi((*it)[4]), std::stoi((*it)[6]), std::stoi((*it)[7]),
                     std::stoi((*it)[8]), std::stoi((*it)[9]), (*it)[5].matched});
  }
  return lines;
}

// A PDF page's texts with y turned downwards from the page's top.
inline std::vector<Box> PdfBoxes(const pdfboxes::Page& page, double pageHeight) {
  std::vector<Box> boxes;
  for (const pdfboxes::TextBox& t : page.texts) {
    if (t.text.find_first_not_of(' ') == std::string::npos) continue;
    boxes.push_back(
        {t.text,
         QRectF(QPointF(t.x, pageHeight - t.Top()), QPointF(t.right, pageHeight - t.Bottom())),
         BlankRuns(t.text, t.x, [&t](const std::string& prefix) {
           return t.scale * pdfboxes::Width(t.font, t.size, prefix);
         })});
  }
  return boxes;
}

// The widths the sweep gives a PDF's texts agree with a reader's own font metrics: every
// one-word text as wide as the PDF reader finds it.
inline void ExpectPdfWidthsAsReaderMeasures(const std::string& path, const std::vector<Box>& boxes,
                                            double pageHeight, const std::string& what) {
  FILE* pipe = ::popen(("pdftotext -bbox -f 1 -l 1 '" + path + "' - 2>/dev/null").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string html;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) html.append(buffer, n);
  ::pclose(pipe);
  const std::regex word(
      "xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)<");
  int compared = 0;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator();
       ++it) {
    const std::string text = (*it)[5];
    if (text.size() < 4 || text.find('&') != std::string::npos) continue;
    const double xMin = std::stod((*it)[1]), xMax = std::stod((*it)[3]);
    const double yMid = (std::stod((*it)[2]) + std::stod((*it)[4])) / 2;
    for (const Box& b : boxes) {
      if (b.text != text || yMid < b.rect.top() - 2 || yMid > b.rect.bottom() + 2) continue;
      if (std::abs(b.rect.left() - xMin) > 1) continue;
      ++compared;
      EXPECT_NEAR(b.rect.right(), xMax, 1.0) << what << ": \"" << text << "\" measured apart";
    }
  }
  (void)pageHeight;
  EXPECT_GT(compared, 3) << what << ": the reader's words were found";
}

// Every text of a framed PDF page ends within the frame's left and right edges (the page's
// widest level rule), apart from those stood outside the page on purpose; with from and to
// (y down) only the texts between them.
inline void ExpectPdfTextsWithinFrame(const std::vector<PdfLine>& lines,
                                      const std::vector<Box>& boxes,
                                      const std::vector<Exception>& exceptions,
                                      const std::string& what, double from = -1e9,
                                      double to = 1e9) {
  const PdfLine* widest = nullptr;
  for (const PdfLine& l : lines) {
    if (l.y1 == l.y2 &&
        (widest == nullptr || std::abs(l.x2 - l.x1) > std::abs(widest->x2 - widest->x1))) {
      widest = &l;
    }
  }
  ASSERT_NE(widest, nullptr) << what << ": no frame";
  const double left = std::min(widest->x1, widest->x2), right = std::max(widest->x1, widest->x2);
  for (const Box& b : boxes) {
    if (OffThePage(exceptions, b) || b.rect.top() < from || b.rect.bottom() > to) continue;
    EXPECT_TRUE(b.rect.left() >= left - 0.5 && b.rect.right() <= right + 0.5)
        << what << ": \"" << b.text << "\" at " << b.rect.left() << "-" << b.rect.right()
        << " passes the frame " << left << "-" << right;
  }
}

// The parts of a PDF page's chart: the frame's pressure axis (a black vertical of width 2 with
// the flow axis from its foot), the efficiency axis, and the run of curve segments between the
// frame's last heavy stroke and the operating point's green line.
struct PdfChart {
  std::size_t frame = 0, curvesFrom = 0, curvesTo = 0;
  double left = 0, bottom = 0, top = 0, right = 0, efficiencyAxis = 0;
  bool found = false;
};

inline PdfChart FindPdfChart(const std::vector<PdfLine>& lines) {
  PdfChart chart;
  for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
    const PdfLine& a = lines[i];
    const PdfLine& b = lines[i + 1];
    if (a.width == 2 && a.x1 == a.x2 && a.y2 > a.y1 && b.width == 2 && b.x1 == a.x1 &&
        b.y1 == a.y1 && b.y2 == b.y1 && a.r == 0 && a.g == 0 && a.b == 0) {
      chart.frame = i;
      chart.found = true;
      break;
    }
  }
  if (!chart.found) return chart;
  chart.left = lines[chart.frame].x1;
  chart.bottom = lines[chart.frame].y1;
  chart.top = lines[chart.frame].y2;
  chart.right = lines[chart.frame + 1].x2;
  chart.efficiencyAxis = lines[chart.frame + 2].x1;
  std::size_t to = chart.frame;
  while (to < lines.size() && !(lines[to].g == 1 && lines[to].r == 0 && lines[to].b == 0)) ++to;
  std::size_t from = to;
  while (from > chart.frame && lines[from - 1].width == 1) --from;
  chart.curvesFrom = from;
  chart.curvesTo = to;
  return chart;
}

// No rule of a PDF page (frame, table, grid or operating-point line, of any colour or dash)
// runs through a text; the chart's curve segments are no rules.
inline void ExpectNoPdfRuleThroughText(const std::vector<PdfLine>& lines,
                                       const std::vector<Box>& boxes, double pageHeight,
                                       const std::vector<Exception>& exceptions,
                                       const std::string& what) {
  std::vector<bool> onStrokes(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (const Exception& e : exceptions) {
      if (std::string(e.b) == "<on the emblem>" && Matches(boxes[i].text, e.a)) onStrokes[i] = true;
    }
  }
  const PdfChart chart = FindPdfChart(lines);
  int reported = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const PdfLine& l = lines[k];
    if (chart.found && k >= chart.curvesFrom && k < chart.curvesTo) continue;
    if (l.x1 != l.x2 && l.y1 != l.y2) continue;
    if (std::abs(l.x2 - l.x1) + std::abs(l.y2 - l.y1) < 8) continue;  // a tick
    const bool white = l.r == 1 && l.g == 1 && l.b == 1;
    if (white) continue;
    const QLineF r(l.x1, pageHeight - l.y1, l.x2, pageHeight - l.y2);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const Box& b = boxes[i];
      if (onStrokes[i]) continue;
      const QRectF in = b.rect.adjusted(0.5, 0.5, -0.5, -0.5);
      const bool cuts =
          r.x1() == r.x2()
              ? (r.x1() > in.left() && r.x1() < in.right() &&
                 std::min(r.y1(), r.y2()) < in.bottom() && std::max(r.y1(), r.y2()) > in.top())
              : (r.y1() > in.top() && r.y1() < in.bottom() &&
                 std::min(r.x1(), r.x2()) < in.right() && std::max(r.x1(), r.x2()) > in.left());
      if (cuts && ++reported <= 5) {
        ADD_FAILURE() << what << ": a rule " << l.x1 << "," << l.y1 << "-" << l.x2 << "," << l.y2
                      << " (" << l.r << " " << l.g << " " << l.b << (l.dashed ? " dashed" : "")
                      << ") runs through \"" << b.text << "\"";
      }
    }
  }
}

// The chart of a PDF page: every thin line drawn after the frame (curves, grid, ticks) stays
// inside it; the curves run from left to right in steps of the chart's sampling, the last one
// of a curve may close it on the right, and no curve starts below the fan's first rated flow
// (firstFlow and flowAxisMax in display units).
inline void ExpectPdfCurvesInChart(const std::vector<PdfLine>& lines, double firstFlow,
                                   double flowAxisMax, const std::string& what) {
  const PdfChart chart = FindPdfChart(lines);
  ASSERT_TRUE(chart.found) << what << ": no chart frame";
  const double tick = 10;  // ticks reach out of the frame by half a font
  int outside = 0;
  for (std::size_t i = chart.frame + 2; i < lines.size(); ++i) {
    const PdfLine& l = lines[i];
    if (l.width != 1) continue;
    for (const auto& [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}}) {
      if (x < chart.left - tick || x > chart.right + tick || y < chart.bottom - tick ||
          y > chart.top + 1) {
        if (++outside <= 5) {
          ADD_FAILURE() << what << ": a line " << l.x1 << "," << l.y1 << "-" << l.x2 << "," << l.y2
                        << " (" << l.r << " " << l.g << " " << l.b << ") leaves the chart "
                        << chart.left << "," << chart.bottom << "-" << chart.right << ","
                        << chart.top;
        }
      }
    }
  }
  // The curves by colour: power red, pressure blue, efficiency and system black.
  const double step = 15;
  const double flowAt = flowAxisMax / (chart.efficiencyAxis - chart.left);
  struct Curve {
    const char* name;
    double r, g, b;
  };
  for (const Curve& curve : {Curve{"power", 1, 0, 0}, Curve{"pressure", 0, 0, 1},
                             Curve{"efficiency or system", 0, 0, 0}}) {
    std::vector<const PdfLine*> segments;
    for (std::size_t i = chart.curvesFrom; i < chart.curvesTo; ++i) {
      const PdfLine& l = lines[i];
      if (l.r == curve.r && l.g == curve.g && l.b == curve.b && !l.dashed) segments.push_back(&l);
    }
    EXPECT_FALSE(segments.empty()) << what << ": no " << curve.name << " curve";
    int long_ = 0;
    for (const PdfLine* l : segments) {
      EXPECT_GE(l->x2, l->x1) << what << ": a " << curve.name << " segment runs backwards";
      EXPECT_GE((std::min(l->x1, l->x2) - chart.left + 1) * flowAt, firstFlow)
          << what << ": the " << curve.name << " curve starts below the first rated flow "
          << firstFlow << " at x " << l->x1;
      if (l->x2 - l->x1 > step + 1) ++long_;
    }
    // The chart samples the flow every step from the frame's left and starts a curve at the
    // first sample at or past the first rated flow: not a step later. Where that flow falls
    // within half a point of a sample, the chart's rounding may take either of the two.
    if (!segments.empty()) {
      double start = segments.front()->x1;
      for (const PdfLine* l : segments) start = std::min<double>(start, l->x1);
      const double first = firstFlow / flowAt;
      const double slack = firstFlow > 0 ? 0.5 : 0.0;
      const auto sample = [step](double x) { return step * std::ceil(x / step); };
      EXPECT_LE(start - chart.left, sample(first + slack))
          << what << ": the " << curve.name << " curve starts past the first sample at " << first
          << " from the frame";
      EXPECT_GE(start - chart.left, sample(std::max(0.0, first - slack)))
          << what << ": the " << curve.name << " curve starts before the first sample at " << first
          << " from the frame";
    }
    // The pressure and efficiency curves run on to the flow axis, where the pressure gives
    // out, as on screen: their last segment, carried on, meets the axis within a few points.
    if (curve.r == 0 && !segments.empty()) {
      const PdfLine* last = segments.front();
      for (const PdfLine* l : segments) {
        if (l->x2 > last->x2 || (l->x2 == last->x2 && l->y2 < last->y2)) last = l;
      }
      const double fall = last->y1 - last->y2;
      const double rise = last->y2 - chart.bottom;
      const double onTo = fall > 0 ? rise * (last->x2 - last->x1) / fall : rise > 1 ? 1e9 : 0;
      EXPECT_LE(onTo, 3.0) << what << ": the " << curve.name << " curve ends at " << last->x2 << ","
                           << last->y2 << ", " << onTo << " pt short of the flow axis at "
                           << chart.bottom;
    }
    // One closing segment per curve (two where system and efficiency share the colour).
    EXPECT_LE(long_, curve.r == 0 && curve.b == 0 ? 2 : 1)
        << what << ": the " << curve.name << " curve leaps across the chart " << long_ << " times";
  }
}

// The greatest number among the flow-axis labels of a PDF chart (below the frame's foot).
inline double PdfFlowAxisMax(const std::vector<Box>& boxes, const std::vector<PdfLine>& lines,
                             double pageHeight) {
  const PdfChart chart = FindPdfChart(lines);
  double most = 0;
  for (const Box& b : boxes) {
    const double y = pageHeight - b.rect.bottom();
    if (y > chart.bottom - 8 || y < chart.bottom - 30) continue;
    if (b.rect.left() < chart.left - 10 || b.rect.right() > chart.efficiencyAxis + 30) continue;
    try {
      std::size_t used = 0;
      const double v = std::stod(b.text, &used);
      if (used == b.text.size()) most = std::max(most, v);
    } catch (const std::exception&) {
    }
  }
  return most;
}

// The curve labels of a PDF page's chart (its words between the pressure and the power axes,
// and the closure curves' per cents left of the efficiency axis) stand clear of every line
// drawn there, curves, grid, frame and the operating point's lines: a line that only touches
// a label's letters counts. There are at least fewest words.
inline void ExpectPdfLabelsClearOfLines(const std::vector<PdfLine>& lines,
                                        const std::vector<Box>& boxes, double pageHeight,
                                        const std::string& what, int fewest = 3) {
  const PdfChart chart = FindPdfChart(lines);
  ASSERT_TRUE(chart.found) << what << ": no chart";
  const double power = chart.right;
  const QRectF inside(QPointF(chart.left, pageHeight - chart.top),
                      QPointF(power, pageHeight - chart.bottom));
  // Whether the segment from a to b meets the closed box r: touching counts.
  const auto meets = [](QPointF a, QPointF b, const QRectF& r) {
    return SegmentMeets(a, b, r, true);
  };
  int labels = 0, reported = 0;
  for (const Box& label : boxes) {
    if (!inside.contains(label.rect) || label.text.empty()) continue;
    // The closure curves' per cents are labels; the efficiency axis's are its numbers.
    const bool percent = label.text.back() == '%';
    if (percent ? label.rect.left() >= chart.efficiencyAxis
                : !std::isalpha(static_cast<unsigned char>(label.text[0]))) {
      continue;
    }
    labels += percent ? 0 : 1;
    for (const PdfLine& l : lines) {
      if (l.r == 1 && l.g == 1 && l.b == 1) continue;
      const QPointF a(l.x1, pageHeight - l.y1), b(l.x2, pageHeight - l.y2);
      if (meets(a, b, label.rect) && ++reported <= 5) {
        ADD_FAILURE() << what << ": a line " << l.x1 << "," << l.y1 << "-" << l.x2 << "," << l.y2
                      << " (" << l.r << " " << l.g << " " << l.b << (l.dashed ? " dashed" : "")
                      << ") runs into the label \"" << label.text << "\" at " << label.rect.left()
                      << "," << pageHeight - label.rect.bottom() << "-" << label.rect.right() << ","
                      << pageHeight - label.rect.top();
      }
    }
  }
  EXPECT_GE(labels, fewest) << what << ": the curves' labels";
}

// The labels of a fan-curve chart in the units in force, with the colour a canvas writes them
// in: the pressure curve's ("SP" in English units, the pressure unit in metric ones and for a
// unit of the user's own), the power curve's (the power unit), the efficiency curve's and,
// where the chart draws one, the system curve's.
struct CurveLabel {
  std::string text;
  QColor colour;
};
inline std::vector<CurveLabel> CurveLabels(bool system) {
  const std::string& pressure = unittext::Label(labelslot::kPressure);
  std::vector<CurveLabel> labels = {
      {unittext::Choice(choiceslot::kPressure) == choiceslot::kCustomPressure
           ? pressure
           : unittext::UnitSystemText("SP", pressure),
       Qt::blue},
      {unittext::Label(labelslot::kPower), Qt::red},
      {"SE", Qt::black}};
  if (system) labels.push_back({"SYS", Qt::black});
  return labels;
}

// Every curve of a recorded chart keeps its label, written in the curve's colour.
inline void ExpectCurveLabelsShown(const platform::qt::RecordingCanvas& c, bool system,
                                   const std::string& what) {
  for (const CurveLabel& label : CurveLabels(system)) {
    const QString text = drawtext::Text(label.text);
    EXPECT_TRUE(std::any_of(c.ops.begin(), c.ops.end(),
                            [&](const auto& op) {
                              return op.kind == platform::qt::RecordingCanvas::Kind::Text &&
                                     op.text == text && op.font.color == label.colour;
                            }))
        << what << ": the curve labelled \"" << label.text << "\" has no label";
  }
}

// Every curve of a PDF page's chart keeps its label: written once within the chart (pressure
// axis to power axis) and wholly inside its curve area, left of the efficiency axis, clear of
// the band of the axis's per cents. A chart drawn too small for a label between its lines
// (roomy false) writes it at most once: it leaves it out rather than write it across one.
inline void ExpectPdfCurveLabelsShown(const std::vector<PdfLine>& lines,
                                      const std::vector<Box>& boxes, double pageHeight, bool system,
                                      const std::string& what, bool roomy = true) {
  const PdfChart chart = FindPdfChart(lines);
  ASSERT_TRUE(chart.found) << what << ": no chart";
  const QRectF within(QPointF(chart.left, pageHeight - chart.top),
                      QPointF(chart.right, pageHeight - chart.bottom));
  const QRectF area(QPointF(chart.left, pageHeight - chart.top),
                    QPointF(chart.efficiencyAxis, pageHeight - chart.bottom));
  for (const CurveLabel& label : CurveLabels(system)) {
    std::vector<const Box*> found;
    for (const Box& b : boxes) {
      if (b.text == label.text && within.intersects(b.rect)) found.push_back(&b);
    }
    EXPECT_TRUE(roomy ? found.size() == 1 : found.size() <= 1)
        << what << ": the curve labelled \"" << label.text << "\" has " << found.size()
        << " labels in the chart";
    for (const Box* b : found) {
      EXPECT_TRUE(area.contains(b->rect))
          << what << ": \"" << label.text << "\" at x " << b->rect.left() << "-" << b->rect.right()
          << ", y " << pageHeight - b->rect.bottom() << "-" << pageHeight - b->rect.top()
          << " passes the curve area x " << chart.left << "-" << chart.efficiencyAxis << ", y "
          << chart.bottom << "-" << chart.top;
    }
  }
}

// The closure curves' per cents (the texts in a curve's colour ending in "%" beside the chart)
// stand wholly inside its curve area too; there are at least fewest of them.
inline void ExpectPdfClosurePercentsInCurveArea(const std::vector<PdfLine>& lines,
                                                const pdfboxes::Page& page, const std::string& what,
                                                int fewest) {
  const PdfChart chart = FindPdfChart(lines);
  ASSERT_TRUE(chart.found) << what << ": no chart";
  int percents = 0;
  for (const pdfboxes::TextBox& t : page.texts) {
    if (t.text.empty() || t.text.back() != '%' || (t.red == 0 && t.blue == 0)) continue;
    if (t.Top() < chart.bottom || t.Bottom() > chart.top) continue;
    ++percents;
    EXPECT_TRUE(t.x > chart.left && t.right < chart.efficiencyAxis && t.Bottom() > chart.bottom &&
                t.Top() < chart.top)
        << what << ": the closure's \"" << t.text << "\" at x " << t.x << "-" << t.right << ", y "
        << t.Bottom() << "-" << t.Top() << " passes the curve area x " << chart.left << "-"
        << chart.efficiencyAxis << ", y " << chart.bottom << "-" << chart.top;
  }
  EXPECT_GE(percents, fewest) << what << ": the closures' per cents";
}

// The distance from a PDF's polyline to a text's box (both in points, y up), walked a tenth of
// a point at a time.
inline double PdfDistance(const std::vector<std::pair<double, double>>& points,
                          const pdfboxes::TextBox& t) {
  double nearest = 1e18;
  const auto to = [&](double x, double y) {
    const double dx = std::max({t.x - x, 0.0, x - t.right});
    const double dy = std::max({t.Bottom() - y, 0.0, y - t.Top()});
    nearest = std::min(nearest, std::hypot(dx, dy));
  };
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto [x0, y0] = points[i];
    const auto [x1, y1] = i + 1 < points.size() ? points[i + 1] : points[i];
    const int steps = std::max(1, static_cast<int>(std::ceil(10 * std::hypot(x1 - x0, y1 - y0))));
    for (int k = 0; k <= steps; ++k) to(x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps);
  }
  return nearest;
}

// The black labels of a PDF chart, SE and SYS, each read as its own curve's: nearer it than the
// other black curve. The fan's curves are drawn a step at a time, the efficiency's stroke before
// the system curve's: joined where one starts at the last's end, the first black curve is the
// efficiency and the second the system curve (a chart whose efficiency breaks is left out).
inline void ExpectPdfBlackLabelsBesideTheirCurves(const std::vector<PdfLine>& lines,
                                                  const pdfboxes::Page& page,
                                                  const std::string& what) {
  const PdfChart chart = FindPdfChart(lines);
  if (!chart.found) return;
  using Points = std::vector<std::pair<double, double>>;
  std::vector<Points> black;
  for (std::size_t i = chart.curvesFrom; i < chart.curvesTo && i < lines.size(); ++i) {
    const PdfLine& l = lines[i];
    if (l.dashed || l.width != 1 || l.r != 0 || l.g != 0 || l.b != 0) continue;
    std::pair<double, double> a(l.x1, l.y1), b(l.x2, l.y2);
    if (b.first < a.first) std::swap(a, b);
    const auto joined =
        std::find_if(black.begin(), black.end(), [&](const Points& p) { return p.back() == a; });
    if (joined != black.end()) {
      joined->push_back(b);
    } else {
      black.push_back({a, b});
    }
  }
  std::vector<const Points*> curves;
  for (const Points& p : black) {
    if (p.size() >= 3) curves.push_back(&p);
  }
  if (curves.size() != 2) return;
  for (const pdfboxes::TextBox& t : page.texts) {
    if (t.red != 0 || t.blue != 0 || (t.text != "SE" && t.text != "SYS")) continue;
    if (t.Top() < chart.bottom || t.Bottom() > chart.top || t.right > chart.efficiencyAxis)
      continue;
    const bool se = t.text == "SE";
    const double mine = PdfDistance(*curves[se ? 0 : 1], t);
    const double theirs = PdfDistance(*curves[se ? 1 : 0], t);
    EXPECT_LT(mine, theirs) << what << ": \"" << t.text << "\" at x " << t.x << "-" << t.right
                            << ", y " << t.Bottom() << "-" << t.Top() << " stands " << mine
                            << " pt from its own curve and " << theirs << " pt from the other";
  }
}

// The closure curves' per cents of a PDF chart each read as its own closure curve's: nearer it
// than any other closure curve of its colour and within two and a half of its font's heights of
// it. The closure curves are the solid thin strokes in a curve's colour drawn after the
// operating point's lines; the more closed a vane, the sooner its curves end, and a curve that
// does not reach its end within the chart (the least closed) has no per cent: the per cents of
// a colour from the highest, in turn, belong to its curves from the one ending first. Returns
// how many stand apart from their own curve.
inline int ExpectPdfClosurePercentsBesideTheirCurves(const std::vector<PdfLine>& lines,
                                                     const pdfboxes::Page& page,
                                                     const std::string& what) {
  const PdfChart chart = FindPdfChart(lines);
  EXPECT_TRUE(chart.found && chart.curvesTo < lines.size()) << what << ": no operating point";
  if (!chart.found) return 0;
  using Points = std::vector<std::pair<double, double>>;
  std::vector<std::pair<int, Points>> closures;  // red 1 or blue 0, points
  for (std::size_t i = chart.curvesTo; i < lines.size(); ++i) {
    const PdfLine& l = lines[i];
    if (l.dashed || l.width != 1 || l.g != 0 || l.r + l.b != 1) continue;
    const int red = l.r == 1 ? 1 : 0;
    if (!closures.empty() && closures.back().first == red &&
        closures.back().second.back() == std::pair<double, double>(l.x1, l.y1)) {
      closures.back().second.emplace_back(l.x2, l.y2);
    } else {
      closures.push_back({red, {{l.x1, l.y1}, {l.x2, l.y2}}});
    }
  }
  int apart = 0;
  for (const int red : {1, 0}) {
    std::vector<const Points*> curves;
    for (const auto& [colour, points] : closures) {
      if (colour == red) curves.push_back(&points);
    }
    std::stable_sort(curves.begin(), curves.end(), [](const Points* a, const Points* b) {
      return a->back().first < b->back().first;
    });
    std::vector<const pdfboxes::TextBox*> percents;
    for (const pdfboxes::TextBox& t : page.texts) {
      if (!t.text.empty() && t.text.back() == '%' && t.red == red && t.blue == 1 - red &&
          t.x < chart.efficiencyAxis && t.Top() > chart.bottom && t.Bottom() < chart.top) {
        percents.push_back(&t);
      }
    }
    std::stable_sort(percents.begin(), percents.end(), [](const auto* a, const auto* b) {
      return std::stod(a->text) > std::stod(b->text);
    });
    EXPECT_LE(percents.size(), curves.size()) << what << ": more per cents than closure curves";
    std::size_t next = 0;  // the first curve the next per cent may belong to
    for (std::size_t n = 0; n < percents.size() && n < curves.size(); ++n) {
      const pdfboxes::TextBox& t = *percents[n];
      // Where a per cent is left out (no clear room near its curve), each written one belongs
      // to the curve, of those after the last one's, its joining line ends on or it stands
      // nearest.
      std::size_t k = n;
      if (percents.size() < curves.size()) {
        pdfboxes::TextBox from = t;
        for (const PdfLine& l : lines) {
          if (l.dashed && l.width == 0 && PdfDistance({{l.x1, l.y1}}, t) <= 2.5) {
            from.x = from.right = l.x2;
            from.y = l.y2;
            from.size = 0;
          }
        }
        double best = 1e18;
        for (std::size_t j = next; j < curves.size(); ++j) {
          if (PdfDistance(*curves[j], from) < best) best = PdfDistance(*curves[j], from), k = j;
        }
      }
      next = k + 1;
      const double mine = PdfDistance(*curves[k], t);
      double theirs = 1e18;
      for (std::size_t j = 0; j < curves.size(); ++j) {
        // A closure of the same per cent (one clamped to 100 %) is the same curve.
        if (j != k && *curves[j] != *curves[k]) {
          theirs = std::min(theirs, PdfDistance(*curves[j], t));
        }
      }
      // No two per cents of a colour meet.
      for (std::size_t j = 0; j < n; ++j) {
        const pdfboxes::TextBox& o = *percents[j];
        EXPECT_FALSE(t.x < o.right && o.x < t.right && t.Bottom() < o.Top() && o.Bottom() < t.Top())
            << what << ": the closures' \"" << t.text << "\" and \"" << o.text << "\" meet";
      }
      // Off in clear room where none beside its curve is clear: a joining line (a dashed
      // hairline of its colour lightened) from its box to its own curve, short, ending where
      // no other closure curve of its colour stands within the label's margin.
      const bool joined = std::any_of(lines.begin(), lines.end(), [&](const PdfLine& l) {
        if (l.width != 0 || !l.dashed || l.r != platform::chartlabels::JoinTint(red) ||
            l.b != platform::chartlabels::JoinTint(1 - red)) {
          return false;
        }
        pdfboxes::TextBox end;  // the line's end on the curve, as a box of no size
        end.x = end.right = l.x2;
        end.y = l.y2;
        if (PdfDistance({{l.x1, l.y1}}, t) > 2.5 || PdfDistance(*curves[k], end) > 1.5) {
          return false;
        }
        const double font = t.size * t.scale;
        EXPECT_LE(std::hypot(l.x2 - l.x1, l.y2 - l.y1),
                  platform::chartlabels::kJoinReach * (2.5 * font - 1) + 1)
            << what << ": the joining line of \"" << t.text << "\" runs long";
        for (std::size_t j = 0; j < curves.size(); ++j) {
          if (j == k || *curves[j] == *curves[k]) continue;
          EXPECT_GT(PdfDistance(*curves[j], end), std::max(1.0, font / 8) - 0.75)
              << what << ": the joining line of \"" << t.text << "\" ends beside another curve";
        }
        return true;
      });
      if (joined) continue;
      const bool beside = mine < theirs && mine <= 2.5 * t.size * t.scale;
      apart += beside ? 0 : 1;
      EXPECT_TRUE(beside) << what << ": the closure's \"" << t.text << "\" ("
                          << (red ? "power" : "pressure") << ") at x " << t.x << "-" << t.right
                          << ", y " << t.Bottom() << "-" << t.Top() << " stands " << mine
                          << " pt from its own curve and " << theirs << " pt from another";
    }
  }
  return apart;
}

}  // namespace pagesweep
