#pragma once

#include "platform/dialog.h"

#include <QAccessible>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class QWidget;

// Helpers for tests that drive real dialogs with Qt's test functions.

// Runs the dialog modally and calls script once its window is shown. A script must close
// the dialog; one that leaves it open fails the test, and the dialog is ended with Failed.
DialogResult runDialog(CDialog& dialog, const std::function<void()>& script);

struct ShownMessage {
    QString title;
    QString text;
    const QWidget* owner = nullptr; // the widget the box belongs to, null when it has none
    QRect geometry = {};            // where the box showed, in screen coordinates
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

// Makes window the active window, or no window of the program active when it is null, as the
// window system does when the user moves to another window or another program.
void makeActiveWindow(QWidget* window);

// One visible object of a window's accessibility tree, as a screen reader gets it.
struct AccessibleObject {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString value; // its value, or for a text object the text it holds
    QString path;  // the roles and names from the window down to it, for messages
    QStringList actions;
};

// Every visible object of the window's accessibility tree, depth first from the window itself.
// A child whose parent is not the object that lists it fails the test: a screen reader climbing
// from it would get lost.
std::vector<AccessibleObject> accessibleTree(QWidget& window);

// Whether a screen reader's user operates or reads an object of this role: buttons, fields,
// boxes, menu commands, labels and pictures; not the panes and groups that hold them.
bool isControlRole(QAccessible::Role role);

// Whether the object takes input, so that its name must say what it is rather than repeat
// what it holds.
bool takesInput(QAccessible::Role role);

// Checks that every control of the window has a name and that no control taking input is
// named by its value alone; returns how many controls of each role it checked.
std::map<QAccessible::Role, int> expectNamedControls(QWidget& window);
