// The result page renderers on a recording canvas, on bitmaps of their clipboard sizes and on a
// PDF-format printer, with the output commands driven through the desktop hooks.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <memory>

#include "OutputWorld.h"
#include "engine/FanData.h"
#include "engine/FixedText.h"
#include "mainwindow/MainWindow.h"
#include "output/MakerLogo.h"
#include "output/OutputCommands.h"
#include "output/ResultPages.h"
#include "output/SolutionGrid.h"
#include "platform/core/Clock.h"
#include "platform/core/Convert.h"
#include "platform/core/MessageRecorder.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Desktop.h"

using outputtest::OutputWorld;
using platform::qt::RecordingCanvas;

namespace {

// Runs the page renderers and output commands without the main window, on the search, schedule and
// database of an OutputWorld. MakeContext gathers what the window would pass in: texts, headers,
// the filled solution rows and the logo. It fills the rows from the world as it stands, so tests
// change the world first and build the context afterwards. The renderers also read and write the
// world's shared state, such as the sound figures, which tests read after drawing. Drawings go to
// a RecordingCanvas and are searched for texts, while prints and copies are caught by PdfPrinter.
PageContext MakeContext(OutputWorld& world) {
  PageContext ctx;
  ctx.airTemperatureText = "70";
  ctx.startTemperatureText = "0";
  ctx.densityText = "0.075";
  ctx.flowText = "5000";
  for (int c = 0; c < 15; ++c) ctx.solutionHeaders[c] = kSolutionGridHeaderTexts[c];
  const SolutionGridFill fill = FillSolutionCells(world.search, *world.db, 0, 70);
  ctx.solutionRows = fill.rows;
  for (int c = 0; c < 12; ++c) ctx.scheduleHeaders[c] = kScheduleGridHeaderTexts[c];
  ctx.logo = MakerLogo();
  return ctx;
}

// Prints go to numbered PDF files in a temporary folder; the print dialog answers as told.
struct PdfPrinter {
  // The lambda is run at once to build the hooks. They capture this, so the object must stay at
  // its address while they are installed.
  explicit PdfPrinter(bool dialogAnswer = true, int copies = 1)
      : hooks([&] {
          platform::qt::DesktopHooks h;
          h.printDialog = [this, dialogAnswer, copies](QPrinter& p) {
            ++dialogs;
            // The copies are set even when the dialog is to be refused, as the answer alone
            // decides whether printing goes on.
            p.setCopyCount(copies);
            return dialogAnswer;
          };
          h.beginPrintJob = [this](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            // Counting before naming makes the first file job1.pdf, and jobs always equals the
            // number of the latest file.
            p.setOutputFileName(dir.filePath(QString("job%1.pdf").arg(++jobs)));
          };
          h.setClipboardImage = [this](const QImage& image) { clipboard = image; };
          return h;
        }()) {}
  QTemporaryDir dir;
  int jobs = 0;
  int dialogs = 0;
  QImage clipboard;
  // Declared last, so the folder and counters exist before the hooks are installed and the hooks
  // are taken out before those members are destroyed.
  platform::qt::ScopedDesktopHooks hooks;
};

// Finds the part anywhere inside a text, which suits checks that a phrase is absent whatever
// stands around it.
bool AnyTextContains(const RecordingCanvas& c, const QString& part) {
  for (const QString& t : c.Texts()) {
    if (t.contains(part)) return true;
  }
  return false;
}

void SaveShot(const QImage& image, const char* name) {
  if (const char* dir = std::getenv("DROVAN_SCREENSHOTS")) {
    image.save(QString(dir) + "/" + name + ".png");
  }
}

}  // namespace

class ResultPages : public ::testing::Test {
 protected:
  ResultPages() {
    // A fixed clock makes the date printed on the pages predictable.
    platform::SetClock([] { return platform::Date{2026, 3, 4}; });
  }
  // Takes the fixed clock away again, so it does not reach tests that run later in the same
  // process.
  ~ResultPages() override { platform::SetClock({}); }
  OutputWorld world;
  platform::MessageRecorder messages;
};

