#pragma once

#include "model/units.h"

#include <cstdint>
#include <string>

// What the status panel shows: for each of its nine rows a type label and the numbers of active
// and destroyed units. The fields stand in the order in which the panel exchange visits them.
struct StatusTally {
    std::int32_t radarActive = 0;
    std::int32_t radarDestroyed = 0;
    std::string radarLabel;
    std::int32_t defenderAirbasesActive = 0;
    std::int32_t defenderAirbasesDestroyed = 0;
    std::string defenderAirbasesLabel;
    std::int32_t defenderFightersActive = 0;
    std::int32_t defenderFightersDestroyed = 0;
    std::string defenderFightersLabel;
    std::int32_t sait1Active = 0;
    std::string sait1Label;
    std::int32_t sait2Active = 0;
    std::int32_t sait2Destroyed = 0;
    std::string sait2Label;
    std::int32_t strategicObjectActive = 0;
    std::int32_t strategicObjectDestroyed = 0;
    std::string strategicObjectLabel = "secret"; // no unit names the strategic object
    std::int32_t attackerAirbasesActive = 0;
    std::int32_t attackerAirbasesDestroyed = 0;
    std::string attackerAirbasesLabel;
    std::int32_t bombersActive = 0;
    std::int32_t bombersDestroyed = 0;
    std::int32_t attackerFightersActive = 0;
    std::int32_t attackerFightersDestroyed = 0;
    std::string attackerFightersLabel;
    std::string bombersLabel;
    std::int32_t sait1Destroyed = 0;

    bool operator==(const StatusTally&) const = default;
};

// Back to the values of a new tally: every count 0, every label empty but the strategic object's.
void resetTally(StatusTally& tally);

// Counts unit in its row, Destroyed if its status says so and Active otherwise, and for the rows
// that carry one sets the label to the unit's name. Units of unknown kind are skipped.
void tallyUnit(StatusTally& tally, const CUnit& unit);
