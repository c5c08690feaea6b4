#pragma once

#include "model/point3.h"

#include <cstdint>
#include <memory>
#include <string_view>

// What a unit is. The code alone tells a unit's class: readers switch on it.
enum class UnitKind : std::int32_t {
    Fighter = 1,
    Bomber = 2,
    Radar = 3,
    SaitSite = 4,
    Airbase = 5,
    StrategicObject = 6,
};

// Which side a unit fights on. A value of 0 means the unit was given no side.
enum class Side : std::int32_t {
    Defender = 1,
    Attacker = 2,
};

// Readers take every value but Destroyed as active.
enum class UnitStatus : std::int32_t {
    Active = 1,
    Destroyed = 2,
};

// One unit of the battlefield: a plain record without virtual operations. The spare fields are
// set at construction and read by nothing: room reserved in every unit, with fixed starting
// values, so that behaviour added later can use it without changing how units are built.
struct CUnit {
    UnitKind kind{}; // 0 until the kind class sets its code
    std::int32_t spareA = 1;
    UnitStatus status = UnitStatus::Active;
    Point3 pos;
    Point3 dir;
    double spareB = 0.0;
    std::int32_t spareC = 0;
    Point3 spareVec;
    std::unique_ptr<char[]> name; // null: no name; otherwise a private NUL-terminated copy
    std::int32_t spareD = 1;
    Side side{}; // no side until the builder gives one
};

// Interceptors and bombers: constructed as fighters, the builder turns bombers into kind Bomber.
struct CAircraft : CUnit {
    CAircraft() { kind = UnitKind::Fighter; }

    std::int32_t spareE = 0;
    std::int32_t spareF = 0;
};

struct CRadar : CUnit {
    CRadar() { kind = UnitKind::Radar; }
};

struct CSaitSite : CUnit {
    CSaitSite() { kind = UnitKind::SaitSite; }
};

struct CAirbase : CUnit {
    CAirbase() { kind = UnitKind::Airbase; }
};

struct CStrategicObject : CUnit {
    CStrategicObject() { kind = UnitKind::StrategicObject; }
};

// The unit's name as text; a unit without a name reads as the empty text.
inline std::string_view unitName(const CUnit& unit) {
    return unit.name ? std::string_view(unit.name.get()) : std::string_view();
}

// A private NUL-terminated copy of text, exactly its length plus one byte.
std::unique_ptr<char[]> copyName(std::string_view text);
