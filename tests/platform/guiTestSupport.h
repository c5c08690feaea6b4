#pragma once

#include "platform/dialog.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

// Helpers for tests that drive real dialogs with Qt's test functions.

// Runs the dialog modally and calls script once its window is shown. A script must close
// the dialog; one that leaves it open fails the test, and the dialog is ended with Failed.
DialogResult runDialog(CDialog& dialog, const std::function<void()>& script);

struct ShownMessage {
    QString title;
    QString text;
};

// Calls action and records every message box it opens, closing each with its OK button.
std::vector<ShownMessage> messagesDuring(const std::function<void()>& action);

// Replaces the text of an edit field or of a combo box's field as a user does: focus, select
// all, type (an empty text deletes).
void typeInto(QWidget* control, const QString& text);

// The text an edit field or a combo box's field shows.
QString shownText(QWidget* control);

// The id of the control that has the keyboard focus in the running dialog, or 0.
int focusedControlId(const CDialog& dialog);

// Presses and releases a key on the control that has the focus in the running dialog.
void pressKeyInDialog(const CDialog& dialog, Qt::Key key);
