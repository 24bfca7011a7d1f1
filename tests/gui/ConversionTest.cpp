// The conversion window and its factor editor over a conversion file built by each test.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>

#include "ToolsFixture.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/SimpleComboBox.h"
#include "tools/AddConvFactor.h"
#include "tools/Conversion.h"
#include "tools/core/ConversionTables.h"

namespace {

using platform::Answer;

// Each test gets its own conversion window and factor editor. The editor is never handed the
// window, yet what it accepts or deletes lands in form->tables and form->altered, so the two meet
// through the globals FormConversion and FormAddConvFactors. The fixture points both globals at
// its own pair for the length of a test and puts the earlier values back afterwards. A show of the
// window reads Convert.dat, so a test writes the file first and shows the window second.
class ConversionTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    // Kept before the globals are overwritten below; TearDown needs them so that no global is left
    // pointing at a destroyed window.
    savedForm_ = FormConversion;
    savedEditor_ = FormAddConvFactors;
    form = std::make_unique<TFormConversion>();
    editor = std::make_unique<TFormAddConvFactors>();
    FormConversion = form.get();
    FormAddConvFactors = editor.get();
  }
  void TearDown() override {
    // Destroyed here, not with the fixture: both windows must be gone before the globals take
    // their old values and the base fixture is torn down. The editor goes first because it works
    // on the window's tables.
    editor.reset();
    form.reset();
    FormConversion = savedForm_;
    FormAddConvFactors = savedEditor_;
    ToolsTest::TearDown();
  }

  // The same path the window loads from and saves to, so a test can prepare, damage or inspect the
  // file behind the window's back.
  std::filesystem::path File() const { return folder / "Convert.dat"; }

  // Fahrenheit -> Celsius (5/9, base -32) and a few more units.
  void WriteTemperatures() {
    // Units are numbered from 0 in the order added, and the rows refer to those numbers. A row
    // converts as (value + base) x multiplier, which is why the base for Celsius is -32.
    // Fahrenheit and Rankine have a row in each direction; the other pairs have one, and the
    // opposite direction has to be worked out from it.
    ConversionTables t;
    t.AddUnit("Fahrenheit");
    t.AddUnit("Celsius");
    t.AddUnit("Kelvin");
    t.AddUnit("Rankine");
    t.AddFactor(0, 1, 5.0 / 9.0, -32.0);
    t.AddFactor(1, 2, 1.0, 273.15);
    t.AddFactor(0, 3, 1.0, 459.67);
    t.AddFactor(3, 0, 1.0, -459.67);
    ASSERT_TRUE(t.Save(File()));
  }

  // Makes the window read the file again. The hide is needed because showing a widget that is
  // already visible does nothing in Qt.
  void Reshow() {
    form->hide();
    form->show();
  }

  // The window's tables in their file form, so that one comparison covers every unit and row.
  std::string Bytes() { return form->tables.Bytes(); }

  std::unique_ptr<TFormConversion> form;
  std::unique_ptr<TFormAddConvFactors> editor;

 private:
  TFormConversion* savedForm_ = nullptr;
  TFormAddConvFactors* savedEditor_ = nullptr;
};

