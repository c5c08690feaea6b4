#pragma once

class QKeySequence;
class QMenuBar;

// Lets key enter a menu bar from anywhere in the bar's window, as Alt pressed and released alone
// does: the focus moves to the bar with its first enabled command highlighted, Left and Right
// move, Return and Space run the highlighted command, and Escape, Alt or key again give the
// focus back to where it was. A screen reader that watches every key can keep a lone Alt from
// reaching the bar; F10 is the usual other key, on Windows and in GTK programs alike.
//
// The bar's keyboard mode is Qt's, which the style gives a bar only when it offers Alt
// navigation of the menu bar (QStyle::SH_MenuBar_AltKeyNavigation); under a style that does not,
// the bar answers neither Alt nor key, and key leaves the focus where it is.
//
// A command that opens a window of its own takes the focus from the bar; the focus then goes
// back to where it was before the bar, not to the bar, once the bar's window is active again.
void addMenuBarKey(QMenuBar& menuBar, const QKeySequence& key);
