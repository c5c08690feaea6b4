#pragma once

#include <cstdint>

// How a modal run of a dialog ended.
enum class DialogResult : std::int32_t {
    Confirmed = 1,
    Cancelled = 2,
    Failed = -1, // the dialog could not be shown
};

// Which way a dialog's data exchange moves its values.
enum class ExchangeDirection : std::int32_t {
    ToControls = 0,
    FromControls = 1,
};
