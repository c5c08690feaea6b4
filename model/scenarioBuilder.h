#pragma once

#include "model/battleSettings.h"
#include "model/unitList.h"

// Replaces the battlefield in list with the one that settings describes. The list ends up as:
// strategic object, attackers' interceptor airbase, defenders' airbase, attackers' bomber airbase,
// radar, SAIT-1, SAIT-2, then the defenders' interceptors, the attackers' interceptors and the
// bombers, each in creation order. A count of 0 or less creates no aircraft of that class.
void buildScenario(UnitList& list, const BattleSettings& settings);
