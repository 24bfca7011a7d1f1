// The real Open dialog as a user meets it, a name typed into it: where something is, even what
// the user can not reach, the name goes to the program, which names the cause; only where
// nothing is does the dialog itself say that no file is found.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SampleProgram.h"
#include "engine/Schedule.h"
#include "inhouse/DataBaseMain.h"
#include "platform/core/MessageRecorder.h"
#include "platform/qt/Desktop.h"
#include "support/AnotherUser.h"

namespace fs = std::filesystem;

namespace {

// What the dialog itself said on the last name typed, if anything.
struct DialogSaid {
  std::string text;
};

// Types name into the file dialog that opens next and presses Open. A box the dialog shows is
// noted and closed, and the dialog then cancelled.
std::shared_ptr<DialogSaid> TypeIntoTheNextDialog(const QString& name) {
  auto said = std::make_shared<DialogSaid>();
  QTimer::singleShot(0, [said, name] {
    QFileDialog* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<QFileDialog*>(widget); d && d->isVisible()) dialog = d;
    }
    ASSERT_NE(dialog, nullptr) << "no file dialog";
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QPushButton* open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
    if (edit) edit->setText(name);
    if (!edit || !open || !open->isEnabled()) {
      said->text = "no name or no Open to press";
      dialog->reject();
      return;
    }
    QTimer::singleShot(0, [said, dialog] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box == nullptr || !box->isVisible()) continue;
        said->text = box->text().toStdString();
        box->accept();
        dialog->reject();
      }
    });
    // Its Open button, as a user presses it.
    open->click();
  });
  return said;
}

class OpenDialog : public SampleProgram {};

TEST_F(OpenDialog, ANameWhereSomethingIsReachesTheProgramAndOnlyNothingIsNotFound) {
  QTemporaryDir dir;
  const fs::path top(dir.path().toStdString());
  fs::permissions(top, fs::perms(0755));
  const fs::path closed = top / "closed";
  fs::create_directory(closed);
  fs::copy_file(w->TemplatePath, closed / "job.MDB");
  HandToBoundUser(closed / "job.MDB");
  HandToBoundUser(closed);
  if (SuperUser()) {
    ASSERT_EQ(::chown(closed.c_str(), 0, 0), 0);  // another's, for nobody
  }
  fs::create_symlink("loop.MDB", top / "loop.MDB");
  fs::create_symlink("nowhere.MDB", top / "gone.MDB");
  const platform::qt::ScopedDesktopHooks real(platform::qt::RealDesktop());
  struct Case {
    fs::path name;
    std::string program;  // what the program says after the quoted name
    std::string dialog;   // what the dialog says itself
  } cases[] = {
      {closed / "job.MDB",
       "lies in the folder '" + closed.string() + "', which you may not enter. " +
           (SuperUser() ? "Ask root to let you" : "Allow yourself to") +
           " enter it, then try again.",
       ""},
      {top / "loop.MDB",
       "can not be read (Too many levels of symbolic links): its links lead round in a loop. "
       "Remove or change one of them, then try again.",
       ""},
      {top / "gone.MDB",
       "is a symbolic link to 'nowhere.MDB', where nothing is. Remove the link, or put a database "
       "where it leads, then try again.",
       ""},
      {top / "nothing.MDB", "", "nothing.MDB\nFile not found.\nPlease verify the correct file name was given."},
  };
  fs::permissions(closed, fs::perms::none);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.string());
    messages.Clear();
    schedule->IsModified = 0;
    std::shared_ptr<DialogSaid> said;
    {
      const AsBoundUserHere bound;
      said = TypeIntoTheNextDialog(QString::fromStdString(c.name.string()));
      w->Open1Click();
    }
    EXPECT_EQ(said->text, c.dialog);
    const std::string program = c.program.empty() ? "" : "'" + c.name.string() + "' " + c.program;
    EXPECT_EQ(messages.Texts().empty() ? "" : messages.Texts().front(), program);
  }
  fs::permissions(closed, fs::perms::owner_all);
}

// File > Open and the fan database editor's Import name one link to nothing in one sentence:
// where it leads, and to remove it or put there what each reads.
TEST_F(OpenDialog, OpenAndImportNameALinkToNothingAlike) {
  QTemporaryDir dir;
  const fs::path link = fs::path(dir.path().toStdString()) / "gone.xlsx";
  fs::create_symlink("nowhere.xlsx", link);
  bool answered = false;
  platform::qt::DesktopHooks hooks;
  // The link, then Cancel when asked again.
  hooks.openFileDialog = [&](const platform::qt::FileDialogRequest&) -> std::optional<QString> {
    if (std::exchange(answered, true)) return std::nullopt;
    return QString::fromStdString(link.string());
  };
  const platform::qt::ScopedDesktopHooks answers(hooks);
  messages.Clear();
  schedule->IsModified = 0;
  w->Open1Click();
  answered = false;
  TFormDataBaseView editor;
  editor.ImportButtonClick();
  const auto sentence = [&](const std::string& what) {
    return "'" + link.string() + "' is a symbolic link to 'nowhere.xlsx', where nothing is. " +
           "Remove the link, or put " + what + " where it leads, then try again.";
  };
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{sentence("a database"), sentence("a workbook")}));
}

}  // namespace
