#pragma once

#include "model/battleSettings.h"

#include <cstdint>
#include <string>

// The aircraft of a test battlefield: how many of each class, and each class's type label.
struct AircraftMix {
    std::int32_t defenders = 0;
    std::int32_t attackers = 0;
    std::int32_t bombers = 0;
    std::string defenderType = "2";
    std::string attackerType = "3";
    std::string bomberType = "4";
};

// settings with the given aircraft; labels that differ per class show a mix-up of classes.
inline BattleSettings withAircraft(BattleSettings settings, const AircraftMix& mix) {
    settings.defenderInterceptorCount = mix.defenders;
    settings.attackerInterceptorCount = mix.attackers;
    settings.bomberCount = mix.bombers;
    settings.defenderInterceptorType = mix.defenderType;
    settings.attackerInterceptorType = mix.attackerType;
    settings.bomberType = mix.bomberType;
    return settings;
}

// The record the settings dialog holds once it has opened: the defaults with every type "1".
inline BattleSettings openedDefaults() {
    BattleSettings settings;
    settings.defenderInterceptorType = "1";
    settings.bomberType = "1";
    settings.attackerInterceptorType = "1";
    settings.radarType = "1";
    settings.sait1Type = "1";
    settings.sait2Type = "1";
    return settings;
}
