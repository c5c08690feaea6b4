#pragma once

#include <QIcon>
#include <QImage>

#include <span>

// Icon 128, the program's icon: one picture drawn twice, 32 by 32 and 16 by 16 pixels, in
// the 16 colours of appIconPalette, with transparent corners.
inline constexpr int largeIconSize = 32;
inline constexpr int smallIconSize = 16;

QIcon appIcon();

// One of the two pictures, by its size; a null image for any other size.
QImage appIconImage(int size);

// The 16 colours the pictures are drawn in.
std::span<const QRgb> appIconPalette();
