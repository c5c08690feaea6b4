#pragma once

#include <QIcon>
#include <QImage>

#include <span>

// The program's icon: one picture drawn twice, 32 by 32 pixels for large icons and 16 by 16
// for small ones, in the 16 colours of appIconPalette, with transparent corners. Pixel art at
// each size, not one picture scaled, so that the small icon stays legible.
inline constexpr int largeIconSize = 32;
inline constexpr int smallIconSize = 16;

QIcon appIcon();

// One of the two pictures, by its size; a null image for any other size.
QImage appIconImage(int size);

// The 16 colours the pictures are drawn in.
std::span<const QRgb> appIconPalette();
