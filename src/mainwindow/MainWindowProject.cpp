// Project files from the main window: New, Open, Save and Save As with their dialogs and
// questions, the caption that names the file, and the question when the window goes away.
#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/FanDBF.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PageText.h"
#include "mainwindow/ProjectFile.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Application.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/Handler.h"
#include "platform/qt/StringGrid.h"
#include "tools/Conversion.h"

using namespace pagetext;
using platform::qt::Guarded;

namespace fs = std::filesystem;

namespace {

constexpr const char* kScheduleFilter = "Schedule files (*.mdb)|*.MDB";

fs::path PathOf(const std::string& name) { return fs::path(name); }

// Whether two names reach the same file (either may not exist yet).
bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code aError;
  std::error_code bError;
  const fs::path aFile = fs::weakly_canonical(PathOf(a), aError);
  const fs::path bFile = fs::weakly_canonical(PathOf(b), bError);
  // A name whose links lead nowhere (a loop) is the same only as itself.
  if (aError || bError) return PathOf(a).lexically_normal() == PathOf(b).lexically_normal();
  return aFile == bFile;
}

}  // namespace

void TFormMainWindow::ConnectProjectHandlers() {
  connect(New1, &QAction::triggered, this, Guarded(this, &TFormMainWindow::New1Click));
  connect(ToolButton2, &QToolButton::clicked, this, Guarded(this, &TFormMainWindow::New1Click));
  connect(Open1, &QAction::triggered, this, Guarded(this, &TFormMainWindow::Open1Click));
  connect(ToolButton3, &QToolButton::clicked, this, Guarded(this, &TFormMainWindow::Open1Click));
  connect(Save1, &QAction::triggered, this, Guarded(this, &TFormMainWindow::Save1Click));
  connect(ToolButton4, &QToolButton::clicked, this, Guarded(this, &TFormMainWindow::Save1Click));
  connect(SaveAs1, &QAction::triggered, this, Guarded(this, &TFormMainWindow::SaveAs1Click));
}

void TFormMainWindow::SetProjectCaption(const std::string& fileName) {
  setWindowTitle(QGuiApplication::applicationDisplayName() + QStringLiteral("    ") +
                 QString::fromStdString(fileName));
}

bool TFormMainWindow::SaveSchedule(const std::string& fileName) {
  if (StringGridScheduleList->Cell(5, 1).isEmpty()) {
    platform::ShowMessage("Schedule is empty! Add Fan data before saving!", "Schedule Error");
    return false;
  }
  std::optional<projectfile::FileStamp> written;
  try {
    // The state this window read or wrote is replaced without a question; any other only
    // when the user agrees.
    std::optional<projectfile::FileStamp> expected;
    if (SameFile(fileName, StampedProjectFile)) expected = ProjectFileStamp;
    written = projectfile::Write(
        *schedule, PathOf(fileName), TemplatePath, expected,
        [&](const projectfile::FileStamp&) { return MayReplaceProjectFile(fileName); });
  } catch (const std::exception& error) {
    platform::qt::Application::ShowException(error);
    return false;
  }
  if (!written) return false;
  StampedProjectFile = fileName;
  ProjectFileStamp = *written;
  schedule->IsModified = 0;
  schedule->IsUntitled = 0;
  return true;
}

bool TFormMainWindow::ReadSchedule(const std::string& fileName) {
  projectfile::FileStamp stamp;
  try {
    stamp = projectfile::Read(PathOf(fileName), *schedule);
  } catch (const std::exception& error) {
    platform::qt::Application::ShowException(error);
    return false;
  }
  ProjectFileName = fileName;
  StampedProjectFile = fileName;
  ProjectFileStamp = stamp;
  TabControl->setCurrentIndex(PageSchedule);
  Print->setEnabled(true);
  ToolButton5->setEnabled(true);
  ToolButton6->setEnabled(true);
  TabControl->setTabVisible(PageDrawing, true);
  return true;
}

bool TFormMainWindow::CustomerTextsStorable() {
  return StorableText(schedule->Customer, EditCustomerID, kCustomerName, kCustomerLength, true) &&
         StorableText(schedule->JobLocation, EditJobLocation, kJobLocationName, kJobLocationLength,
                      true);
}

bool TFormMainWindow::TakeCustomerFromPage() {
  if (!CustomerTextsStorable()) return false;
  StoreFieldText(schedule->Customer, EditCustomerID, kCustomerName, kCustomerLength);
  StoreFieldText(schedule->JobLocation, EditJobLocation, kJobLocationName, kJobLocationLength);
  return true;
}

bool TFormMainWindow::MayReplaceProjectFile(const std::string& fileName) {
  return platform::ShowMessage(fileName + " has been changed since it was opened. Replace it?",
                               "File Changed", platform::Buttons::YesNo) == platform::Answer::Yes;
}

