#pragma once

#include <QFont>

// The one font of every dialog: its cell is the 6 by 13 pixels of the dialog base units, and
// it is narrow enough for the templates' labels to fit their rectangles.
QFont dialogFont();