TEST_F(ResultPages, SelectionsPageShowsConditionsAndTheTable) {
  ASSERT_GT(world.search.SolutionCount, 0);
  PageContext ctx = MakeContext(world);
  RecordingCanvas c;
  DrawSelectionsPage(c, 900, 525, true, false, 0, ctx);
  for (const char* t : {"Acme Mills", "Springfield", "Quotation:", "Q-77", "Fan Tag:", "EF-1",
                        "ACFM:", "5000", "Static Pressure (in wg):", "7.5", "V-Belt",
                        "Material:", "STEEL", "March 04, 2026", "Drovan2K14-1", "SIZE", "MBHP"}) {
    EXPECT_TRUE(c.HasText(t)) << t;
  }
  // Standard air: one static-pressure line without " @ ".
  EXPECT_FALSE(AnyTextContains(c, " @ "));
  EXPECT_TRUE(c.HasText(QString::fromStdString(ctx.solutionRows[0][0])));
  EXPECT_EQ(c.FindText("SIZE")->font.bold, true);
  // The logo from the context is the one picture expected on this page.
  EXPECT_EQ(c.Count(RecordingCanvas::Kind::Picture), 1);
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ResultPages, LightAirAddsTheStandardPressureLine) {
  world.search.SearchedEntry.AirState.DENSITY = 0.065;
  PageContext ctx = MakeContext(world);
  RecordingCanvas c;
  DrawSelectionsPage(c, 900, 525, true, false, 0, ctx);
  EXPECT_TRUE(c.HasText("7.5 @ 0.0650"));
  EXPECT_TRUE(c.HasText("8.7 @ 0.0750"));  // 7.5 / 0.065 x 0.075
  RecordingCanvas p;
  DrawProposalPage(p, 774, 1199, true, false, 0, ctx);
  // The Proposal page joins both pressures in one text, where the Selections page draws two.
  EXPECT_TRUE(p.HasText("7.5 @ 0.0650,   8.7 @ 0.0750"));
}

TEST_F(ResultPages, ElevationWarnsOncePerVisitOnScreenAndOncePerCopy) {
  world.search.SearchedEntry.AirState.ALTITUDE = 3400;
  PageContext ctx = MakeContext(world);
  // The context holds a pointer to this flag. The first screen drawing warns and disarms it, so
  // the next two stay silent. The flag must live as long as the context is used.
  bool armed = true;
  ctx.elevationWarningArmed = &armed;
  RecordingCanvas c;
  for (int i = 0; i < 3; ++i) DrawSelectionsPage(c, 800, 600, false, false, 0, ctx);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, "Elevation");
  EXPECT_EQ(messages.Messages()[0].text,
            "Consult factory for motor selection due to high elevation.");
  DrawSelectionsPage(c, 900, 525, true, false, 0, ctx);
  DrawSelectionsPage(c, 900, 525, true, false, 0, ctx);
  // Drawing for output warns each time, whatever the flag says: one message from the screen and
  // two from the copies.
  EXPECT_EQ(messages.Messages().size(), 3u);
}

TEST_F(ResultPages, EveryPageFillsItsClipboardBitmap) {
  PageContext ctx = MakeContext(world);
  PdfPrinter printer;
  output::CopySelectionsPage(ctx);
  EXPECT_EQ(printer.clipboard.size(), QSize(900, 650));
  SaveShot(printer.clipboard, "copy-selections");
  output::CopyProposalPage(ctx);
  EXPECT_EQ(printer.clipboard.size(), QSize(775, 1100));
  SaveShot(printer.clipboard, "copy-proposal");
  output::CopySoundPage(ctx);
  EXPECT_EQ(printer.clipboard.size(), QSize(600, 800));
  // The copies are plain 24-bit images without an alpha channel.
  EXPECT_EQ(printer.clipboard.format(), QImage::Format_RGB888);
  SaveShot(printer.clipboard, "copy-sound");
  CurvePageState state;
  // NewSolutionFanData hands over ownership, while state.fan only borrows the pointer, so the
  // unique_ptr must outlive each use of the state.
  std::unique_ptr<FanData> fan(NewSolutionFanData(world.search.Solutions[0]));
  state.fan = fan.get();
  state.operatingFlow = world.search.Solutions[0].Flow;
  output::CopyCurvePage(800, 500, state, ctx);
  // The copy is a tenth taller than the chart size asked for: 500 + 50 = 550.
  EXPECT_EQ(printer.clipboard.size(), QSize(800, 550));
  SaveShot(printer.clipboard, "copy-curve");
}

