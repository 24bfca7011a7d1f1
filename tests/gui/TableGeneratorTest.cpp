// The fan table generator: the checks of Generate and its messages, the page's flow steps,
// header lines and framed bands on a recording canvas, records without the data a cell needs,
// and the speed search against the selection search's on the sample database.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <vector>

#include "PdfCheck.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "engine/SearchTestDb.h"
#include "inhouse/TableGenerate.h"
#include "output/GlobalObjects.h"
#include "platform/core/MessageRecorder.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/Handler.h"

using platform::qt::RecordingCanvas;

namespace {

constexpr int kW = 1200;
constexpr int kH = 1600;

struct Section {
  const char* from;
  const char* to;
  const char* start;
  const char* increment;
};

// Type J in sizes 270 and 330 (base curve: 5000 CFM at 7.5 in wg needs 1000 rpm), and type AB
// in size 12 as the test changes it.
class TableWorld : public ::testing::Test {
 protected:
  explicit TableWorld(const std::function<void(FanRecord&)>& change = {}) : saved_(fanDBF) {
    FanRecord ab = searchtest::MakeRecord("AB", 12);
    if (change) change(ab);
    files_ = std::make_unique<searchtest::TempDb>(
        std::vector<FanRecord>{searchtest::MakeRecord("J", 270), searchtest::MakeRecord("J", 330),
                               ab},
        std::vector<DerateTable>{});
    db = std::make_unique<FanDBF>(files_->Folder());
    fanDBF = db.get();
    gen = std::make_unique<TFormTableGenerator>();
  }
  ~TableWorld() override {
    gen.reset();
    fanDBF = saved_;
  }

  void Select(const char* type, int index) {
    gen->ComboBoxFanNames->setCurrentIndex(gen->ComboBoxFanNames->findText(type));
    gen->ComboBoxFanNamesChange();
    gen->ListBoxFanSizes->setCurrentRow(index);
  }
  void SetSection(int s, const Section& v) {
    QLineEdit* const edits[3][4] = {
        {gen->EditCFM11, gen->EditCFM21, gen->EditStartingSP1, gen->EditIncrement1},
        {gen->EditCFM12, gen->EditCFM22, gen->EditStartingSP2, gen->EditIncrement2},
        {gen->EditCFM13, gen->EditCFM23, gen->EditStartingSP3, gen->EditIncrement3}};
    const char* values[] = {v.from, v.to, v.start, v.increment};
    for (int i = 0; i < 4; ++i) edits[s][i]->setText(QString::fromLatin1(values[i]));
  }
  void SetAll(const Section& v) {
    for (int s = 0; s < 3; ++s) SetSection(s, v);
  }
  RecordingCanvas Page() {
    RecordingCanvas page;
    EXPECT_TRUE(gen->ReadSections());
    gen->DrawPage(page, kW, kH);
    return page;
  }

  platform::MessageRecorder messages;
  std::unique_ptr<FanDBF> db;
  std::unique_ptr<TFormTableGenerator> gen;

 private:
  FanDBF* saved_;
  std::unique_ptr<searchtest::TempDb> files_;
};

// The right end of a text operation.
int RightEnd(const RecordingCanvas::Op& op) {
  RecordingCanvas measure;
  measure.font = op.font;
  return op.points[0].x() + measure.TextWidth(op.text);
}

// The texts of a body row of section 1, by the column their right end stands in.
std::map<int, QString> Row(const RecordingCanvas& page, int n) {
  const int y = 135 + 82 + 90 * (n / 4) + 22 * (n % 4);
  std::map<int, QString> row;
  for (const auto& op : page.ops) {
    if (op.kind == RecordingCanvas::Kind::Text && op.points[0].y() == y) {
      row[RightEnd(op)] = op.text;
    }
  }
  return row;
}

// The speed of cell k in a row, 0 when the cell is empty.
double CellRpm(const std::map<int, QString>& row, int k) {
  const auto it = row.find(129 + 78 * k);
  return it == row.end() ? 0.0 : it->second.toDouble();
}

}  // namespace

