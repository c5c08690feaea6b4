#include "model/statusTally.h"

namespace {

void count(const CUnit& unit, std::int32_t& active, std::int32_t& destroyed) {
    // Any status but Destroyed, even one outside the known codes, counts as active.
    if (unit.status == UnitStatus::Destroyed) {
        ++destroyed;
    } else {
        ++active;
    }
}

// Whether label holds exactly the text of name, an absent name being the empty text. It stops at
// the label's length instead of measuring the name first: the tally runs this for every unit.
bool sameText(const std::string& label, const char* name) {
    if (name == nullptr) {
        return label.empty();
    }
    for (char c : label) {
        if (*name == '\0' || *name != c) {
            return false;
        }
        ++name;
    }
    return *name == '\0';
}

// Every unit of a labelled row overwrites the label, so the last one in the list wins. Most
// units of a row share one type, so the copy is skipped when the text is already there.
void setLabel(std::string& label, const char* name) {
    if (!sameText(label, name)) {
        label.assign(name == nullptr ? "" : name);
    }
}

} // namespace

void resetTally(StatusTally& tally) {
    tally = StatusTally();
}

void tallyUnit(StatusTally& tally, const CUnit& unit) {
    const char* name = unit.name.get();
    switch (unit.kind) {
    case UnitKind::Fighter:
        if (unit.side == Side::Defender) {
            count(unit, tally.defenderFightersActive, tally.defenderFightersDestroyed);
            setLabel(tally.defenderFightersLabel, name);
        } else {
            count(unit, tally.attackerFightersActive, tally.attackerFightersDestroyed);
            setLabel(tally.attackerFightersLabel, name);
        }
        return;
    case UnitKind::Bomber: // whatever its side
        count(unit, tally.bombersActive, tally.bombersDestroyed);
        setLabel(tally.bombersLabel, name);
        return;
    case UnitKind::Radar:
        count(unit, tally.radarActive, tally.radarDestroyed);
        setLabel(tally.radarLabel, name);
        return;
    case UnitKind::SaitSite:
        // SAIT sites are grouped by type: the first one found fixes SAIT-1's type, and a later
        // one of another type goes to SAIT-2. An empty SAIT-1 type takes any site.
        if (!tally.sait1Label.empty() && !sameText(tally.sait1Label, name)) {
            count(unit, tally.sait2Active, tally.sait2Destroyed);
            setLabel(tally.sait2Label, name);
        } else {
            count(unit, tally.sait1Active, tally.sait1Destroyed);
            setLabel(tally.sait1Label, name);
        }
        return;
    case UnitKind::Airbase:
        if (unit.side == Side::Defender) {
            count(unit, tally.defenderAirbasesActive, tally.defenderAirbasesDestroyed);
        } else {
            count(unit, tally.attackerAirbasesActive, tally.attackerAirbasesDestroyed);
        }
        return;
    case UnitKind::StrategicObject:
        count(unit, tally.strategicObjectActive, tally.strategicObjectDestroyed);
        return;
    }
}
