// A search's rows stay on the pages while the fan database window replaces the shown size's
// record: the grid, the Curve page and the Sound page then show the record now stored. A size
// of the rows deleted there clears them, and the status bar says so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "StoredFanFixture.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FixedText.h"
#include "inhouse/DataBaseMain.h"
#include "output/GraphSelectedOutput.h"
#include "output/PDFFanCurves.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/PaintBox.h"

namespace {

class ShownRowsEdited : public StoredFanProgram {
 protected:
  // The first record of type J and the size in list order, read by walking the list.
  static FanRecord FirstOfSize(int size) {
    for (const FanRecord* r = fanDBF->GetFan("J", 0); r != nullptr && FixedText(r->TypeName) == "J";
         r = fanDBF->NextFan()) {
      if (r->Size == size) return *r;
    }
    ADD_FAILURE() << "no J " << size;
    return FanRecord{};
  }

  // The Sound page painted: the bands and LwA it shows.
  std::array<double, 9> SoundShown() {
    w->TabControl->setCurrentIndex(PageSound);
    QApplication::processEvents();
    w->PaintBoxSoundOutput->Grab();
    std::array<double, 9> shown{};
    for (int i = 0; i < 8; ++i) shown[i] = pdfFanCurves->octaveBandLw[i];
    shown[8] = pdfFanCurves->soundPowerLwA;
    return shown;
  }

  // The size deleted through the database window's Delete, answered Yes.
  void DeleteInDatabaseWindow(int size) {
    w->FanDatabase1Click();
    TFormDataBaseView& view = *FormDataBaseView;
    view.ComboBoxFanNames->setCurrentIndex(view.ComboBoxFanNames->findText("J"));
    view.ComboBoxFanNamesChange();
    int row = 0;
    while (row < view.ListBoxFanSizes->count() && view.ListBoxFanSizes->text(row) != QString::number(size)) ++row;
    ASSERT_LT(row, view.ListBoxFanSizes->count()) << size;
    view.ListBoxFanSizes->setCurrentRow(row);
    messages.Script({platform::Answer::Yes});
    view.ButtonDeleteFanClick();
    view.close();
    ASSERT_EQ(fanDBF->FindFan("J", size), nullptr);
  }

  // The texts of every result page as painted now, each page on show in turn.
  std::vector<QString> ResultPageTexts() {
    std::vector<QString> texts;
    const std::pair<int, platform::qt::PaintBox*> pages[] = {{PageSelections, w->PaintBoxSelections},
                                                             {PageCurve, w->PaintBoxCurves},
                                                             {PageProposal, w->PaintBoxProposal},
                                                             {PageSound, w->PaintBoxSoundOutput}};
    for (const auto& [page, box] : pages) {
      w->TabControl->setCurrentIndex(page);
      QApplication::processEvents();
      platform::qt::RecordingCanvas canvas;
      box->OnPaint(canvas);
      const std::vector<QString> painted = canvas.Texts();
      texts.insert(texts.end(), painted.begin(), painted.end());
    }
    for (int c = 0; c < w->StringGridSolution->columnCount(); ++c) texts.push_back(w->StringGridSolution->Cell(c, 1));
    return texts;
  }

  // What the status bar shows: its passing message, else the texts of its labels on show.
  QString ClearedWord() const {
    const QString message = w->statusBar()->currentMessage();
    if (!message.isEmpty()) return message;
    QStringList shown;
    for (const QLabel* label : w->statusBar()->findChildren<QLabel*>()) {
      if (label->isVisible() && !label->text().isEmpty()) shown << label->text();
    }
    return shown.join(QLatin1Char(' '));
  }

  // The main window active again after the database window, its check run.
  void BackToMainWindow() {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QApplication::processEvents();
  }

  static constexpr const char* kClearedWord =
      "The results were cleared: a fan size they listed was deleted from the fan database. "
      "Please Make a Selection again.";

