// Exit with unsaved work: a save that was cancelled or failed keeps the program open with its
// work, No discards it, and no file lock is held while a question waits for the user. Once the
// main window has closed, whatever was asked on the way, the program's event loop ends; an open
// conversion window asks about its edits first.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ProgramLoop.h"
#include "SampleProgram.h"
#include "ScriptedDialogs.h"
#include "engine/FanDBF.h"
#include "engine/FixedText.h"
#include "engine/FindSolution.h"
#include "engine/Schedule.h"
#include "mainwindow/ProjectFile.h"
#include "output/GlobalObjects.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/Handler.h"
#include "platform/qt/SimpleComboBox.h"
#include "platform/qt/StringGrid.h"
#include "tools/AddConvFactor.h"
#include "tools/Conversion.h"

namespace fs = std::filesystem;
using platform::Answer;

namespace {

// Every message of the exit, answered by a function that may look at the files meanwhile.
class ExitQuestions {
 public:
  explicit ExitQuestions(std::function<Answer(const std::string& text)> answer)
      : previous_(platform::SetMessageHandler(
            [this, answer = std::move(answer)](const std::string& text, const std::string&,
                                               platform::Buttons) {
              texts.push_back(text);
              return answer(text);
            })) {}
  ~ExitQuestions() { platform::SetMessageHandler(previous_); }
  std::vector<std::string> texts;