bool TFormMainWindow::MayLeaveProject() {
  if (!schedule->IsModified) return true;
  if (platform::ShowMessage("Project has changed. Save before Proceeding?", "",
                            platform::Buttons::YesNo) != platform::Answer::Yes) {
    return true;
  }
  Save1Click();
  // A save that was cancelled or refused keeps the project.
  return !schedule->IsModified;
}

void TFormMainWindow::New1Click() {
  if (!schedule || !MayLeaveProject()) return;
  schedule->Reset();
  StampedProjectFile.clear();
  Print->setEnabled(false);
  ToolButton5->setEnabled(false);
  ToolButton6->setEnabled(false);
  setWindowTitle(QGuiApplication::applicationDisplayName());
  RefreshSchedule();
}

void TFormMainWindow::Open1Click() {
  if (!schedule || !MayLeaveProject()) return;
  OpenDialogFileName.clear();
  platform::qt::FileDialogRequest request;
  request.title = QStringLiteral("Open");
  request.folder = QString::fromStdString(ScheduleFolder.string());
  request.filter = QString::fromLatin1(kScheduleFilter);
  if (const auto chosen = platform::qt::Desktop().openFileDialog(request)) {
    OpenDialogFileName = chosen->toStdString();
    // A file that could not be read leaves the project, and the caption, as they were.
    if (!ReadSchedule(OpenDialogFileName)) return;
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    RefreshSchedule();
    RerunSelection();
  }
  SetProjectCaption(OpenDialogFileName);
}

void TFormMainWindow::Save1Click() {
  if (!schedule || !TakeCustomerFromPage()) return;
  bool written = false;
  if (schedule->IsUntitled) {
    SaveDialogFileName.clear();
    written = SaveAsWithDialog();
  } else {
    written = SaveSchedule(ProjectFileName);
  }
  // The caption names a file only once it was written.
  if (written) SetProjectCaption(SaveDialogFileName);
}

void TFormMainWindow::SaveAs1Click() {
  if (!schedule || !pdfFanCurves || !TakeCustomerFromPage()) return;
  if (SaveAsWithDialog()) SetProjectCaption(SaveDialogFileName);
}

bool TFormMainWindow::SaveAsWithDialog() {
  if (!pdfFanCurves) return false;
  SaveDialogFileName = schedule->IsUntitled ? std::string() : FixedText(schedule->DefaultFileName);
  platform::qt::FileDialogRequest request;
  request.title = QStringLiteral("Save As");
  request.folder = QString::fromStdString(ScheduleFolder.string());
  request.filter = QString::fromLatin1(kScheduleFilter);
  for (;;) {
    request.fileName = QString::fromStdString(SaveDialogFileName);
    const auto chosen = platform::qt::Desktop().saveFileDialog(request);
    if (!chosen) {
      SaveDialogFileName.clear();
      return false;
    }
    SaveDialogFileName = chosen->toStdString();
    ChosenFileName = SaveDialogFileName;
    pdfFanCurves->AddExtension(ChosenFileName, 'B', 'D', 'M');
    const std::string target = pdfFanCurves->outputFileName;
    // Another project is replaced only when the user agrees; No offers the dialog again. An
    // untitled project has no file of its own, even when ProjectFileName still names the last.
    // A name is taken as Open and the save find it: links that lead to nothing leave it free.
    const bool ownFile = !schedule->IsUntitled && SameFile(target, ProjectFileName);
    if (projectfile::Exists(PathOf(target)) && !ownFile &&
        platform::ShowMessage("File already exists! Do you want to replace it?", "File Error",
                              platform::Buttons::YesNo) != platform::Answer::Yes) {
      continue;
    }
    if (!SaveSchedule(target)) return false;
    ProjectFileName = target;
    return true;
  }
}

bool TFormMainWindow::MayExit() {
  // An open conversion window first, as its own close asks; then the fan database, then the
  // project. A save that was cancelled or failed keeps the program open with its work.
  if (TFormConversion* conversion = FormConversion.Made();
      conversion != nullptr && conversion->isVisible() && !conversion->close()) {
    return false;
  }
  if (fanDBF && !fanDBF->SaveIfAltered()) return false;
  return MayLeaveProject();
}

void TFormMainWindow::closeEvent(QCloseEvent* event) {
  bool mayClose = false;
  platform::qt::RunHandler([&] { mayClose = exitAnswered_ || MayExit(); });
  if (!mayClose) {
    event->ignore();
    return;
  }
  exitAnswered_ = true;
  QMainWindow::closeEvent(event);
}

void TFormMainWindow::FormDestroy() {
  // Runs while the window is destroyed: nothing may escape from here. A window that was closed
  // has asked already.
  if (exitAnswered_) return;
  platform::qt::RunHandler([this] {
    if (schedule && schedule->IsModified &&
        platform::ShowMessage("Project has changed. Save before Proceeding?", "",
                              platform::Buttons::YesNo) == platform::Answer::Yes) {
      Save1Click();
    }
  });
}
