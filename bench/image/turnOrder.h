#pragma once

#include <cstddef>
#include <vector>

// An order of turns for n contenders that, read as a cycle, lets every contender follow every
// other one exactly once: what one contender leaves in the caches and the allocator then falls
// on all alike. Each contender takes n - 1 turns.
std::vector<std::size_t> balancedTurns(std::size_t n);
