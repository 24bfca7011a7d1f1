// Customer texts as long as their fields, in the widest letters and in capitals, on the pages
// that share a line or a cell with them: none is written below 60 % of the text beside it (it
// moves or goes on over another line instead), and each stays in its room.
#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "OutputWorld.h"
#include "PageSweep.h"
#include "PdfTextBoxes.h"
#include "mainwindow/MainWindow.h"
#include "output/ResultPages.h"
#include "platform/qt/Canvas.h"

using platform::qt::RecordingCanvas;

namespace {

struct LongTexts {
  const char* job;
  const char* tag;
  const char* quotation;
};
const LongTexts kLongTexts[] = {
    {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "WWWWWWWWWWWWWWWWWWWW", "WWWWWWWWWW"},
    {"SPRINGFIELD MUNICIPAL WATER WORKS PLANT", "ID FAN EF-1234 NORTH", "Q-2026-999"},
    {"SPRINGFIELD", "WWWWWWWWWWWWWWWWWWWW", ""},
};

const QPageSize::PageSizeId kPapers[] = {QPageSize::Letter, QPageSize::A4,  QPageSize::Legal,
                                         QPageSize::A3,     QPageSize::A5,  QPageSize::Tabloid};

QSize PrinterPage(QPageSize::PageSizeId paper, bool landscape = false) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(paper));
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  return QSize(printer.width(), printer.height());
}

struct LegibleTexts : ::testing::Test {
  outputtest::OutputWorld world;
  QTemporaryDir dir;
  PageContext ctx;

  LegibleTexts() {
    ctx.airTemperatureText = "70";
    ctx.startTemperatureText = "70";
    ctx.maxTemperature = 450;  // the design-temperature note shares the job's line
    for (std::size_t c = 0; c < 15; ++c) ctx.solutionHeaders[c] = kSolutionGridHeaderTexts[c];
    for (std::size_t c = 0; c < 12; ++c) ctx.scheduleHeaders[c] = kScheduleGridHeaderTexts[c];
  }

  void Enter(const LongTexts& t) {
    std::strcpy(world.sched.JobLocation, t.job);
    std::strcpy(world.sched.Current().TAG, t.tag);
    std::strcpy(world.sched.Current().QUOTATION, t.quotation);
    std::strcpy(world.sched.Customer, "NORTHWESTERN PULP & PAPER");
    ScheduleRow row{};
    row[0] = t.tag;
    row[1] = "365";
    row[2] = "J";
    ctx.scheduleRows = {row, row};
  }

