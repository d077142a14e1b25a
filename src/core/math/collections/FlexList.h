#pragma once
// A list pre-filled with a marker element; new items take the first free (marker) slot before
// the list grows, so positions stay stable while slots are reused.

#include <vector>

namespace qv {

template <typename T> class FlexList : public std::vector<T> {
public:
    FlexList(int capacity, T defaultElement)
        : std::vector<T>(static_cast<size_t>(capacity > 0 ? capacity : 0), defaultElement),
          _defaultElement(std::move(defaultElement)) {}

    int Count() const { return static_cast<int>(this->size()); }

    // False for an index outside the list.
    bool IsDefaultAtIndex(int index) const {
        return index >= 0 && index < Count() && (*this)[static_cast<size_t>(index)] == _defaultElement;
    }

    void AddInDefault(T item) {
        for (int i = 0; i < Count(); ++i) {
            if (IsDefaultAtIndex(i)) {
                (*this)[static_cast<size_t>(i)] = std::move(item);
                return;
            }
        }
        this->push_back(std::move(item));
    }

    // Fills a free slot at index, else inserts there; an index outside the list falls back to AddInDefault.
    void AddItemAtIndex(T item, int index) {
        if (index < 0 || index >= Count()) {
            AddInDefault(std::move(item));
        } else if (IsDefaultAtIndex(index)) {
            (*this)[static_cast<size_t>(index)] = std::move(item);
        } else {
            this->insert(this->begin() + index, std::move(item));
        }
    }

private:
    T _defaultElement;
};

} // namespace qv
