// The Drawing tab in the running program on the sample data: its selectors and pictures, the
// frame limit of the fan button, the drawing commands with their file dialog and the fan value
// hand-over; each state a person should see saved as PNG when DROVAN_SCREENSHOTS is set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "SampleProgram.h"
#include "WindowShape.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "engine/Schedule.h"
#include "mainwindow/DrawingTabPictures.h"
#include "output/GlobalObjects.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/StringGrid.h"

namespace fs = std::filesystem;

namespace {

// The result of save is ignored, so a folder that does not exist gives no picture and no failure.
void Shot(QWidget* widget, const QString& name) {
  if (const char* dir = std::getenv("DROVAN_SCREENSHOTS")) {
    widget->grab().save(QString(dir) + "/" + name + ".png");
  }
}

// Keeps the order of the box, so comparing with a whole list checks the order as well as the
// content.
QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// Binary mode keeps "\r\n" as written. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A test calls SelectH245 first, which leaves a search result with one solution rewritten, and
// then EnterDrawingTab, which makes the tab read it. The Choose methods then act as a user at the
// selectors, and Hooks stands in for the file dialog and the viewer while a ScopedDesktopHooks
// holds it.
class DrawingTab : public SampleProgram {
 protected:
  // A belt-drive duty of an "H" fan; the selected solution is then made size 245 with a motor
  // column of 6.2 BHP at 1750 rpm, the case the tab's rules are written for.
  void SelectH245() {
    ASSERT_TRUE(windowshape::Resize(*w, QSize(1600, 1000)));
    // The blank after the H keeps out types whose longer code merely begins with H.
    const int item = w->ComboBoxFanName->findText("H ", Qt::MatchStartsWith);
    ASSERT_GE(item, 0);
    w->ComboBoxFanName->setCurrentIndex(item);
    // setCurrentIndex does not emit activated, and emits currentIndexChanged only when the index
    // changes, so the handler is called directly.
    w->ComboBoxFanNameChange();
    const FanRecord* record = fanDBF->GetFan("H", 7);
    ASSERT_NE(record, nullptr);
    const FanData fan(*record, false, true);
    // The duty is 60 % of the record's WOV, with the pressure the fan gives there at its base
    // speed, so the search has a point on a real curve to find.
    const double flow = std::round(0.6 * record->WOV);
    const double pressure = fan.StaticPressure(flow, record->BaseRPM, 0.075, 100.0);
    w->EditCFM->setText(QString::number(flow));
    // Rounded down to a tenth, so 3.47 is asked for as 3.4 and the duty never lies above the curve
    // it was read from.
    w->EditSP->setText(QString::number(std::floor(pressure * 10.0) / 10.0));
    w->EditCustomerID->setText("Acme Mills");
    w->ButtonMakeASelectionClick();
    ASSERT_GT(findSolution->SolutionCount, 0);
    QApplication::processEvents();
    const int row = w->StringGridSolution->Row();
    ASSERT_GE(row, 1);
    // Grid rows count from 1 and the scroll bar adds the rows scrolled past: row 1 unscrolled is
    // Solutions[0], row 2 scrolled by 5 is Solutions[6]. The record is changed in place, so this
    // must come before the tab is entered.
    SolutionRecord& s = findSolution->Solutions[row + w->MoreFansScrollBar->value() - 1];
    s.FanSize = 245;
    s.ConstructionClass = 2;
    s.Speed = 1750;
    s.BrakeHP = 6.2 / 1.03;  // a motor power (with the belt loss) of 6.2 BHP
    // Drops whatever the search reported, so that the tests count only messages of the tab.
    messages.Clear();
  }

  void EnterDrawingTab() {
    w->TabControl->setTabVisible(PageDrawing, true);
    // Setting the index a tab widget already has emits no signal, so a repeated entry calls the
    // handler itself.
    if (w->TabControl->currentIndex() == PageDrawing) {
      w->DrawingSheetEnter();
    } else {
      w->TabControl->setCurrentIndex(PageDrawing);
    }
    QApplication::processEvents();
  }

