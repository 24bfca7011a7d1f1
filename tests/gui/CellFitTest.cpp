// Texts that must stay inside their cells and boxes: the ruled tables of the result pages on a
// canvas, in the grids on screen and in PDF, the Proposal's accessory line, the application
// title of the Selections bitmap and the job location of every Schedule PDF page; and the
// result pages' charts, which show no test points.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "OutputWorld.h"
#include "PdfCheck.h"
#include "PdfTextBoxes.h"
#include "engine/FanData.h"
#include "mainwindow/MainWindow.h"
#include "output/ResultPages.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageRecorder.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/StringGrid.h"

using outputtest::OutputWorld;
using platform::qt::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

namespace {

// Power in watts overruns the narrow power columns; the other cells are of ordinary width.
SolutionRow WideRow(int i) {
  // Fifteen cells, one for each solution header. The two empty ones leave 13 texts a row, the
  // number the tests count on. Only the twelfth cell varies with i: row 2 gets "102".
  return {"603",    "ZMN2", "II",    "1186", "127780", "131613",
          "213153", "23.2", "10432", "1270", "79.4",   "10" + std::to_string(i),
          "",       "",     "XXX"};
}

// Builds the page input by hand, so the cell widths don't depend on a search. The rows argument
// sets only the number of solution rows; the schedule gets one row whatever it is.
PageContext WideContext(int rows = 4) {
  PageContext ctx;
  ctx.airTemperatureText = "200";
  ctx.startTemperatureText = "20";
  for (std::size_t c = 0; c < 15; ++c) ctx.solutionHeaders[c] = kSolutionGridHeaderTexts[c];
  for (int r = 0; r < rows; ++r) ctx.solutionRows.push_back(WideRow(r));
  for (std::size_t c = 0; c < 12; ++c) ctx.scheduleHeaders[c] = kScheduleGridHeaderTexts[c];
  ctx.scheduleRows.push_back({"SUPPLY-FAN-0001", "603", "ZMN2", "III", "90", "1234567.8",
                              "12345678", "1186", "213153", "1.2345", "79.4", "104"});
  return ctx;
}

// A drawn text and the rectangle it covers, in the coordinates of the canvas it was read from.
struct Box {
  QString text;
  QRect rect;
};

// The boxes of the texts drawn with any of the given texts, at their own font.
std::vector<Box> BoxesOf(const RecordingCanvas& c, const std::vector<std::string>& texts) {
  std::vector<Box> boxes;
  for (const auto& op : c.ops) {
    if (op.kind != Kind::Text) continue;
    // Only a whole, exact match counts, so a caption that merely contains a cell's text is left
    // out.
    if (std::find(texts.begin(), texts.end(), op.text.toStdString()) == texts.end()) continue;
    // The width depends on the font in force when the text was drawn, and the canvas may have
    // moved on to another since. A scratch canvas carrying the recorded font gives the true size.
    RecordingCanvas measure;
    measure.font = op.font;
    boxes.push_back({op.text, QRect(op.points[0].x(), op.points[0].y(), measure.TextWidth(op.text),
                                    measure.TextHeight(op.text))});
  }
  return boxes;
}

// No two cell texts overlap, and no vertical rule runs through a cell text.
void ExpectCellsApart(const RecordingCanvas& c, const std::vector<std::string>& texts,
                      std::size_t expected, const char* what) {
  const std::vector<Box> boxes = BoxesOf(c, texts);
  // Without a minimum the checks below would pass on a page that drew no cells. More boxes than
  // expected are allowed, as a text such as "II" may be written elsewhere on the page too.
  EXPECT_GE(boxes.size(), expected) << what;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // Starting at i + 1 compares each pair once and never a box with itself.
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      EXPECT_FALSE(boxes[i].rect.intersects(boxes[j].rect))
          << what << ": \"" << boxes[i].text.toStdString() << "\" runs into \""
          << boxes[j].text.toStdString() << "\"";
    }
    for (const auto& op : c.ops) {
      if (op.kind != Kind::Line || op.points[0].x() != op.points[1].x()) continue;
      const int x = op.points[0].x();
      // A rule may be drawn upwards or downwards, so its ends are put in order first.
      const int top = std::min(op.points[0].y(), op.points[1].y());
      const int bottom = std::max(op.points[0].y(), op.points[1].y());
      const QRect& r = boxes[i].rect;
      // The comparisons are strict: a text at 100 that is 30 wide may have a rule at 100 or at
      // 130, but not from 101 to 129. A rule that ends on the text's first pixel row, or starts on
      // its last, doesn't cut it either.
      const bool across =
          x > r.left() && x < r.left() + r.width() && top < r.bottom() && bottom > r.top();
      EXPECT_FALSE(across) << what << ": a rule at " << x << " cuts \""
                           << boxes[i].text.toStdString() << "\"";
    }
  }
}