TEST_F(TableWorld, CreatedWithTheFirstFanAndItsLists) {
  EXPECT_EQ(gen->windowTitle(), "Table Generator");
  EXPECT_EQ(gen->ComboBoxFanNames->count(), 2);
  EXPECT_EQ(gen->ComboBoxFanNames->currentText(), "AB");
  ASSERT_NE(gen->fanData, nullptr);
  EXPECT_EQ(gen->fanData->Record.Size, 12);
  Select("J", 1);
  EXPECT_EQ(gen->ListBoxFanSizes->count(), 2);
  EXPECT_EQ(gen->fanData->Record.Size, 330);
}

TEST_F(TableWorld, FlowStepsRoundToHundreds) {
  const struct {
    Section section;
    const char* second;
    const char* last;
  } cases[] = {{{"12000", "33400", "1", "1"}, "13400", "33000"},  // 1426 -> 1400
               {{"5000", "15000", "1", "1"}, "5700", "15500"},    // 666 -> 700, past CFM 2
               {{"1000", "1700", "1", "1"}, "1000", "1000"},      // 46 -> 0
               // The step in doubles: a range far beyond 32-bit integers.
               {{"1", "1e12", "1", "1"}, "66666666701", "1000000000501"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section.to);
    SetAll(c.section);
    const RecordingCanvas page = Page();
    EXPECT_EQ(Row(page, 0).at(51), QString::fromLatin1(c.section.from));
    EXPECT_EQ(Row(page, 1).at(51), QString::fromLatin1(c.second));
    EXPECT_EQ(Row(page, 15).at(51), QString::fromLatin1(c.last));
  }
}

TEST_F(TableWorld, GenerateChecksSectionsThenTheFanAndPrintsOnlyAfterTheSetupDialog) {
  QTemporaryDir dir;
  bool confirm = false;
  int jobs = 0;
  platform::qt::DesktopHooks hooks;
  hooks.printerSetupDialog = [&](QPrinter&) { return confirm; };
  hooks.printDialog = hooks.printerSetupDialog;  // where no printer is installed
  hooks.beginPrintJob = [&](QPrinter& p) {
    ++jobs;
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(dir.filePath("table.pdf"));
  };
  platform::qt::ScopedDesktopHooks scoped(hooks);

  const Section good = {"5000", "8000", "2", "0.5"};
  const struct {
    int section;
    Section values;
    const char* text;
    const char* caption;
  } cases[] = {
      {0, {"5000", "5000", "2", "1"}, "CFM Section 1 ranges are invalid.", "CFM Error"},
      {0, {"", "8000", "2", "1"}, "CFM Section 1 ranges are invalid.", "CFM Error"},
      {0, {"0", "8000", "2", "1"}, "CFM Section 1 ranges are invalid.", "CFM Error"},
      {2, {"9000", "8000", "2", "1"}, "CFM Section 3 ranges are invalid.", "CFM Error"},
      {1, {"5000", "8000", "2", "-1"}, "SP Section 2 ranges are invalid.", "SP Error"},
      {2, {"5000", "8000", "", "1"}, "SP Section 3 ranges are invalid.", "SP Error"},
      {1, {"5000", "8000", "abc", "1"}, "'abc' is not a valid floating point value", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetAll(good);
    SetSection(c.section, c.values);
    messages.Clear();
    platform::qt::RunHandler([&] { gen->ButtonGenerateClick(); });
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, c.text);
    if (c.caption) {
      EXPECT_EQ(messages.Messages()[0].caption, c.caption);
    }
  }
  EXPECT_EQ(jobs, 0);

  // Both a CFM and an SP fault: the CFM checks of all sections come first.
  SetAll(good);
  SetSection(1, {"5000", "8000", "0", "1"});
  SetSection(2, {"5000", "4000", "2", "1"});
  messages.Clear();
  gen->ButtonGenerateClick();
  ASSERT_EQ(messages.Texts(), std::vector<std::string>{"CFM Section 3 ranges are invalid."});

  SetAll(good);
  messages.Clear();
  gen->ButtonGenerateClick();  // the setup dialog is cancelled
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_EQ(jobs, 0);
  confirm = true;
  gen->ButtonGenerateClick();
  EXPECT_EQ(jobs, 1);
  EXPECT_GT(QFile(dir.filePath("table.pdf")).size(), 1000);
  EXPECT_TRUE(messages.Texts().empty());
}

