#pragma once
// The concrete number lists: integers, floats, doubles and 3-vectors. Those built from start
// values apply each (key, value) pair as its own change, in list order.

#include <string>
#include <utility>
#include <vector>

#include "core/values/NumbersValuesList.h"
#include "platform/engine/basics/Math.h"

namespace qv {

template <typename T> class SummedValuesList : public NumbersValuesList<T> {
public:
    T Default() const override { return T(0); }
    T DefaultMult() const override { return T(1); }
    T SumValues(const T& oldValue, const T& newValue) const override { return oldValue + newValue; }
    // Vectors multiply component-wise; nothing in the game reads a vector product.
    T MultValues(const T& oldValue, const T& newValue) const override { return oldValue * newValue; }

protected:
    void SetAll(const std::vector<std::pair<std::string, T>>& startValues) {
        for (const auto& [key, value] : startValues) this->SetValue(key, value);
    }
};

class IntValuesList : public SummedValuesList<int> {
public:
    IntValuesList() = default;
    explicit IntValuesList(const std::vector<std::pair<std::string, int>>& startValues) { SetAll(startValues); }
};

class FloatValuesList : public SummedValuesList<float> {
public:
    FloatValuesList() = default;
    explicit FloatValuesList(const std::vector<std::pair<std::string, float>>& startValues) { SetAll(startValues); }
};

class DoubleValuesList : public SummedValuesList<double> {};

class Vector3ValuesList : public SummedValuesList<engine::Vector3> {
public:
    Vector3ValuesList() = default;
    explicit Vector3ValuesList(const std::vector<std::pair<std::string, engine::Vector3>>& startValues) {
        SetAll(startValues);
    }
};

} // namespace qv