// Flattens the headers and solution rows into the list that BoxesOf matches against. The empty
// cells must go, or an empty text drawn anywhere would be taken for a cell.
std::vector<std::string> CellTexts(const PageContext& ctx) {
  std::vector<std::string> texts(ctx.solutionHeaders.begin(), ctx.solutionHeaders.end());
  for (const auto& row : ctx.solutionRows) texts.insert(texts.end(), row.begin(), row.end());
  texts.erase(std::remove(texts.begin(), texts.end(), std::string()), texts.end());
  return texts;
}

// Pins the clock while a test runs. Members are built before the constructor's body, so the pinned
// date holds for the test's own calls and not for the building of world.
class CellFit : public ::testing::Test {
 protected:
  CellFit() {
    platform::SetClock([] { return platform::Date{2026, 3, 4}; });
  }
  // Takes the pinned clock away again, so that it doesn't carry over into later tests.
  ~CellFit() override { platform::SetClock({}); }
  OutputWorld world;
  platform::MessageRecorder messages;
};

}  // namespace

// Draws each text into a given span at height 20 and reads the height actually used from the
// recorded operation. The spans are 200, 30, 30 and 100 pixels wide, so both outcomes are covered:
// kept as it is, and lowered.
TEST(CanvasFit, ACellTextIsLoweredOnlyUntilItFits) {
  struct Case {
    const char* text;
    int left, right;
    platform::qt::Canvas::Fit fit;
  } cases[] = {{"SIZE", 0, 200, platform::qt::Canvas::Fit::Centred},
               {"127780", 100, 130, platform::qt::Canvas::Fit::Centred},
               {"MAX RPM", 10, 40, platform::qt::Canvas::Fit::Centred},
               {"Inlet Vane, Evase, Outlet Damper", 50, 150, platform::qt::Canvas::Fit::FromLeft}};
  for (const Case& k : cases) {
    RecordingCanvas c;
    c.SetFont("Arial", 20);
    const int natural = c.TextWidth(k.text);
    c.TextOutFitted(k.left, k.right, 100, k.text, k.fit);
    ASSERT_EQ(c.Count(Kind::Text), 1) << k.text;
    const auto& op = c.ops.back();
    // The lowering must show in the recorded text only. If the canvas kept the smaller font,
    // whatever is drawn next would shrink as well.
    EXPECT_EQ(c.font.height, 20) << "the font is kept";
    RecordingCanvas measure;
    measure.font = op.font;
    const int width = measure.TextWidth(k.text);
    const int x = op.points[0].x();
    EXPECT_GE(x, k.left) << k.text;
    EXPECT_LE(x + width, k.right) << k.text;
    // Decides from the unlowered width which outcome is due. In the 200 pixel span a text up to
    // 194 wide must keep height 20; a wider one must be lowered.
    if (natural + 6 <= k.right - k.left) {
      EXPECT_EQ(op.font.height, 20) << k.text << " fits as it is";
    } else {
      EXPECT_LT(op.font.height, 20) << k.text;
      // Not lowered further than needed: one step larger would not fit.
      measure.font.height = op.font.height + 1;
      // The span from 100 to 130 has 30 pixels, so "127780" at one step larger must be wider than
      // 26. This catches a text made needlessly small, which the bounds above would let through.
      EXPECT_GT(measure.TextWidth(k.text), k.right - k.left - 2 * 2) << k.text;
    }
    // A text fitted from the left must start exactly on the bound, while a centred one only has to
    // lie between the two.
    if (k.fit == platform::qt::Canvas::Fit::FromLeft) {
      EXPECT_EQ(x, k.left) << k.text;
    }
  }
}

