#pragma once
// Contributions to one quantity from independent sources, each under its own text key, merged
// into one result. Every change recomputes the cached results at once and then announces that
// the list was refreshed, so readers never see a half-applied change.

#include <string>
#include <unordered_map>
#include <vector>

#include "core/math/ChangeableValue.h"
#include "core/values/ValuesText.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

template <typename T> class ValuesList {
public:
    ValuesList() { _isChanged.OnValueChangedEvent.Subscribe(this, &ValuesList::OnChanged); }
    virtual ~ValuesList() = default;
    ValuesList(const ValuesList&) = delete;
    ValuesList& operator=(const ValuesList&) = delete;

    engine::Event<> OnValueRefreshed;

    const ChangeableValue<bool>& IsChanged() const { return _isChanged; }
    const std::vector<T>& Values() const { return _values; }

    // The result of an empty list.
    virtual T Default() const = 0;
    // Combines an existing contribution, or a running result, with another value.
    virtual T MergeValues(const T& value1, const T& value2) const = 0;

    void SetValue(const std::string& key, const T& value) { AddValue(key, value, true); }

    void AddValue(const std::string& key, const T& value, bool shouldResetExisted) {
        if (auto it = _valuesIndexes.find(key); it != _valuesIndexes.end()) {
            const auto at = static_cast<std::size_t>(it->second);
            _values[at] = shouldResetExisted ? value : MergeValues(_values[at], value);
        } else {
            _values.push_back(value);
            _valuesIndexes[key] = static_cast<int>(_values.size()) - 1;
        }
        _isChanged.SetValue(true);
    }

    void RemoveValue(const std::string& key) {
        auto it = _valuesIndexes.find(key);
        if (it == _valuesIndexes.end()) return;
        const int position = it->second;
        _values.erase(_values.begin() + position);
        _valuesIndexes.erase(it);
        // Keys behind the removed one shift down with their contributions.
        for (auto& [otherKey, index] : _valuesIndexes)
            if (index > position) --index;
        _isChanged.SetValue(true);
    }

    T GetValue(const std::string& key) const {
        auto it = _valuesIndexes.find(key);
        return it == _valuesIndexes.end() ? Default() : _values[static_cast<std::size_t>(it->second)];
    }

    std::string ToString() const { return JoinValuesText(_values); }

protected:
    // Recomputes the cached results; runs only while IsChanged reads true.
    virtual void ApplyChanged() {}

    std::vector<T> _values;
    std::unordered_map<std::string, int> _valuesIndexes;

private:
    void OnChanged(bool isChanged) {
        if (!isChanged) return;
        ApplyChanged();
        _isChanged.SetValue(false);
        OnValueRefreshed.Invoke();
    }

    ChangeableValue<bool> _isChanged;
};

} // namespace qv
