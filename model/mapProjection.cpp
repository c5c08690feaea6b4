#include "model/mapProjection.h"

#include "base/truncate.h"

#include <cfloat>
#include <cmath>

namespace {

// Where doubles are worked out in wider registers (the x87 unit of 32-bit x86 keeps 64 bits of
// mantissa), a bound that lands exactly on the edge pixel elsewhere can come out a hair short
// of it there and truncate to the pixel before. Storing each step's result as a double rounds
// it as every other processor does. The compilers' own switches for this do not serve: GCC 12
// does not take -fexcess-precision=standard for C++, and clang ignores -ffloat-store.
double rounded(double value) {
#if FLT_EVAL_METHOD == 0
    return value;
#else
    const volatile double stored = value;
    return stored;
#endif
}

// The origin sits three quarters of the width from the left and half the height from the top.
constexpr double originFractionX = 0.75;
constexpr double originFractionY = 0.5;

// ln(abs(v) * compression + 1): x spans hundreds of units, y only tens.
constexpr double compressionX = 0.015;
constexpr double compressionY = 0.5;

// Every bound reaches at least its minimum extent; one that reaches or passes it gets the margin.
constexpr double margin = 100;
constexpr double minExtentMaxX = 1000;
constexpr double minExtentMinX = -100;
constexpr double minExtentMaxY = 200;
constexpr double minExtentMinY = -200;

struct Bounds {
    double minX = 0; // starting at 0 keeps the origin inside the bounds
    double maxX = 0;
    double minY = 0;
    double maxY = 0;
};

bool isAircraft(const CUnit& unit) {
    return unit.kind == UnitKind::Fighter || unit.kind == UnitKind::Bomber;
}

Bounds installationBounds(const UnitList& list) {
    Bounds bounds;
    for (const CUnit& unit : list) {
        if (isAircraft(unit)) {
            continue;
        }
        // NaN compares false both ways, so it never moves a bound.
        if (unit.pos.x < bounds.minX) {
            bounds.minX = unit.pos.x;
        } else if (unit.pos.x > bounds.maxX) {
            bounds.maxX = unit.pos.x;
        }
        if (unit.pos.y < bounds.minY) {
            bounds.minY = unit.pos.y;
        } else if (unit.pos.y > bounds.maxY) {
            bounds.maxY = unit.pos.y;
        }
    }
    return bounds;
}

double extendUp(double bound, double minExtent) {
    return bound < minExtent ? minExtent : rounded(bound + margin);
}

double extendDown(double bound, double minExtent) {
    return bound > minExtent ? minExtent : rounded(bound - margin);
}

// ln(abs(v) * compression + 1), each step rounded to a double.
double logDistance(double v, double compression) {
    return rounded(std::log(rounded(rounded(std::fabs(v) * compression) + 1)));
}

// Pixels from the origin to the edge over the log of the final bound: an integral bound lands on
// the edge pixel. The extents keep the log's argument at 2.5 or more, so it never divides by 0.
double scaleFor(double edgeDistance, double bound, double compression) {
    return rounded(std::fabs(edgeDistance) / logDistance(bound, compression));
}

// Pixel offset of a truncated world coordinate from the origin, along one axis. The coordinate is
// taken as a double before abs, since abs of the lowest 32-bit integer does not fit in one.
std::int32_t project(std::int32_t origin, std::int32_t world, double compression, double posScale,
                     double negScale) {
    const double distance = logDistance(static_cast<double>(world), compression);
    if (world > 0) {
        return truncateToInt32(rounded(origin - rounded(distance * posScale)));
    }
    return truncateToInt32(rounded(origin + rounded(distance * negScale)));
}

} // namespace

MapProjection fitProjection(const UnitList& list, std::int32_t fieldWidth,
                            std::int32_t fieldHeight) {
    MapProjection projection;
    projection.originX = truncateToInt32(fieldWidth * originFractionX);
    projection.originY = truncateToInt32(fieldHeight * originFractionY);

    const Bounds found = installationBounds(list);
    const double maxX = extendUp(found.maxX, minExtentMaxX);
    const double minX = extendDown(found.minX, minExtentMinX);
    const double maxY = extendUp(found.maxY, minExtentMaxY);
    const double minY = extendDown(found.minY, minExtentMinY);

    // Edge distances in doubles: the same numbers as in integers, without overflow on huge fields.
    const double originX = projection.originX;
    const double originY = projection.originY;
    projection.scalePosX = scaleFor(0 - originX, maxX, compressionX);
    projection.scaleNegX = scaleFor(originX - fieldWidth + 1, minX, compressionX);
    projection.scalePosY = scaleFor(0 - originY, maxY, compressionY);
    projection.scaleNegY = scaleFor(originY - fieldHeight + 1, minY, compressionY);
    return projection;
}

FieldPixel mapToField(const MapProjection& projection, const Point3& position) {
    const std::int32_t worldX = truncateToInt32(position.x);
    const std::int32_t worldY = truncateToInt32(position.y);
    return {project(projection.originX, worldX, compressionX, projection.scalePosX,
                    projection.scaleNegX),
            project(projection.originY, worldY, compressionY, projection.scalePosY,
                    projection.scaleNegY)};
}
