#pragma once
// The dictionary of save data: reading a missing key stores and returns a default, so a save
// file lists every key that was ever asked about. Ordered by key so that save files come out
// the same for the same contents.

#include <map>
#include <utility>

namespace qv {

template <typename TKey, typename TValue> class SafeDictionary : public std::map<TKey, TValue> {
public:
    using std::map<TKey, TValue>::map;

    // The stored value, or defaultValue stored under key and returned.
    TValue& GetValueSave(const TKey& key, TValue defaultValue) {
        return this->try_emplace(key, std::move(defaultValue)).first->second;
    }

    // Reads (and on a miss stores) the default value; writes add or replace.
    TValue& operator[](const TKey& key) { return GetValueSave(key, TValue{}); }

    bool ContainsKey(const TKey& key) const { return this->find(key) != this->end(); }
    int Count() const { return static_cast<int>(this->size()); }
};

} // namespace qv
