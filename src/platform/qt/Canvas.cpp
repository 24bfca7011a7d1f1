/*
 * Draws a page through one interface, either onto a QPainter or into a list of recorded
 * operations. Callers set the public font, pen and brush and then draw; PainterCanvas hands those
 * to the painter inside each drawing call, so a change takes effect at the next call. The shared
 * text helpers rest on TextWidth and TextOut, which each canvas supplies, and both canvases size
 * their fonts through CellHeightFont. Long upright lines on a raster surface are split by
 * LinePieces before they are drawn.
 */
#include "platform/qt/Canvas.h"

#include <QFontMetrics>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/TextFit.h"
#include "platform/qt/Fonts.h"

namespace platform::qt {

// Line height is taken as proportional to pixel size, so one measurement gives the scale: for a
// cell of 20 whose font measures 25 at 20 pixels, the size becomes 20 * 20 / 25 = 16. The result
// is rounded to whole pixels and not measured again, so the height may miss the cell by a little.
QFont CellHeightFont(const QString& face, int cellHeight, bool bold) {
  // The pixel size whose line height is the cell height, found once per face and height.
  static QHash<QString, int> pixelSizes;
  const int h = std::max(1, cellHeight);
  const QString mapped = MapFontFace(face);
  // Bold is part of the key because the bold font can measure differently. The mapped face is
  // used, so two names mapped to one face share an entry.
  const QString key = mapped + QLatin1Char('/') + QString::number(h) + (bold ? "b" : "");
  QFont font(mapped);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  auto found = pixelSizes.constFind(key);
  if (found != pixelSizes.constEnd()) {
    font.setPixelSize(*found);
    return font;
  }
  font.setPixelSize(h);
  const int measured = QFontMetrics(font).height();
  int size = h;
  if (measured > 0 && measured != h) {
    size = std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * h / measured)));
    font.setPixelSize(size);
  }
  pixelSizes.insert(key, size);
  return font;
}

QImage NewBitmap(int width, int height) {
  // At least one pixel each way, since a QImage of no size is null and can not be painted on. A
  // new QImage's pixels are uninitialised, hence the fill.
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB888);
  image.fill(Qt::white);
  return image;
}

void Canvas::JustifiedTextOut(int x, int y, int width, const QString& text) {
  const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.size() < 2) {
    TextOut(x, y, text);
    return;
  }
  int wordsWidth = 0;
  for (const QString& w : words) wordsWidth += TextWidth(w);
  const int gaps = static_cast<int>(words.size()) - 1;
  // When the words alone are wider than width, the blanks still get a pixel each and the line runs
  // past its right end.
  const int spare = std::max(width - wordsWidth, gaps);  // never closer than a pixel a blank
  int pos = x;
  for (int i = 0; i < words.size(); ++i) {
    TextOut(pos, y, words[i]);
    // Share the spare pixels out as evenly as whole pixels allow.
    const int gap = spare * (i + 1) / gaps - spare * i / gaps;
    pos += TextWidth(words[i]) + (i < gaps ? gap : 0);
  }
}

// Tries lower font heights through FittedTextSize and draws at the first that fits, or at height 1
// even if that is still too wide. With a height of 16 the air is 2 pixels, so a centred text has 4
// pixels less than the cell.
int Canvas::TextOutFitted(int left, int right, int y, const QString& text, Fit fit) {
  if (text.isEmpty()) return fit == Fit::FromLeft ? left : right;
  const int before = font.height;
  // A little air on either side, so a fitted text never touches the rules.
  const int air = std::max(1, before / 8);
  const int room = right - left - (fit == Fit::Centred ? 2 * air : air);
  // TextWidth reads the canvas font, so each trial height has to be set there first. The result is
  // assigned again because the search can end at 1 without having tried it.
  font.height = FittedTextSize(before, room, [this, &text](int height) {
    font.height = height;
    return TextWidth(text);
  });
  // Half the lost height is added above: 13 lowered to 9 moves the text down by 2.
  const int lineY = y + (before - font.height) / 2;
  int x = left;
  if (fit == Fit::Centred) {
    x = (left + right) / 2 - TextWidth(text) / 2;
  } else if (fit == Fit::ToRight) {
    x = right - TextWidth(text);
  }
  TextOut(x, lineY, text);
  font.height = before;
  return x;
}

// ---- PainterCanvas ----

PainterCanvas::PainterCanvas(QPainter& painter) : painter_(painter) {}

void PainterCanvas::ApplyPen() {
  // Qt draws a pen of width 0 as a one-pixel line, so no outline has to be asked for by NoPen.
  if (pen.width <= 0) {
    painter_.setPen(Qt::NoPen);
    return;
  }
  QPen p(pen.color);
  p.setWidth(pen.width);
  p.setCapStyle(Qt::FlatCap);
  p.setJoinStyle(Qt::MiterJoin);
  switch (pen.style) {
    case PenStyle::Solid:
      p.setStyle(Qt::SolidLine);
      break;
    case PenStyle::Dash:
      p.setStyle(Qt::DashLine);
      break;
    case PenStyle::Dot:
      p.setStyle(Qt::DotLine);
      break;
  }
  painter_.setPen(p);
}