  // The code is padded to five characters, as the list shows it: "H" is looked for as "H" and four
  // blanks, which no longer code matches.
  void ChooseType(const char* code) {
    const int item = w->ComboBoxFanName2->findText(QString(code).leftJustified(5, ' '),
                                                   Qt::MatchStartsWith);
    ASSERT_GE(item, 0) << code;
    w->ComboBoxFanName2->setCurrentIndex(item);
    w->ComboBoxFanName2Change();
  }
  void ChooseSize(const char* size) {
    const int item = w->ComboBoxSize->findText(size);
    ASSERT_GE(item, 0) << size;
    w->ComboBoxSize->setCurrentIndex(item);
    w->ComboBoxSizeChange();
  }
  void ChooseArrangement(const char* arrangement) {
    const int item = w->ComboBoxArr->findText(arrangement);
    ASSERT_GE(item, 0) << arrangement;
    w->ComboBoxArr->setCurrentIndex(item);
    w->ComboBoxArrChange();
  }
  // A frame that is not in the list gives index -1, which clears the selection instead of failing
  // here.
  void ChooseFrame(const char* frame) {
    w->ComboBoxFrame->setCurrentIndex(w->ComboBoxFrame->findText(frame));
    w->ComboBoxFrameChange();
  }

  // The dialog answers from a list of names (an empty name is Cancel); shellOpen records its
  // files.
  platform::qt::DesktopHooks Hooks(QStringList answers) {
    platform::qt::DesktopHooks hooks = platform::qt::Desktop();
    // The hook is a callable that may be copied; the shared pointer makes all copies take names
    // from one queue.
    auto queue = std::make_shared<QStringList>(std::move(answers));
    hooks.saveFileDialog =
        [this, queue](const platform::qt::FileDialogRequest& r) -> std::optional<QString> {
      ++dialogs;
      lastFilter = r.filter;
      // A queue run dry also answers Cancel, so a command that keeps asking for another name comes
      // to an end.
      if (queue->isEmpty()) return std::nullopt;
      const QString next = queue->takeFirst();
      if (next.isEmpty()) return std::nullopt;
      return next;
    };
    hooks.shellOpen = [this](const QString& file) {
      opened.push_back(file);
      return true;
    };
    return hooks;
  }

  // Counts every request for a name, cancelled ones included, and runs on over several Hooks until
  // a test sets it back.
  int dialogs = 0;
  QString lastFilter;
  std::vector<QString> opened;
  // Removed with its contents when the fixture goes, so file names can repeat between tests.
  QTemporaryDir out;
};

}  // namespace

TEST_F(DrawingTab, EnteringForH245FillsEverySelector) {
  SelectH245();
  EnterDrawingTab();
  EXPECT_TRUE(w->ComboBoxFanName2->currentText().startsWith("H    "));
  EXPECT_EQ(w->ComboBoxSize->currentText(), "245");
  EXPECT_EQ(Items(w->ComboBoxArr),
            QStringList({"Arrangement 1", "Arrangement 3s", "Arrangement 4", "Arrangement 8",
                         "Arrangement 9f", "Arrangement 9s"}));
  EXPECT_EQ(w->ComboBoxArr->currentText(), "Arrangement 1");
  EXPECT_TRUE(w->ArrangementImages[0]->isVisible());
  EXPECT_FALSE(Items(w->ComboBoxDis).contains("Down Blast"));
  EXPECT_EQ(w->ComboBoxDis->currentText(), "Up Blast");
  EXPECT_TRUE(w->DischargeImages[0]->isVisible());
  EXPECT_EQ(w->ComboBoxRot->currentText(), "CW");
  // 6.2 BHP at 1750 rpm leads to the 7.5 HP motor at a nominal 1800 rpm, whose frame is 213T; the
  // index and the title text below must agree with that.
  EXPECT_EQ(w->ComboBoxFrame->currentText(), "213T");
  EXPECT_EQ(w->AutoFrameIndex, 5);
  EXPECT_EQ(w->DrawingTitles.motorText, "213T FRAME, 1800 RPM, 7.5 HP");
  EXPECT_EQ(w->EditSpeed->text(), "1750");
  EXPECT_EQ(w->ComboBoxClass->currentIndex(), 0);  // class II, the first offered
  EXPECT_FALSE(w->SpeedButtonEvase->isVisible());
  EXPECT_TRUE(w->SpeedButtonFan->isEnabled());
  EXPECT_TRUE(messages.Messages().empty());
  // Lists and edits keep their natural height.
  EXPECT_LT(w->ComboBoxSize->height(), 40);
  EXPECT_EQ(w->ComboBoxSize->height(), w->ComboBoxSize->sizeHint().height());
  Shot(w, "DrawingTab_H245");

  // Counter-clockwise Top Horizontal shows its own picture.
  w->ComboBoxRot->setCurrentIndex(1);
  w->ComboBoxDis->setCurrentIndex(w->ComboBoxDis->findText("Top Horizontal"));
  w->ComboBoxDisChange();
  // The pictures lie in pairs, clockwise before counter-clockwise: 0 and 1 are Up Blast, and 5 is
  // the counter-clockwise one of Top Horizontal.
  EXPECT_TRUE(w->DischargeImages[5]->isVisible());
  EXPECT_FALSE(w->DischargeImages[0]->isVisible());
}

