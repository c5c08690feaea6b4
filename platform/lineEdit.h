#pragma once

class QLineEdit;
class QWidget;

// The line edit that shows a control's text: the edit field itself, or a combo box's field.
// Null for any other control and for null.
QLineEdit* lineEditOf(QWidget* control);