  // The tip speed the grid shows for a speed and diameter, in the tip speed unit in force.
  static QString TipText(double speed, double diameter) {
    const double factor = pdfFanCurves->unitFactor[factorslot::kTipSpeed];
    return QString::number(
        static_cast<long long>(std::trunc(speed * M_PI * diameter / 12.0 * factor)));
  }
};

TEST_F(ShownRowsEdited, GridCurveAndSoundShowTheRecordTheDatabaseWindowStored) {
  SelectTypeJ(0, 1);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(findSolution->SelectedIndex, 0);
  const SolutionRecord s = findSolution->Solutions[0];
  const FanRecord before = FirstOfSize(s.FanSize);
  const std::array<double, 9> soundBefore = SoundShown();
  ASSERT_GT(soundBefore[8], 0.0);
  w->TabControl->setCurrentIndex(PageSelections);
  w->FillSolutionGrid();
  ASSERT_EQ(w->StringGridSolution->Cell(8, 1), TipText(s.Speed, before.FanDiameter));

  // A wider wheel, stored through the performance tab's OK: it stores a new record of the size
  // and deletes the one the search found.
  const float diameter = before.FanDiameter + 7.25f;
  w->FanDatabase1Click();
  TFormDataBaseView& view = *FormDataBaseView;
  view.ComboBoxFanNames->setCurrentIndex(view.ComboBoxFanNames->findText("J"));
  view.ComboBoxFanNamesChange();
  int row = 0;
  while (row < view.ListBoxFanSizes->count() &&
         view.ListBoxFanSizes->text(row) != QString::number(s.FanSize))
    ++row;
  ASSERT_LT(row, view.ListBoxFanSizes->count());
  view.ListBoxFanSizes->setCurrentRow(row);
  view.EditFanDiameter->setText(QString::number(diameter, 'g', 9));
  view.PerfSpecsClick();
  view.close();
  ASSERT_EQ(+FirstOfSize(s.FanSize).FanDiameter, diameter);

  w->TabControl->setCurrentIndex(PageSelections);
  w->FillSolutionGrid();
  EXPECT_EQ(w->StringGridSolution->Cell(8, 1), TipText(s.Speed, diameter));
  EXPECT_NE(TipText(s.Speed, diameter), TipText(s.Speed, before.FanDiameter));

  w->TabControl->setCurrentIndex(PageCurve);
  QApplication::processEvents();
  ASSERT_NE(w->CurveFanData, nullptr);
  EXPECT_EQ(+w->CurveFanData->Record.FanDiameter, diameter);

  // Every band, and so LwA, rises by 70·log10 of the diameters' ratio.
  const double rise = 70.0 * std::log10(double(diameter) / double(before.FanDiameter));
  const std::array<double, 9> soundAfter = SoundShown();
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(soundAfter[i], soundBefore[i] + rise, 1e-9) << i;
}

// The user on the Sound page deletes a size of the results in the database window and comes
// back: the results are cleared, no page names the size, the status bar says why until the
// next search, and Add has nothing to store. A size the results do not list leaves them.
TEST_F(ShownRowsEdited, ASizeOfTheResultsDeletedInTheDatabaseWindowClearsThemWithAWord) {
  SelectTypeJ(0, 1);
  ASSERT_FALSE(HasFatalFailure());
  const int count = findSolution->SolutionCount;
  const int size = findSolution->Solutions[0].FanSize;
  const auto listed = [](int s) {
    for (int i = 0; i < findSolution->SolutionCount; ++i) {
      if (findSolution->Solutions[i].FanSize == s) return true;
    }
    return false;
  };
  int unlisted = -1;
  for (const FanRecord* r = fanDBF->GetFan("J", 0); r != nullptr && FixedText(r->TypeName) == "J" && unlisted < 0;
       r = fanDBF->NextFan()) {
    if (!listed(r->Size)) unlisted = r->Size;
  }
  ASSERT_GE(unlisted, 0);
  const QRegularExpression named(QStringLiteral("\\b%1\\b").arg(size));
  const auto names = [&](const std::vector<QString>& texts) {
    return std::count_if(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(named); });
  };
  ASSERT_GT(names(ResultPageTexts()), 0);

  DeleteInDatabaseWindow(unlisted);
  ASSERT_FALSE(HasFatalFailure());
  w->TabControl->setCurrentIndex(PageSound);
  w->activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(findSolution->SolutionCount, count);
  EXPECT_TRUE(ClearedWord().isEmpty());

  DeleteInDatabaseWindow(size);
  ASSERT_FALSE(HasFatalFailure());
  messages.Clear();
  BackToMainWindow();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(ClearedWord().toStdString(), kClearedWord);
  // A menu's status tips and a passing message leave the word on show.
  QStatusTipEvent tip(QStringLiteral("Open a project"));
  QApplication::sendEvent(w, &tip);
  QStatusTipEvent tipGone{QString()};
  QApplication::sendEvent(w, &tipGone);
  EXPECT_EQ(ClearedWord().toStdString(), kClearedWord);
  EXPECT_EQ(names(ResultPageTexts()), 0);
  // The empty grid is no search that found nothing.
  EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  w->AddFanButtonClick();
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"There is no selected fan to add.  Please Make a Selection first."});
  EXPECT_EQ(schedule->EntryCount, 1);

  SelectTypeJ(0, 1);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(ClearedWord().isEmpty());
  EXPECT_FALSE(listed(size));
}