TEST_F(ResultPages, ProposalAndSoundShowTheSelectedSolutionsSound) {
  world.search.SelectedIndex = 1;
  PageContext ctx = MakeContext(world);
  // Grid rows count the header as row 0, so solution 1 is row 2. ctx.solutionRows has no header,
  // so the same solution is entry 1 there.
  ctx.gridRow = 2;
  const SolutionRecord& s = world.search.Solutions[1];
  RecordingCanvas proposal;
  DrawProposalPage(proposal, 774, 1199, true, false, 0, ctx);
  EXPECT_TRUE(proposal.HasText(QString::fromStdString(platform::FloatToStr(s.Speed))));
  // The sound power is read after the drawing, because drawing the page works it out for the
  // selected solution.
  EXPECT_TRUE(proposal.HasText(QString::number(RoundedLwA(world.pdf.soundPowerLwA))));
  EXPECT_TRUE(proposal.HasText(QString::fromStdString(ctx.solutionRows[1][0])));
  EXPECT_TRUE(proposal.HasText("Sound Power"));
  EXPECT_TRUE(proposal.HasText("HORSEPOWER"));  // the chart
  EXPECT_EQ(world.pdf.outputKind, OutputProposal);
  RecordingCanvas sound;
  DrawSoundPage(sound, 525, 800, true, false, ctx);
  EXPECT_TRUE(sound.HasText(QString::fromStdString("Type J Size " +
                                                   std::to_string(s.FanSize))));
  // The octave bands are cut to whole numbers, 87.9 to 87 for example, whereas the overall figure
  // above goes through RoundedLwA.
  EXPECT_TRUE(sound.HasText(QString::number(static_cast<long long>(world.pdf.octaveBandLw[0]))));
  EXPECT_EQ(sound.Count(RecordingCanvas::Kind::Justified), 13);  // all lines but the last ones
  EXPECT_TRUE(sound.HasText("Distance (Feet)    Sound Pressure"));
  EXPECT_TRUE(sound.HasText("to distance deductions."));
}

TEST_F(ResultPages, DesignTemperatureNoteAboveTheAirTemperature) {
  PageContext ctx = MakeContext(world);
  ctx.maxTemperature = 400;
  RecordingCanvas c;
  DrawProposalPage(c, 774, 1199, true, false, 0, ctx);
  EXPECT_TRUE(AnyTextContains(c, "Fan Designed for 400 "));
  // Equal to the air temperature of 70, so this is the limit case: the note needs a design
  // temperature strictly above it.
  ctx.maxTemperature = 70;
  RecordingCanvas d;
  DrawProposalPage(d, 774, 1199, true, false, 0, ctx);
  EXPECT_FALSE(AnyTextContains(d, "Fan Designed for"));
}

TEST_F(ResultPages, CurvePageTitleAndPrintedHeader) {
  PageContext ctx = MakeContext(world);
  CurvePageState state;
  std::unique_ptr<FanData> fan(NewSolutionFanData(world.search.Solutions[0]));
  state.fan = fan.get();
  state.operatingFlow = world.search.Solutions[0].Flow;
  const std::string title = BuildCurveTitle(state, ctx);
  const std::string start =
      "OKV TYPE J SIZE " + std::to_string(world.search.Solutions[0].FanSize) + "-100%   5000 ACFM -- 7.5 SP -- ";
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(title.rfind(start, 0), 0u) << title;
  EXPECT_NE(title.find(" -- FAN TAG: EF-1"), std::string::npos);
  // The fifth accessory is off, which leaves six ticked, one more than a column holds.
  ctx.accessories = {true, true, true, true, false, true, true};
  RecordingCanvas c;
  DrawCurvePage(c, CurveTarget::Printer, 1100, 850, state, ctx);
  EXPECT_TRUE(c.HasText("Fan Tag: EF-1"));
  EXPECT_TRUE(c.HasText("Variable Inlet Vanes"));
  // Five to a column: the sixth ticked item starts the second column at the top.
  const auto* first = c.FindText("Variable Inlet Vanes");
  const auto* sixth = c.FindText("Evase");
  ASSERT_TRUE(first && sixth);
  EXPECT_EQ(first->points[0].y(), sixth->points[0].y());
  // The second column lies to the left of the first, so the list grows inwards from the right.
  EXPECT_LT(sixth->points[0].x(), first->points[0].x());
}

