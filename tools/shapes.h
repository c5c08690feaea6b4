#pragma once

#include "tools/exactMath.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

// Shapes as signed distance functions: the distance in pixels from a point to the shape's edge,
// negative inside. Distances make outlines, rings and soft edges simple: a shape grown by d is
// its distance minus d. Coordinates are in pixels, (0, 0) being the top left corner of the
// top left pixel, so the centre of pixel (x, y) is (x + 0.5, y + 0.5).
using Shape = std::function<double(double x, double y)>;

struct Vec2 {
    double x = 0.0;
    double y = 0.0;
};

inline Shape circle(double cx, double cy, double radius) {
    return [=](double x, double y) { return lengthOf(x - cx, y - cy) - radius; };
}

// An axis-aligned box from (left, top) to (right, bottom).
inline Shape box(double left, double top, double right, double bottom) {
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    const double hx = (right - left) / 2, hy = (bottom - top) / 2;
    return [=](double x, double y) {
        const double dx = std::abs(x - cx) - hx, dy = std::abs(y - cy) - hy;
        return lengthOf(std::max(dx, 0.0), std::max(dy, 0.0)) + std::min(std::max(dx, dy), 0.0);
    };
}

// A segment from a to b with round ends, radius thick on either side.
inline Shape capsule(Vec2 a, Vec2 b, double radius) {
    return [=](double x, double y) {
        const double px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
        const double lengthSquared = bx * bx + by * by;
        const double t =
            lengthSquared > 0 ? std::clamp((px * bx + py * by) / lengthSquared, 0.0, 1.0) : 0.0;
        return lengthOf(px - bx * t, py - by * t) - radius;
    };
}

// An ellipse with half axes rx and ry, the rx axis along the unit vector axis (to the right
// unless given; a turn clockwise on screen has a positive y). The distance is approximate, which
// is plenty for edges a pixel or two wide.
inline Shape ellipse(double cx, double cy, double rx, double ry, Vec2 axis = {1.0, 0.0}) {
    const double c = axis.x, s = axis.y;
    return [=](double x, double y) {
        const double dx = x - cx, dy = y - cy;
        const double u = (dx * c + dy * s) / rx, v = (-dx * s + dy * c) / ry;
        return (lengthOf(u, v) - 1.0) * std::min(rx, ry);
    };
}

// A closed polygon through the given corners, in either winding.
inline Shape polygon(std::vector<Vec2> corners) {
    return [corners = std::move(corners)](double x, double y) {
        double nearestSquared = 1e300;
        bool inside = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Vec2 a = corners[j], b = corners[i];
            const double ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
            const double t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0);
            const double dx = wx - ex * t, dy = wy - ey * t;
            nearestSquared = std::min(nearestSquared, dx * dx + dy * dy);
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) {
                inside = !inside;
            }
        }
        const double distance = std::sqrt(nearestSquared);
        return inside ? -distance : distance;
    };
}

inline Shape unite(std::initializer_list<Shape> parts) {
    return [list = std::vector<Shape>(parts)](double x, double y) {
        double distance = 1e300;
        for (const Shape& part : list) {
            distance = std::min(distance, part(x, y));
        }
        return distance;
    };
}

inline Shape intersect(Shape a, Shape b) {
    return [=](double x, double y) { return std::max(a(x, y), b(x, y)); };
}

inline Shape subtract(Shape from, Shape cut) {
    return [=](double x, double y) { return std::max(from(x, y), -cut(x, y)); };
}

// The shape made larger (or, with a negative amount, smaller) on every side.
inline Shape grow(Shape shape, double amount) {
    return [=](double x, double y) { return shape(x, y) - amount; };
}

// A band of the given width along the shape's edge, inside it.
inline Shape rim(Shape shape, double width) {
    return intersect(shape, [=](double x, double y) { return -(shape(x, y) + width); });
}
