#pragma once
// The fan descriptions window: reads "descript.txt" at every show, lists the fan names and
// draws the chosen description as a centred, justified block on screen, printer or clipboard.
#include "tools/ToolWindow.h"

#include "tools/core/DescriptionLines.h"
#include "platform/qt/FormPointer.h"

class QAction;
class QFrame;
class QMenu;
class QMenuBar;
namespace platform::qt {
class Canvas;
class PaintBox;
class SimpleComboBox;
}  // namespace platform::qt

class TFormFanDescriptions : public tools::ToolWindow {
  Q_OBJECT

 public:
  explicit TFormFanDescriptions(QWidget* parent = nullptr);
  ~TFormFanDescriptions() override;

  void FormShow();
  void ListFanNames();
  void ComboBoxFanNamesClick();
  void PaintBox1Paint(platform::qt::Canvas& canvas);
  void PrintSetup1Click();
  void Print1Click();
  void PastetoClipBoard1Click();
  void Exit1Click();
  // Draws the chosen description into the rectangle of any canvas.
  void DrawDescription(platform::qt::Canvas& canvas, int left, int top, int right,
                       int bottom) const;

  QMenuBar* MainMenu1 = nullptr;
  QMenu* File1 = nullptr;
  QAction* PrintSetup1 = nullptr;
  QAction* Print1 = nullptr;
  QAction* Exit1 = nullptr;
  QMenu* ClipBoard1 = nullptr;
  QAction* PastetoClipBoard1 = nullptr;
  QFrame* Panel1 = nullptr;
  platform::qt::SimpleComboBox* ComboBoxFanNames = nullptr;
  QFrame* Panel2 = nullptr;
  platform::qt::PaintBox* PaintBox1 = nullptr;

  DescriptionLines lines;

 protected:
  void WindowShown() override { FormShow(); }
};

extern platform::qt::FormPointer<TFormFanDescriptions> FormFanDescriptions;
