#pragma once

#include <QString>

class QWidget;

// Shows a modal warning with one OK button, titled with the application name that the program
// set at start-up.
void showWarning(QWidget* parent, const QString& text);
