/*
 * Shows a window that lists the fan names found in a text file and draws the chosen fan's
 * description. Showing the window reads the file into `lines` and, if that works, refills the name
 * list. Screen painting, printing and the clipboard copy then all go through DrawDescription,
 * which looks up the combo box's current text in `lines` and scales fonts and spacing to the
 * rectangle it is given. The choice is stored nowhere but in the combo box, so picking a name
 * needs no more than a repaint.
 */
#include "tools/FanDescriptions.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/FanDBF.h"
#include "output/GlobalObjects.h"
#include "platform/core/DataFolder.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/Handler.h"
#include "platform/qt/PaintBox.h"
#include "platform/qt/SimpleComboBox.h"
#include "tools/ToolControls.h"

using platform::qt::Guarded;

platform::qt::FormPointer<TFormFanDescriptions> FormFanDescriptions;

namespace {

// Pen and brush are both white so that the outline of the rectangle cannot show as a frame. The
// brush is left solid, which DrawDescription changes again before it writes text.
void ClearWhite(platform::qt::Canvas& canvas, int width, int height) {
  canvas.brush = {Qt::white, platform::qt::BrushStyle::Solid};
  canvas.pen = {Qt::white, 1};
  canvas.Rectangle(0, 0, width, height);
}

}  // namespace

