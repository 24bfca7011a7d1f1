// The fan descriptions window: the file read at every show, the name list, and the drawing of
// the chosen description on screen, printer and clipboard.
#include <QAction>
#include <fstream>

#include "ToolsFixture.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/PaintBox.h"
#include "platform/qt/SimpleComboBox.h"
#include "tools/FanDescriptions.h"

namespace {

using platform::qt::RecordingCanvas;

// Each test writes its own descript.txt into the fixture's folder, shows the window so that it
// reads the file, then checks the name list or what DrawDescription records on a canvas. The file
// has to be written before the show, since the tests see new contents after a show. The global
// FormFanDescriptions points at the test's form for the length of a test.
class FanDescriptionsTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    saved_ = FormFanDescriptions;
    form = std::make_unique<TFormFanDescriptions>();
    FormFanDescriptions = form.get();
  }
  // The form goes before the base teardown, so it is destroyed while the fixture it was built
  // under still stands. The global gets its earlier value back and is not left pointing at the
  // destroyed form.
  void TearDown() override {
    form.reset();
    FormFanDescriptions = saved_;
    ToolsTest::TearDown();
  }

  // Binary mode keeps the line ends exactly as given, which matters to the tests that mix CR LF
  // and bare LF. The temporary stream closes at the end of the statement, so the whole file is on
  // disk before the next show.
  void WriteFile(const std::string& bytes) {
    std::ofstream(folder / "descript.txt", std::ios::binary) << bytes;
  }
  // Calling show() on a window that is already visible sends no new show event, so it is hidden
  // first.
  void Reshow() {
    form->hide();
    form->show();
  }
  RecordingCanvas Draw(const char* chosen) {
    form->ComboBoxFanNames->setText(chosen);
    RecordingCanvas canvas;
    form->DrawDescription(canvas, 0, 0, 599, 599);
    return canvas;
  }

  std::unique_ptr<TFormFanDescriptions> form;

 private:
  TFormFanDescriptions* saved_ = nullptr;
};

// A "#" line opens an entry; the name, a heading and the text lines follow, and a blank line ends
// what is drawn.
const char* const kSevenLines =
    "#\r\nFan A\r\nHeading\r\none two three\r\nfour five\r\n\r\nlater text\r\n";

TEST_F(FanDescriptionsTest, DrawsTheTitleAndAJustifiedBlock) {
  WriteFile(kSevenLines);
  form->show();
  EXPECT_EQ(form->ComboBoxFanNames->items(), QStringList({"Fan A"}));
  const RecordingCanvas canvas = Draw("Fan A");
  // u = 599 / 40 = 14.
  const auto* title = canvas.FindText("Fan A");
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->font.bold);
  EXPECT_EQ(title->font.height, 28);
  EXPECT_EQ(title->points[0].y(), 28);
  RecordingCanvas metrics;
  metrics.font.bold = true;
  metrics.font.height = 28;
  EXPECT_EQ(title->points[0].x(), 599 / 2 - metrics.TextWidth("Fan A") / 2);

  metrics.font.bold = false;
  metrics.font.height = 14;
  int block = 0;
  for (const char* line : {"Fan A", "Heading", "one two three", "four five"}) {
    block = std::max(block, metrics.TextWidth(line));
  }
  // The block is as wide as its widest line and centred on the page. The name and the heading
  // count towards that width, although the heading itself is not drawn.
  const int x = 599 / 2 - block / 2;
  const auto justified = std::find_if(canvas.ops.begin(), canvas.ops.end(), [](const auto& op) {
    return op.kind == RecordingCanvas::Kind::Justified;
  });
  ASSERT_NE(justified, canvas.ops.end());
  EXPECT_EQ(justified->text, "one two three");
  // With u = 14 the first text line stands at 5.5 u = 77, and the next one 1.5 u = 21 lower.
  EXPECT_EQ(justified->points[0], QPoint(x, 77));
  // The spare width over three breaks for two blanks: one share short of the block's edge.
  const int width = metrics.TextWidth("one two three");
  // The product is taken before the division, so the cut to whole pixels comes last: a spare width
  // of 31 adds 62 / 3 = 20, where dividing first would also give 20 but 32 would give 21 against
  // 20.
  EXPECT_EQ(justified->points[1].x() - x, width + (block - width) * 2 / 3);
  const auto* last = canvas.FindText("four five");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->points[0], QPoint(x, 77 + 21));
  EXPECT_FALSE(canvas.HasText("Heading"));
  EXPECT_FALSE(canvas.HasText("later text"));
}