void PainterCanvas::ApplyBrush() {
  if (brush.style == BrushStyle::Clear) {
    painter_.setBrush(Qt::NoBrush);
  } else {
    painter_.setBrush(brush.color);
  }
}

// The painter's own font is compared as well, because other code holding the same painter may have
// changed it since. Colour and angle are left out of the comparison, as TextOut applies them
// itself.
void PainterCanvas::ApplyFont() {
  if (applied_ && applied_->face == font.face && applied_->height == font.height &&
      applied_->bold == font.bold && painter_.font() == applied_->font) {
    return;
  }
  applied_ = Applied{font.face, font.height, font.bold,
                     CellHeightFont(font.face, font.height, font.bold)};
  painter_.setFont(applied_->font);
}

void PainterCanvas::TextOut(int x, int y, const QString& text) {
  if (text.isEmpty()) return;
  // Set before save(), so that restore() leaves this font on the painter and the next call finds
  // it in place.
  ApplyFont();
  const QFontMetrics fm = painter_.fontMetrics();
  painter_.save();
  painter_.translate(x, y);
  // Qt's positive angles turn clockwise with y growing downwards, so the sign is reversed.
  if (font.angle != 0) painter_.rotate(-font.angle);
  if (brush.style != BrushStyle::Clear) {
    painter_.fillRect(QRect(0, 0, fm.horizontalAdvance(text), fm.height()), brush.color);
  }
  painter_.setPen(font.color);
  // drawText places the baseline, so the ascent brings the top of the cell to the anchor.
  painter_.drawText(QPoint(0, fm.ascent()), text);
  painter_.restore();
}

int PainterCanvas::TextWidth(const QString& text) {
  ApplyFont();
  return painter_.fontMetrics().horizontalAdvance(text);
}

int PainterCanvas::TextHeight(const QString&) {
  ApplyFont();
  return painter_.fontMetrics().height();
}

std::vector<QLineF> LinePieces(QPoint a, QPoint b, int top, int bottom) {
  const double dx = static_cast<double>(b.x()) - a.x(), dy = static_cast<double>(b.y()) - a.y();
  // A row of margin each way: the rows a piece's ends round to are those the line's would.
  const double low = top - 1.0, high = bottom + 2.0;
  // Clamping y keeps the work bound to the visible rows, however far off the ends lie. A line from
  // (10, -100000) to (12, 100000) with rows 0 to 499 shown is cut to -1 up to 501: 502 rows, drawn
  // as seven pieces of 64 and one of 54.
  const double from = std::clamp<double>(a.y(), low, high), to = std::clamp<double>(b.y(), low, high);
  // Only a line that moves less than a pixel across over those rows: the toolkit fills each of
  // its rows at the same column whether it draws the line whole or in pieces. (A slanting line's
  // pieces would start their steps afresh, a pixel off the whole line's here and there.)
  if (!(std::abs(dx) * std::abs(to - from) < std::abs(dy)) ||
      std::abs(to - from) <= kLinePieceRows) {
    return {QLineF(a, b)};
  }
  const auto at = [&](double y) { return QPointF(a.x() + (y - a.y()) * dx / dy, y); };
  const double step = to > from ? kLinePieceRows : -kLinePieceRows;
  std::vector<QLineF> pieces;
  // The min or max makes the last piece end exactly on to, which is what lets the loop compare
  // doubles for equality. Neighbouring pieces share an end computed from the same y, so no gap
  // opens between them.
  for (double y = from; y != to;) {
    const double next = step > 0 ? std::min(y + step, to) : std::max(y + step, to);
    pieces.emplace_back(at(y), at(next));
    y = next;
  }
  return pieces;
}

void PainterCanvas::Line(int x1, int y1, int x2, int y2) {
  ApplyPen();
  // Most lines (a curve's from column to column) are short or slant: drawn as they are, at no
  // more cost than that. Only the raster engine's one-pixel solid line is filled row by row; a
  // printer's or a PDF's line stays one line.
  const long long rows = std::llabs(static_cast<long long>(y2) - y1);
  const QPaintEngine* engine = painter_.paintEngine();
  // The transform must be the identity because the surface's rows are device pixels and are
  // compared with the line's own coordinates.
  if (rows <= kLinePieceRows || std::llabs(static_cast<long long>(x2) - x1) >= rows ||
      pen.style != PenStyle::Solid || pen.width > 1 || engine == nullptr ||
      engine->type() != QPaintEngine::Raster || !painter_.transform().isIdentity()) {
    painter_.drawLine(x1, y1, x2, y2);
    return;
  }
  const QRect shown = painter_.hasClipping() ? painter_.clipBoundingRect().toAlignedRect()
                                             : QRect(QPoint(0, 0), SurfaceSize());
  const std::vector<QLineF> pieces = LinePieces({x1, y1}, {x2, y2}, shown.top(), shown.bottom());
  // One piece is the whole line handed back, so it is drawn from its integer ends like the lines
  // above.
  if (pieces.size() == 1) {
    painter_.drawLine(x1, y1, x2, y2);
    return;
  }
  for (const QLineF& piece : pieces) painter_.drawLine(piece);
}