// The last size the results list clears them as the first does. A Make Selection the page
// refuses searches nothing and leaves the word: an empty flow, and a suction of 500 in wg,
// whose 36.75 in Hg (x 0.0735) outweighs the barometer's 29.921. The next search ends the
// cleared state, so that one finding nothing warns as any search finding nothing.
TEST_F(ShownRowsEdited, TheLastListedSizeDeletedClearsAndTheNextEmptySearchWarns) {
  SelectTypeJ(0, 1);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GT(findSolution->SolutionCount, 1);
  DeleteInDatabaseWindow(findSolution->Solutions[findSolution->SolutionCount - 1].FanSize);
  ASSERT_FALSE(HasFatalFailure());
  BackToMainWindow();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(findSolution->SolutionCount, 0);
  EXPECT_EQ(ClearedWord().toStdString(), kClearedWord);

  w->TabControl->setCurrentIndex(PageConditions);
  for (const auto& [field, text, refusal] :
       {std::tuple{w->EditCFM, "", "Please Enter a Positive Value for the Flow Rate"},
        {w->EditInlet, "-500",
         "The Inlet Static leaves no absolute pressure.  Please Enter a smaller suction."}}) {
    const QString typed = field->text();
    field->setText(QString::fromLatin1(text));
    messages.Clear();
    w->ButtonMakeASelectionClick();
    QApplication::processEvents();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{refusal});
    EXPECT_EQ(ClearedWord().toStdString(), kClearedWord) << refusal;
    field->setText(typed);
  }

  // A flow no size of type J moves.
  messages.Clear();
  w->EditCFM->setText(QStringLiteral("99999999"));
  w->ButtonMakeASelectionClick();
  QApplication::processEvents();
  ASSERT_EQ(findSolution->SolutionCount, 0);
  w->TabControl->setCurrentIndex(PageSelections);
  QApplication::processEvents();
  EXPECT_TRUE(ClearedWord().isEmpty());
  // The Selections page's word, besides the search's own.
  std::vector<std::string> captions;
  for (const auto& m : messages.Messages()) captions.push_back(m.caption);
  EXPECT_NE(std::find(captions.begin(), captions.end(), "Operating Conditions"), captions.end());
}