// The steps build on each other: each choice starts from the type, size and arrangement the step
// before left, so their order matters.
TEST_F(DrawingTab, TypesSizesAndFrameLimits) {
  SelectH245();
  EnterDrawingTab();
  // Sizes change what is offered.
  ChooseSize("365");
  EXPECT_TRUE(Items(w->ComboBoxArr).contains("Arrangement 9f"));
  ChooseSize("402");
  EXPECT_FALSE(Items(w->ComboBoxArr).contains("Arrangement 9f"));
  ChooseSize("542");
  EXPECT_FALSE(Items(w->ComboBoxArr).contains("Arrangement 4"));

  // Frame 490 with Arrangement 4: past the array's end its last entry (24, 405TS) holds.
  ChooseSize("490");
  ChooseArrangement("Arrangement 4");
  ChooseFrame("444T");
  // The button's caption carries the warning while it is disabled; a frame within the limit must
  // bring back both the caption, with its leading blanks, and the enabled state.
  EXPECT_EQ(w->SpeedButtonFan->text(), "Over Max Frame");
  EXPECT_FALSE(w->SpeedButtonFan->isEnabled());
  ChooseFrame("405TS");
  EXPECT_EQ(w->SpeedButtonFan->text(), "     Fan Drawing");
  EXPECT_TRUE(w->SpeedButtonFan->isEnabled());
  EXPECT_EQ(w->DrawingTitles.motorText, "405TS FRAME, 3600 RPM, 100 HP");
  ChooseFrame("404T");  // no power step names it: the next one's
  EXPECT_EQ(w->DrawingTitles.motorText, "404T FRAME, 1800 RPM, 100 HP");

  // ZMN 270: no Down Blast or Top Angular Down, the evase button, a 9f limit of 365TS.
  ChooseType("ZMN");
  ChooseSize("270");
  EXPECT_TRUE(w->SpeedButtonEvase->isVisible());
  EXPECT_TRUE(w->ArrangementImages[4]->isVisible());
  ChooseArrangement("Arrangement 9f");
  EXPECT_FALSE(Items(w->ComboBoxDis).contains("Down Blast"));
  EXPECT_FALSE(Items(w->ComboBoxDis).contains("Top Angular Down"));
  EXPECT_TRUE(w->ArrangementImages[5]->isVisible());
  // The limit itself is still allowed: 365TS leaves the button enabled, and the larger 404T does
  // not.
  ChooseFrame("365TS");
  EXPECT_TRUE(w->SpeedButtonFan->isEnabled());
  ChooseFrame("404T");
  EXPECT_EQ(w->SpeedButtonFan->text(), "Over Max Frame");
  ChooseFrame("213T");
  Shot(w, "DrawingTab_ZMN270");

  // GOX: nothing to choose but the size, no fan or flange drawing.
  ChooseType("GOX");
  EXPECT_FALSE(w->ComboBoxArr->isVisible());
  EXPECT_FALSE(w->PanelRotDis->isVisible());
  EXPECT_FALSE(w->PanelMotor->isVisible());
  EXPECT_FALSE(w->ComboBoxClass->isVisible());
  EXPECT_TRUE(w->ArrangementImages[7]->isVisible());
  EXPECT_FALSE(w->SpeedButtonFan->isEnabled());
  EXPECT_FALSE(w->SpeedButtonFlange->isVisible());
  Shot(w, "DrawingTab_GOX");

  // A size typed that is no number: the conversion error, shown once, and nothing else.
  ChooseType("H");
  messages.Clear();
  w->ComboBoxSize->lineEdit()->setText("24x");
  // setText emits textChanged but not textEdited, which a line edit sends only for the user's own
  // typing, so the signal is emitted by hand.
  emit w->ComboBoxSize->lineEdit()->textEdited("24x");
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_EQ(messages.Texts()[0], "'24x' is not a valid integer value");
}

