#pragma once

#include "model/statusTally.h"
#include "window/render/pixelBuffer.h"

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

class CBorvaneDlg;

// What the running main window shows, read from its widgets, and how it compares with what it
// should show.

// Every field of the status panel whose text is not the expected tally's value, described.
std::vector<std::string> panelMismatches(const CBorvaneDlg& window, const StatusTally& expected);

// The panel field that reading the panel back refuses, because its count is above what the
// panel takes: the first such field in reading order, or 0 when every count fits.
std::int32_t panelFieldRefusedOnReadBack(const StatusTally& shown);

// The battlefield picture grabbed from the window's client area, which paints it afresh.
QImage shownPicture(const CBorvaneDlg& window);

// Pixels that differ between the two pictures; -1 when their sizes differ.
std::int64_t differingPixels(const QImage& shown, const CPixelBuffer& expected);
std::int64_t differingPixels(const CPixelBuffer& shown, const CPixelBuffer& expected);
