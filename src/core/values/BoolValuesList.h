#pragma once
// A keyed value list of flags merged into one result; the AND and OR lists say how.

#include "core/values/ValuesList.h"

namespace qv {

class BoolValuesList : public ValuesList<bool> {
public:
    explicit BoolValuesList(bool defaultValue) : _default(defaultValue) {}

    bool Default() const override { return _default; }

    bool Result() const {
        if (!IsChanged().Value()) return _lastResult;
        bool result = _default;
        for (bool v : _values) result = MergeValues(result, v);
        return result;
    }

protected:
    void ApplyChanged() override {
        ValuesList<bool>::ApplyChanged();
        _lastResult = Result();
    }

private:
    // Before the first change this reads false, whatever the default.
    bool _lastResult = false;
    bool _default;
};

class AndBoolValuesList : public BoolValuesList {
public:
    AndBoolValuesList() : BoolValuesList(true) {}
    bool MergeValues(const bool& value1, const bool& value2) const override { return value1 && value2; }
};

class OrBoolValuesList : public BoolValuesList {
public:
    OrBoolValuesList() : BoolValuesList(false) {}
    bool MergeValues(const bool& value1, const bool& value2) const override { return value1 || value2; }
};

} // namespace qv
