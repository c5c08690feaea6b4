#pragma once

#include <QString>

#include <cstdint>
#include <string>

class QDialog;
class QWidget;

// How the monkey reaches the program's widgets: where keys go, which control holds the focus,
// and typing as key presses.

// A text as a step's description shows it: its first 60 characters.
std::string shortText(const QString& value);

// The widget keys go to: the window's focus widget, or the window itself.
QWidget* keyTarget(QWidget& window);

// Makes the window the active one, as a user's click on it does; its shortcuts need that.
void activate(QWidget& window);

// The control of the window's client area that holds the focus, by id; 0 for none.
std::int32_t focusedControlId(const QDialog& window);

// Types text into target as key presses, one per character; characters beyond ASCII come as the
// text of a key the keyboard has no code for, as an input method sends them. Stops when window
// closes: nobody types into a closed window.
void typeText(QWidget& window, QWidget* target, const QString& typed);

// Selects all of the field's text and deletes it, as a user does before typing over it.
void clearField(QWidget* target);
