#pragma once
// A configured table from a state (usually an enumeration value) to a value; the first entry
// for a state wins.

#include <type_traits>
#include <vector>

namespace qv {

template <typename T, typename E> class ValueContainer {
public:
    struct StateInfo {
        E State{};
        T Value{};
    };

    const std::vector<StateInfo>& Infos() const { return _infos; }
    std::vector<StateInfo>& Infos() { return _infos; }
    void SetInfos(std::vector<StateInfo> infos) { _infos = std::move(infos); }

    // T's default value when no entry matches.
    T GetValue(const E& state) const {
        T value{};
        TryGetValue(state, value);
        return value;
    }

    bool TryGetValue(const E& state, T& value) const {
        for (const StateInfo& info : _infos) {
            if (info.State == state) {
                value = info.Value;
                return true;
            }
        }
        value = T{};
        return false;
    }

    // Editor data.
    std::vector<StateInfo> _infos;
};

template <typename T, typename E> class ValueContainerByEnum : public ValueContainer<T, E> {
    static_assert(std::is_enum_v<E>, "ValueContainerByEnum is keyed by an enumeration");
};

} // namespace qv