TEST_F(CellFit, WideValuesStayInsideTheirColumnsOnEveryCanvasTable) {
  PageContext ctx = WideContext();
  const std::vector<std::string> texts = CellTexts(ctx);
  RecordingCanvas bitmap;
  DrawSelectionsPage(bitmap, 900, 525, true, false, 0, ctx);
  // 15 headers and 4 rows of 13 filled cells make 67 texts.
  ExpectCellsApart(bitmap, texts, 15 + 4 * 13, "Selections bitmap");
  RecordingCanvas printer;
  // Set only after the bitmap is drawn, since both pages share ctx. It stays set for the schedule
  // drawn at the end.
  ctx.printedLandscape = true;
  DrawSelectionsPage(printer, 5500, 3300, true, true, 520, ctx);
  ExpectCellsApart(printer, texts, 15 + 4 * 13, "Selections print");

  // The Proposal is drawn with a single solution row, so 15 + 13 = 28 texts are due, at the
  // bitmap's size and at a smaller one that starts 40 pixels in.
  for (bool output : {false, true}) {
    PageContext one = WideContext(1);
    RecordingCanvas proposal;
    if (output) {
      DrawProposalPage(proposal, 774, 1199, true, false, 0, one);
    } else {
      DrawProposalPage(proposal, 660, 700, false, false, 40, one);
    }
    ExpectCellsApart(proposal, CellTexts(one), 15 + 13, output ? "Proposal bitmap" : "Proposal");
  }

  RecordingCanvas schedule;
  DrawSchedulePage(schedule, 4000, 5000, true, 400, 1, 1, ctx);
  // No value in the schedule row is empty, so nothing is filtered out: 12 headers and 12 values
  // make the 24 expected.
  std::vector<std::string> scheduleTexts(ctx.scheduleHeaders.begin(), ctx.scheduleHeaders.end());
  scheduleTexts.insert(scheduleTexts.end(), ctx.scheduleRows[0].begin(), ctx.scheduleRows[0].end());
  ExpectCellsApart(schedule, scheduleTexts, 24, "Schedule print");
}

TEST_F(CellFit, TheAccessoryLineStaysInsideItsBox) {
  PageContext ctx = WideContext(1);
  ScheduleEntry& in = world.search.SearchedEntry;
  // The entry is a reference into world, so the flags take effect without touching ctx. Seven
  // accessories at once make a long line.
  in.IV = in.ARNG3 = in.EVASE = in.IBDAMPER = in.INLETBOX = in.IBWITHVANES = in.OUTLETDAMPER = 1;
  // Built from the same entry the flags were set in, so the search below looks for the complete
  // list. A shortened or split line would not be found.
  const QString all = QString::fromStdString(BuildAccessoriesText(in));
  struct Case {
    bool proposal;
    int W, H, x0;
    bool output;
  } cases[] = {{true, 660, 700, 40, false},
               {true, 774, 1199, 0, true},
               {false, 900, 525, 0, true},
               {false, 700, 500, 0, false}};
  for (const Case& k : cases) {
    RecordingCanvas c;
    if (k.proposal) {
      DrawProposalPage(c, k.W, k.H, k.output, false, k.x0, ctx);
    } else {
      DrawSelectionsPage(c, k.W, k.H, k.output, false, k.x0, ctx);
    }
    const auto* op = c.FindText(all);
    ASSERT_NE(op, nullptr) << "the whole list is written";
    RecordingCanvas measure;
    measure.font = op->font;
    // The right limit counts from the page's own origin: for the first case 40 + 660 = 700.
    EXPECT_LE(op->points[0].x() + measure.TextWidth(all), k.x0 + k.W) << k.W;
  }
}

