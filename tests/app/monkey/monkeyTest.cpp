// A seeded random session of the whole program: the main window, the settings dialog and the
// About box, driven offscreen with Qt's test functions. BORVANE_MONKEY_SECONDS sets how long it
// runs (5 by default), BORVANE_MONKEY_SEED the seed (1 by default), and BORVANE_MONKEY_STEPS,
// when set, replays exactly that many main-window steps of the seed's session.
#include "tests/app/monkey/monkey.h"
#include "app/resources/versionInfo.h"
#include "tests/window/render/testPictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

namespace {

constexpr std::uint64_t defaultSeed = 1;
constexpr std::int64_t defaultSeconds = 5;

std::uint64_t numberFromEnvironment(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] == '\0') {
        return fallback;
    }
    return std::strtoull(value, nullptr, 10);
}

void printCounts(const MonkeyCounts& counts) {
    std::printf(
        "monkey: %lld main steps, %lld dialog steps, %lld windows, %lld settings dialogs, "
        "%lld confirmed battlefields (largest %zu units), %lld refused OKs, %lld refused "
        "panel read-backs, %lld About boxes, %lld list picks, %lld Default Settings\n",
        static_cast<long long>(counts.mainSteps), static_cast<long long>(counts.dialogSteps),
        static_cast<long long>(counts.windows), static_cast<long long>(counts.settingsDialogs),
        static_cast<long long>(counts.confirmedBattlefields), counts.largestBattlefield,
        static_cast<long long>(counts.refusedConfirms),
        static_cast<long long>(counts.refusedPanelReadBacks),
        static_cast<long long>(counts.aboutBoxes), static_cast<long long>(counts.comboPicks),
        static_cast<long long>(counts.defaultSettings));
    std::fflush(stdout);
}

struct MonkeyRun {
    MonkeyCounts counts;
    std::deque<std::string> lastSteps;
};

MonkeyRun runMonkey(const MonkeyLimits& limits) {
    setApplicationInfo(); // names the program, whose name titles the warnings
    CScopedCurrentPath inAssets{BORVANE_ASSETS_DIR};
    CMonkey monkey(limits);
    monkey.run();
    printCounts(monkey.counts());
    return {monkey.counts(), monkey.recentSteps()};
}

TEST(Monkey, RandomSessionKeepsEveryRule) {
    MonkeyLimits limits;
    limits.seed = numberFromEnvironment("BORVANE_MONKEY_SEED", defaultSeed);
    limits.duration =
        std::chrono::seconds(numberFromEnvironment("BORVANE_MONKEY_SECONDS", defaultSeconds));
    limits.mainSteps = static_cast<std::int64_t>(numberFromEnvironment("BORVANE_MONKEY_STEPS", 0));
    std::printf("monkey: seed %llu, %lld seconds%s\n", static_cast<unsigned long long>(limits.seed),
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::seconds>(limits.duration).count()),
                limits.mainSteps > 0
                    ? (", " + std::to_string(limits.mainSteps) + " main steps").c_str()
                    : "");
    std::fflush(stdout);
    EXPECT_GT(runMonkey(limits).counts.mainSteps, 0);
}

// A failure is replayed from its seed and step: the same seed and number of steps must take the
// same steps and meet the same dialogs, refusals and battlefields.
TEST(Monkey, ASeedAndAStepCountReplayTheSameSession) {
    MonkeyLimits limits;
    limits.seed = 20;
    limits.mainSteps = 12;
    const MonkeyRun first = runMonkey(limits);
    const MonkeyRun second = runMonkey(limits);
    ASSERT_FALSE(testing::Test::HasFailure());
    EXPECT_EQ(first.counts.mainSteps, limits.mainSteps);
    EXPECT_GT(first.counts.settingsDialogs, 0);
    EXPECT_TRUE(first.counts == second.counts);
    EXPECT_EQ(first.lastSteps, second.lastSteps);
    limits.seed = 21;
    EXPECT_NE(runMonkey(limits).lastSteps, first.lastSteps);
}

} // namespace
