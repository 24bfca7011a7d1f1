#pragma once
// Thin wrappers over the desktop: the printer with its dialogs and jobs, the clipboard, opening
// a file with its default program and the open/save file dialogs. Each goes through a hook that
// tests replace (DesktopHooks), so every command runs headless.
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/qt/Canvas.h"

class QPainter;
class QPrinter;
class QWidget;

namespace platform::qt {

struct FileDialogRequest {
  QString title;
  QString folder;    // initial folder
  QString fileName;  // initial name
  QString filter;    // classic form: "PDF files (*.pdf)|*.PDF" (pairs of text|patterns)
};

struct DesktopHooks {
  // The print dialog on the program's printer; false when cancelled.
  std::function<bool(QPrinter&)> printDialog;
  // The printer-setup (page) dialog; false when cancelled.
  std::function<bool(QPrinter&)> printerSetupDialog;
  // Called as each print job begins, before anything is drawn.
  std::function<void(QPrinter&)> beginPrintJob;
  std::function<void(const QImage&)> setClipboardImage;
  // Opens a file with the desktop's default program; false when that failed.
  std::function<bool(const QString&)> shellOpen;
  std::function<std::optional<QString>(const FileDialogRequest&)> openFileDialog;
  std::function<std::optional<QString>(const FileDialogRequest&)> saveFileDialog;
};

// The hooks in force (the real desktop until a test replaces them).
DesktopHooks& Desktop();
// The real desktop's hooks.
DesktopHooks RealDesktop();

// Replaces the hooks for one scope and restores the previous ones after it. The file dialogs it
// puts in force note their answers, so that a program asking for good ends the test (AskedAgain.h).
class ScopedDesktopHooks {
 public:
  explicit ScopedDesktopHooks(DesktopHooks hooks);
  ~ScopedDesktopHooks();
  ScopedDesktopHooks(const ScopedDesktopHooks&) = delete;
  ScopedDesktopHooks& operator=(const ScopedDesktopHooks&) = delete;

 private:
  DesktopHooks saved_;
};

// The program's printer, made on first use and kept for the run (its settings carry from one
// print to the next, as a desktop printer's do).
QPrinter& ThePrinter();
bool IsLandscape(const QPrinter& printer);
void SetLandscape(QPrinter& printer, bool landscape);
// Printable page size in device pixels.
int PageWidth(QPrinter& printer);
int PageHeight(QPrinter& printer);
// Whether the printer has somewhere to print: a printer, or a file once "Print to File" was
// chosen. Without a printer installed, the printer prints to a file it has yet to be given.
bool HasDestination(const QPrinter& printer);
// Whether the printer prints on a printer rather than into a file.
bool PrintsToPrinter(const QPrinter& printer);
// The copies asked for in the dialog; the printer's own count is set back to 1, so that a
// caller that sends one job per copy prints each copy once.
int TakeCopyCount(QPrinter& printer);

// One print job: begins the document on construction, ends it on End or destruction.
// Throws std::runtime_error when the printer cannot start.
class PrintJob {
 public:
  explicit PrintJob(QPrinter& printer);
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  Canvas& GetCanvas() { return *canvas_; }
  // Draws in units of 1/unitsPerInch inch from here on; Width and Height follow.
  void UseUnitsPerInch(int unitsPerInch);
  // The printable page in the units drawn in (device pixels until UseUnitsPerInch).
  int Width() const;
  int Height() const;
  void NewPage();
  void End();

  // Jobs begun since the start of the run (tests count them).
  static int JobsBegun();

 private:
  QPrinter& printer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<PainterCanvas> canvas_;
  double pixelsPerUnit_ = 1.0;
};

// Draws into a fresh 24-bit bitmap of the given size and puts it on the clipboard.
void CopyBitmapToClipboard(int width, int height, const std::function<void(Canvas&)>& draw);

// Converts the classic filter ("Text|*.a;*.b|...") to Qt's ("Text (*.a *.b);;..."), matching
// both letter cases of every pattern.
QString QtFileFilter(const QString& classicFilter);

}  // namespace platform::qt
