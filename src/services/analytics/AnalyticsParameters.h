#pragma once
// The parameters of one analytics event: names with values, kept in the order they were first
// set (each service adapter converts the values its own way).

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace qv {

// `int` is the game's usual number; a 64-bit integer is kept apart because some services take
// it as a number where they take an `int` as text.
using AnalyticsValue = std::variant<bool, int, std::int64_t, double, std::string>;

class AnalyticsParameters {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsParameters() = default;
    AnalyticsParameters(std::initializer_list<Entry> entries) {
        for (const auto& e : entries) Set(e.first, e.second);
    }

    // Replaces the value of a name already present, in its place; otherwise appends.
    void Set(const std::string& name, AnalyticsValue value) {
        for (auto& e : _entries)
            if (e.first == name) {
                e.second = std::move(value);
                return;
            }
        _entries.emplace_back(name, std::move(value));
    }
    const AnalyticsValue* Find(const std::string& name) const {
        for (const auto& e : _entries)
            if (e.first == name) return &e.second;
        return nullptr;
    }
    bool Remove(const std::string& name) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it)
            if (it->first == name) {
                _entries.erase(it);
                return true;
            }
        return false;
    }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    const std::vector<Entry>& Entries() const { return _entries; }

    // The value as text: numbers in invariant form, bool as "True"/"False".
    static std::string ToText(const AnalyticsValue& value);

private:
    std::vector<Entry> _entries;
};

} // namespace qv