TEST_F(ConversionTest, ConvertsBothWays) {
  WriteTemperatures();
  form->show();
  EXPECT_EQ(form->ComboBoxConvertFrom->items(),
            QStringList({"Celsius", "Fahrenheit", "Kelvin", "Rankine"}));
  ASSERT_TRUE(form->ComboBoxConvertFrom->clickItem("Fahrenheit"));
  EXPECT_EQ(form->ComboBoxConvertTo->currentText(), "Celsius");
  EXPECT_EQ(form->LabelBase->text(), "-32");
  // (212 - 32) x 5/9 = 100.
  form->EditFrom->setText("212");
  form->ButtonConvertClick();
  EXPECT_EQ(form->LabelCalculate->text(), "100");

  // No Celsius to Fahrenheit row is stored, so the row 0 to 1 is read backwards: the multiplier
  // becomes 1 / (5/9) = 1.8 and the base 32 x 5/9 = 17.7778. Then (100 + 17.7778) x 1.8 = 212.
  ASSERT_TRUE(form->ComboBoxConvertFrom->clickItem("Celsius"));
  EXPECT_EQ(form->ComboBoxConvertTo->currentText(), "Fahrenheit");
  EXPECT_EQ(form->LabelMultiplier->text(), "1.8");
  EXPECT_EQ(form->LabelBase->text(), "17.7777777777778");
  form->EditFrom->setText("100");
  form->ButtonConvertClick();
  EXPECT_EQ(form->LabelCalculate->text(), "212");
  EXPECT_TRUE(messages.Messages().empty());

  // Partners: each row once, a partner with rows both ways twice.
  ASSERT_TRUE(form->ComboBoxConvertFrom->clickItem("Fahrenheit"));
  QStringList partners;
  for (int i = 0; i < form->ComboBoxConvertTo->count(); ++i) {
    partners << form->ComboBoxConvertTo->itemText(i);
  }
  EXPECT_EQ(partners, QStringList({"Celsius", "Rankine", "Rankine"}));
  // Both Rankine entries must give this base: the stored row holds 459.67, and the opposite row
  // reversed gives -(-459.67 x 1), the same figure.
  form->ComboBoxConvertTo->setCurrentText("Rankine");
  form->ComboBoxConvertToClick();
  EXPECT_EQ(form->LabelBase->text(), "459.67");
  Shot(form->grab().toImage(), "conversion-window.png");
}

TEST_F(ConversionTest, ConvertMessages) {
  WriteTemperatures();
  form->show();
  form->ButtonConvertClick();
  form->EditFrom->setText("5");
  form->ButtonConvertClick();
  // Still no unit is chosen, yet the complaint is about the number: the text is converted before
  // the unit is checked.
  form->EditFrom->setText("five");
  form->ButtonConvert->click();
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>({"Please enter a value to Convert.",
                                      "Please enter a measurement to Convert with.",
                                      "'five' is not a valid floating point value"}));
  EXPECT_EQ(messages.Messages()[0].caption, "Conversion Error");
}

TEST_F(ConversionTest, MissingDamagedOrUnreadableFileLeavesTheTables) {
  form->show();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text,
            "Could Not find the Conversion file in the execute directory.");
  EXPECT_EQ(messages.Messages()[0].caption, "Conversion Table");
  WriteTemperatures();
  Reshow();
  const std::string good = Bytes();
  std::filesystem::resize_file(File(), 10004 + 20 * 3);  // four rows counted, three there
  messages.Clear();
  Reshow();
  // Named for what it is, with what to do to have the sample back; an empty one too.
  const std::string named = "The conversion file '" + File().string() + "' ";
  const std::string sampleBack =
      " Move it out of the data folder, then start the program again: the shipped sample is "
      "copied in.";
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text,
            named + "is cut short: it holds 10064 of its 50004 bytes." + sampleBack);
  // Taken from the window after the refused load, not from the shortened file. It is compared with
  // the good tables further down, after the empty file has been refused too.
  const std::string cut = Bytes();
  std::filesystem::resize_file(File(), 0);
  messages.Clear();
  Reshow();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, named + "is empty." + sampleBack);
  std::ofstream(File(), std::ios::binary | std::ios::trunc) << cut;
  EXPECT_EQ(Bytes(), good.substr(0, cut.size()));
  // Something there that is no file is named for what it is, not taken for a missing file.
  std::filesystem::remove(File());
  // The file had to be removed first, since a folder cannot take a name that is in use.
  std::filesystem::create_directory(File());
  messages.Clear();
  Reshow();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text,
            "The conversion file '" + File().string() +
                "' is a folder. Move or rename that folder, then try again.");
  EXPECT_EQ(Bytes(), good);
}

