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
    clearUnits(*this);
}

void UnitList::insertFront(UnitPtr unit) {
    entries_.push_front(std::move(unit));
}

void UnitList::append(UnitPtr unit) {
    entries_.push_back(std::move(unit));
}

UnitPtr UnitList::takeFirst() {
    if (entries_.empty()) {
        return nullptr;
    }
    UnitPtr unit = std::move(entries_.front());
    entries_.pop_front();
    return unit;
}

void clearUnits(UnitList& list) {
    while (!list.isEmpty()) {
        list.takeFirst(); // the unit handed back is destroyed here, before the next one
    }
}