TFormFanDescriptions::TFormFanDescriptions(QWidget* parent) : tools::ToolWindow(parent) {
  setObjectName(QStringLiteral("FormFanDescriptions"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Fan Descriptions"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  // Keeps the menu bar inside the window even on platforms with a global menu bar; the window
  // height set below counts on it taking up room here.
  MainMenu1->setNativeMenuBar(false);
  layout->setMenuBar(MainMenu1);
  File1 = MainMenu1->addMenu(QStringLiteral("File"));
  File1->setObjectName(QStringLiteral("File1"));
  PrintSetup1 = tools::NewMenuItem(File1, "PrintSetup1", "Print Setup");
  Print1 = tools::NewMenuItem(File1, "Print1", "Print");
  Exit1 = tools::NewMenuItem(File1, "Exit1", "Exit");
  ClipBoard1 = MainMenu1->addMenu(QStringLiteral("ClipBoard"));
  ClipBoard1->setObjectName(QStringLiteral("ClipBoard1"));
  PastetoClipBoard1 = tools::NewMenuItem(ClipBoard1, "PastetoClipBoard1", "Paste to ClipBoard");

  auto* body = new QHBoxLayout;
  body->setSpacing(0);
  layout->addLayout(body, 1);
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setFixedWidth(297);
  auto* left = new QVBoxLayout(Panel1);
  left->setContentsMargins(2, 2, 2, 2);
  ComboBoxFanNames = new platform::qt::SimpleComboBox(Panel1);
  ComboBoxFanNames->setObjectName(QStringLiteral("ComboBoxFanNames"));
  left->addWidget(ComboBoxFanNames);
  body->addWidget(Panel1);
  Panel2 = new QFrame(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  auto* right = new QVBoxLayout(Panel2);
  right->setContentsMargins(0, 0, 0, 0);
  PaintBox1 = new platform::qt::PaintBox(Panel2);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->OnPaint = [this](platform::qt::Canvas& canvas) { PaintBox1Paint(canvas); };
  right->addWidget(PaintBox1);
  // The stretch of 1 gives the drawing side all the width that the fixed name panel leaves.
  body->addWidget(Panel2, 1);
  // The design's client area below the menu; the window keeps its place at the top left.
  resize(792, 486 + MainMenu1->sizeHint().height());
  move(0, 0);

  connect(ComboBoxFanNames, &platform::qt::SimpleComboBox::clicked, this,
          Guarded([this] { ComboBoxFanNamesClick(); }));
  connect(PrintSetup1, &QAction::triggered, this, Guarded([this] { PrintSetup1Click(); }));
  connect(Print1, &QAction::triggered, this, Guarded([this] { Print1Click(); }));
  connect(Exit1, &QAction::triggered, this, Guarded([this] { Exit1Click(); }));
  connect(PastetoClipBoard1, &QAction::triggered, this,
          Guarded([this] { PastetoClipBoard1Click(); }));
}

TFormFanDescriptions::~TFormFanDescriptions() {
  // The global is cleared for the registered window alone, so destroying another instance leaves
  // it pointing where it was.
  if (FormFanDescriptions == this) FormFanDescriptions = nullptr;
}

void TFormFanDescriptions::FormShow() {
  // This merely queues a paint, which on a normal show runs after the file has been read and the
  // names listed.
  PaintBox1->update();
  // Read from the data folder, where the program keeps its files.
  const std::filesystem::path folder =
      fanDBF != nullptr ? fanDBF->DataFolder : platform::DataFolder();
  const std::filesystem::path file = folder / DescriptionLines::kFileName;
  std::string trouble;
  // An empty `trouble` after a failed read is reported as a missing file; otherwise its text
  // completes a sentence that starts with the file's path. The early return leaves the name list
  // as it was.
  if (!lines.Read(file, &trouble)) {
    platform::ShowMessage(trouble.empty()
                              ? std::string("Could not find the fan description file descript.txt.")
                              : "The fan description file '" + file.string() + "' " + trouble,
                          "Fan Descriptions");
    return;
  }
  ListFanNames();
}

void TFormFanDescriptions::ListFanNames() {
  // Emptied first, since the list is filled again at the next show and would otherwise hold the
  // names twice.
  ComboBoxFanNames->clear();
  for (const std::string& name : lines.Names()) {
    ComboBoxFanNames->addItem(tools::ScreenText(name));
  }
}

void TFormFanDescriptions::ComboBoxFanNamesClick() { PaintBox1->repaint(); }

void TFormFanDescriptions::PaintBox1Paint(platform::qt::Canvas& canvas) {
  const int pw = PaintBox1->width();
  const int ph = PaintBox1->height();
  ClearWhite(canvas, pw, ph);
  // Leaves a margin of a tenth on each side. Multiplying before dividing keeps the integer
  // rounding below one pixel: a width of 495 gives 49 to 445.
  DrawDescription(canvas, pw / 10, ph / 10, 9 * pw / 10, 9 * ph / 10);
}

void TFormFanDescriptions::PrintSetup1Click() {
  platform::qt::Desktop().printerSetupDialog(platform::qt::ThePrinter());
}

void TFormFanDescriptions::Print1Click() {
  QPrinter& printer = platform::qt::ThePrinter();
  // No job has been opened yet, so cancelling the dialog prints nothing.
  if (!platform::qt::Desktop().printDialog(printer)) return;
  // One job per copy; the printer itself prints each once.
  const int copies = platform::qt::TakeCopyCount(printer);
  for (int copy = 0; copy < copies; ++copy) {
    platform::qt::PrintJob job(printer);
    const int pw = platform::qt::PageWidth(printer);
    const int ph = platform::qt::PageHeight(printer);
    DrawDescription(job.GetCanvas(), pw / 10, ph / 10, 9 * pw / 10, 9 * ph / 10);
    job.End();
  }
}

void TFormFanDescriptions::PastetoClipBoard1Click() {
  // Unlike screen and paper, the bitmap gets no margin: the rectangle runs to its last pixel, 599.
  platform::qt::CopyBitmapToClipboard(
      600, 600, [this](platform::qt::Canvas& canvas) { DrawDescription(canvas, 0, 0, 599, 599); });
}

void TFormFanDescriptions::Exit1Click() { close(); }

void TFormFanDescriptions::DrawDescription(platform::qt::Canvas& canvas, int left, int top,
                                           int right, int bottom) const {
  // Turned back from screen text into bytes, because the lookup compares with the names as `lines`
  // holds them. With nothing chosen or no match, nothing is drawn.
  const std::string chosen = tools::TextBytes(ComboBoxFanNames->text());
  if (chosen.empty()) return;
  const int nameSlot = lines.FindEntry(chosen);
  if (nameSlot < 0) return;
  const int w = right - left;
  // One unit is a fortieth of the rectangle's height, and all vertical measures are multiples of
  // it. A box 486 pixels high is drawn from 48 to 437, so u = 389 / 40 = 9: the title is 18 high
  // and the text rows are 13 apart.
  const int u = (bottom - top) / 40;
  canvas.brush.style = platform::qt::BrushStyle::Clear;

  canvas.font.bold = true;
  // A rectangle less than 40 pixels high makes u zero; the lower limit keeps the font height
  // positive.
  canvas.font.height = std::max(1, 2 * u);
  const QString title = tools::ScreenText(chosen);
  canvas.TextOut(left + w / 2 - canvas.TextWidth(title) / 2, top + 2 * u, title);

  canvas.font.bold = false;
  // The body font has to be set before the block is measured, as text widths depend on the current
  // font.
  canvas.font.height = std::max(1, u);
  // The block is as wide as its widest line, the name and heading lines included.
  int block = 0;
  // The loop has no bound of its own and ends at the first slot for which GetLine returns false.
  for (int s = nameSlot;; ++s) {
    std::string text;
    if (!lines.GetLine(s, text)) break;
    block = std::max(block, canvas.TextWidth(tools::ScreenText(text)));
  }
  int y = 4 * u;
  // Skips the name, already drawn as the title, and the line after it.
  for (int s = nameSlot + 2; s < DescriptionLines::kSlots; ++s) {
    y += 3 * u / 2;
    std::string bytes;
    if (!lines.GetLine(s, bytes)) break;
    const QString text = tools::ScreenText(bytes);
    const int x = left + w / 2 - block / 2;
    std::string next;
    // Looking one line ahead finds the last line of the entry, which is left at its natural width
    // like the end of a paragraph.
    if (lines.GetLine(s + 1, next)) {
      // The spare width is shared over one break more than there are blanks, so a justified
      // line ends one share short of the block's edge.
      const int spaces = static_cast<int>(std::count(bytes.begin(), bytes.end(), ' '));
      const int width = canvas.TextWidth(text);
      canvas.JustifiedTextOut(x, top + y, width + (block - width) * spaces / (spaces + 1), text);
    } else {
      canvas.TextOut(x, top + y, text);
    }
  }
}