TEST_F(ConversionTest, ClosingSavesAlteredTablesOnYes) {
  form->show();  // no file yet
  form->tables.AddUnit("in");
  form->tables.AddUnit("mm");
  form->tables.AddFactor(0, 1, 25.4, 0);
  form->altered = true;
  // Drops the message about the missing file from the show above, so that the one message counted
  // below is the question asked on closing.
  messages.Clear();
  messages.Script({Answer::Yes});
  form->close();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text,
            "Conversion Tables have been altered.  Save the new Data?");
  EXPECT_EQ(messages.Messages()[0].caption, "Confirm");
  EXPECT_EQ(messages.Messages()[0].buttons, platform::Buttons::YesNo);
  EXPECT_FALSE(form->isVisible());
  // The file has a fixed size: two units and one row take the same 50004 bytes that the cut-short
  // message gives as the full length.
  EXPECT_EQ(std::filesystem::file_size(File()), 50004u);

  // No: the edits are gone at the next show.
  form->show();
  EXPECT_FALSE(form->altered);
  form->tables.AddUnit("cm");
  form->altered = true;
  messages.Script({Answer::No});
  form->close();
  form->show();
  // Only "in" and "mm" from the saved file; "cm" went when the show read the file again.
  EXPECT_EQ(form->tables.unitCount, 2);
}

TEST_F(ConversionTest, FailedSaveKeepsTheWindowOpenAndAltered) {
  WriteTemperatures();
  form->show();
  form->tables.AddUnit("cm");
  // Set by hand because the unit was added straight to the tables, past the editor that would
  // otherwise mark them.
  form->altered = true;
  // The file cannot be written: nobody may write it.
  std::filesystem::permissions(File(), std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
  messages.Script({Answer::Yes});
  form->close();
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->altered);
  // With the reason, as the other writers give it.
  EXPECT_EQ(messages.Texts().back(), "Could not save the conversion file Convert.dat.\n'" +
                                         File().string() +
                                         "' is read-only. Allow yourself to write it, then "
                                         "try again.");
  // The four units of the file plus "cm": the refused save loses nothing in the window, and the
  // file below still holds its four.
  EXPECT_EQ(form->tables.unitCount, 5);
  ConversionTables onDisk;
  ASSERT_EQ(onDisk.Load(File()), ConversionTables::LoadResult::Ok);
  EXPECT_EQ(onDisk.unitCount, 4);
}

// Another program saved the file since this window read it: replaced only on Yes; No keeps the
// edits in the open window and says they were not saved.
TEST_F(ConversionTest, ASaveOfAnotherProgramIsReplacedOnlyWhenTheUserSaysSo) {
  WriteTemperatures();
  form->show();
  form->tables.AddUnit("cm");
  form->altered = true;
  // Stands in for the other program: it loads the file apart from the window, so it has "inch" but
  // not the window's unsaved "cm".
  ConversionTables other;
  ASSERT_EQ(other.Load(File()), ConversionTables::LoadResult::Ok);
  other.AddUnit("inch");
  ASSERT_TRUE(other.Save(File()));
  const std::string otherSaved = other.Bytes();

  messages.Clear();
  // Answers are used in the order the questions come: Yes to saving, No to replacing. The third
  // message is only a notice and takes no answer.
  messages.Script({Answer::Yes, Answer::No});
  form->close();
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{
                                  "Conversion Tables have been altered.  Save the new Data?",
                                  "Convert.dat has been changed since it was loaded. Replace it?",
                                  "The altered conversion tables were not saved."}));
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->altered);
  ConversionTables onDisk;
  ASSERT_EQ(onDisk.Load(File()), ConversionTables::LoadResult::Ok);
  EXPECT_EQ(onDisk.Bytes(), otherSaved);

  messages.Clear();
  messages.Script({Answer::Yes, Answer::Yes});
  form->close();
  EXPECT_FALSE(form->isVisible());
  ASSERT_EQ(onDisk.Load(File()), ConversionTables::LoadResult::Ok);
  // The window's tables replace the file whole. Nothing is merged, so "cm" is there and the other
  // program's "inch" is gone.
  EXPECT_NE(onDisk.FindUnit("cm"), -1);
  EXPECT_EQ(onDisk.FindUnit("inch"), -1);
}

