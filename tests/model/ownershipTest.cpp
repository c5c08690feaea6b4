#include "tests/model/allocationLog.h"

#include "model/battlefieldModel.h"
#include "model/scenarioBuilder.h"
#include "model/unitList.h"
#include "tests/model/settingsFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace {

// A block that the test expects to be released exactly once, with this size (0: unsized).
struct OwnedBlock {
    const void* block;
    std::size_t size;
};

std::size_t classSize(UnitKind kind) {
    switch (kind) {
    case UnitKind::Fighter:
    case UnitKind::Bomber:
        return sizeof(CAircraft);
    case UnitKind::Radar:
        return sizeof(CRadar);
    case UnitKind::SaitSite:
        return sizeof(CSaitSite);
    case UnitKind::Airbase:
        return sizeof(CAirbase);
    case UnitKind::StrategicObject:
        return sizeof(CStrategicObject);
    }
    return sizeof(CUnit);
}

// Every unit of the list with the size of its own class, then its name if it has one, in list
// order: the order in which clearing releases them.
std::vector<OwnedBlock> ownedBlocks(const UnitList& list) {
    std::vector<OwnedBlock> blocks;
    for (const CUnit& unit : list) {
        blocks.push_back({&unit, classSize(unit.kind)});
        if (unit.name) {
            blocks.push_back({unit.name.get(), 0});
        }
    }
    return blocks;
}

// Each expected block was released exactly once and with its size; the order of the unit blocks
// among all releases is the list order. Other releases (the list's own storage) are ignored.
void expectReleasedOnce(const std::vector<OwnedBlock>& expected) {
    const auto releases = allocationLog::releases();
    std::size_t lastAt = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "block " << i);
        std::size_t times = 0;
        for (std::size_t at = 0; at < releases.size(); ++at) {
            if (releases[at].block != expected[i].block) {
                continue;
            }
            ++times;
            EXPECT_EQ(releases[at].size, expected[i].size);
            if (expected[i].size != 0) {
                EXPECT_GE(at, lastAt) << "released out of list order";
                lastAt = at;
            }
        }
        EXPECT_EQ(times, 1u);
    }
}

BattleSettings namedSettings(std::int32_t fighters, std::int32_t attackers, std::int32_t bombers) {
    BattleSettings settings = withAircraft(
        {}, {.defenders = fighters,
             .attackers = attackers,
             .bombers = bombers,
             .defenderType = "Interceptor",
             .bomberType = "A bomber type long enough to leave the small string buffer"});
    settings.radarType = "1";
    settings.sait1Type = "2";
    settings.sait2Type = "";
    return settings;
}

TEST(Ownership, ClearUnitsReleasesEveryUnitAndNameOnceFrontToBack) {
    UnitList list;
    buildScenario(list, namedSettings(2, 1, 3));
    const std::vector<OwnedBlock> blocks = ownedBlocks(list);
    ASSERT_EQ(blocks.size(), 13u + 9u); // 13 units, 9 of them named

    allocationLog::startRecording();
    clearUnits(list);
    clearUnits(list); // a second call finds nothing to release
    allocationLog::stopRecording();
    EXPECT_TRUE(list.isEmpty());
    expectReleasedOnce(blocks);
}

TEST(Ownership, TwoRebuildsInARowReleaseEachBattlefieldOnce) {
    auto model = std::make_unique<CBattlefieldModel>();
    model->buildScenario(namedSettings(3, 0, 1));
    const std::vector<OwnedBlock> first = ownedBlocks(model->unitList());

    allocationLog::startRecording();
    model->buildScenario(namedSettings(1, 2, 0));
    allocationLog::stopRecording();
    expectReleasedOnce(first);
    const std::vector<OwnedBlock> second = ownedBlocks(model->unitList());

    allocationLog::startRecording();
    model->buildScenario(namedSettings(0, 0, 2));
    allocationLog::stopRecording();
    expectReleasedOnce(second);
    const std::vector<OwnedBlock> third = ownedBlocks(model->unitList());

    // The model releases what it still holds when it goes.
    allocationLog::startRecording();
    model.reset();
    allocationLog::stopRecording();
    expectReleasedOnce(third);
}

TEST(Ownership, RunningOutOfMemoryLeavesWhatWasBuiltOwnedByTheList) {
    const BattleSettings settings = namedSettings(2, 1, 3);
    UnitList full;
    buildScenario(full, settings);

    std::size_t previousSize = 0;
    for (std::size_t granted = 0; granted < 64; ++granted) {
        SCOPED_TRACE(testing::Message() << granted << " allocations granted");
        UnitList list;
        allocationLog::failAfter(granted);
        buildScenario(list, settings); // must not throw
        allocationLog::stopFailing();

        // Whatever was built is whole: the units that carry a name have it.
        ASSERT_LE(list.size(), full.size());
        EXPECT_GE(list.size(), previousSize);
        previousSize = list.size();
        for (const CUnit& unit : list) {
            const bool named =
                unit.kind != UnitKind::Airbase && unit.kind != UnitKind::StrategicObject;
            EXPECT_EQ(unit.name != nullptr, named);
        }
        // The units built so far go with the next clear, each once.
        const std::vector<OwnedBlock> blocks = ownedBlocks(list);
        allocationLog::startRecording();
        clearUnits(list);
        allocationLog::stopRecording();
        expectReleasedOnce(blocks);
    }
    EXPECT_EQ(previousSize, full.size()); // enough allocations build the whole battlefield
}

// Released sizes tell an aircraft from a plain unit only while the two differ.
static_assert(sizeof(CAircraft) > sizeof(CUnit));

TEST(Ownership, UnitsAreReleasedAsTheClassTheirKindNames) {
    UnitList list;
    auto bomber = std::make_unique<CAircraft>(); // an aircraft turned bomber is still an aircraft
    bomber->kind = UnitKind::Bomber;
    bomber->name = copyName("B");
    const CAircraft* bomberBlock = bomber.get();
    list.append(UnitPtr(bomber.release()));

    auto stray = std::make_unique<CUnit>(); // a kind outside 1 to 6 is a plain unit
    stray->kind = static_cast<UnitKind>(9);
    const CUnit* strayBlock = stray.get();
    list.append(UnitPtr(stray.release()));

    auto unnamed = std::make_unique<CAircraft>(); // no name: only the unit is released
    const CAircraft* unnamedBlock = unnamed.get();
    list.insertFront(UnitPtr(unnamed.release()));

    const std::vector<OwnedBlock> expected = {{unnamedBlock, sizeof(CAircraft)},
                                              {bomberBlock, sizeof(CAircraft)},
                                              {strayBlock, sizeof(CUnit)}};
    allocationLog::startRecording();
    clearUnits(list);
    allocationLog::stopRecording();
    expectReleasedOnce(expected);
}

TEST(Ownership, ARadarAgentReleasesTheRadarItHolds) {
    auto agent = std::make_unique<CRadarAgent>();
    agent->ownedRadar = std::make_unique<CRadar>();
    const std::vector<OwnedBlock> expected = {{agent->ownedRadar.get(), sizeof(CRadar)}};

    allocationLog::startRecording();
    agent.reset();
    allocationLog::stopRecording();
    expectReleasedOnce(expected);
}

} // namespace