  std::string WritePdf(int kind) {
    world.pdf.outputKind = kind;
    world.pdf.selectedRow = world.search.SelectedIndex;
    const std::string path = dir.filePath("page.PDF").toStdString();
    std::string error;
    EXPECT_TRUE(world.pdf.WritePDF(ctx, false, path, &error)) << error;
    if (const char* shots = std::getenv("DROVAN_SCREENSHOTS")) {
      std::filesystem::copy_file(path,
                                 std::filesystem::path(shots) /
                                     ("legible-" + std::to_string(kind) + ".PDF"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    return path;
  }
};

// The texts of a PDF page in font that hold a part of text (three letters or more), on the
// lines from top down to bottom and from left on, in the order written.
std::vector<pdfboxes::TextBox> Parts(const pdfboxes::Page& page, const std::string& text, int font,
                                     double top, double bottom, double left) {
  std::vector<pdfboxes::TextBox> parts;
  for (const pdfboxes::TextBox& b : page.texts) {
    if (b.font == font && b.text.size() > 2 && text.find(b.text) != std::string::npos &&
        b.y <= top && b.y >= bottom && b.x >= left) {
      parts.push_back(b);
    }
  }
  return parts;
}

bool Apart(const pdfboxes::TextBox& a, const pdfboxes::TextBox& b) {
  return !(a.x < b.right && b.x < a.right && a.Bottom() < b.Top() && b.Bottom() < a.Top());
}

}  // namespace

// The Proposal page's job location beside the design-temperature note and its fan tag beside
// the quotation, and the Selections page's tag, at 60 % of the 12-point text or more: whole,
// inside the conditions box's width and clear of the texts on their lines.
TEST_F(LegibleTexts, PdfJobLocationAndTagKeepTheFloor) {
  for (const LongTexts& t : kLongTexts) {
    Enter(t);
    for (const int kind : {OutputProposal, OutputSelections}) {
      const std::string what = std::string(kind == OutputProposal ? "proposal " : "selections ") + t.job;
      const pdfboxes::Page page = pdfboxes::Read(WritePdf(kind), 1);
      const pdfboxes::TextBox* label = page.Find("Fan Tag:");
      ASSERT_NE(label, nullptr) << what;
      const double right = kind == OutputProposal ? 0.9 * 612 - 1 : 792;
      // The job's line (the Proposal's) under the customer's, and the tag's after its label.
      const auto job = Parts(page, t.job, 10, 792, label->y + 5, 0);
      const auto tag = Parts(page, t.tag, 5, label->y, label->y, label->x);
      for (const auto* parts : {&job, &tag}) {
        if (kind == OutputSelections && parts == &job) continue;
        std::string whole;
        for (const pdfboxes::TextBox& b : *parts) {
          whole += (whole.empty() ? "" : " ") + b.text;
          EXPECT_GE(b.size, 0.6 * 12) << what << ": \"" << b.text << "\"";
          EXPECT_LE(b.right, right) << what << ": \"" << b.text << "\"";
          for (const pdfboxes::TextBox& other : page.texts) {
            if (other.y != b.y || other.x == b.x) continue;
            EXPECT_TRUE(Apart(b, other)) << what << ": \"" << b.text << "\" runs into \""
                                         << other.text << "\"";
          }
        }
        EXPECT_EQ(whole, parts == &job ? t.job : t.tag) << what;
      }
      ASSERT_FALSE(tag.empty()) << what;
      EXPECT_LT(label->right, tag.front().x) << what << ": the label stands before its tag";
    }
  }
}

// The Schedule page in PDF: a tag too long for its column at 60 % of the table's text goes on
// over two lines inside its cell, clear of the rules about it.
TEST_F(LegibleTexts, PdfScheduleTagBreaksInsideItsCell) {
  for (const LongTexts& t : kLongTexts) {
    // Two stored fans, listed as the schedule grid's rows.
    world.sched.Reset();
    for (int i = 0; i < 2; ++i) world.sched.AddDefaultEntry();
    Enter(t);
    ctx.scheduleRows[1][0] = "EF-2";
    const std::string path = WritePdf(OutputSchedule);
    const pdfboxes::Page page = pdfboxes::Read(path, 1);
    const pdfboxes::TextBox* tagHead = page.Find("TAG");
    ASSERT_NE(tagHead, nullptr);
    // The column's rules: the table's left edge and the next upright.
    std::vector<int> uprights;
    std::vector<int> levels;
    for (const pdfboxes::Rule& r : page.rules) {
      if (r.x1 == r.x2) uprights.push_back(r.x1);
      if (r.y1 == r.y2) levels.push_back(r.y1);
    }
    std::sort(uprights.begin(), uprights.end());
    uprights.erase(std::unique(uprights.begin(), uprights.end()), uprights.end());
    std::sort(levels.begin(), levels.end());
    ASSERT_GE(uprights.size(), 2u);
    const double left = uprights[0], right = uprights[1];
    std::string whole;
    for (const pdfboxes::TextBox& b : page.texts) {
      if (b.font != 5 || b.text.size() < 3 || b.x < left || b.x > right || b.y > tagHead->y - 5) {
        continue;
      }
      if (std::string(t.tag).find(b.text) == std::string::npos) continue;
      whole += b.text;
      EXPECT_GE(b.size, 0.6 * 10) << t.tag << ": \"" << b.text << "\"";
      EXPECT_LT(b.right, right) << t.tag;
      // Inside its row: between the two level rules about it.
      const auto above = std::upper_bound(levels.begin(), levels.end(), b.y);
      ASSERT_TRUE(above != levels.end() && above != levels.begin()) << t.tag;
      EXPECT_LT(b.Top(), *above) << t.tag << ": \"" << b.text << "\"";
      EXPECT_GT(b.Bottom(), *(above - 1)) << t.tag << ": \"" << b.text << "\"";
    }
    std::string tag = t.tag;
    whole.erase(std::remove(whole.begin(), whole.end(), ' '), whole.end());
    tag.erase(std::remove(tag.begin(), tag.end(), ' '), tag.end());
    EXPECT_EQ(whole, tag);
  }
}

// The printed Schedule on every paper: the tag keeps 60 % of the table's font (over two lines
// in its cell where needed), and the customer and the job location stay inside the table's
// width.
TEST_F(LegibleTexts, PrintedScheduleTagAndJobStayInTheTable) {
  for (const LongTexts& t : kLongTexts) {
    Enter(t);
    for (const QPageSize::PageSizeId paper : kPapers) {
      const QSize page = PrinterPage(paper);
      const int W = static_cast<int>(0.8 * page.width()), x0 = static_cast<int>(0.1 * page.width());
      RecordingCanvas c;
      c.surface = page;
      DrawSchedulePage(c, W, static_cast<int>(0.9 * page.height()), true, x0, 1, 2, ctx);
      const std::string what = QPageSize::name(paper).toStdString() + " " + t.tag;
      // The table's text font: the size its headers are written at.
      const RecordingCanvas::Op* head = c.FindText("TAG");
      ASSERT_NE(head, nullptr) << what;
      int tagLines = 0;
      for (const RecordingCanvas::Op& op : c.ops) {
        if (op.kind != RecordingCanvas::Kind::Text || op.text.isEmpty() ||
            op.points[0].y() <= head->points[0].y() ||
            !QString(t.tag).contains(op.text) || op.points[0].x() > x0 + 0.157 * W) {
          continue;
        }
        ++tagLines;
        EXPECT_GE(op.font.height, 0.6 * head->font.height) << what << ": \"" << op.text.toStdString() << "\"";
      }
      EXPECT_GE(tagLines, 2) << what << ": both rows' tags";
      const double tableLeft = x0 + static_cast<int>(0.005 * W);
      const double tableRight = x0 + static_cast<int>(0.9999 * W);
      for (const pagesweep::Box& b : pagesweep::CanvasBoxes(c)) {
        if (b.text != t.job && b.text != "NORTHWESTERN PULP & PAPER") continue;
        EXPECT_GE(b.rect.left(), tableLeft) << what << ": \"" << b.text << "\"";
        EXPECT_LE(b.rect.right(), tableRight) << what << ": \"" << b.text << "\" ends "
                                              << b.rect.right() - tableRight << " px past the table";
      }
    }
  }
}

// The Proposal page on screen, on a bitmap and printed: the tag keeps 60 % of the font of its
// label, moving left with the label instead, clear of the quotation.
TEST_F(LegibleTexts, ProposalTagKeepsTheFloorOnEverySurface) {
  struct Surface {
    const char* name;
    QSize size;
    bool output, printer;
  };
  std::vector<Surface> surfaces = {{"screen", {775, 900}, false, false},
                                   {"tall screen", {700, 1600}, false, false},
                                   {"bitmap", {775, 1100}, true, false}};
  for (const QPageSize::PageSizeId paper : kPapers) {
    surfaces.push_back({"print", PrinterPage(paper), true, true});
  }
  for (const LongTexts& t : kLongTexts) {
    Enter(t);
    for (const Surface& s : surfaces) {
      RecordingCanvas c;
      c.surface = s.size;
      const int W = s.printer ? static_cast<int>(0.8 * s.size.width()) : s.size.width();
      const int H = s.printer ? static_cast<int>(0.95 * s.size.height()) : s.size.height();
      DrawProposalPage(c, W, H, s.output, s.printer,
                       s.printer ? static_cast<int>(0.1 * s.size.width()) : 0, ctx);
      const std::string what = std::string(s.name) + " " + std::to_string(s.size.height()) + " " + t.tag;
      const RecordingCanvas::Op* label = c.FindText("Fan Tag:");
      ASSERT_NE(label, nullptr) << what;
      const std::vector<pagesweep::Box> boxes = pagesweep::CanvasBoxes(c);
      const auto box = [&](const std::string& text) {
        return std::find_if(boxes.begin(), boxes.end(),
                            [&](const pagesweep::Box& b) { return b.text == text; });
      };
      const auto labelBox = box("Fan Tag:");
      // The tag's lines: after its label, from the label's line down.
      std::string whole;
      int lines = 0;
      for (const RecordingCanvas::Op& op : c.ops) {
        if (op.kind != RecordingCanvas::Kind::Text || op.text.size() < 3 ||
            !QString(t.tag).contains(op.text) || op.points[0].x() <= labelBox->rect.right() ||
            op.points[0].y() < label->points[0].y() ||
            op.points[0].y() > label->points[0].y() + label->font.height) {
          continue;
        }
        whole += op.text.toStdString();
        ++lines;
        EXPECT_GE(op.font.height, 0.6 * label->font.height) << what << ": \""
                                                            << op.text.toStdString() << "\"";
        const auto line = box(op.text.toStdString());
        EXPECT_LE(line->rect.right(), (s.printer ? 0.1 * s.size.width() : 0) + W) << what;
        EXPECT_LT(labelBox->rect.right(), line->rect.left()) << what;
      }
      std::string tag = t.tag;
      tag.erase(std::remove(tag.begin(), tag.end(), ' '), tag.end());
      whole.erase(std::remove(whole.begin(), whole.end(), ' '), whole.end());
      EXPECT_EQ(whole, tag) << what;
      // With no quotation the room it leaves takes the tag on one line.
      if (*t.quotation == '\0') {
        EXPECT_EQ(lines, 1) << what;
      }
      if (*t.quotation != '\0') {
        const auto quotation = box(t.quotation);
        ASSERT_NE(quotation, boxes.end()) << what;
        EXPECT_LT(quotation->rect.right(), labelBox->rect.left()) << what;
      }
    }
  }
}

// The printed Sound page on every paper, both ways: the distance table's "LwA -" ends clear of
// the deduction after it by a small gap; ink that only touches, or nearly, counts.
TEST_F(LegibleTexts, PrintedSoundTableColumnsKeepApart) {
  for (const QPageSize::PageSizeId paper : kPapers) {
    for (const bool landscape : {false, true}) {
      const QSize page = PrinterPage(paper, landscape);
      ctx.printedLandscape = landscape;
      RecordingCanvas c;
      c.surface = page;
      DrawSoundPage(c, static_cast<int>(0.82 * page.width()), static_cast<int>(0.9 * page.height()),
                    true, true, ctx);
      const std::string what =
          QPageSize::name(paper).toStdString() + (landscape ? " landscape" : " portrait");
      const std::vector<pagesweep::Box> boxes = pagesweep::CanvasBoxes(c);
      const RecordingCanvas::Op* table = c.FindText("LwA -");
      ASSERT_NE(table, nullptr) << what;
      // Columns a blank's room apart at the least: a twelfth of the table's font between inks.
      const double gap = table->font.height / 12.0;
      int rows = 0;
      for (const pagesweep::Box& lwa : boxes) {
        if (lwa.text != "LwA -") continue;
        for (const pagesweep::Box& b : boxes) {
          if (b.text != "9" && b.text != "11.5" && b.text != "15.5") continue;
          if (b.rect.bottom() < lwa.rect.top() || b.rect.top() > lwa.rect.bottom()) continue;
          ++rows;
          EXPECT_GE(b.rect.left() - lwa.rect.right(), gap)
              << what << ": \"LwA -\" ends at " << lwa.rect.right() << ", \"" << b.text
              << "\" starts at " << b.rect.left();
        }
      }
      EXPECT_EQ(rows, 3) << what;
    }
  }
}
