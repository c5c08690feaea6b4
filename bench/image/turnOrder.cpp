#include "bench/image/turnOrder.h"

#include <algorithm>

// A round trip through the n(n - 1) ordered pairs: the edges of contender v lead to v + 1, ...,
// v + n - 1 (mod n), and Hierholzer's walk joins them.
std::vector<std::size_t> balancedTurns(std::size_t n) {
    if (n < 2) {
        return std::vector<std::size_t>(n, 0);
    }
    std::vector<std::size_t> nextStep(n, 1);
    std::vector<std::size_t> path = {0};
    std::vector<std::size_t> circuit;
    while (!path.empty()) {
        const std::size_t at = path.back();
        if (nextStep[at] < n) {
            path.push_back((at + nextStep[at]++) % n);
        } else {
            circuit.push_back(at);
            path.pop_back();
        }
    }
    // The walk comes back to where it started; as a cycle, the last step leads to the first.
    circuit.pop_back();
    std::reverse(circuit.begin(), circuit.end());
    return circuit;
}
