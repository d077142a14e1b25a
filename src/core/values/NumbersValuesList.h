#pragma once
// A keyed value list of numbers: the sum and the product of the contributions, computed once
// per change and read from their stored values in between.

#include "core/values/ValuesList.h"

namespace qv {

template <typename T> class NumbersValuesList : public ValuesList<T> {
public:
    T MergeValues(const T& value1, const T& value2) const override { return SumValues(value1, value2); }

    // The start of a product.
    virtual T DefaultMult() const = 0;
    virtual T SumValues(const T& oldValue, const T& newValue) const = 0;
    virtual T MultValues(const T& oldValue, const T& newValue) const = 0;

    T Sum() const {
        if (!this->IsChanged().Value()) return _lastSum;
        T result = this->Default();
        for (const T& v : this->_values) result = this->MergeValues(result, v);
        return result;
    }

    // An empty list multiplies to Default (zero), not to DefaultMult.
    T Multiplication() const {
        if (!this->IsChanged().Value()) return _lastMult;
        if (this->_values.empty()) return this->Default();
        T result = DefaultMult();
        for (const T& v : this->_values) result = MultValues(result, v);
        return result;
    }

protected:
    void ApplyChanged() override {
        ValuesList<T>::ApplyChanged();
        _lastMult = Multiplication();
        _lastSum = Sum();
    }

private:
    T _lastSum{};
    T _lastMult{};
};

} // namespace qv
