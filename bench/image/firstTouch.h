#pragma once

#include <cstddef>

// Clearing a block of fresh pages straight from the system, less clearing the same block once
// its pages are there: what first touches cost for a block of that size, in the thread's
// processor time. (Blocks from malloc may come back warm from an earlier call, so they do not
// show it reliably.)
double firstTouchSeconds(std::size_t bytes);
