#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <vector>

// One reader or writer in a race: ours, the floor, a peer.
struct Contender {
    const char* name;
    std::function<void()> run;
    // Runs before each turn, outside the timed part.
    std::function<void()> prepare = [] {};
    std::vector<double> seconds = {};
};

// Runs the contenders in turns, in an order in which each follows every other one equally
// often (balancedTurns), one cycle untimed, then one cycle per iteration. A turn's time is the
// thread's processor time, so that the machine's other work does not count; the iteration's
// time is ours, the first contender's. The second contender is the floor.
//
// Counters: <name>_ms, every contender's median time; vs_<name>, our median over each other
// one's (vs_floor, vs_bottom_up, vs_stb, vs_qt). Fresh memory is slow to touch the first time:
// first_touch_ms is what first touches cost for a block of pixelBytes (firstTouchSeconds), and
// first_touch_vs_ours and first_touch_vs_floor that cost over our time and the floor's.
void race(benchmark::State& state, std::vector<Contender>& contenders, std::size_t pixelBytes);