TEST_F(ResultPages, NothingSelectedDrawsTheFrameAndCommandsDoNothingHarmful) {
  world.search.SolutionCount = 0;
  // No solution means a count of 0 and an index of -1. The entry's own conditions are still there,
  // so the pages keep the parts that do not depend on a solution.
  world.search.SelectedIndex = -1;
  PageContext ctx = MakeContext(world);
  RecordingCanvas c;
  DrawSelectionsPage(c, 800, 600, false, false, 0, ctx);
  EXPECT_TRUE(c.HasText("Drive Arrangement:"));
  EXPECT_TRUE(c.HasText("100%"));  // the entry's own width
  RecordingCanvas p, s, k;
  DrawProposalPage(p, 774, 1199, true, false, 0, ctx);
  DrawSoundPage(s, 525, 800, true, false, ctx);
  EXPECT_TRUE(s.HasText("Sound Power"));
  EXPECT_FALSE(p.HasText("HORSEPOWER"));
  // The state is left without a fan, so the curve page draws no text and its print and copy
  // commands have nothing to work on.
  CurvePageState state;
  DrawCurvePage(k, CurveTarget::Screen, 600, 400, state, ctx);
  EXPECT_EQ(k.Count(RecordingCanvas::Kind::Text), 0);
  PdfPrinter printer;
  // The dialog hook would answer yes here, so the absence of a job comes from the command itself
  // and not from a cancelled dialog.
  EXPECT_FALSE(output::PrintCurvePage(true, state, ctx));
  output::CopyCurvePage(600, 400, state, ctx);
  EXPECT_EQ(printer.jobs, 0);
  EXPECT_TRUE(printer.clipboard.isNull());
}

TEST_F(ResultPages, PagesPrintToPdf) {
  PageContext ctx = MakeContext(world);
  PdfPrinter printer;
  EXPECT_TRUE(output::PrintSelectionsPage(false, ctx));
  // The order matters: Selections prints in landscape first, so the check after Proposal shows
  // that the orientation is set anew for each print and not carried over.
  EXPECT_TRUE(ctx.printedLandscape);
  EXPECT_TRUE(output::PrintProposalPage(false, ctx));
  EXPECT_FALSE(ctx.printedLandscape);
  EXPECT_TRUE(output::PrintSoundPage(false, ctx));
  EXPECT_TRUE(output::PrintSchedulePage(false, ctx));
  CurvePageState state;
  std::unique_ptr<FanData> fan(NewSolutionFanData(world.search.Solutions[0]));
  state.fan = fan.get();
  EXPECT_TRUE(output::PrintCurvePage(false, state, ctx));
  EXPECT_EQ(printer.jobs, 5);
  // The first argument, false, prints without asking, so the dialog hook is never reached.
  EXPECT_EQ(printer.dialogs, 0);
  for (int j = 1; j <= 5; ++j) {
    QFile pdf(printer.dir.filePath(QString("job%1.pdf").arg(j)));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << j;
    // A PDF file starts with these five bytes; an empty or unwritten file fails here.
    EXPECT_TRUE(pdf.read(5) == "%PDF-") << j;
  }
}

TEST_F(ResultPages, CancelledDialogPrintsNothingAndCopiesPrintOnce) {
  PageContext ctx = MakeContext(world);
  {
    // The inner scope removes these hooks before the next printer installs its own.
    PdfPrinter cancelled(false);
    EXPECT_FALSE(output::PrintSelectionsPage(true, ctx));
    EXPECT_EQ(cancelled.jobs, 0);
  }
  PdfPrinter three(true, 3);
  CurvePageState state;
  std::unique_ptr<FanData> fan(NewSolutionFanData(world.search.Solutions[0]));
  state.fan = fan.get();
  EXPECT_TRUE(output::PrintCurvePage(true, state, ctx));
  // The program turns three copies into three jobs and leaves the shared printer at one copy, so a
  // later print does not multiply them again.
  EXPECT_EQ(three.jobs, 3);
  EXPECT_EQ(platform::qt::ThePrinter().copyCount(), 1);
}