// Printing into a file, each Generate asks for the file in the print dialog: the page never
// replaces the file of an earlier print (its own or another output's) without a word.
TEST_F(TableWorld, EveryPrintToAFileAsksForItsFileInThePrintDialog) {
  QTemporaryDir dir;
  QPrinter& printer = platform::qt::ThePrinter();
  const QString savedFile = printer.outputFileName();
  const QPrinter::OutputFormat savedFormat = printer.outputFormat();
  int setups = 0;
  int prints = 0;
  QString chosen;  // the dialog's "Print to File" name; empty = Cancel
  platform::qt::DesktopHooks hooks;
  hooks.printerSetupDialog = [&](QPrinter&) { return ++setups > 0; };
  hooks.printDialog = [&](QPrinter& p) {
    ++prints;
    if (chosen.isEmpty()) return false;
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(chosen);
    return true;
  };
  hooks.beginPrintJob = [](QPrinter&) {};  // no printer of a test's own
  const auto readAll = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  {
    platform::qt::ScopedDesktopHooks scoped(hooks);
    SetAll({"5000", "8000", "2", "0.5"});
    // A machine without a printer: the printer prints to a file that has no name yet.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());
    ASSERT_FALSE(platform::qt::HasDestination(printer));
    chosen = dir.filePath("first.pdf");
    platform::qt::RunHandler([&] { gen->ButtonGenerateClick(); });
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
    EXPECT_EQ(prints, 1);
    const QByteArray first = readAll(dir.filePath("first.pdf"));
    EXPECT_GT(first.size(), 1000);

    // The next Generate asks again; Cancel writes nothing.
    chosen.clear();
    platform::qt::RunHandler([&] { gen->ButtonGenerateClick(); });
    EXPECT_EQ(prints, 2);
    // Another output's print left its file in the printer: the page asks, too.
    const QString report = dir.filePath("fan-laws.pdf");
    {
      QFile other(report);
      ASSERT_TRUE(other.open(QIODevice::WriteOnly));
      other.write("another output's print");
    }
    printer.setOutputFileName(report);
    chosen = dir.filePath("second.pdf");
    platform::qt::RunHandler([&] { gen->ButtonGenerateClick(); });
    EXPECT_EQ(prints, 3);
    EXPECT_EQ(setups, 0);
    EXPECT_EQ(readAll(report), QByteArray("another output's print"));
    EXPECT_EQ(readAll(dir.filePath("first.pdf")), first);
    EXPECT_GT(QFile(dir.filePath("second.pdf")).size(), 1000);
  }
  printer.setOutputFileName(savedFile);
  printer.setOutputFormat(savedFormat);
}

TEST_F(TableWorld, PageTakesThePaperOfTheSetupDialog) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("letter.pdf");
  QPrinter& printer = platform::qt::ThePrinter();
  const QPageLayout saved = printer.pageLayout();
  platform::qt::DesktopHooks hooks;
  hooks.printerSetupDialog = [](QPrinter& p) {
    return p.setPageSize(QPageSize(QPageSize::Letter));
  };
  hooks.printDialog = hooks.printerSetupDialog;  // where no printer is installed
  hooks.beginPrintJob = [&](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
  };
  {
    platform::qt::ScopedDesktopHooks scoped(hooks);
    SetAll({"5000", "8000", "2", "0.5"});
    gen->EditARR10->setText("324T");
    gen->ButtonGenerateClick();
  }
  printer.setPageLayout(saved);
  // Words with their boxes in points: the footer stands on the letter page's last inch and the
  // motor frame ends inside its right edge (612 x 792 points).
  const std::string words = pdfcheck::Shell("pdftotext -bbox '" + pdf.toStdString() + "' -");
  const auto box = [&](const std::string& word) {
    const std::regex line("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                          "yMax=\"([0-9.]+)\">" + word + "<");
    std::smatch m;
    EXPECT_TRUE(std::regex_search(words, m, line)) << word;
    return m.empty() ? QRectF() : QRectF(QPointF(std::stod(m[1]), std::stod(m[2])),
                                         QPointF(std::stod(m[3]), std::stod(m[4])));
  };
  const QRectF footer = box("Performance");
  EXPECT_GT(footer.bottom(), 720.0);
  EXPECT_LT(footer.bottom(), 792.0);
  const QRectF frame = box("324T");
  EXPECT_GT(frame.right(), 500.0);
  EXPECT_LT(frame.right(), 612.0 - 50.0 * 72.0 / 150.0);
}

