#pragma once

// The reasons a test may be skipped for, as the test says them: a line of its own that
// checkSkips.sh, run over the results of every test run, looks for. A skip for any other reason
// fails the run. After the line, the test says what it could not do.
//     GTEST_SKIP() << skipReason(SkipReason::notRunningAsRoot) << "needs a file of another user";
enum class SkipReason {
    runningAsRoot,    // the test needs an ordinary user, and the superuser cannot become one here
    notRunningAsRoot, // the test needs the superuser
    // Under qemu-user for 32-bit x86, a thread that handles a signal comes back as another one:
    // tests of signals beside threads cannot run there.
    threadsLostToSignals,
};

constexpr const char* skipReason(SkipReason reason) {
    switch (reason) {
    case SkipReason::runningAsRoot:
        return "Skip reason: running as root\n";
    case SkipReason::notRunningAsRoot:
        return "Skip reason: not running as root\n";
    case SkipReason::threadsLostToSignals:
        return "Skip reason: threads lost to signals under the emulator\n";
    }
    return "";
}