TEST_F(DrawingTab, DirectDriveWarnsOnEveryEntryAndNoSolutionPicksNoFrame) {
  SelectH245();
  // Set after the search, so the selected solution stays the belt-drive one and only the tab's
  // entry sees a direct drive.
  w->CurrentInput->DIRECTDRIVE = 1;
  EnterDrawingTab();
  // The second entry without leaving the tab; together with the first it makes the two warnings
  // expected below.
  w->DrawingSheetEnter();
  int warnings = 0;
  for (const auto& m : messages.Messages()) {
    if (m.caption == "Fan Width Error") {
      ++warnings;
      EXPECT_EQ(m.text,
                "You have selected a direct-drive fan. Displayed drawing will be 100% and is "
                "preliminary.");
    }
  }
  EXPECT_EQ(warnings, 2);

  // An opened project without a search: no solution to read.
  w->CurrentInput->DIRECTDRIVE = 0;
  // Only the count is cleared and the old records remain in Solutions, so an entry that went by
  // the records instead of the count would still fill the speed and power.
  findSolution->SolutionCount = 0;
  messages.Clear();
  w->DrawingSheetEnter();
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_TRUE(w->EditSpeed->text().isEmpty());
  EXPECT_TRUE(w->EditPower->text().isEmpty());
  EXPECT_EQ(w->ComboBoxFrame->currentIndex(), -1);
  EXPECT_TRUE(w->DrawingTitles.motorText.empty());
  platform::qt::ScopedDesktopHooks scoped(Hooks({out.filePath("none.pdf")}));
  w->SpeedButtonFanClick();  // the writer refuses the empty frame with its message
  EXPECT_TRUE(w->DrawingTitles.speedText.empty());
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, "Drawing Error");
  EXPECT_TRUE(opened.empty());
}