TEST_F(CellFit, ResultPageChartsShowNoTestPoints) {
  PageContext ctx = WideContext(1);
  CurvePageState state;
  // The pointer owns the fan data and state only borrows it, so it has to outlive the drawing
  // calls below.
  std::unique_ptr<FanData> fan(NewSolutionFanData(world.search.Solutions[0]));
  ASSERT_NE(fan, nullptr);
  state.fan = fan.get();
  state.operatingFlow = world.search.Solutions[0].Flow;
  for (CurveTarget target : {CurveTarget::Screen, CurveTarget::Printer, CurveTarget::Bitmap}) {
    RecordingCanvas c;
    DrawCurvePage(c, target, 1100, 850, state, ctx);
    // Shows that a chart was really drawn; a blank page would have no ellipses either.
    EXPECT_GT(c.Count(Kind::Line), 100);
    EXPECT_EQ(c.Count(Kind::Ellipse), 0) << static_cast<int>(target);
  }
  for (bool output : {false, true}) {
    RecordingCanvas c;
    DrawProposalPage(c, 774, 1199, output, false, 0, ctx);
    // The power axis caption plays the same part here: it shows that the page has its chart before
    // the ellipses are counted.
    EXPECT_TRUE(c.HasText("HORSEPOWER"));
    EXPECT_EQ(c.Count(Kind::Ellipse), 0) << output;
  }
}

TEST_F(CellFit, TheSelectionsBitmapKeepsItsTitleUnderAFullTable) {
  for (int rows : {1, 4}) {
    PageContext ctx = WideContext(rows);
    RecordingCanvas c;
    // The surface is taller than the 525 given as the page height, and the title may use that
    // extra room but must end by 650.
    c.surface = QSize(900, 650);
    DrawSelectionsPage(c, 900, 525, true, false, 0, ctx);
    const auto* title = c.FindText("Drovan2K14-1");
    ASSERT_NE(title, nullptr);
    RecordingCanvas measure;
    measure.font = title->font;
    EXPECT_LE(title->points[0].y() + measure.TextHeight("Drovan2K14-1"), 650) << rows;
    // Still under the table's bottom rule.
    int tableBottom = 0;
    // Takes the lowest horizontal line on the page as the table's bottom rule. Since the row count
    // moves that rule, the title is checked under a short table and a full one.
    for (const auto& op : c.ops) {
      if (op.kind == Kind::Line && op.points[0].y() == op.points[1].y()) {
        tableBottom = std::max(tableBottom, op.points[0].y());
      }
    }
    EXPECT_GT(title->points[0].y(), tableBottom) << rows;
  }
}

TEST_F(CellFit, WideValuesStayInsideTheirColumnsInPdf) {
  PageContext ctx = WideContext();
  QTemporaryDir dir;
  struct Case {
    int kind;
    std::vector<std::string> cells;
    const char* name;
  } cases[] = {{OutputSelections, CellTexts(ctx), "selections.pdf"},
               {OutputProposal, CellTexts(WideContext(1)), "proposal.pdf"},
               {OutputSchedule, {}, "schedule.pdf"}};
  // The schedule's cells come from two ranges, so they are filled in after the array is set up.
  // The index must follow if the cases are reordered.
  cases[2].cells.assign(ctx.scheduleHeaders.begin(), ctx.scheduleHeaders.end());
  cases[2].cells.insert(cases[2].cells.end(), ctx.scheduleRows[0].begin(),
                        ctx.scheduleRows[0].end());
  world.sched.EntryCount = 2;
  for (const Case& k : cases) {
    world.pdf.outputKind = k.kind;
    world.pdf.selectedRow = 0;
    const std::string path = dir.filePath(k.name).toStdString();
    std::string error;
    ASSERT_TRUE(world.pdf.WritePDF(ctx, false, path, &error)) << error;
    const pdfboxes::Page page = pdfboxes::Read(path, 1);
    pdfboxes::ExpectCellsApart(page, k.cells, k.name);
    // The trailing dash sends the extracted text to standard output, where it is read back as one
    // string.
    const std::string text = pdfcheck::Shell("pdftotext '" + path + "' -");
    if (k.kind != OutputSchedule) {
      for (const char* value : {"127780", "131613", "213153", "MAX RPM", "XTRA"}) {
        EXPECT_NE(text.find(value), std::string::npos) << k.name << " " << value;
      }
      // These two values stand in neighbouring columns. If they touched on the page, the
      // extraction could join them into one number, which the separate searches above would still
      // accept.
      EXPECT_EQ(text.find("127780131613"), std::string::npos) << k.name;
    } else {
      EXPECT_NE(text.find("12345678"), std::string::npos);
      EXPECT_EQ(text.find("1234567.812345678"), std::string::npos);
    }
  }
}

