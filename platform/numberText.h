#pragma once

#include <QString>

#include <cstdint>

// How numbers are written into edit fields and read back from them.

// A whole decimal number, optionally signed, with blanks around it allowed. Fails on
// anything else (12abc, 1.5, the empty text) and on values outside the 32-bit range.
bool parseWholeNumber(const QString& text, std::int32_t& value);

// A decimal number with optional exponent, blanks around it allowed. Fails on anything
// else, and on NaN and infinities, which no dialog field can hold as a number.
bool parseNumber(const QString& text, double& value);

// The shortest decimal text that reads back as exactly the same double: 240, -2, 0.1.
QString formatNumber(double value);