TEST_F(TableWorld, AnEmptyDatabaseAsksForAFan) {
  gen.reset();
  FanDBF* full = fanDBF;
  searchtest::TempDb none({}, {});
  FanDBF empty(none.Folder());
  fanDBF = &empty;
  gen = std::make_unique<TFormTableGenerator>();
  EXPECT_EQ(gen->fanData, nullptr);
  messages.Clear();
  SetAll({"5000", "8000", "2", "1"});
  gen->ButtonGenerateClick();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Please select a Fan");
  EXPECT_EQ(messages.Messages()[0].caption, "Fan Error");
  gen.reset();
  fanDBF = full;
}

TEST_F(TableWorld, HeaderCarriesTheFanFiguresAndTheMotorFramesGiven) {
  FanRecord* rec = fanDBF->GetFan("AB", 0);
  rec->WOV = 41667;
  rec->FanDiameter = 36.5f;
  std::strcpy(rec->Label, "CL");
  const char* ids[] = {"I", "II", "III", "IV", "V"};
  for (int c = 0; c < 5; ++c) std::strcpy(rec->Identifiers[c], ids[c]);
  rec->FanRPM[2] = 0;
  rec->FanRPM[4] = 0;
  Select("AB", 0);
  SetAll({"5000", "8000", "2", "1"});
  gen->EditARR9->setText("286T");
  gen->EditARR10->setText("324T");
  const RecordingCanvas page = Page();

  const auto at = [&](const char* text) {
    const auto* op = page.FindText(QString::fromLatin1(text));
    return op ? op->points[0] : QPoint(-1, -1);
  };
  EXPECT_EQ(at("AB 12"), QPoint(0, 0));
  EXPECT_EQ(at("Wheel Diameter = 36.5 \""), QPoint(0, 10));
  EXPECT_EQ(at("Outlet Area = 2ft2"), QPoint(0, 20));
  EXPECT_EQ(at("Tip Speed = 9.56 x RPM"), QPoint(0, 30));
  EXPECT_EQ(at("WOV = 41.67 x RPM"), QPoint(0, 40));
  // The classes with a speed, one line each in class order.
  EXPECT_EQ(at("Max RPM CL I = 1200"), QPoint(kW / 2 - 20, 10));
  EXPECT_EQ(at("Max RPM CL II = 1400"), QPoint(kW / 2 - 20, 20));
  EXPECT_EQ(at("Max RPM CL IV = 1800"), QPoint(kW / 2 - 20, 30));
  EXPECT_FALSE(page.HasText("Max RPM CL III = 0"));
  // The motor frames given, ending 50 units inside the page edge; ARR 9F was left empty.
  const auto* arr9 = page.FindText("Max Motor Frame ARR 9 = 286T");
  const auto* arr10 = page.FindText("Max Motor Frame ARR 10 = 324T");
  ASSERT_TRUE(arr9 && arr10);
  EXPECT_EQ(arr9->points[0].y(), 10);
  EXPECT_EQ(arr10->points[0].y(), 20);
  EXPECT_EQ(RightEnd(*arr9), kW - 50);
  for (const QString& text : page.Texts())
    EXPECT_FALSE(text.contains("ARR 9F")) << text.toStdString();
  EXPECT_EQ(at("Performance ratings do not include drive losses nor effects of appurtenances in "
               "the airstream."),
            QPoint(0, kH - 20));

  gen->EditARR9F->setText("0");  // a "0" is left out as well
  EXPECT_FALSE(Page().HasText("Max Motor Frame ARR 9F = 0"));
}

