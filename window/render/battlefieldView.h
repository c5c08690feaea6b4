#pragma once

#include "image/bmpImage.h"
#include "model/battlefieldModel.h"
#include "model/statusTally.h"
#include "model/units.h"
#include "window/render/pixelBuffer.h"
#include "window/render/renderTarget.h"

#include <cstdint>
#include <filesystem>

// Draws the battlefield picture: tiled grass with the sprite of every ground installation
// centred on its projected position. The picture is composed off-screen and shown with one
// block copy, so the window never shows a half-drawn field. The main window owns one.
class CBattlefieldView {
  public:
    CBattlefieldView() = default;
    CBattlefieldView(const CBattlefieldView&) = delete;
    CBattlefieldView& operator=(const CBattlefieldView&) = delete;

    // Sets the field geometry, creates both buffers, tiles the grass into the background once
    // and loads the sprites. The six pictures are read by bare name from the working directory,
    // grass first; one that does not open there is read from pictureFolder (none when empty).
    // A picture that cannot be read stays empty: no grass leaves the background black, a
    // missing sprite draws nothing. One found in neither place is named on standard error.
    void initBattlefieldView(const std::filesystem::path& pictureFolder = {});

    // Rebuilds the picture and the tally from scratch: the background, then the tally of every
    // unit and the sprite of every installation in list order, so that later units cover
    // earlier ones. Then copies the finished picture to the window surface at
    // (fieldLeft, fieldTop). The model is only read; tally is reset and then filled. Refreshing
    // the status panel from the tally is the caller's part.
    void drawBattlefield(const CBattlefieldModel& model, StatusTally& tally,
                         CRenderTarget& windowSurface);

    // The sprite that units of this kind are drawn with; none for aircraft and unknown kinds.
    const CBmpImage* spriteFor(UnitKind kind) const;

    std::int32_t fieldWidth() const { return fieldWidth_; }
    std::int32_t fieldHeight() const { return fieldHeight_; }
    std::int32_t fieldLeft() const { return fieldLeft_; }
    std::int32_t fieldTop() const { return fieldTop_; }

    const CPixelBuffer& backgroundBuffer() const { return backgroundBuffer_; }
    const CPixelBuffer& compositionBuffer() const { return compositionBuffer_; }

    const CBmpImage& aircraftSprite() const { return aircraftSprite_; }
    const CBmpImage& radarSprite() const { return radarSprite_; }
    const CBmpImage& saitSiteSprite() const { return saitSiteSprite_; }
    const CBmpImage& airbaseSprite() const { return airbaseSprite_; }
    const CBmpImage& strategicObjectSprite() const { return strategicObjectSprite_; }

  private:
    // 0 until initBattlefieldView; then fixed for the window's life.
    std::int32_t fieldWidth_ = 0;
    std::int32_t fieldHeight_ = 0;
    std::int32_t fieldLeft_ = 0;
    std::int32_t fieldTop_ = 0;

    // The grass, tiled once; and the picture being composed, overwritten on every paint.
    CPixelBuffer backgroundBuffer_{0, 0};
    CPixelBuffer compositionBuffer_{0, 0};

    // The aircraft picture is loaded and kept, but no unit is drawn with it.
    CBmpImage aircraftSprite_;
    CBmpImage radarSprite_;
    CBmpImage saitSiteSprite_;
    CBmpImage airbaseSprite_;
    CBmpImage strategicObjectSprite_;
};