 private:
  platform::MessageHandler previous_;
};

// Another program's hold on a file: the fan database's lock, or a project's write lock.
class OtherProgramsLock {
 public:
  static OtherProgramsLock OnFile(const fs::path& file) {
    OtherProgramsLock lock;
    lock.fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(::flock(lock.fd_, LOCK_EX), 0);
    return lock;
  }
  static OtherProgramsLock OnProject(const fs::path& file) {
    OtherProgramsLock lock;
    EXPECT_EQ(sqlite3_open(file.c_str(), &lock.db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(lock.db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    return lock;
  }
  OtherProgramsLock(OtherProgramsLock&& other) noexcept : fd_(other.fd_), db_(other.db_) {
    other.fd_ = -1;
    other.db_ = nullptr;
  }
  ~OtherProgramsLock() { Release(); }
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    if (db_) sqlite3_close(db_);
    fd_ = -1;
    db_ = nullptr;
  }

 private:
  OtherProgramsLock() = default;
  int fd_ = -1;
  sqlite3* db_ = nullptr;
};

// Whether the file's lock could be taken right now by another program.
bool ExitTestLockIsFree(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (fd >= 0) ::close(fd);
  return free;
}

class ExitTest : public SampleProgram {
 protected:
  void SetUp() override {
    SampleProgram::SetUp();
    if (HasFatalFailure()) return;
    platform::qt::DesktopHooks hooks;
    hooks.saveFileDialog =
        [this](const platform::qt::FileDialogRequest&) -> std::optional<QString> {
      if (!saveAs_) return std::nullopt;
      return QString::fromStdString(*saveAs_);
    };
    hooks_ = std::make_unique<platform::qt::ScopedDesktopHooks>(hooks);
  }
  void TearDown() override {
    hooks_.reset();
    if (schedule) schedule->IsModified = 0;
    if (fanDBF) fanDBF->IsAltered = false;
    SampleProgram::TearDown();
  }

  void AddOneFan() {
    w->TabControl->setCurrentIndex(PageConditions);
    EnterTypeJDuty(0);
    w->ButtonMakeASelectionClick();
    ASSERT_GT(findSolution->SolutionCount, 0);
    w->StringGridSolution->SetRow(1);
    w->AddFanButtonClick();
    ASSERT_EQ(schedule->EntryCount, 2);
  }
  // A titled project with one fan saved in file, then a second fan added and not saved.
  void SavedProjectWithAnEdit(const fs::path& file) {
    AddOneFan();
    saveAs_ = file.string();
    w->Save1Click();
    ASSERT_EQ(schedule->IsModified, 0);
    w->TabControl->setCurrentIndex(PageConditions);
    EnterTypeJDuty(1);
    w->ButtonMakeASelectionClick();
    w->StringGridSolution->SetRow(1);
    w->AddFanButtonClick();
    ASSERT_EQ(schedule->EntryCount, 3);
    ASSERT_EQ(schedule->IsModified, 1);
  }
  static std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  int StoredFansIn(const fs::path& file) {
    Schedule read;
    projectfile::Read(file, read);
    return read.EntryCount - 1;
  }

  std::optional<std::string> saveAs_;
  std::unique_ptr<platform::qt::ScopedDesktopHooks> hooks_;
};

constexpr const char* kExitProjectQuestion = "Project has changed. Save before Proceeding?";
constexpr const char* kExitDatabaseQuestion = "Fan DataBase has been altered.  Save the new Data?";

bool Says(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& t : texts) {
    if (t.find(part) != std::string::npos) return true;
  }
  return false;
}

// Exit, Yes, then Save As cancelled: still open with the fan; Exit, No: closed, nothing written.
TEST_F(ExitTest, ACancelledSaveAsKeepsTheProgramOpenAndNoDiscards) {
  AddOneFan();
  {
    ExitQuestions questions([](const std::string&) { return Answer::Yes; });
    w->Exit->trigger();
    EXPECT_EQ(questions.texts, std::vector<std::string>{kExitProjectQuestion});
  }
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(schedule->EntryCount, 2);
  EXPECT_EQ(schedule->IsModified, 1);

  ExitQuestions questions([](const std::string&) { return Answer::No; });
  w->Exit->trigger();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(fs::is_empty(w->ScheduleFolder));
  // Answered at the close: the shutdown asks nothing more.
  Shutdown();
  EXPECT_EQ(questions.texts, std::vector<std::string>{kExitProjectQuestion});
}

// Another program holds the project's write lock and the fan database's lock: Yes to both
// questions fails to write, says so, and keeps the program open with both edits; once the
// locks are gone the same exit writes both and closes.
TEST_F(ExitTest, ASaveThatFailsAtExitKeepsTheProgramOpenUntilItIsWritten) {
  const fs::path project = w->ScheduleFolder / "held.MDB";
  SavedProjectWithAnEdit(project);
  const fs::path database = fanDBF->FilePath;
  fanDBF->SetAltered();
  const auto before = fs::last_write_time(database);

  {
    OtherProgramsLock databaseLock = OtherProgramsLock::OnFile(database);
    ExitQuestions questions([](const std::string&) { return Answer::Yes; });
    w->Exit->trigger();  // the fan database fails first: the project is not asked yet
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(Says(questions.texts, "is in use by another program")) << questions.texts.back();
    EXPECT_TRUE(fanDBF->IsAltered);

    databaseLock.Release();
    OtherProgramsLock projectLock = OtherProgramsLock::OnProject(project);
    questions.texts.clear();
    w->Exit->trigger();
    EXPECT_TRUE(w->isVisible());
    ASSERT_GE(questions.texts.size(), 3u);
    EXPECT_EQ(questions.texts[0], kExitDatabaseQuestion);
    EXPECT_EQ(questions.texts[1], kExitProjectQuestion);
    EXPECT_TRUE(Says(questions.texts, "is in use by another program")) << questions.texts.back();
    EXPECT_EQ(schedule->EntryCount, 3);
    EXPECT_EQ(schedule->IsModified, 1);
  }
  EXPECT_NE(fs::last_write_time(database), before);  // written on the second try
  EXPECT_EQ(StoredFansIn(project), 1);

  ExitQuestions questions([](const std::string&) { return Answer::Yes; });
  w->Exit->trigger();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(StoredFansIn(project), 2);
  Shutdown();
  EXPECT_EQ(questions.texts,
            (std::vector<std::string>{kExitDatabaseQuestion, kExitProjectQuestion}));
}

// Another program saved both files since they were read; while the "changed" question waits,
// the files are free for a third save, which is then asked about too before it is replaced.
TEST_F(ExitTest, NoLockIsHeldWhileAReplaceQuestionWaits) {
  const fs::path project = w->ScheduleFolder / "shared.MDB";
  SavedProjectWithAnEdit(project);
  const fs::path database = fanDBF->FilePath;
  fanDBF->SetAltered();
  const std::string databaseBytes = Contents(database);
  const auto otherSavesDatabase = [&](char mark) {
    std::ofstream(database, std::ios::binary | std::ios::trunc) << databaseBytes << mark;
  };
  const auto otherSavesProject = [&] {
    Schedule other = *schedule;
    other.DeleteEntries(2, 2);  // one fan of the two
    projectfile::Write(other, project, w->TemplatePath);
  };
  otherSavesDatabase('a');
  otherSavesProject();

  int databaseAsked = 0;
  int projectAsked = 0;
  std::vector<std::string> problems;
  ExitQuestions questions([&](const std::string& text) {
    if (text == FanDBF::kChangedText) {
      if (!ExitTestLockIsFree(database))
        problems.push_back("fandbf.dat locked during the question");
      if (databaseAsked++ == 0) otherSavesDatabase('b');
    }
    if (text.find("has been changed since it was opened") != std::string::npos) {
      try {
        if (projectAsked++ == 0) otherSavesProject();
      } catch (const std::exception& e) {
        problems.push_back(std::string("project locked during the question: ") + e.what());
      }
    }
    return Answer::Yes;
  });
  w->Exit->trigger();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(problems.empty()) << problems.front();
  // Each third save was asked about before it was replaced.
  EXPECT_EQ(databaseAsked, 2);
  EXPECT_EQ(projectAsked, 2);
  EXPECT_EQ(StoredFansIn(project), 2);
  EXPECT_NE(Contents(database), databaseBytes + 'b');
}

// Another program saves each file again while every "changed" question waits: one Exit asks
// about the fan database twice, one Save about the project twice, and then each says the file
// is in use and keeps the work, which a later exit writes once the other program has stopped.
TEST_F(ExitTest, AFileThatKeepsChangingIsAskedAboutTwiceThenInUse) {
  const fs::path project = w->ScheduleFolder / "busy.MDB";
  SavedProjectWithAnEdit(project);
  const fs::path database = fanDBF->FilePath;
  fanDBF->SetAltered();
  const std::string databaseBytes = Contents(database);
  int saves = 0;
  const auto otherSavesDatabase = [&] {
    ASSERT_TRUE(platform::WriteFileAtomically(database, databaseBytes + std::to_string(++saves)));
  };
  const auto otherSavesProject = [&] {
    Schedule other = *schedule;
    other.DeleteEntries(2, 2);  // one fan of the two
    SetFixedText(other.Customer, "other " + std::to_string(++saves));
    projectfile::Write(other, project, w->TemplatePath);
  };
  bool otherRuns = true;
  int databaseAsked = 0;
  int projectAsked = 0;
  ExitQuestions questions([&](const std::string& text) {
    if (text == FanDBF::kChangedText) {
      ++databaseAsked;
      if (otherRuns) otherSavesDatabase();
    }
    if (text.find("has been changed since it was opened") != std::string::npos) {
      ++projectAsked;
      if (otherRuns) otherSavesProject();
    }
    QTest::qWait(20);  // the box is open a while, as a person's is
    return Answer::Yes;
  });
  const std::string inUse = " is in use by another program. Try again later.";

  otherSavesDatabase();
  w->Exit->trigger();
  EXPECT_EQ(databaseAsked, 2);
  // Nothing failed to be made: the file was another program's.
  EXPECT_EQ(questions.texts.back(), std::string(FanDBF::kNotSavedText) + "\n" +
                                        database.string() + inUse);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(fanDBF->IsAltered);

  otherSavesProject();
  w->Save1Click();
  EXPECT_EQ(projectAsked, 2);
  EXPECT_EQ(questions.texts.back(), "'" + project.string() + "'" + inUse);
  EXPECT_EQ(schedule->EntryCount, 3);
  EXPECT_EQ(schedule->IsModified, 1);
  EXPECT_EQ(StoredFansIn(project), 1);

  // The other program has stopped: each file is asked about once more and written.
  otherRuns = false;
  w->Exit->trigger();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(databaseAsked, 3);
  EXPECT_EQ(projectAsked, 3);
  EXPECT_EQ(StoredFansIn(project), 2);
  EXPECT_EQ(Contents(database).size(), databaseBytes.size());
}

// The exit question answered on a real box, whose loop runs what was posted meanwhile: once the
// main window has closed the program's loop ends by itself, with the answer carried out.
TEST_F(ExitTest, TheProgramEndsOnceTheMainWindowClosedAfterTheQuestion) {
  const fs::path project = w->ScheduleFolder / "answered.MDB";
  SavedProjectWithAnEdit(project);
  ASSERT_FALSE(HasFatalFailure());
  struct Case {
    const char* how;
    Answer answer;
    std::function<void(TFormMainWindow&)> close;
    int storedAfter;
  };
  const Case cases[] = {
      {"No, from File > Exit", Answer::No, [](TFormMainWindow& m) { m.Exit->trigger(); }, 1},
      {"Yes, from the window's close box", Answer::Yes,
       [](TFormMainWindow& m) { m.windowHandle()->close(); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    AnsweredMessageBoxes boxes([&c](const std::string&) { return c.answer; });
    const LoopEnd end =
        RunInProgramLoop([&] { platform::qt::RunHandler([&] { c.close(*w); }); });
    EXPECT_EQ(end, LoopEnd::Ended);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(boxes.texts, std::vector<std::string>{kExitProjectQuestion});
    EXPECT_EQ(StoredFansIn(project), c.storedAfter);
    if (c.answer == Answer::No) {
      // The user starts again on the same work for the next case.
      w->show();
      QApplication::processEvents();
    }
  }
}

// The window minimised, then closed from the task bar: the program ends as from a window on
// show.
TEST_F(ExitTest, TheProgramEndsWhenItsWindowIsClosedWhileMinimised) {
  const LoopEnd end = RunInProgramLoop([&] {
    w->showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(w->isMinimized());
    platform::qt::RunHandler([&] { w->windowHandle()->close(); });
  });
  EXPECT_EQ(end, LoopEnd::Ended);
  EXPECT_FALSE(w->isVisible());
}

// "Convert.dat" read as bytes: counts first, then 500 name cells of 20 bytes, then the rows.
struct ConvertFile {
  explicit ConvertFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  int U16(std::size_t at) const {
    return static_cast<unsigned char>(bytes.at(at)) |
           static_cast<unsigned char>(bytes.at(at + 1)) << 8;
  }
  int Factors() const { return U16(0); }
  int Units() const { return U16(2); }
  std::string Name(int unit) const {
    return std::string(bytes.c_str() + 4 + 20 * unit, ::strnlen(bytes.c_str() + 4 + 20 * unit, 20));
  }
  double F64(std::size_t at) const {
    double value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
  }
  std::string bytes;
};

// At exit an open conversion window with a unit added asks as its own close does, before the
// project: Yes writes the unit, No leaves the file; a save declined keeps both windows open
// with the edit and asks nothing more.
TEST_F(ExitTest, AnOpenConversionWindowAsksAboutItsEditsAtExit) {
  constexpr const char* kConversionQuestion =
      "Conversion Tables have been altered.  Save the new Data?";
  constexpr const char* kReplaceQuestion =
      "Convert.dat has been changed since it was loaded. Replace it?";
  const fs::path file = fs::path(fanDBF->DataFolder) / "Convert.dat";
  AddOneFan();
  ASSERT_FALSE(HasFatalFailure());
  struct Case {
    const char* how;
    const char* unit;  // added in the editor as 201.168 of the first unit
    Answer save;
    bool anotherProgramSaves;
    std::vector<std::string> asked;
    LoopEnd end;
  };
  const Case cases[] = {
      {"No", "Furlong", Answer::No, false, {kConversionQuestion, kExitProjectQuestion},
       LoopEnd::Ended},
      {"Yes", "Chain", Answer::Yes, false, {kConversionQuestion, kExitProjectQuestion},
       LoopEnd::Ended},
      {"Yes, replacing another program's save declined", "Rod", Answer::Yes, true,
       {kConversionQuestion, kReplaceQuestion, "The altered conversion tables were not saved."},
       LoopEnd::KeptOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    if (!w->isVisible()) w->show();
    FormConversion->show();
    const ConvertFile before(file);
    ASSERT_EQ(before.bytes.size(), 50004u);
    // The editor, opened from its button, as the user fills it in.
    QTimer::singleShot(0, w, [&c] {
      TFormAddConvFactors* editor = FormAddConvFactors;
      editor->ComboBoxConvertFrom->setText(QString::fromLatin1(c.unit));
      editor->ComboBoxConvertTo->setText(QString::fromStdString(FormConversion->tables.Name(0)));
      editor->EditBase->setText(QStringLiteral("0"));
      editor->EditMultiplier->setText(QStringLiteral("201.168"));
      editor->ButtonAccept->click();
      editor->close();
    });
    FormConversion->ButtonFactors->click();
    ASSERT_EQ(FormConversion->tables.unitCount, before.Units() + 1);
    std::string other = before.bytes;
    if (c.anotherProgramSaves) {
      other.back() = static_cast<char>(other.back() ^ 1);
      std::ofstream(file, std::ios::binary | std::ios::trunc) << other;
    }

    AnsweredMessageBoxes boxes([&c](const std::string& text) {
      return text == kConversionQuestion ? c.save : Answer::No;
    });
    const LoopEnd end =
        RunInProgramLoop([&] { platform::qt::RunHandler([&] { w->Exit->trigger(); }); });
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(boxes.texts, c.asked);
    const ConvertFile after(file);
    if (c.anotherProgramSaves) {
      EXPECT_EQ(after.bytes, other);
      EXPECT_TRUE(w->isVisible());
      EXPECT_TRUE(FormConversion->isVisible());
      EXPECT_EQ(FormConversion->tables.unitCount, before.Units() + 1);
      FormConversion->altered = false;
      FormConversion->hide();
    } else if (c.save == Answer::Yes) {
      EXPECT_EQ(after.Units(), before.Units() + 1);
      EXPECT_EQ(after.Factors(), before.Factors() + 1);
      EXPECT_EQ(after.Name(before.Units()), c.unit);
      const std::size_t row = 10004 + 20 * static_cast<std::size_t>(before.Factors());
      EXPECT_EQ(after.U16(row), before.Units());
      EXPECT_EQ(after.U16(row + 2), 0);
      EXPECT_EQ(after.F64(row + 4), 201.168);
      EXPECT_EQ(after.F64(row + 12), 0.0);
    } else {
      EXPECT_EQ(after.bytes, before.bytes);
    }
    if (c.end == LoopEnd::Ended) {
      EXPECT_FALSE(FormConversion->isVisible());
    }
  }
}

}  // namespace
