#pragma once

#include "model/battleSettings.h"
#include "model/mapProjection.h"
#include "model/point3.h"
#include "model/simAgents.h"
#include "model/unitList.h"

#include <cstdint>
#include <functional>
#include <span>

// The battlefield state that the main window owns for its whole life: the units, the map
// projection fitted to them and the counter behind the agents' identifiers. The status tally
// is the window's: it is recomputed from this state on every paint.
// It knows nothing of the window, so all of it builds and runs without one.
class CBattlefieldModel {
  public:
    // Calendar time in whole seconds; tests put a fixed clock in its place.
    using Clock = std::function<std::int64_t()>;

    // An empty clock means the system's calendar clock.
    explicit CBattlefieldModel(Clock clock = {});
    CBattlefieldModel(const CBattlefieldModel&) = delete;
    CBattlefieldModel& operator=(const CBattlefieldModel&) = delete;
    // No unit outlives the model.
    ~CBattlefieldModel();

    void clearUnits();
    // Replaces every unit with those that settings describes.
    void buildScenario(const BattleSettings& settings);
    void fitProjection(std::int32_t fieldWidth, std::int32_t fieldHeight);
    FieldPixel mapToField(const Point3& position) const;

    // The clock's seconds plus the counter, which then goes up by one.
    std::int32_t nextAgentId();
    // Starts the counter at 1, then gives each agent in turn host as owner and the next id.
    void wireAgents(CSimHost& host, std::span<CSimAgent* const> agents);

    const UnitList& unitList() const { return units_; }
    const MapProjection& projection() const { return projection_; }
    std::int32_t idCounter() const { return idCounter_; }

  private:
    Clock clock_;
    UnitList units_;
    MapProjection projection_;
    std::int32_t idCounter_ = 0;
};