TEST_F(DrawingTab, FanDrawingWritesOpensAndAsksBeforeReplacing) {
  SelectH245();
  EnterDrawingTab();
  {
    platform::qt::ScopedDesktopHooks scoped(Hooks({QString()}));
    w->SpeedButtonFanClick();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(opened.empty());
    // Cancel must leave no trace, not even an empty file in the PDF folder.
    EXPECT_TRUE(fs::is_empty(w->PdfFolder));
  }
  const QString job = out.filePath("job.pdf");
  {
    platform::qt::ScopedDesktopHooks scoped(Hooks({job}));
    w->SpeedButtonFanClick();
    EXPECT_EQ(lastFilter, "PDF files (*.pdf)|*.PDF");
    ASSERT_EQ(opened.size(), 1u);
    // The lower-case ending is not taken as an extension: "job.pdf" is written as "job.pdf.PDF". A
    // name that already ends in ".PDF" is kept as it is, as the next steps show.
    EXPECT_EQ(opened[0], job + ".PDF");
    EXPECT_TRUE(fs::exists(fs::path((job + ".PDF").toStdString())));
  }
  // English performance texts of the selected size.
  const DrawingTitleTexts& t = w->DrawingTitles;
  EXPECT_NE(t.speedText.find(" RPM"), std::string::npos);
  EXPECT_EQ(t.staticPressureText.substr(t.staticPressureText.size() - 4), " SP ");
  EXPECT_EQ(t.standardTemperatureText.substr(0, 3), "70 ");
  EXPECT_EQ(t.standardTemperatureText.back(), 'F');
  // The searched density is the standard one: no standard pressure, the standard power stays.
  EXPECT_TRUE(t.standardStaticPressureText.empty());
  EXPECT_FALSE(t.standardBrakeHorsepowerText.empty());

  // The same name again: No offers the dialog again, the new name is written.
  opened.clear();
  dialogs = 0;
  messages.Clear();
  messages.Script({platform::Answer::No});
  {
    // The first name exists and is turned down by the scripted No, so the second is asked for: two
    // dialogs, one question, one file opened.
    platform::qt::ScopedDesktopHooks scoped(Hooks({job + ".PDF", out.filePath("second.PDF")}));
    w->SpeedButtonFlangeClick();
  }
  EXPECT_EQ(dialogs, 2);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "File already exists! Do you want to replace it?");
  EXPECT_EQ(messages.Messages()[0].caption, "File Error");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], out.filePath("second.PDF"));
  // The flange command shares the drawing path with the fan command, and its mode must be off
  // again or the next fan drawing would start in it.
  EXPECT_FALSE(w->flangeDrawingMode);

  // A folder that cannot be written: the writer's message, nothing opened.
  opened.clear();
  messages.Clear();
  // A plain file where the path needs a folder makes writing fail for every user, which file
  // permissions would not do for an administrator.
  QFile blocker(out.filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  {
    platform::qt::ScopedDesktopHooks scoped(Hooks({out.filePath("blocker/job.PDF")}));
    w->SpeedButtonFanClick();
  }
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(DrawingTab, PerformanceTextsFollowDensityUnitsAndFrame) {
  SelectH245();
  EnterDrawingTab();
  // One new name for each of the five drawings below, so none of them meets an existing file and
  // asks about replacing it.
  platform::qt::ScopedDesktopHooks scoped(
      Hooks({out.filePath("a"), out.filePath("b"), out.filePath("c"), out.filePath("d"),
             out.filePath("e")}));
  // Both the searched density and the field are moved off the standard 0.075, which is what brings
  // in the standard pressure text.
  findSolution->SearchedEntry.AirState.DENSITY = 0.07;
  w->EditDensity->setText("0.0700");
  w->SpeedButtonFanClick();
  EXPECT_FALSE(w->DrawingTitles.standardStaticPressureText.empty());
  EXPECT_EQ(w->DrawingTitles.densityText.substr(0, 7), "0.0700 ");

  // No density: no standard-density texts, the drawing is still written.
  w->EditDensity->setText("0");
  w->SpeedButtonFanClick();
  EXPECT_TRUE(w->DrawingTitles.standardStaticPressureText.empty());
  EXPECT_TRUE(w->DrawingTitles.standardBrakeHorsepowerText.empty());
  EXPECT_EQ(opened.size(), 2u);

  // A frame picked below the chosen one leaves the texts out on every drawing.
  w->EditDensity->setText("0.0750");
  // 184T is smaller than the 213T chosen for 6.2 BHP.
  ChooseFrame("184T");
  w->SpeedButtonFanClick();
  EXPECT_TRUE(w->DrawingTitles.speedText.empty());
  // Drawn a second time with nothing changed, to show that the first drawing did not put the texts
  // back.
  w->SpeedButtonFanClick();
  EXPECT_TRUE(w->DrawingTitles.speedText.empty());
  ChooseFrame("213T");
  w->SpeedButtonFanClick();
  EXPECT_FALSE(w->DrawingTitles.speedText.empty());
}

TEST_F(DrawingTab, FanValueHandOver) {
  SelectH245();
  EnterDrawingTab();
  QTemporaryDir tools;
  const QString tool = tools.filePath("fanvalue.sh");
  const QString report = tools.filePath("args.txt");
  {
    QFile script(tool);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The tool runs detached: write aside and rename, so the report appears whole.
    script.write(("#!/bin/sh\necho \"$#\" > '" + report + ".part' && mv '" + report +
                  ".part' '" + report + "'\n")
                     .toUtf8());
  }
  // The script is started as a program, so it needs the owner's execute right.
  QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  setenv("DROVAN_FAN_VALUE_TOOL", tool.toUtf8().constData(), 1);
  fs::remove_all(w->FanValueFolder);  // created when missing
  w->SpeedButtonWendoClick();
  const std::string bytes = ReadFile(w->FanValueFolder / "Wendo.txt");
  std::vector<std::string> lines;
  // Every line, the last one included, must end in "\r\n"; the position moves on by two to pass
  // both characters.
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", pos);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[0], "0");
  EXPECT_EQ(lines[1], "H");
  EXPECT_EQ(lines[2], "245");
  EXPECT_EQ(lines[4], "ARR 1 SW");
  EXPECT_EQ(lines[6], "360");
  EXPECT_EQ(lines[7], "213T");
  // The frame, nominal speed and motor power are those of the motor chosen on the tab, so 1800
  // stands here and not the fan's own 1750.
  EXPECT_EQ(lines[9], "1800");
  EXPECT_EQ(lines[10], "7.5");
  EXPECT_EQ(lines[11], "100");
  // The tool may still be running when the click returns, so the report is waited for, at most 100
  // times 100 ms, or ten seconds.
  for (int i = 0; i < 100 && !QFile::exists(report); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // The script writes its argument count, so "0" and the newline of echo mean it was started
  // without arguments.
  EXPECT_EQ(ReadFile(report.toStdString()), "0\n");
  EXPECT_TRUE(messages.Messages().empty());

  const QString missing = tools.filePath("missing-tool");
  setenv("DROVAN_FAN_VALUE_TOOL", missing.toUtf8().constData(), 1);
  w->SpeedButtonWendoClick();
  // Cleared before the ASSERT below, which on failure would return and leave the variable set for
  // later tests.
  unsetenv("DROVAN_FAN_VALUE_TOOL");
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text,
            "The fan value tool " + missing.toStdString() + " was not found.");
  EXPECT_EQ(messages.Messages()[0].caption, "Fan Value");
}

TEST_F(DrawingTab, PicturesAreDrawnWhenFirstShown) {
  // Nothing of the hidden tab is painted at start.
  for (const QLabel* image : w->DischargeImages) EXPECT_TRUE(image->pixmap().isNull());
  for (const QLabel* image : w->ArrangementImages) EXPECT_TRUE(image->pixmap().isNull());
  EXPECT_TRUE(w->ImageFrame->pixmap().isNull());

  SelectH245();
  EnterDrawingTab();
  // The label's pixels are compared with a freshly drawn picture, so this also shows that the
  // right picture went into the right label.
  EXPECT_EQ(w->ArrangementImages[0]->pixmap().toImage(),
            drawingtab::ArrangementPicture(0).toImage());
  EXPECT_EQ(w->DischargeImages[0]->pixmap().toImage(),
            drawingtab::DischargePicture(0, false).toImage());
  EXPECT_EQ(w->ImageFrame->pixmap().toImage(), drawingtab::MotorPicture().toImage());
  EXPECT_TRUE(w->DischargeImages[1]->pixmap().isNull());  // counter-clockwise, not shown yet

  w->ComboBoxRot->setCurrentIndex(1);
  w->ComboBoxRotChange();
  EXPECT_TRUE(w->DischargeImages[1]->isVisible());
  EXPECT_EQ(w->DischargeImages[1]->pixmap().toImage(),
            drawingtab::DischargePicture(0, true).toImage());
}

TEST_F(DrawingTab, ADrawingNoViewerOpensSaysWhereItWasWritten) {
  SelectH245();
  EnterDrawingTab();
  for (bool viewer : {true, false}) {
    SCOPED_TRACE(viewer ? "a viewer opens it" : "no viewer");
    // A message left from the round before would otherwise be taken for one of this round.
    w->statusBar()->clearMessage();
    // Each round has its own name, so the second does not stop at the question about replacing a
    // file.
    const QString job = out.filePath(viewer ? "shown" : "unshown");
    platform::qt::DesktopHooks hooks = Hooks({job});
    // Replaces the recording hook with one that only reports whether a viewer opened the file; the
    // file itself must be written either way.
    hooks.shellOpen = [viewer](const QString&) { return viewer; };
    platform::qt::ScopedDesktopHooks scoped(hooks);
    w->SpeedButtonFanClick();
    ASSERT_TRUE(fs::exists(fs::path((job + ".PDF").toStdString())));
    // The path appears in the status bar exactly when no viewer opened the drawing: with a viewer
    // the message must not hold it, without one it must.
    EXPECT_EQ(w->statusBar()->currentMessage().contains(job + ".PDF"), !viewer)
        << w->statusBar()->currentMessage().toStdString();
  }
}
