#pragma once
// The lowered white panel that holds a chart's paint box in the database chart windows.
class QFrame;
class QWidget;
namespace platform::qt {
class PaintBox;
}

namespace inhouse {

// A sunken white panel named panelName whose paint box, named boxName, fills it.
QFrame* NewPaintPanel(QWidget* parent, const char* panelName, const char* boxName,
                      platform::qt::PaintBox*& box);

}  // namespace inhouse
