// A collection kept in the order of its own comparison, over a vector of values.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

template <class T>
class TSortedCollection {
  public:
    // Room for capacity items is reserved at once. When the collection is full it grows by at
    // least growth items (and at least doubles, so that a growth step of 1 stays cheap).
    TSortedCollection(int capacity, int growth) : growth_(growth < 1 ? 1 : growth) {
        if (capacity > 0) items_.reserve(static_cast<std::size_t>(capacity));
    }
    virtual ~TSortedCollection() = default;

    // Negative when existing sorts before item, 0 when they are equal, positive otherwise.
    virtual int Compare(const T& existing, const T& item) const = 0;

    // The first index whose item does not sort before item (Compare(existing, item) < 0 means it
    // does); Count() when all do. A Compare that answers -1 for equal items, and never 0, thus
    // puts a new item behind its equals: equal items keep their insertion order.
    int Search(const T& item) const {
        int low = 0;
        int high = Count();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (Compare(items_[static_cast<std::size_t>(middle)], item) < 0) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return low;
    }

    // Inserts item at the place Search gives and returns that index.
    int Insert(T item) {
        const int index = Search(item);
        AtInsert(index, std::move(item));
        return index;
    }

    // Places item at index, 0 <= index <= Count(), without regard to the order.
    void AtInsert(int index, T item) {
        if (index < 0 || index > Count()) {
            throw std::out_of_range("TSortedCollection::AtInsert: index out of range");
        }
        if (items_.size() == items_.capacity()) {
            const std::size_t step = static_cast<std::size_t>(growth_);
            items_.reserve(items_.size() + (step > items_.size() ? step : items_.size()));
        }
        items_.insert(items_.begin() + index, std::move(item));
    }

    const T& At(int index) const {
        CheckIndex(index);
        return items_[static_cast<std::size_t>(index)];
    }

    void AtPut(int index, T item) {
        CheckIndex(index);
        items_[static_cast<std::size_t>(index)] = std::move(item);
    }

    int Count() const { return static_cast<int>(items_.size()); }
    int Capacity() const { return static_cast<int>(items_.capacity()); }
    void Clear() { items_.clear(); }

  private:
    void CheckIndex(int index) const {
        if (index < 0 || index >= Count()) {
            throw std::out_of_range("TSortedCollection: index out of range");
        }
    }

    std::vector<T> items_;
    int growth_;
};