TEST_F(ConversionTest, EditorAcceptsDeletesAndRemoves) {
  WriteTemperatures();
  form->show();
  editor->show();
  EXPECT_EQ(editor->ComboBoxConvertTo->items().size(), 4);
  // The reverse of a stored row: that row takes the inverse, no row is added.
  editor->ComboBoxConvertFrom->setText("Celsius");
  editor->ComboBoxConvertTo->setText("Fahrenheit");
  // Seventeen digits carry a double through text without loss, which the narrow tolerances below
  // rely on. Inverted, 17.7778 and 1.8 become a base of -(17.7778 x 1.8) = -32 and a multiplier of
  // 1 / 1.8 = 5/9.
  editor->EditBase->setText(QString::number(32.0 * 5.0 / 9.0, 'g', 17));
  editor->EditMultiplier->setText("1.8");
  editor->ButtonAcceptClick();
  EXPECT_TRUE(form->altered);
  EXPECT_EQ(form->tables.factorCount, 4);
  EXPECT_NEAR(form->tables.factors[0].multiplier, 5.0 / 9.0, 1e-15);
  EXPECT_NEAR(form->tables.factors[0].base, -32.0, 1e-12);
  EXPECT_TRUE(editor->EditBase->text().isEmpty());  // shown anew

  // The pair's factor shows when both lists are chosen.
  ASSERT_TRUE(editor->ComboBoxConvertFrom->clickItem("Celsius"));
  ASSERT_TRUE(editor->ComboBoxConvertTo->clickItem("Fahrenheit"));
  EXPECT_EQ(editor->EditMultiplier->text(), "1.8");

  // A new from-unit appears in both lists and in the window's list once the editor hides.
  editor->ComboBoxConvertFrom->setText("Delisle");
  editor->ComboBoxConvertTo->setText("Celsius");
  editor->EditBase->setText("-100");
  editor->EditMultiplier->setText("-1.5");
  editor->ButtonAcceptClick();
  EXPECT_TRUE(editor->ComboBoxConvertFrom->items().contains("Delisle"));
  EXPECT_TRUE(editor->ComboBoxConvertTo->items().contains("Delisle"));
  Shot(editor->grab().toImage(), "conversion-editor.png");
  editor->hide();
  EXPECT_TRUE(form->ComboBoxConvertFrom->items().contains("Delisle"));

  // Delete of a pair without a row removes nothing but still marks the tables.
  editor->show();
  // Cleared so that the mark checked below can come only from the delete; the accepts above had
  // already set it.
  form->altered = false;
  editor->ComboBoxConvertFrom->setText("Kelvin");
  editor->ComboBoxConvertTo->setText("Rankine");
  editor->EditBase->setText("1");
  editor->ButtonDeleteClick();
  EXPECT_EQ(form->tables.factorCount, 5);
  EXPECT_TRUE(form->altered);
  EXPECT_TRUE(editor->EditBase->text().isEmpty());

  // Removing Rankine takes its two rows.
  editor->ComboBoxConvertFrom->setText("Rankine");
  editor->ButtonRemoveMeasurmentClick();
  // Five rows, the four of the file and the Delisle one, less Fahrenheit to Rankine and Rankine to
  // Fahrenheit.
  EXPECT_EQ(form->tables.factorCount, 3);
  EXPECT_EQ(form->tables.unitCount, 4);
  EXPECT_EQ(form->tables.FindUnit("Rankine"), -1);
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ConversionTest, EditorRefusalsChangeNothing) {
  WriteTemperatures();
  form->show();
  editor->show();
  struct Case {
    const char* from;
    // Must name a known unit, unlike the from-unit, which may be new.
    const char* to;
    const char* base;
    const char* multiplier;
    const char* text;
    // Null where the caption is not checked.
    const char* caption;
    // True only for the unknown to-unit: that refusal leaves the tables as they were but still
    // marks them altered.
    bool marksAltered;
  };
  // Most cases use Kelvin to Celsius, the reverse of a stored row, so a wrongly accepted entry
  // would rewrite that row and show in the bytes. A multiplier of 0 is refused like an empty one;
  // it would have no inverse for the opposite direction. The long name has 20 characters, one over
  // the limit.
  const Case cases[] = {
      {"", "Celsius", "0", "1", "Please enter what you are going to convert from",
       "Conversion Error", false},
      {"Kelvin", "", "0", "1", "Please enter what you are going to convert to",
       "Conversion Error", false},
      {"Kelvin", "Celsius", "", "1", "Please enter a base value", "Conversion Error", false},
      {"Kelvin", "Celsius", "0", "", "Please enter a Multiplier", "Conversion Error", false},
      {"Kelvin", "Celsius", "0", "0", "Please enter a Multiplier", "Conversion Error", false},
      {"Kelvin", "Celsius", "x", "1", "'x' is not a valid floating point value", nullptr, false},
      {"Kelvin", "Celsius", "0", "1/2", "'1/2' is not a valid floating point value", nullptr,
       false},
      {"A name of twenty ch.", "Celsius", "0", "1", "A unit name may have at most 19 characters.",
       "Conversion Error", false},
      {"Kelvin", "Reaumur", "0", "1", "Convert Type To does not match", "Conversion Error", true},
  };
  for (const Case& c : cases) {
    const std::string before = Bytes();
    form->altered = false;
    editor->ComboBoxConvertFrom->setText(c.from);
    editor->ComboBoxConvertTo->setText(c.to);
    editor->EditBase->setText(c.base);
    editor->EditMultiplier->setText(c.multiplier);
    messages.Clear();
    editor->ButtonAccept->click();
    ASSERT_EQ(messages.Messages().size(), 1u) << c.text;
    EXPECT_EQ(messages.Messages()[0].text, c.text);
    if (c.caption != nullptr) {
      EXPECT_EQ(messages.Messages()[0].caption, c.caption);
    }
    EXPECT_EQ(Bytes(), before) << c.text;
    EXPECT_EQ(form->altered, c.marksAltered) << c.text;
  }
  // Delete and remove with unknown names.
  messages.Clear();
  editor->ComboBoxConvertFrom->setText("Nothing");
  editor->ButtonDeleteClick();
  editor->ButtonRemoveMeasurmentClick();
  editor->ComboBoxConvertFrom->setText("");
  editor->ButtonRemoveMeasurmentClick();
  EXPECT_EQ(messages.Texts(), std::vector<std::string>({"Unknown Name", "Unknown Name for removal",
                                                        "Unknown Measurement for removal"}));
  EXPECT_EQ(messages.Messages()[0].caption, "Delete Error");
  EXPECT_EQ(messages.Messages()[2].caption, "Remove Error");
}

