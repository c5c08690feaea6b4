#pragma once

#include "platform/dialogTemplate.h"

#include <QString>

class QWidget;

// Creates the Qt widget for one template control as a child of the dialog's client area,
// which owns it. The widget's object name is the control's id and its accessible name the
// control's label (a combo box's field and list carry the label too), so tests and assistive
// tools can find it.
QWidget* createControl(const ControlTemplate& control, QWidget& clientArea);

// The text of a control without the ampersands that mark keyboard shortcuts ("&&" is one
// ampersand).
QString textWithoutShortcutMarks(std::string_view text);
