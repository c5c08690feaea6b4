#pragma once

#include "image/bmpImage.h"
#include "model/mapProjection.h"
#include "window/render/pixelBuffer.h"

// Whether a picture holds pixels that getPixel can read. A missing or unreadable file leaves an
// empty picture, and those are skipped instead of read.
bool holdsPixels(const CBmpImage& picture);

// Repeats the grass picture over the whole buffer, its top left pixel at (0, 0) and at every
// multiple of its width and height. An empty grass picture leaves the buffer as it was.
void tileGrass(CPixelBuffer& buffer, const CBmpImage& grass);

// Copies every pixel of the sprite, with no transparent colour, centred on the given pixel:
// with an even width the extra column lies right of it, with an even height the extra row below.
// What lies outside the buffer is cut off; an empty sprite leaves no mark.
void drawSpriteCentred(CPixelBuffer& buffer, const CBmpImage& sprite, FieldPixel centre);