// The search goes by prefix in file order, so choosing "Fan A" finds the "Fan AB" entry standing
// before it. The title still shows the choice, not the name of the entry found.
TEST_F(FanDescriptionsTest, FirstEntryWhoseNameBeginsWithTheChoiceWins) {
  WriteFile("#\r\nFan AB\r\nx\r\ndescription of AB\r\n\r\n#\r\nFan A\r\nx\r\nof A\r\n");
  form->show();
  const RecordingCanvas canvas = Draw("Fan A");
  EXPECT_TRUE(canvas.HasText("Fan A"));
  EXPECT_TRUE(canvas.HasText("description of AB"));
  // HasText compares whole texts here: "description of AB" contains "of A" and must not count as a
  // match.
  EXPECT_FALSE(canvas.HasText("of A"));
  // An empty choice is a prefix of every name, yet it has to draw nothing, just like a name that
  // is not in the file.
  EXPECT_TRUE(Draw("").ops.empty());
  EXPECT_TRUE(Draw("Fan C").ops.empty());
}

TEST_F(FanDescriptionsTest, EveryShowReadsTheFileAgain) {
  WriteFile(kSevenLines);
  form->show();
  form->Exit1->trigger();
  EXPECT_FALSE(form->isVisible());
  WriteFile(std::string(kSevenLines) + "#\r\nFan B\r\n");
  form->show();
  EXPECT_EQ(form->ComboBoxFanNames->items(), QStringList({"Fan A", "Fan B"}));

  // Only the first 200 lines count.
  std::string many;
  // Each entry takes two lines, so the 400 lines written are cut after entry 100, which is "Fan
  // 99".
  for (int i = 0; i < 200; ++i) {
    many += "#\r\nFan ";
    many += std::to_string(i);
    many += "\r\n";
  }
  WriteFile(many);
  Reshow();
  EXPECT_EQ(form->ComboBoxFanNames->items().size(), 100);
  EXPECT_EQ(form->ComboBoxFanNames->items().back(), "Fan 99");

  // A missing file: a message, and the window keeps what it had.
  std::filesystem::remove(folder / "descript.txt");
  Reshow();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Could not find the fan description file descript.txt.");
  EXPECT_EQ(messages.Messages()[0].caption, "Fan Descriptions");
  EXPECT_EQ(form->ComboBoxFanNames->items().size(), 100);

  // Something there that can not be read is named for what keeps it.
  std::filesystem::create_directory(folder / "descript.txt");
  // Without this the message about the missing file would still be counted below.
  messages.Clear();
  Reshow();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text,
            "The fan description file '" + (folder / "descript.txt").string() +
                "' is a folder. Move or rename that folder, then try again.");
  EXPECT_EQ(form->ComboBoxFanNames->items().size(), 100);
}

TEST_F(FanDescriptionsTest, OddLinesAreCutToTheirSlot) {
  // LF-only lines and a 300-byte line.
  WriteFile("#\nFan L\nheading\n" + std::string(300, 'w') + "\nshort line\n");
  form->show();
  EXPECT_EQ(form->ComboBoxFanNames->items(), QStringList({"Fan L"}));
  const RecordingCanvas canvas = Draw("Fan L");
  // Of the 300 bytes the first 80 are drawn, and the line after the long one is still read as a
  // line of its own.
  EXPECT_TRUE(canvas.HasText(QString(80, 'w')));
  EXPECT_TRUE(canvas.HasText("short line"));
  // A tiny target still gets a font of at least one pixel.
  form->ComboBoxFanNames->setText("Fan L");
  RecordingCanvas tiny;
  // Here 30 / 40 is 0 in whole numbers, so a font height taken straight from the unit would be 0.
  form->DrawDescription(tiny, 0, 0, 30, 30);
  for (const auto& op : tiny.ops) EXPECT_GE(op.font.height, 1);
}

TEST_F(FanDescriptionsTest, ScreenPrinterAndClipboard) {
  std::error_code ec;
  std::filesystem::copy_file(SampleFile("descript.txt"), folder / "descript.txt", ec);
  ASSERT_FALSE(ec);
  form->show();
  ASSERT_EQ(form->ComboBoxFanNames->items().size(), 14);
  ASSERT_TRUE(form->ComboBoxFanNames->clickItem("H"));

  platform::qt::ScopedDesktopHooks hooks(PrintToFiles(2));
  form->Print1->trigger();
  // Two copies are expected as two jobs of one copy each, not as one job that asks the printer for
  // two.
  EXPECT_EQ(jobs, 2);
  EXPECT_EQ(copiesInJob, 1);
  form->PastetoClipBoard1->trigger();
  ASSERT_EQ(clipboard.size(), QSize(600, 600));
  EXPECT_EQ(clipboard.pixelColor(0, 0), QColor(Qt::white));
  Shot(clipboard, "descriptions-clipboard.png");
  Shot(form->grab().toImage(), "descriptions-window.png");
  ShotPdfPage(JobFile(1), "descriptions-print.png");
}

}  // namespace
