#pragma once

#include "platform/iconSize.h"

#include <QIcon>
#include <QImage>

#include <span>

// The program's icon: one picture drawn twice, at largeIconSize (the size a dialog's icon
// control shows) and at smallIconSize, in the 16 colours of appIconPalette, with transparent
// corners. Pixel art at each size, not one picture scaled, so that the small icon stays legible.
inline constexpr int smallIconSize = 16;

QIcon appIcon();

// One of the two pictures, by its size; a null image for any other size.
QImage appIconImage(int size);

// The 16 colours the pictures are drawn in.
std::span<const QRgb> appIconPalette();
