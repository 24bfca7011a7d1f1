/*
 * Builds a white frame whose one-pixel layout margin keeps the paint box off the sunken border,
 * and hands the box back through the reference for the caller to attach its painting.
 */
#include "inhouse/PaintPanel.h"

#include <QFrame>
#include <QVBoxLayout>

#include "platform/qt/PaintBox.h"

namespace inhouse {

QFrame* NewPaintPanel(QWidget* parent, const char* panelName, const char* boxName,
                      platform::qt::PaintBox*& box) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(panelName));
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setAutoFillBackground(true);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  panel->setPalette(white);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(1, 1, 1, 1);
  // The panel owns the box and deletes it.
  box = new platform::qt::PaintBox(panel);
  box->setObjectName(QString::fromLatin1(boxName));
  layout->addWidget(box);
  return panel;
}

}  // namespace inhouse
