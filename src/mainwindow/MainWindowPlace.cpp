// Sizing the main window to the screen, the unit captions of the Conditions page and the
// placement of every control, again whenever the pages change size.
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMargins>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <unordered_map>
#include <unordered_set>

#include "engine/Schedule.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowLayout.h"
#include "platform/qt/ScreenFit.h"
#include "platform/qt/StringGrid.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "platform/core/Cp1252.h"

namespace {

// Unit labels are Windows-1252 bytes; the screen wants Unicode.
QString ScreenText(const std::string& bytes) {
  return QString::fromStdString(platform::Cp1252ToUtf8(bytes));
}

QString UnitLabel(int slot) {
  return pdfFanCurves ? ScreenText(pdfFanCurves->unitLabel[slot]) : QString();
}

}  // namespace

void TFormMainWindow::WriteUnitCaptions() {
  const QString volume = UnitLabel(labelslot::kVolume);
  const QString pressure = UnitLabel(labelslot::kPressure);
  const QString temperature = UnitLabel(labelslot::kTemperature);
  const QString elevation = UnitLabel(labelslot::kElevation);
  const QString density = UnitLabel(labelslot::kDensity);
  LabelACFM->setText(volume);
  LabelSP->setText(QStringLiteral("Static Press (") + pressure + u')');
  LabelASP->setText(QStringLiteral("Additional SP (") + pressure + u')');
  LabelTemp->setText(QStringLiteral("Temperature (") + temperature + u')');
  ButtonAltBarPress->setText(QStringLiteral("Altitude (") + elevation + u')');
  LabelIS->setText(QStringLiteral("Inlet Static (") + pressure + u')');
  LabelStartTemp->setText(QStringLiteral("Start Temperature (") + temperature + u')');
  LabelDensity->setText(QStringLiteral("Density (") + density + u')');
  LabelMaxDesignTemp->setText(QStringLiteral("Max Design Temp (") + temperature + u')');
  if (RadioButtonWBTemp->isChecked()) {
    LabelTop->setText(QStringLiteral("Wet Bulb (") + temperature + u')');
  }
}

void TFormMainWindow::LayoutMainWindow() {
  WriteUnitCaptions();
  FitFrameToScreen();
  // The pages take their size when the window is laid out; the resize of a page places the
  // controls again (eventFilter), so placing now uses the size the pages have at this moment.
  PageWidth = ConditionsSheet->width();
  PageHeight = ConditionsSheet->height();
  PlaceControls();
  // A stored line selected in the grid keeps its row: on the Conditions page the working entry
  // is current while its line stays selected, and Add asks to store over that line.
  const int row = StringGridScheduleList->Row();
  if (schedule && row >= 1 && row < schedule->EntryCount) {
    RefreshScheduleAt(row);
  } else {
    RefreshSchedule();
  }
}

void TFormMainWindow::FitFrameToScreen() {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  setGeometry(MainWindowGeometryForScreen(screen->availableGeometry(),
                                          platform::qt::FrameMargins(*this)));
}

QWidget* TFormMainWindow::PlacedControl(const std::string& name) {
  // The first look-up learns every control named once in the window in one walk, instead of a
  // search through the whole window for each name.
  if (placedControls_.empty()) {
    std::unordered_map<std::string, QWidget*> named;
    std::unordered_set<std::string> repeated;
    for (QWidget* w : findChildren<QWidget*>()) {
      if (w->objectName().isEmpty()) continue;
      if (!named.try_emplace(w->objectName().toStdString(), w).second) {
        repeated.insert(w->objectName().toStdString());
      }
    }
    // A name given twice is left to the search, which decides which control has it.
    for (const auto& [n, w] : named) {
      if (!repeated.contains(n)) placedControls_.emplace(n, w);
    }
  }
  const QString objectName = QString::fromStdString(name);
  auto known = placedControls_.find(name);
  // A kept control counts only while it still lives in this window under the same name.
  if (known != placedControls_.end() && known->second && known->second->objectName() == objectName &&
      isAncestorOf(known->second)) {
    return known->second;
  }
  QWidget* found = findChild<QWidget*>(objectName);
  if (found) placedControls_[name] = found;
  return found;
}

void TFormMainWindow::PlaceControls() {
  const auto natural = [this](const std::string& name) {
    const QWidget* w = PlacedControl(name);
    return w ? w->sizeHint() : QSize();
  };
  const MainWindowPlacement placement = ComputeMainWindowLayout(PageWidth, PageHeight, natural);
  for (const auto& [name, rect] : placement.rects) {
    if (QWidget* w = PlacedControl(name)) w->setGeometry(rect);
  }
  for (size_t c = 0; c < placement.scheduleColumnWidths.size(); ++c) {
    StringGridScheduleList->setColumnWidth(static_cast<int>(c), placement.scheduleColumnWidths[c]);
    StringGridScheduleList->SetCell(static_cast<int>(c), 0, ScreenText(ScheduleGridHeaders[c]));
  }
  for (size_t c = 0; c < placement.solutionColumnWidths.size(); ++c) {
    StringGridSolution->setColumnWidth(static_cast<int>(c), placement.solutionColumnWidths[c]);
    StringGridSolution->SetCell(static_cast<int>(c), 0, ScreenText(SolutionGridHeaders[c]));
  }
}

bool TFormMainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Every page has the size of the page control's page area; only the page on show has it
  // for sure (a hidden page can still get a late resize to its size before it was shown).
  if (event->type() == QEvent::Resize && watched == TabControl->currentWidget()) {
    const QWidget* page = static_cast<QWidget*>(watched);
    if (page->width() != PageWidth || page->height() != PageHeight) {
      PageWidth = page->width();
      PageHeight = page->height();
      PlaceControls();
    }
  }
  return QMainWindow::eventFilter(watched, event);
}