// J at 8,000 cfm and 3.5 in wg selects size 270 first: 1269 rpm, 5.8 bhp with the belt's 3 %,
// so a 213T frame. Deleted in the database window, the size leaves the Drawing page with the
// results, and no drawing or fan value file is written of it: not after the user came back,
// nor from a command clicked before the window knew.
TEST_F(ShownRowsEdited, TheDrawingPageHoldsNothingOfClearedResults) {
  namespace fs = std::filesystem;
  const auto selectAndDraw = [&] {
    w->TabControl->setCurrentIndex(PageConditions);
    EnterTypeJDuty(0);
    w->EditCFM->setText(QStringLiteral("8000"));
    w->EditSP->setText(QStringLiteral("3.5"));
    w->ButtonMakeASelectionClick();
    ASSERT_GT(findSolution->SolutionCount, 0);
    w->TabControl->setTabVisible(PageDrawing, true);
    w->TabControl->setCurrentIndex(PageDrawing);
    QApplication::processEvents();
    ASSERT_EQ(w->ComboBoxSize->currentText(), QString::number(findSolution->Solutions[0].FanSize));
    ASSERT_FALSE(w->EditSpeed->text().isEmpty());
  };
  const auto sizes = [&] {
    QStringList items;
    for (int i = 0; i < w->ComboBoxSize->count(); ++i) items << w->ComboBoxSize->itemText(i);
    return items;
  };
  const auto expectCleared = [&](int size) {
    EXPECT_EQ(findSolution->SolutionCount, 0);
    EXPECT_FALSE(sizes().contains(QString::number(size)));
    EXPECT_NE(w->ComboBoxSize->currentText(), QString::number(size));
    EXPECT_TRUE(w->EditSpeed->text().isEmpty());
    EXPECT_TRUE(w->EditPower->text().isEmpty());
    EXPECT_EQ(w->ComboBoxFrame->currentIndex(), -1);
    EXPECT_TRUE(w->DrawingTitles.motorText.empty());
  };
  const QTemporaryDir out;
  const std::string drawn = out.filePath(QStringLiteral("drawn")).toStdString();

  selectAndDraw();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(w->ComboBoxSize->currentText(), "270");
  EXPECT_EQ(w->EditSpeed->text(), "1269");
  EXPECT_EQ(w->EditPower->text(), "5.8");
  EXPECT_EQ(w->ComboBoxFrame->currentText(), "213T");
  EXPECT_EQ(w->DrawingTitles.motorText, "213T FRAME, 1800 RPM, 7.5 HP");
  DeleteInDatabaseWindow(270);
  ASSERT_FALSE(HasFatalFailure());
  BackToMainWindow();
  ASSERT_FALSE(HasFatalFailure());
  expectCleared(270);
  // Without a frame the writer refuses the drawing.
  messages.Clear();
  answers_ = {drawn};
  w->SpeedButtonFanClick();
  EXPECT_FALSE(fs::exists(drawn + ".PDF"));
  EXPECT_EQ(messages.Messages().size(), 1u);

  const std::pair<const char*, std::function<void()>> commands[] = {
      {"Fan Drawing", [&] { w->SpeedButtonFanClick(); }},
      {"Flange Drawing", [&] { w->SpeedButtonFlangeClick(); }},
      {"Evase Drawing", [&] { w->SpeedButtonEvaseClick(); }},
      {"Fan Value", [&] { w->SpeedButtonWendoClick(); }}};
  for (const auto& [name, command] : commands) {
    SCOPED_TRACE(name);
    selectAndDraw();
    ASSERT_FALSE(HasFatalFailure());
    const int size = findSolution->Solutions[0].FanSize;
    // The database window stays active: only the command finds the size gone.
    w->FanDatabase1Click();
    FormDataBaseView->activateWindow();
    DeleteInDatabaseWindow(size);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(findSolution->SolutionCount, 0);
    fs::remove(w->FanValueFolder / "Wendo.txt");
    messages.Clear();
    answers_ = {drawn};
    command();
    EXPECT_EQ(answers_.size(), 1u);  // no file asked for
    EXPECT_FALSE(fs::exists(drawn + ".PDF"));
    EXPECT_FALSE(fs::exists(w->FanValueFolder / "Wendo.txt"));
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
    expectCleared(size);
  }
}

// The fan-curve window shows a solution of the results: cleared, they leave it nothing to show,
// print, copy or write, whichever of these the user turns to first.
TEST_F(ShownRowsEdited, TheFanCurveWindowLetsGoOfClearedResults) {
  int asked = 0;
  platform::qt::DesktopHooks hooks = platform::qt::Desktop();
  hooks.printDialog = [&](QPrinter&) { return ++asked, false; };
  hooks.setClipboardImage = [&](const QImage&) { ++asked; };
  hooks.saveFileDialog = [&](const platform::qt::FileDialogRequest&) {
    ++asked;
    return std::optional<QString>();
  };
  const platform::qt::ScopedDesktopHooks scoped(hooks);
  TFormGraphSelectedOutput* graph = FormGraphSelectedOutput;
  ASSERT_NE(graph, nullptr);
  const std::pair<const char*, std::function<void()>> outputs[] = {
      {"Print", [&] { graph->Print1Click(); }},
      {"Copy", [&] { graph->CopytoClipboard1Click(); }},
      {"PDF", [&] { graph->PDFClick(); }}};
  for (const auto& [name, output] : outputs) {
    SCOPED_TRACE(name);
    SelectTypeJ(0, 1);
    ASSERT_FALSE(HasFatalFailure());
    const int size = findSolution->Solutions[0].FanSize;
    graph->CurveOnly = 0;
    graph->hide();
    graph->show();
    graph->PaintBoxCurves->Grab();
    ASSERT_EQ(graph->EditFan->text(), QStringLiteral("%1 J").arg(size));
    w->FanDatabase1Click();
    FormDataBaseView->activateWindow();
    DeleteInDatabaseWindow(size);
    ASSERT_FALSE(HasFatalFailure());
    asked = 0;
    output();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(findSolution->SolutionCount, 0);
    EXPECT_EQ(graph->GraphSolution, nullptr);
    EXPECT_TRUE(graph->EditFan->text().isEmpty());
  }
}

}  // namespace