TEST_F(TableWorld, SectionGridAndCellsOfTheFan) {
  Select("J", 0);
  SetAll({"5000", "8000", "7.5", "0.5"});
  const RecordingCanvas page = Page();
  // The section's rules: 6 + 2 horizontal, 4 + 8 + 9 vertical; three sections.
  EXPECT_EQ(page.Count(RecordingCanvas::Kind::Line), 3 * 29);
  const auto* sp = page.FindText("7.5");
  ASSERT_NE(sp, nullptr);
  EXPECT_EQ(sp->points[0].y(), 135 + 30);
  // 5000 CFM against 7.5 in wg needs 1000 rpm on the base curve; the OV is 5000 / 2 ft2.
  const std::map<int, QString> row = Row(page, 0);
  EXPECT_EQ(row.at(91), "2500");
  EXPECT_EQ(CellRpm(row, 0), 1000.0);
  FanData fan(*fanDBF->GetFan("J", 0), false, true);
  EXPECT_EQ(row.at(168),
            QString::number(FanDBF::Round2(fan.BrakeHorsepower(5000, 1000, 0.075, 100))));

  // 1500 CFM may run up to 1500 rpm (10 % of the wide-open volume), where it makes 22.3 in wg:
  // 20 in wg is rated, 30 in wg is not, though 1500 rpm is the nearest speed.
  gen->targetFlow = 1500;
  gen->targetSP = 20;
  EXPECT_NEAR(gen->FindRpm(), 1421, 1);
  gen->targetSP = 30;
  EXPECT_EQ(gen->FindRpm(), 0.0);
}

TEST_F(TableWorld, OnlyTheSecondBandIsFramedWhenClassesThreeAndFiveHaveNoSpeed) {
  FanRecord* rec = fanDBF->GetFan("AB", 0);
  rec->FanRPM[2] = 0;  // limits 1200, 1400, -, 1800, -
  rec->FanRPM[4] = 0;
  Select("AB", 0);
  SetAll({"3000", "7500", "4", "1.5"});
  const RecordingCanvas page = Page();
  std::map<std::pair<int, int>, double> rpmAt;  // (left, top) of a cell -> its speed
  int above = 0;
  for (int n = 0; n < 16; ++n) {
    const auto row = Row(page, n);
    const int y = 135 + 82 + 90 * (n / 4) + 22 * (n % 4);
    for (int k = 0; k < 9; ++k) {
      const double rpm = CellRpm(row, k);
      rpmAt[{98 + 78 * k, y - 1}] = rpm;
      EXPECT_LE(rpm, 1800.0);
      if (rpm > 1400.0) ++above;
    }
  }
  EXPECT_GT(above, 0);
  int framed = 0;
  for (const auto& op : page.ops) {
    if (op.kind != RecordingCanvas::Kind::Rectangle) continue;
    if (op.points[0].y() > 135 + 440) break;  // section 1 only
    const double rpm = rpmAt[{op.points[0].x(), op.points[0].y()}];
    EXPECT_GT(rpm, 1200.0);
    EXPECT_LE(rpm, 1400.0);
    EXPECT_EQ(op.points[1] - op.points[0], QPoint(78, 24));
    ++framed;
  }
  int inBand = 0;
  for (const auto& [cell, rpm] : rpmAt) inBand += rpm > 1200.0 && rpm <= 1400.0;
  EXPECT_GT(framed, 0);
  EXPECT_EQ(framed, inBand);
}

struct Broken {
  const char* name;
  void (*change)(FanRecord&);
  bool cells;  // the body still has speeds
  friend void PrintTo(const Broken& b, std::ostream* os) { *os << b.name; }
};

