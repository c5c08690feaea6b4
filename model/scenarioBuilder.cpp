#include "model/scenarioBuilder.h"

#include <cstdint>
#include <new>
#include <string_view>

namespace {

template <class Unit>
UnitPtr makeUnit() {
    return UnitPtr(new Unit);
}

UnitPtr makeAirbase(const Point3& pos, Side side) {
    UnitPtr airbase = makeUnit<CAirbase>();
    airbase->pos = pos;
    airbase->side = side;
    return airbase;
}

// The radar and the SAIT sites: placed, facing a direction, and named after their type.
template <class Unit>
UnitPtr makeFacingSite(const Point3& pos, const Point3& dir, std::string_view type) {
    UnitPtr site = makeUnit<Unit>();
    site->pos = pos;
    site->dir = dir;
    site->name = copyName(type);
    return site;
}

// Aircraft stay at the origin: the builder places none of them. Each gets its own name copy.
void appendAircraft(UnitList& list, std::int32_t count, UnitKind kind, Side side,
                    std::string_view type) {
    for (std::int32_t i = 0; i < count; ++i) {
        UnitPtr aircraft = makeUnit<CAircraft>();
        aircraft->kind = kind;
        aircraft->side = side;
        aircraft->name = copyName(type);
        list.append(std::move(aircraft));
    }
}

void addUnits(UnitList& list, const BattleSettings& settings) {
    // Only the attackers' interceptor airbase and the strategic object go in at the front, which
    // puts the strategic object first and the attackers' airbase before the defenders'.
    list.append(makeAirbase(settings.defenderAirbasePos, Side::Defender));
    list.insertFront(makeAirbase(settings.attackerAirbasePos, Side::Attacker));
    list.append(makeAirbase(settings.bomberAirbasePos, Side::Attacker));
    list.append(makeFacingSite<CRadar>(settings.radarPos, settings.radarDir, settings.radarType));
    list.append(
        makeFacingSite<CSaitSite>(settings.sait1Pos, settings.sait1Dir, settings.sait1Type));
    list.append(
        makeFacingSite<CSaitSite>(settings.sait2Pos, settings.sait2Dir, settings.sait2Type));

    appendAircraft(list, settings.defenderInterceptorCount, UnitKind::Fighter, Side::Defender,
                   settings.defenderInterceptorType);
    appendAircraft(list, settings.attackerInterceptorCount, UnitKind::Fighter, Side::Attacker,
                   settings.attackerInterceptorType);
    appendAircraft(list, settings.bomberCount, UnitKind::Bomber, Side::Attacker,
                   settings.bomberType);

    UnitPtr strategicObject = makeUnit<CStrategicObject>();
    strategicObject->pos = settings.strategicObjectPos;
    list.insertFront(std::move(strategicObject));
}

} // namespace

void buildScenario(UnitList& list, const BattleSettings& settings) {
    clearUnits(list);
    // Out of memory the battlefield stays as far as it was built: every unit made so far is
    // already owned by the list and goes with the next clearUnits.
    try {
        addUnits(list, settings);
    } catch (const std::bad_alloc&) {
    }
}