TEST_F(ResultPages, SchedulePrintSplitsAfter27StoredFans) {
  struct Case {
    int entries, jobs, lastRows;
  } cases[] = {{1, 1, 0}, {28, 1, 27}, {29, 2, 1}, {50, 2, 22}};
  for (const Case& k : cases) {
    world.sched.EntryCount = static_cast<uint16_t>(k.entries);
    PageContext ctx = MakeContext(world);
    for (int r = 0; r < k.entries - 1; ++r) {
      ScheduleRow row;
      row.fill("x");
      // Only the first column gets a distinct text, so a tag found on the canvas tells exactly
      // which row was drawn.
      row[0] = "TAG" + std::to_string(r + 1);
      ctx.scheduleRows.push_back(row);
    }
    PdfPrinter printer;
    ASSERT_TRUE(output::PrintSchedulePage(false, ctx));
    EXPECT_EQ(printer.jobs, k.jobs) << k.entries;
    RecordingCanvas c;
    // Draws just the last sheet, passing its number and its row count as the print command would.
    DrawSchedulePage(c, 800, 1000, true, 50, k.jobs, k.lastRows, ctx);
    const int firstTag = k.jobs == 2 ? 28 : 1;
    if (k.lastRows > 0) {
      EXPECT_TRUE(c.HasText(QString("TAG%1").arg(firstTag))) << k.entries;
      EXPECT_TRUE(c.HasText(QString("TAG%1").arg(firstTag + k.lastRows - 1))) << k.entries;
    }
    // The tag after the last row must be missing. For 50 entries the second sheet runs from TAG28
    // to TAG49, so TAG50 is looked for in vain.
    EXPECT_FALSE(c.HasText(QString("TAG%1").arg(firstTag + k.lastRows))) << k.entries;
    EXPECT_TRUE(c.HasText("TAG")) << k.entries;  // the header
  }
}

TEST_F(ResultPages, ProposalRowFontFittingStopsAtOne) {
  PageContext ctx = MakeContext(world);
  RecordingCanvas c;
  // Starts from a height of 40 that the fitting has to reduce step by step until it meets its
  // lower limit of 1.
  c.SetFont("Arial", 40);
  DrawProposalSolutionRow(c, 10, 100, 20, true, false, 0, ctx);
  EXPECT_EQ(c.font.height, 1);
}

// An altitude typed as 100 m is stored as 328.08... ft: the English page shows it whole, as it
// shows its other figures, and never the raw number running out of its box.
TEST_F(ResultPages, ProposalShowsAnAltitudeTypedInMetresWholeInFeet) {
  world.search.SearchedEntry.AirState.ALTITUDE = 100.0 / 0.3048;
  PageContext ctx = MakeContext(world);
  for (const bool output : {false, true}) {
    RecordingCanvas c;
    DrawProposalPage(c, 774, 1199, output, false, 0, ctx);
    EXPECT_TRUE(c.HasText("328")) << output;
    // 100 / 0.3048 is 328.084, so an unrounded figure would contain "328.0". The loop checks the
    // screen and the output form alike.
    EXPECT_FALSE(AnyTextContains(c, "328.0")) << output;
  }
}

TEST(OpenPdfReader, OpensTheChosenFileWithTheDefaultViewer) {
  QString opened;
  platform::qt::FileDialogRequest asked;
  platform::qt::DesktopHooks hooks;
  hooks.openFileDialog = [&](const platform::qt::FileDialogRequest& r) {
    asked = r;
    // The path need not exist, since the shellOpen hook only notes it and starts no viewer.
    return std::optional<QString>("/tmp/report.PDF");
  };
  hooks.shellOpen = [&](const QString& path) {
    opened = path;
    return false;  // a failing viewer is not reported
  };
  platform::qt::ScopedDesktopHooks scoped(hooks);
  platform::MessageRecorder messages;
  // The chosen path is returned even though the viewer hook answers false.
  EXPECT_EQ(output::OpenPdfReader("/data/PDF"), "/tmp/report.PDF");
  EXPECT_EQ(opened, "/tmp/report.PDF");
  EXPECT_EQ(asked.folder, "/data/PDF");
  EXPECT_EQ(asked.filter, "PDF files (*.pdf)|*.PDF");
  EXPECT_TRUE(messages.Messages().empty());
  // Replaces one hook in the set now in force; the scoped object still puts back the earlier hooks
  // at the end. An empty optional stands for a cancelled dialog.
  platform::qt::Desktop().openFileDialog = [](const platform::qt::FileDialogRequest&) {
    return std::optional<QString>();
  };
  // Cleared first, so that an empty value afterwards proves the viewer was not called after the
  // cancel.
  opened.clear();
  EXPECT_EQ(output::OpenPdfReader("/data/PDF"), "");
  EXPECT_TRUE(opened.isEmpty());
}
