#pragma once

#include <ctime>

// The processor time the calling thread has used, the system's work on its behalf included, in
// seconds. Time spent waiting for a core on a busy machine does not count, so a benchmark that
// works in its own thread on memory and cached files measures its own work alone. Inline, so
// that reading the clock costs no call of our own around the system's.
inline double threadSeconds() {
    timespec now = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The thread's processor time that one run of work takes.
template <typename Work>
double threadSecondsOf(Work&& work) {
    const double start = threadSeconds();
    work();
    return threadSeconds() - start;
}
