/*
 * Stores values in insertion order and keeps separate records that tie each order to a position in
 * that storage. Lookups by rank go through the records, which are kept sorted from highest order
 * to lowest. Each edit ends by raising the change flag, whose handler runs the ApplyChanged hook,
 * lowers the flag and then announces the refresh. Positions in the records must match the storage
 * after each edit, so both are changed together.
 */
#pragma once
// Values kept under integer orders; the result is the value of the highest order. Orders are
// unique, so the sorted order of the records is fully determined.

#include <algorithm>
#include <string>
#include <vector>

#include "core/math/ChangeableValue.h"
#include "core/values/ValuesText.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

template <typename T> class PriorityValuesList {
public:
    // ValueIndex is a position in _values, not a rank; the rank is the record's own place in
    // _priorityInfos.
    struct PriorityInfo {
        int Order = 0;
        int ValueIndex = 0;
    };

    // The handler is bound to this object's address, which is why copying is deleted; that also
    // rules out implicit moves.
    PriorityValuesList() { _isChanged.OnValueChangedEvent.Subscribe(this, &PriorityValuesList::OnChanged); }
    virtual ~PriorityValuesList() = default;
    PriorityValuesList(const PriorityValuesList&) = delete;
    PriorityValuesList& operator=(const PriorityValuesList&) = delete;

    engine::Event<> OnValueRefreshed;

    const ChangeableValue<bool>& IsChanged() const { return _isChanged; }
    const std::vector<T>& Values() const { return _values; }
    const std::vector<PriorityInfo>& PriorityInfos() const { return _priorityInfos; }

    virtual T Default() const { return T{}; }

    // Replacing a value keeps its record and rank, so only a new order needs sorting. SetValue(5,
    // a) then SetValue(9, b) leaves the values as a, b and the records as 9 at index 1, 5 at index
    // 0.
    void SetValue(int order, const T& value) {
        if (PriorityInfo* info = Find(order)) {
            _values[static_cast<std::size_t>(info->ValueIndex)] = value;
        } else {
            _values.push_back(value);
            _priorityInfos.push_back({order, static_cast<int>(_values.size()) - 1});
            Sort();
        }
        _isChanged.SetValue(true);
    }

    void RemoveValue(int key) {
        auto it = std::find_if(_priorityInfos.begin(), _priorityInfos.end(), [key](const PriorityInfo& i) { return i.Order == key; });
        if (it == _priorityInfos.end()) return;
        const int valueIndex = it->ValueIndex;
        _values.erase(_values.begin() + valueIndex);
        _priorityInfos.erase(it);
        // Closes the gap left in storage. With 5 at index 0 and 9 at index 1, removing 5 moves the
        // value of 9 to index 0, so its record must drop from 1 to 0.
        for (PriorityInfo& info : _priorityInfos)
            if (info.ValueIndex > valueIndex) --info.ValueIndex;
        Sort();
        _isChanged.SetValue(true);
    }

    T GetValue(int key) const {
        for (const PriorityInfo& info : _priorityInfos)
            if (info.Order == key) return _values[static_cast<std::size_t>(info.ValueIndex)];
        return Default();
    }

    T MustPriorityValue() const {
        if (_priorityInfos.empty()) return Default();
        return _values[static_cast<std::size_t>(_priorityInfos.front().ValueIndex)];
    }

    // Returns up to count values, highest order first. A count of zero or less gives an empty
    // list, and one above the size gives all values.
    std::vector<T> ResultPriorityValue(int count) const {
        std::vector<T> result;
        for (int i = 0; i < count && i < static_cast<int>(_priorityInfos.size()); ++i)
            result.push_back(_values[static_cast<std::size_t>(_priorityInfos[static_cast<std::size_t>(i)].ValueIndex)]);
        return result;
    }

    std::string ToString() const { return JoinValuesText(_values); }

protected:
    virtual void ApplyChanged() {}

private:
    PriorityInfo* Find(int order) {
        for (PriorityInfo& info : _priorityInfos)
            if (info.Order == order) return &info;
        return nullptr;
    }
    void Sort() {
        std::sort(_priorityInfos.begin(), _priorityInfos.end(), [](const PriorityInfo& a, const PriorityInfo& b) { return a.Order > b.Order; });
    }
    // Lowering the flag can call this handler again, and the early return ends that nested call.
    // The flag is already down when subscribers run, so one that edits the list can raise it
    // again.
    void OnChanged(bool isChanged) {
        if (!isChanged) return;
        ApplyChanged();
        _isChanged.SetValue(false);
        OnValueRefreshed.Invoke();
    }

    std::vector<T> _values;
    std::vector<PriorityInfo> _priorityInfos;
    ChangeableValue<bool> _isChanged;
};

} // namespace qv