void PainterCanvas::Rectangle(int left, int top, int right, int bottom) {
  ApplyPen();
  ApplyBrush();
  painter_.drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

void PainterCanvas::Ellipse(int left, int top, int right, int bottom) {
  ApplyPen();
  ApplyBrush();
  painter_.drawEllipse(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

void PainterCanvas::Polygon(const std::vector<QPoint>& points) {
  if (points.empty()) return;
  ApplyPen();
  ApplyBrush();
  painter_.drawPolygon(points.data(), static_cast<int>(points.size()));
}

QSize PainterCanvas::SurfaceSize() const {
  const QPaintDevice* device = painter_.device();
  return device != nullptr ? QSize(device->width(), device->height()) : QSize();
}

void PainterCanvas::FillRect(const QRect& rect) { painter_.fillRect(rect, brush.color); }

void PainterCanvas::StretchDraw(const QRect& rect, const QImage& picture) {
  if (picture.isNull() || rect.isEmpty()) return;
  // Saved so that the smoothing hint does not stay on for later drawing.
  painter_.save();
  painter_.setRenderHint(QPainter::SmoothPixmapTransform);
  painter_.drawImage(rect, picture);
  painter_.restore();
}

// ---- RecordingCanvas ----

void RecordingCanvas::Add(Kind kind, std::vector<QPoint> points, const QString& text) {
  // Font, pen and brush are copied, so each operation keeps the state it was drawn with whatever
  // the caller sets afterwards.
  ops.push_back(Op{kind, text, std::move(points), font, pen, brush});
}

void RecordingCanvas::TextOut(int x, int y, const QString& text) {
  Add(Kind::Text, {QPoint(x, y)}, text);
}

// Kept as one operation instead of the base class's one per word, so that FindText can match the
// whole line. The second point marks the right end asked for.
void RecordingCanvas::JustifiedTextOut(int x, int y, int width, const QString& text) {
  Add(Kind::Justified, {QPoint(x, y), QPoint(x + width, y)}, text);
}

int RecordingCanvas::TextWidth(const QString& text) {
  return QFontMetrics(CellHeightFont(font.face, font.height, font.bold)).horizontalAdvance(text);
}

int RecordingCanvas::TextHeight(const QString&) {
  return QFontMetrics(CellHeightFont(font.face, font.height, font.bold)).height();
}

void RecordingCanvas::Line(int x1, int y1, int x2, int y2) {
  Add(Kind::Line, {QPoint(x1, y1), QPoint(x2, y2)});
}

void RecordingCanvas::Rectangle(int left, int top, int right, int bottom) {
  Add(Kind::Rectangle, {QPoint(left, top), QPoint(right, bottom)});
}

void RecordingCanvas::Ellipse(int left, int top, int right, int bottom) {
  Add(Kind::Ellipse, {QPoint(left, top), QPoint(right, bottom)});
}

void RecordingCanvas::Polygon(const std::vector<QPoint>& points) { Add(Kind::Polygon, points); }

void RecordingCanvas::FillRect(const QRect& rect) {
  // QRect's bottomRight() lies inside the rectangle, so one is added to record the excluded corner
  // that Rectangle records too: a 10 by 10 rectangle at 0, 0 gives 10, 10.
  Add(Kind::Fill, {rect.topLeft(), rect.bottomRight() + QPoint(1, 1)});
}

void RecordingCanvas::StretchDraw(const QRect& rect, const QImage&) {
  Add(Kind::Picture, {rect.topLeft(), rect.bottomRight() + QPoint(1, 1)});
}

std::vector<QString> RecordingCanvas::Texts() const {
  std::vector<QString> texts;
  for (const Op& op : ops) {
    if (op.kind == Kind::Text || op.kind == Kind::Justified) texts.push_back(op.text);
  }
  return texts;
}

bool RecordingCanvas::HasText(const QString& text) const { return FindText(text) != nullptr; }

// The pointer leads into ops, so drawing anything more may leave it dangling.
const RecordingCanvas::Op* RecordingCanvas::FindText(const QString& text) const {
  for (const Op& op : ops) {
    if ((op.kind == Kind::Text || op.kind == Kind::Justified) && op.text == text) return &op;
  }
  return nullptr;
}

int RecordingCanvas::Count(Kind kind) const {
  return static_cast<int>(
      std::count_if(ops.begin(), ops.end(), [kind](const Op& op) { return op.kind == kind; }));
}

}  // namespace platform::qt
