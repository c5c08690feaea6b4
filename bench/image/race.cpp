#include "bench/image/race.h"

#include "bench/image/firstTouch.h"
#include "bench/image/turnOrder.h"
#include "bench/support/threadClock.h"

#include <malloc.h>

#include <algorithm>
#include <string>

namespace {

// The middle of a contender's times: a turn that the machine's other work interrupts moves it
// little, where it would move a mean a lot.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Freed memory stays with the process, and blocks up to the largest size the allocator allows
// come from its heap, not from fresh mappings: a contender then finds its blocks with their pages
// whoever ran before it, where otherwise the sizes and order of the blocks freed before decide
// whether the allocator hands pages back to the system and the next contender pays to fetch them
// again. Larger blocks, as the 24-bit picture's, always come fresh. The setting holds for the
// rest of the process and cannot be undone (it also ends the allocator's own adjustment of both
// thresholds), so the image rows run in a program of their own.
void keepFreedMemory() {
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        return true;
    }();
    (void)kept;
}

} // namespace

void race(benchmark::State& state, std::vector<Contender>& contenders, std::size_t pixelBytes) {
    keepFreedMemory();
    const std::vector<std::size_t> turns = balancedTurns(contenders.size());
    // One untimed cycle first: the allocator then holds the blocks a steady stream of calls
    // finds, for every contender alike, and the first timed turn follows the one it follows in
    // every later cycle.
    for (const std::size_t index : turns) {
        contenders[index].prepare();
        contenders[index].run();
    }
    for (auto _ : state) {
        double ourSeconds = 0;
        int ourTurns = 0;
        for (const std::size_t index : turns) {
            Contender& contender = contenders[index];
            contender.prepare();
            contender.seconds.push_back(threadSecondsOf(contender.run));
            if (index == 0) {
                ourSeconds += contender.seconds.back();
                ++ourTurns;
            }
        }
        state.SetIterationTime(ourSeconds / ourTurns);
    }
    const double ours = median(contenders.front().seconds);
    for (const Contender& contender : contenders) {
        const double theirs = median(contender.seconds);
        state.counters[std::string(contender.name) + "_ms"] = 1000.0 * theirs;
        if (&contender != &contenders.front()) {
            state.counters[std::string("vs_") + contender.name] = ours / theirs;
        }
    }
    const double touch = firstTouchSeconds(pixelBytes);
    state.counters["first_touch_ms"] = 1000.0 * touch;
    state.counters["first_touch_vs_ours"] = touch / ours;
    state.counters["first_touch_vs_floor"] = touch / median(contenders[1].seconds);
}
