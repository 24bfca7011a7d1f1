// The editor's Import with the real file dialog, names typed into it as a user types them: a
// name the program refuses brings the dialog back in the folder it was in, never at the list of
// the machine's drives.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ExchangeWorld.h"
#include "platform/qt/Desktop.h"

namespace fs = std::filesystem;

namespace {

QFileDialog* ShownFileDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
      return dialog;
    }
  }
  return nullptr;
}

// Answers the file dialogs that open from now on, one list of names each: the folder each
// shows as it opens is noted in shown, then each name is typed and Open pressed; a dialog
// without names left is cancelled.
void AnswerTheNextDialogs(std::shared_ptr<std::vector<std::string>> shown,
                          std::vector<QStringList> openings) {
  QTimer::singleShot(0, [shown, openings] {
    QFileDialog* dialog = ShownFileDialog();
    if (dialog == nullptr) {
      shown->push_back("no file dialog");
      return;
    }
    // The list's own folder: empty where it shows the drives.
    const auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
    shown->push_back(
        list ? list->rootIndex().data(QFileSystemModel::FilePathRole).toString().toStdString()
             : "no list");
    if (openings.empty()) {
      dialog->reject();
      return;
    }
    AnswerTheNextDialogs(shown, {openings.begin() + 1, openings.end()});
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QPushButton* open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
    for (const QString& name : openings.front()) {
      if (edit == nullptr || open == nullptr || !dialog->isVisible()) break;
      edit->setText(name);
      open->click();
    }
    if (dialog->isVisible()) dialog->reject();
  });
}

}  // namespace

TEST_F(Exchange, ARefusedNameBringsTheDialogBackWhereItWas) {
  const fs::path excel = Folder() / "Excel";
  const fs::path other = Folder() / "other";
  fs::create_directories(excel);
  fs::create_directories(other);
  fs::create_symlink("nowhere.xlsx", excel / "gone.xlsx");
  ASSERT_EQ(::mkfifo((other / "pipe.xlsx").c_str(), 0644), 0);
  const platform::qt::ScopedDesktopHooks real(platform::qt::RealDesktop());
  auto shown = std::make_shared<std::vector<std::string>>();
  // The link where the dialog opened; then, gone to another folder, the pipe there.
  AnswerTheNextDialogs(shown,
                       {{QStringLiteral("gone.xlsx")},
                        {QString::fromStdString(other.string()), QStringLiteral("pipe.xlsx")}});
  Run([&] { view->ImportButtonClick(); });
  EXPECT_EQ(*shown, (std::vector<std::string>{excel.string(), excel.string(), other.string()}));
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{
                "'" + (excel / "gone.xlsx").string() +
                    "' is a symbolic link to 'nowhere.xlsx', where nothing is. Remove the link, or "
                    "put a workbook where it leads, then try again.",
                "'" + (other / "pipe.xlsx").string() +
                    "' is not a regular file. Move or rename it, then try again."}));
  EXPECT_EQ(FanCount(), 4);
}
