#pragma once
// Reading a drawn page as a customer reads it: the room every text takes (the recorded canvas
// with the real fonts' ink, or a PDF's own text positions with the standard-font widths), and
// the checks that each text stays on its surface, clear of the others and of the logo, that no
// rule runs through it, and that the curves of a chart stay inside the chart.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QRect>
#include <QRectF>
#include <QString>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "PdfTextBoxes.h"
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
    const QFontMetrics fm(
        platform::qt::CellHeightFont(op.font.face, op.font.height, op.font.bold));
    const QRect ink = fm.tightBoundingRect(op.text);
    const QPoint at = op.points[0];
    double left = at.x() + std::min(0, ink.left());
    double right = op.kind == Kind::Justified ? op.points[1].x()
                                               : at.x() + std::max(ink.right() + 1,
                                                                   fm.horizontalAdvance(op.text));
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
          << a.rect.right() << "," << a.rect.bottom() << " leaves the surface "
          << surface.width() << "x" << surface.height();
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
      ADD_FAILURE()
          << what << ": \"" << a.text << "\" runs into \"" << b.text << "\" ("
          << shared.width() << " x " << shared.height() << ")";
    }
  }
}

// No long black rule (a frame or table line) runs through a text.
inline void ExpectNoRuleThroughText(const platform::qt::RecordingCanvas& c,
                                    const std::vector<Box>& boxes, int minimumLength,
                                    const std::string& what) {
  using Kind = platform::qt::RecordingCanvas::Kind;
  std::vector<QLineF> rules;
  for (const auto& op : c.ops) {
    if (op.pen.color != QColor(Qt::black)) continue;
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
  for (const QLineF& r : rules) {
    const bool vertical = r.x1() == r.x2();
    const bool horizontal = r.y1() == r.y2();
    if (!(vertical || horizontal) || r.length() < minimumLength) continue;
    for (const Box& b : boxes) {
      const QRectF in = b.rect.adjusted(1, 1, -1, -1);
      const bool cuts =
          vertical ? (r.x1() > in.left() && r.x1() < in.right() &&
                      std::min(r.y1(), r.y2()) < in.bottom() && std::max(r.y1(), r.y2()) > in.top())
                   : (r.y1() > in.top() && r.y1() < in.bottom() &&
                      std::min(r.x1(), r.x2()) < in.right() && std::max(r.x1(), r.x2()) > in.left());
      EXPECT_FALSE(cuts) << what << ": a rule " << r.x1() << "," << r.y1() << "-" << r.x2()
                         << "," << r.y2() << " runs through \"" << b.text << "\"";
    }
  }
}

// ---- PDF ----

struct PdfLine {
  double r, g, b;
  int width, x1, y1, x2, y2;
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
      "([0-9.]+) ([0-9.]+) ([0-9.]+) RG \\[\\] 0 d 0 J (\\d+) w (-?\\d+) (-?\\d+) m (-?\\d+) "
      "(-?\\d+) l S");
  for (auto it = std::sregex_iterator(stream.begin(), stream.end(), line);
       it != std::sregex_iterator(); ++it) {
    lines.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                     std::stoi((*it)[4]), std::stoi((*it)[5]), std::stoi((*it)[6]),
                     std::stoi((*it)[7]), std::stoi((*it)[8])});
  }
  return lines;
}

// A PDF page's texts with y turned downwards from the page's top.
inline std::vector<Box> PdfBoxes(const pdfboxes::Page& page, double pageHeight) {
  std::vector<Box> boxes;
  for (const pdfboxes::TextBox& t : page.texts) {
    if (t.text.find_first_not_of(' ') == std::string::npos) continue;
    boxes.push_back(
        {t.text, QRectF(QPointF(t.x, pageHeight - t.Top()), QPointF(t.right, pageHeight - t.Bottom())),
         BlankRuns(t.text, t.x, [&t](const std::string& prefix) {
           return t.scale * pdftext::TextWidth(t.font, t.size, prefix);
         })});
  }
  return boxes;
}

// No frame or table rule of a PDF page (black, two points or wider) runs through a text.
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
  for (const PdfLine& l : lines) {
    if (l.width < 2 || l.r != 0 || l.g != 0 || l.b != 0) continue;
    if (l.x1 != l.x2 && l.y1 != l.y2) continue;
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
      EXPECT_FALSE(cuts) << what << ": a rule " << l.x1 << "," << l.y1 << "-" << l.x2 << ","
                         << l.y2 << " runs through \"" << b.text << "\"";
    }
  }
}

// The chart of a PDF page: the frame's pressure axis (a black vertical of width 2) and the flow
// axis from its foot; every thin solid line drawn after it (curves, grid, ticks) stays inside.
inline void ExpectPdfCurvesInChart(const std::vector<PdfLine>& lines, const std::string& what) {
  std::size_t frame = lines.size();
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const PdfLine& a = lines[i];
    const PdfLine& b = lines[i + 1];
    if (a.width == 2 && a.x1 == a.x2 && a.y2 > a.y1 && b.width == 2 && b.x1 == a.x1 &&
        b.y1 == a.y1 && b.y2 == b.y1 && a.r == 0 && a.g == 0 && a.b == 0) {
      frame = i;
      break;
    }
  }
  ASSERT_LT(frame, lines.size()) << what << ": no chart frame";
  const double left = lines[frame].x1, bottom = lines[frame].y1, top = lines[frame].y2;
  const double right = lines[frame + 1].x2;
  const double tick = 10;  // ticks reach out of the frame by half a font
  int outside = 0;
  for (std::size_t i = frame + 2; i < lines.size(); ++i) {
    const PdfLine& l = lines[i];
    if (l.width != 1) continue;
    for (const auto& [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}}) {
      if (x < left - tick || x > right + tick || y < bottom - tick || y > top + 1) {
        if (++outside <= 5) {
          ADD_FAILURE() << what << ": a line " << l.x1 << "," << l.y1 << "-" << l.x2 << ","
                        << l.y2 << " (" << l.r << " " << l.g << " " << l.b
                        << ") leaves the chart " << left << "," << bottom << "-" << right << ","
                        << top;
        }
      }
    }
  }
}

}  // namespace pagesweep
