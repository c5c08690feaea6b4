#include "model/unitList.h"

#include <utility>

void UnitDeleter::operator()(CUnit* unit) const {
    // Each class releases its name with its own destruction; what differs is the size freed.
    switch (unit->kind) {
    case UnitKind::Fighter:
    case UnitKind::Bomber:
        delete static_cast<CAircraft*>(unit);
        return;
    case UnitKind::Radar:
        delete static_cast<CRadar*>(unit);
        return;
    case UnitKind::SaitSite:
        delete static_cast<CSaitSite*>(unit);
        return;
    case UnitKind::Airbase:
        delete static_cast<CAirbase*>(unit);
        return;
    case UnitKind::StrategicObject:
        delete static_cast<CStrategicObject*>(unit);
        return;
    }
    delete unit;
}

UnitList::~UnitList() {
    clear();
}

void UnitList::insertFront(UnitPtr unit) {
    entries_.insert(entries_.begin(), std::move(unit));
}

void UnitList::append(UnitPtr unit) {
    entries_.push_back(std::move(unit));
}

UnitPtr UnitList::takeFirst() {
    if (entries_.empty()) {
        return nullptr;
    }
    UnitPtr unit = std::move(entries_.front());
    entries_.erase(entries_.begin());
    return unit;
}

void UnitList::clear() {
    // Each unit goes before the next one, front to back; the emptied entries go in one step.
    for (UnitPtr& unit : entries_) {
        unit.reset();
    }
    entries_.clear();
}

void clearUnits(UnitList& list) {
    list.clear();
}