TEST_F(ConversionTest, PrintedTableRepeatsItsHeaderOnEveryPage) {
  ConversionTables t;
  for (int i = 0; i < 20; ++i) t.AddUnit(std::to_string(i).insert(0, "unit "));
  // The rows run in a ring, unit 0 to 1 and on to 19 to 0, ten times round. The added 0.5 keeps
  // the first row's multiplier from being 0.
  for (int r = 0; r < 200; ++r) t.AddFactor(r % 20, (r + 1) % 20, r + 0.5, r);
  t.AddUnit("");
  t.AddFactor(20, 0, 1, 0);  // an empty name still takes its line
  ASSERT_TRUE(t.Save(File()));

  platform::qt::RecordingCanvas canvas;
  int pages = 1;
  // The callback runs at each page break, not for the first page, so the count starts at 1 and
  // must equal the number of headers drawn.
  TFormConversion::DrawTable(canvas, t, 850, 1100, [&] { ++pages; });
  EXPECT_GT(pages, 2);
  std::vector<QPoint> headers;
  for (const auto& op : canvas.ops) {
    if (op.text == "Convert From") headers.push_back(op.points[0]);
  }
  ASSERT_EQ(static_cast<int>(headers.size()), pages);
  for (const QPoint& at : headers) EXPECT_EQ(at, QPoint(85 + 127, 55));
  EXPECT_TRUE(canvas.HasText("unit 19"));
  const auto* last = canvas.FindText("1");
  ASSERT_NE(last, nullptr);

  // The print reads the file into a copy: unsaved edits stay in the window.
  form->show();
  form->tables.AddUnit("unsaved");
  const std::string edited = Bytes();
  // In place before the print starts, so that the job goes to a file the test can measure.
  platform::qt::ScopedDesktopHooks hooks(PrintToFiles(1));
  form->PrintTable();
  EXPECT_EQ(jobs, 1);
  EXPECT_GT(std::filesystem::file_size(JobFile(1)), 1000u);
  EXPECT_EQ(Bytes(), edited);
  ShotPdfPage(JobFile(1), "conversion-print.png");
}

}  // namespace