class TableBrokenFan : public TableWorld, public ::testing::WithParamInterface<Broken> {
 protected:
  TableBrokenFan() : TableWorld([](FanRecord& r) { GetParam().change(r); }) {}
};

TEST_P(TableBrokenFan, PrintsTheHeaderAndNoInfinity) {
  Select("AB", 0);
  SetAll({"3000", "7500", "4", "1.5"});
  const RecordingCanvas page = Page();
  EXPECT_TRUE(page.HasText("AB 12"));
  for (const QString& text : page.Texts()) {
    EXPECT_FALSE(text.contains(
        QRegularExpression("\\b(inf|nan)", QRegularExpression::CaseInsensitiveOption)))
        << text.toStdString();
  }
  double speeds = 0;
  for (int n = 0; n < 16; ++n) {
    for (int k = 0; k < 9; ++k) speeds += CellRpm(Row(page, n), k);
  }
  EXPECT_EQ(speeds > 0, GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TableBrokenFan,
    ::testing::Values(Broken{"BaseRPM", [](FanRecord& r) { r.BaseRPM = 0; }, false},
                      Broken{"WOV", [](FanRecord& r) { r.WOV = 0; }, false},
                      Broken{"OutletArea", [](FanRecord& r) { r.OutletArea = 0; }, true},
                      // As a database edited by hand may hold: the flows no longer rise.
                      Broken{"FirstFlowLargest", [](FanRecord& r) { r.FlowRate[0] = UINT32_MAX; },
                             false},
                      Broken{"ClassSpeeds",
                             [](FanRecord& r) {
                               for (uint16_t& s : r.FanRPM) s = 0;
                             },
                             false}),
    [](const auto& info) { return std::string(info.param.name); });

// The table's speed search finds the selection search's belt-drive speed for duties on every
// record of the sample database (standard air, full width, no accessories).
TEST(TableGeneratorSample, FindRpmIsTheSearchsBeltDriveSpeed) {
  const char* sample = std::getenv("DROVAN_SAMPLE_DIR");
  ASSERT_TRUE(sample && std::filesystem::exists(std::filesystem::path(sample) / "fandbf.dat"));
  platform::MessageRecorder quiet;
  FanDBF db(sample);
  FanDBF* saved = fanDBF;
  searchtest::TempDb none({}, {});
  FanDBF empty(none.Folder());
  fanDBF = &empty;
  TFormTableGenerator gen;
  fanDBF = saved;

  int compared = 0;
  for (FanRecord* rec = db.GetFan(nullptr, 0); rec; rec = db.NextFan()) {
    const FanRecord r = *rec;
    SCOPED_TRACE(FixedText(r.TypeName) + " " + std::to_string(r.Size));
    gen.fanData = std::make_unique<FanData>(r, false, true);
    double top = 0;
    for (uint16_t s : r.FanRPM) top = s != 0 ? s : top;
    ASSERT_GT(top, 0);
    for (double share : {0.35, 0.6, 0.9}) {
      const double speed = std::round(share * top);
      const double flow = r.WOV * speed / r.BaseRPM * (r.MinCFM + r.MaxCFM) * 0.005;
      for (double offset : {0.0, 0.013}) {
        ScheduleEntry e{};
        e.ACFM = flow;
        e.SP = gen.fanData->StaticPressure(flow, speed, 0.075, 100.0) + offset;
        e.WIDTH = 100.0;
        e.AirState.DENSITY = 0.075;
        FindSolution search;
        search.SearchedEntry = e;
        search.WorkSolution.AddedSP = 0.0;
        const double expected = search.FindSpeed(*gen.fanData, false);
        gen.targetFlow = flow;
        gen.targetSP = e.SP;
        if (offset == 0.0) {
          EXPECT_EQ(expected, speed);
        }
        // The search shows its speed to the whole rpm.
        EXPECT_EQ(std::trunc(gen.FindRpm() + 0.5), expected) << flow << " CFM " << e.SP << " in wg";
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 100);
}
