#pragma once

#include "model/units.h"

#include <cstddef>
#include <memory>
#include <vector>

// Destroys a unit as the class its kind names. Units have no virtual destructor, so deleting
// through a CUnit pointer would be wrong for every kind class; kinds outside 1 to 6 are plain
// units.
struct UnitDeleter {
    void operator()(CUnit* unit) const;
};

using UnitPtr = std::unique_ptr<CUnit, UnitDeleter>;

// The ordered units of a battlefield. It owns each unit once; the order is the order of insertion
// at its two ends, and every walk goes from first to last. The entries lie in one array, which a
// walk reads straight through; a battlefield is built by appending, with only two insertions at
// the front, and the array keeps its room when cleared for the next battlefield.
class UnitList {
    using Entries = std::vector<UnitPtr>;

  public:
    // Walks the units as const references; the walk never changes the list.
    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CUnit;
        using difference_type = std::ptrdiff_t;
        using pointer = const CUnit*;
        using reference = const CUnit&;

        const_iterator() = default;
        explicit const_iterator(Entries::const_iterator at) : at_(at) {}

        reference operator*() const { return **at_; }
        pointer operator->() const { return at_->get(); }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const const_iterator&) const = default;

      private:
        Entries::const_iterator at_;
    };

    UnitList() = default;
    UnitList(const UnitList&) = delete;
    UnitList& operator=(const UnitList&) = delete;
    // Destroys the units from front to back, as clear does.
    ~UnitList();

    // Moves every entry one place on.
    void insertFront(UnitPtr unit);
    void append(UnitPtr unit);

    bool isEmpty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    // Only on a list that is not empty.
    const CUnit& first() const { return *entries_.front(); }
    // Removes the first entry and hands its unit to the caller; an empty list hands back none.
    // Moves every other entry one place back.
    UnitPtr takeFirst();
    // Destroys the units from front to back and leaves the list empty.
    void clear();

    const_iterator begin() const { return const_iterator(entries_.begin()); }
    const_iterator end() const { return const_iterator(entries_.end()); }

  private:
    Entries entries_;
};

// Destroys every unit of the list, from the front to the back, and leaves it empty.
void clearUnits(UnitList& list);