TEST_F(CellFit, ThePdfAccessoryLineStaysInsideItsBox) {
  PageContext ctx = WideContext(1);
  ScheduleEntry& in = world.sched.Current();
  in.IV = in.ARNG3 = in.EVASE = in.IBDAMPER = in.INLETBOX = in.IBWITHVANES = in.OUTLETDAMPER = 1;
  // The order matters: the flags go into the schedule's current entry before the search, and the
  // expected text is built from the searched entry after it.
  world.Search();
  ASSERT_GT(world.search.SolutionCount, 0);
  const std::string all = BuildAccessoriesText(world.search.SearchedEntry);
  QTemporaryDir dir;
  struct Case {
    int kind;
    double boxRight;
  } cases[] = {{OutputProposal, 549}, {OutputSelections, 732}};  // the boxes' right edges
  for (const Case& k : cases) {
    world.pdf.outputKind = k.kind;
    world.pdf.selectedRow = 0;
    // Both cases write to the same file name, so each page has to be read before the next round
    // replaces it.
    const std::string path = dir.filePath("page.pdf").toStdString();
    ASSERT_TRUE(world.pdf.WritePDF(ctx, false, path));
    const pdfboxes::Page page = pdfboxes::Read(path, 1);
    const pdfboxes::TextBox* line = page.Find(all);
    ASSERT_NE(line, nullptr) << k.kind;
    EXPECT_LE(line->right, k.boxRight) << k.kind;
  }
}

TEST_F(CellFit, EverySchedulePdfPageWritesTheJobLocationAlike) {
  // Enough entries to run on to a second page, which the loop below reads as well as the first.
  world.sched.EntryCount = 40;
  PageContext ctx = WideContext();
  QTemporaryDir dir;
  world.pdf.outputKind = OutputSchedule;
  const std::string path = dir.filePath("schedule.pdf").toStdString();
  ASSERT_TRUE(world.pdf.WritePDF(ctx, false, path));
  int sizes[2] = {};
  for (int p = 1; p <= 2; ++p) {
    const pdfboxes::Page page = pdfboxes::Read(path, p);
    const pdfboxes::TextBox* job = page.Find("Springfield");
    ASSERT_NE(job, nullptr) << p;
    sizes[p - 1] = job->size;
  }
  EXPECT_EQ(sizes[0], 12);
  // Compared with the first page as well as with 12, so a difference between the pages shows up as
  // such.
  EXPECT_EQ(sizes[1], sizes[0]);
}

TEST(GridFit, AFittedGridDrawsAWideCellWholeInsideIt) {
  // Ink of dark text in the last pixels before the cell's right edge means the text was cut.
  const auto inkAtRightEdge = [](bool fitted) {
    StringGrid grid(3);
    if (fitted) grid.SetFittedCells();
    grid.resize(400, 120);
    for (int c = 0; c < 3; ++c) grid.SetColWidth(c, 44);
    grid.SetCell(0, 0, "MAX RPM");
    grid.SetCell(0, 1, "1277801316");
    // The grid has to be shown and its events handled before it is grabbed, so that the column
    // widths and the cell's place are settled.
    grid.show();
    QApplication::processEvents();
    const QImage image = grid.grab().toImage();
    // The model's index takes the row first, whereas SetCell takes the column first: this is the
    // cell that was given the ten digits.
    const QRect cell = grid.visualRect(grid.model()->index(1, 0));
    // The cell's rectangle is relative to the viewport, but the image shows the whole grid with
    // its headers and frame, so the corner is mapped across.
    const QPoint origin = grid.viewport()->mapTo(&grid, cell.topLeft());
    int ink = 0;
    // Looks at three pixel columns, 40 to 42 in a cell 44 wide. The very last one is left out, as
    // a grid line there would count as ink.
    for (int x = origin.x() + cell.width() - 4; x < origin.x() + cell.width() - 1; ++x) {
      for (int y = origin.y() + 1; y < origin.y() + cell.height() - 1; ++y) {
        // Lightness runs from 0 to 255, so only clearly dark pixels add to the count and a light
        // background doesn't.
        ink += image.pixelColor(x, y).lightness() < 110;
      }
    }
    return ink;
  };
  // The control case: it proves that the probe sees a text that is too wide. Without it, a count
  // of 0 for the fitted grid would mean little.
  EXPECT_GT(inkAtRightEdge(false), 0) << "the unfitted text reaches the edge";
  EXPECT_EQ(inkAtRightEdge(true), 0);
}
