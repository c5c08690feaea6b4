#pragma once

#include "model/point3.h"

#include <cstdint>
#include <string>

// The description of one battlefield before it is built. A plain value record: the settings
// dialog edits it and the scenario builder reads it. Only the dialog enforces ranges.
struct BattleSettings {
    std::int32_t defenderInterceptorCount = 0;
    std::int32_t attackerInterceptorCount = 0;
    std::int32_t bomberCount = 0;
    std::string defenderInterceptorType;
    std::string bomberType;
    std::string attackerInterceptorType;
    std::string radarType;
    std::string sait1Type;
    std::string sait2Type;
    Point3 radarPos{0, 0, 0};
    Point3 sait1Pos{6, 4, 0};
    Point3 sait2Pos{8, -2, 0};
    Point3 defenderAirbasePos{-3, -6, 0};
    Point3 bomberAirbasePos{240, -5, 0};
    Point3 attackerAirbasePos{240, 5, 0};
    Point3 strategicObjectPos{-7, -1, 0};
    Point3 sait1Dir{1, 0, 0};
    Point3 sait2Dir{1, 0, 0};
    Point3 radarDir{1, 0, 0};

    bool operator==(const BattleSettings&) const = default;
};
