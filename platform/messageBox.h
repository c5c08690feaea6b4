#pragma once

#include <QString>

class QWidget;

// The program's display name, the title of its message boxes.
inline constexpr char programDisplayName[] = "borvane";

// Shows a modal warning with one OK button, titled with the program's display name.
void showWarning(QWidget* parent, const QString& text);
