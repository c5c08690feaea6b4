#pragma once

#include "model/statusTally.h"

#include <cstdint>
#include <span>
#include <string>

// One field of the main window's status panel: the control that shows it and the tally field
// it shows, a counter or a label (the other one is null).
struct PanelRow {
    std::int32_t controlId;
    std::int32_t StatusTally::*counter;
    std::string StatusTally::*label;
};

// The panel's fields, three for each of its nine rows, in the order of the tally's fields. Both
// directions of the panel exchange walk them in this order.
std::span<const PanelRow> statusPanelRows();

// The largest count the panel reads back; one more fails the read-back.
inline constexpr std::int32_t largestPanelCount = 65535;
