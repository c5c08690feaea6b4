#pragma once

#include "model/battleSettings.h"
#include "model/battlefieldModel.h"
#include "model/statusTally.h"
#include "window/render/pixelBuffer.h"

#include <optional>
#include <string>

// What the main window must show for a battlefield, worked out apart from the window: a model
// of its own built from the settings, the tally counted over that model's units, and the picture
// a renderer of its own draws of it. No settings: the window before any battlefield was set.
// The renderer reads its pictures from the working directory, as the window's does.
class CExpectedBattlefield {
  public:
    explicit CExpectedBattlefield(const std::optional<BattleSettings>& settings);
    CExpectedBattlefield(const CExpectedBattlefield&) = delete;
    CExpectedBattlefield& operator=(const CExpectedBattlefield&) = delete;

    const std::optional<BattleSettings>& settings() const { return settings_; }
    const CBattlefieldModel& model() const { return model_; }
    const StatusTally& tally() const { return tally_; }
    const CPixelBuffer& picture() const { return picture_; }

  private:
    std::optional<BattleSettings> settings_;
    CBattlefieldModel model_;
    StatusTally tally_;
    CPixelBuffer picture_{0, 0};
};

// The first unit in which the two lists differ (kind, side, status, place, direction or name),
// or a difference in their lengths; empty when they hold the same units in the same order.
std::string firstUnitDifference(const UnitList& shown, const UnitList& expected);
