// The battlefield at its largest: all three aircraft counts at 65536, 196,615 units in all.
// Each benchmark times its floor in the same loop, one run after the other, and reports
// vs_floor = our time / floor time. Both are timed in this thread's CPU time, so that time
// spent waiting for a core on a busy machine counts for neither.

#include "bench/support/quietStdout.h"
#include "bench/support/threadClock.h"
#include "model/battlefieldModel.h"
#include "model/statusTally.h"
#include "window/render/battlefieldView.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr std::int32_t maxCount = 65536;

BattleSettings largestBattlefield() {
    BattleSettings settings;
    settings.defenderInterceptorCount = maxCount;
    settings.attackerInterceptorCount = maxCount;
    settings.bomberCount = maxCount;
    // The texts the settings dialog starts with.
    for (std::string* text : {&settings.defenderInterceptorType, &settings.bomberType,
                              &settings.attackerInterceptorType, &settings.radarType,
                              &settings.sait1Type, &settings.sait2Type}) {
        text->assign(1, '1');
    }
    return settings;
}

// Heap bytes in use, with the allocator's own per-block overhead and large mapped blocks.
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The rebuild's floor: as many blocks of an aircraft's size as the rebuild allocates, freed and
// allocated anew each time. Like the battlefield, the blocks live from one run to the next, so
// both reuse the memory they freed instead of faulting in fresh pages.
class CBlockFloor {
  public:
    explicit CBlockFloor(std::size_t count) : blocks_(count) {
        for (void*& block : blocks_) {
            block = ::operator new(sizeof(CAircraft));
        }
    }
    CBlockFloor(const CBlockFloor&) = delete;
    CBlockFloor& operator=(const CBlockFloor&) = delete;
    ~CBlockFloor() { freeAll(); }

    void reallocate() {
        freeAll();
        for (void*& block : blocks_) {
            block = ::operator new(sizeof(CAircraft));
        }
        benchmark::ClobberMemory();
    }

  private:
    void freeAll() {
        for (void* block : blocks_) {
            ::operator delete(block, sizeof(CAircraft));
        }
    }

    std::vector<void*> blocks_;
};

// The blocks that building the battlefield allocates: every unit and every name.
std::size_t allocatedBlocks(const UnitList& list) {
    std::size_t blocks = 0;
    for (const CUnit& unit : list) {
        blocks += unit.name ? 2 : 1;
    }
    return blocks;
}

void BM_Rebuild(benchmark::State& state) {
    const BattleSettings settings = largestBattlefield();
    // The main window fits each new battlefield to its view's field; the view knows the field's
    // size once it is set up.
    CBattlefieldView view;
    {
        CQuietStdout quiet;
        view.initBattlefieldView(BORVANE_ASSETS_DIR);
    }

    // Memory of list, units and names together, from an empty model to a built one.
    double bytesPerUnit = 0;
    {
        const std::size_t before = heapInUse();
        CBattlefieldModel model;
        model.buildScenario(settings);
        bytesPerUnit = double(heapInUse() - before) / double(model.unitList().size());
    }

    CBattlefieldModel model;
    model.buildScenario(settings);
    CBlockFloor blocks(allocatedBlocks(model.unitList()));
    double ours = 0;
    double floor = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        model.buildScenario(settings); // destroys the previous battlefield first
        model.fitProjection(view.fieldWidth(), view.fieldHeight());
        benchmark::DoNotOptimize(model.projection());
        const double rebuild = threadSeconds() - start;
        state.SetIterationTime(rebuild);
        ours += rebuild;

        const double floorStart = threadSeconds();
        blocks.reallocate();
        floor += threadSeconds() - floorStart;
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(model.unitList().size()));
    state.counters["units"] = double(model.unitList().size());
    state.counters["blocks"] = double(allocatedBlocks(model.unitList()));
    state.counters["vs_floor"] = ours / floor;
    state.counters["bytes_per_unit"] = bytesPerUnit;
}
BENCHMARK(BM_Rebuild)->UseManualTime()->Unit(benchmark::kMillisecond);

// The bytes that a walk over the list can touch: the list's entries, the units and their names.
std::size_t walkedBytes(const UnitList& list) {
    std::size_t bytes = 0;
    for (const CUnit& unit : list) {
        const bool aircraft = unit.kind == UnitKind::Fighter || unit.kind == UnitKind::Bomber;
        bytes += sizeof(UnitPtr) + (aircraft ? sizeof(CAircraft) : sizeof(CUnit));
        if (unit.name) {
            bytes += unitName(unit).size() + 1;
        }
    }
    return bytes;
}

// The tally walk's floor: one sequential read over as many bytes.
std::uint64_t readAll(const std::vector<std::uint64_t>& words) {
    std::uint64_t sum = 0;
    for (std::uint64_t word : words) {
        sum += word;
    }
    return sum;
}

void BM_TallyWalk(benchmark::State& state) {
    CBattlefieldModel model;
    model.buildScenario(largestBattlefield());
    const std::size_t bytes = walkedBytes(model.unitList());
    std::vector<std::uint64_t> words(bytes / sizeof(std::uint64_t), 0x0101010101010101u);

    StatusTally tally;
    double ours = 0;
    double floor = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        resetTally(tally);
        for (const CUnit& unit : model.unitList()) {
            tallyUnit(tally, unit);
        }
        benchmark::DoNotOptimize(tally);
        const double walk = threadSeconds() - start;
        state.SetIterationTime(walk);
        ours += walk;

        const double floorStart = threadSeconds();
        benchmark::DoNotOptimize(readAll(words));
        floor += threadSeconds() - floorStart;
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(model.unitList().size()));
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes));
    state.counters["units"] = double(model.unitList().size());
    state.counters["vs_floor"] = ours / floor;
}
BENCHMARK(BM_TallyWalk)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
