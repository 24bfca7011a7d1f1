#include "platform/qt/Desktop.h"

#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <QUrl>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/AskedAgain.h"

namespace platform::qt {

namespace {

int jobsBegun = 0;

// The file dialog. An open takes a name where something is even where the user can not reach
// it (a link to nothing or in a loop, a file behind a folder they may not enter): the program's
// own reader then names the cause. Only where nothing is does it say that no file is found.
class ProgramFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

 protected:
  void accept() override {
    const QStringList files = selectedFiles();
    if (acceptMode() == AcceptOpen && files.size() == 1 && NothingIsThere(files.first())) {
      QMessageBox::warning(this, windowTitle(),
                           tr("%1\nFile not found.\nPlease verify the correct file name was "
                              "given.")
                               .arg(QFileInfo(files.first()).fileName()));
      return;
    }
    QFileDialog::accept();
  }

 private:
  static bool NothingIsThere(const QString& name) {
    const QByteArray path = QFile::encodeName(name);
    struct stat st{};
    return ::lstat(path.constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
  }
};

std::optional<QString> RunFileDialog(const FileDialogRequest& request, bool save) {
  ProgramFileDialog dialog(QApplication::activeWindow(), request.title, request.folder,
                           QtFileFilter(request.filter));
  // Its own dialog, so that the choice above is the program's on every desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Any name, also for an open: the dialog's own test of an existing file would refuse what
  // is there but out of reach.
  dialog.setFileMode(QFileDialog::AnyFile);
  // The callers ask about replacing a file themselves.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialog.selectedFiles().first();
}

using FileDialog = std::function<std::optional<QString>(const FileDialogRequest&)>;

// A file dialog a test set: its answers are noted beside the messages, so that a program that
// asks again for good on the same answers ends the test.
struct WatchedFileDialog {
  const char* name;
  FileDialog hook;
  std::optional<QString> operator()(const FileDialogRequest& r) const {
    std::optional<QString> answer = hook(r);
    askedagain::Answered(std::string(name) + " \"" + r.title.toStdString() + "\" in '" +
                             r.folder.toStdString() + "' named '" + r.fileName.toStdString() +
                             "' (" + r.filter.toStdString() + "): " +
                             (answer ? "'" + answer->toStdString() + "'" : "Cancel"),
                         false);
    return answer;
  }
};

FileDialog Watched(const char* name, FileDialog hook) {
  if (!hook || hook.target<WatchedFileDialog>() != nullptr) return hook;
  return WatchedFileDialog{name, std::move(hook)};
}

}  // namespace

DesktopHooks RealDesktop() {
  DesktopHooks hooks;
  hooks.printDialog = [](QPrinter& printer) {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
  };
  hooks.printerSetupDialog = [](QPrinter& printer) {
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
  };
  hooks.beginPrintJob = [](QPrinter&) {};
  hooks.setClipboardImage = [](const QImage& image) {
    QApplication::clipboard()->setImage(image);
  };
  hooks.shellOpen = [](const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  };
  hooks.openFileDialog = [](const FileDialogRequest& r) { return RunFileDialog(r, false); };
  hooks.saveFileDialog = [](const FileDialogRequest& r) { return RunFileDialog(r, true); };
  return hooks;
}

DesktopHooks& Desktop() {
  static DesktopHooks hooks = RealDesktop();
  return hooks;
}

ScopedDesktopHooks::ScopedDesktopHooks(DesktopHooks hooks) : saved_(Desktop()) {
  // A hook left empty keeps the one in force.
  if (!hooks.printDialog) hooks.printDialog = saved_.printDialog;
  if (!hooks.printerSetupDialog) hooks.printerSetupDialog = saved_.printerSetupDialog;
  if (!hooks.beginPrintJob) hooks.beginPrintJob = saved_.beginPrintJob;
  if (!hooks.setClipboardImage) hooks.setClipboardImage = saved_.setClipboardImage;
  if (!hooks.shellOpen) hooks.shellOpen = saved_.shellOpen;
  hooks.openFileDialog = Watched("open dialog", std::move(hooks.openFileDialog));
  hooks.saveFileDialog = Watched("save dialog", std::move(hooks.saveFileDialog));
  if (!hooks.openFileDialog) hooks.openFileDialog = saved_.openFileDialog;
  if (!hooks.saveFileDialog) hooks.saveFileDialog = saved_.saveFileDialog;
  Desktop() = std::move(hooks);
  askedagain::SomethingNew();
}

ScopedDesktopHooks::~ScopedDesktopHooks() {
  Desktop() = std::move(saved_);
  askedagain::SomethingNew();
}

QPrinter& ThePrinter() {
  static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

bool IsLandscape(const QPrinter& printer) {
  return printer.pageLayout().orientation() == QPageLayout::Landscape;
}

void SetLandscape(QPrinter& printer, bool landscape) {
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int PageWidth(QPrinter& printer) { return printer.width(); }
int PageHeight(QPrinter& printer) { return printer.height(); }

bool HasDestination(const QPrinter& printer) {
  return printer.outputFormat() != QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

bool PrintsToPrinter(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
}

int TakeCopyCount(QPrinter& printer) {
  const int copies = std::max(1, printer.copyCount());
  printer.setCopyCount(1);
  return copies;
}

PrintJob::PrintJob(QPrinter& printer) : printer_(printer) {
  ++jobsBegun;
  Desktop().beginPrintJob(printer_);
  if (!HasDestination(printer_)) {
    throw std::runtime_error("There is no default printer currently selected.");
  }
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&printer_)) {
    painter_.reset();
    throw std::runtime_error("Printing failed: the printer could not start the document.");
  }
  // The printer's paint engine outlives a job and keeps the last job's pen and brush, while
  // a fresh painter holds the defaults and sends only what differs from them: every job
  // states its own.
  painter_->setPen(Qt::NoPen);
  painter_->setPen(QPen(Qt::black));
  painter_->setBrush(Qt::white);
  painter_->setBrush(Qt::NoBrush);
  canvas_ = std::make_unique<PainterCanvas>(*painter_);
}

PrintJob::~PrintJob() { End(); }

void PrintJob::UseUnitsPerInch(int unitsPerInch) {
  pixelsPerUnit_ = static_cast<double>(printer_.resolution()) / unitsPerInch;
  if (painter_) {
    painter_->resetTransform();
    painter_->scale(pixelsPerUnit_, pixelsPerUnit_);
  }
}

int PrintJob::Width() const { return static_cast<int>(printer_.width() / pixelsPerUnit_); }

int PrintJob::Height() const { return static_cast<int>(printer_.height() / pixelsPerUnit_); }

void PrintJob::NewPage() { printer_.newPage(); }

void PrintJob::End() {
  canvas_.reset();
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

int PrintJob::JobsBegun() { return jobsBegun; }

void CopyBitmapToClipboard(int width, int height, const std::function<void(Canvas&)>& draw) {
  QImage bitmap = NewBitmap(width, height);
  {
    QPainter painter(&bitmap);
    PainterCanvas canvas(painter);
    draw(canvas);
  }
  Desktop().setClipboardImage(bitmap);
}

QString QtFileFilter(const QString& classicFilter) {
  const QStringList parts = classicFilter.split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      const QString lower = p.trimmed().toLower();
      const QString upper = p.trimmed().toUpper();
      if (!patterns.contains(lower)) patterns << lower;
      if (!patterns.contains(upper)) patterns << upper;
    }
    QString text = parts[i];
    // The text often names the pattern already: "PDF files (*.pdf)".
    const int paren = text.indexOf(QLatin1Char('('));
    if (paren > 0) text = text.left(paren).trimmed();
    filters << text + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

}  // namespace platform::qt
