#pragma once
// The tool windows that the main window's menus show. Each form sets its pointer when it is
// created and clears it when destroyed; a window not built yet stays null and its menu command
// does nothing.
#include "inhouse/InHouseForms.h"
#include "tools/ToolForms.h"

class QWidget;

// Shows a hidden window in its normal state; a visible one goes from normal to minimised and
// from minimised or maximised back to normal. Returns the new state flags (0 for no window).
int ToggleToolWindow(QWidget* window);
