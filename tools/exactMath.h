#pragma once

#include <cmath>

// The drawing computes with nothing but the operations that IEEE 754 rounds alike on every
// machine: add, subtract, multiply, divide and the square root, each rounded on its own (the tool
// is built without fused multiply-add). Library functions such as sin or hypot are rounded
// differently by different C libraries and processors, and one unit in the last place can move a
// sub-sample across an edge and change a pixel; the few the drawing needs are computed here.

// The length of the vector (x, y).
inline double lengthOf(double x, double y) {
    return std::sqrt(x * x + y * y);
}

// sin and cos by their Taylor series, summed from the smallest term up. Meant for angles of at
// most 1 radian, where the terms left out are far below a unit in the last place.
inline double sineOf(double angle) {
    const double square = angle * angle;
    double sum = 1.0;
    for (int n = 17; n >= 3; n -= 2) {
        sum = 1.0 - sum * square / (n * (n - 1));
    }
    return angle * sum;
}

inline double cosineOf(double angle) {
    const double square = angle * angle;
    double sum = 1.0;
    for (int n = 18; n >= 2; n -= 2) {
        sum = 1.0 - sum * square / (n * (n - 1));
    }
    return sum;
}
