#pragma once
// A two-item record (picked and total key cards travel as one).

#include <any>
#include <string>

#include "core/text/DefaultText.h"
#include "platform/engine/basics/Log.h"

namespace qv {

template <typename T, typename U> class Pair {
public:
    Pair() = default;
    Pair(T item1, U item2) : Item1(std::move(item1)), Item2(std::move(item2)) {}

    int Length() const { return 2; }

    // 0 gives Item1, 1 gives Item2; any other index is logged and gives an empty value.
    std::any operator[](int index) const {
        if (index == 0) return Item1;
        if (index == 1) return Item2;
        engine::Log::Error("Pair: index " + std::to_string(index) + " is out of range");
        return {};
    }

    // "(item1, item2)"; an empty item adds no text.
    std::string ToString() const { return "(" + DefaultText(Item1) + ", " + DefaultText(Item2) + ")"; }

    bool operator==(const Pair& other) const = default;

    T Item1{};
    U Item2{};
};

} // namespace qv
