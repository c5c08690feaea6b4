#pragma once

// The side of a large icon, in pixels: an icon control in a dialog shows its icon at this size,
// so a program's own large icon is drawn at it.
inline constexpr int largeIconSize = 32;
