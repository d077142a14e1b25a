#pragma once
// A configured table from a state (usually an enumeration value) to a value; the first entry
// for a state wins.

#include <type_traits>
#include <vector>

#include "core/content/MemberCodec.h"

namespace qv {

// One entry of a state table (a type of its own, so that its file form can be given once for
// every T and E).
template <typename T, typename E> struct ValueContainerStateInfo {
    E State{};
    T Value{};
};

template <typename T, typename E> class ValueContainer {
public:
    using StateInfo = ValueContainerStateInfo<T, E>;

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

// File forms: a table is {"_infos": [entries]}, an entry {"State": e, "Value": v}.
template <typename T, typename E>
struct engine::CustomCodec<qv::ValueContainerStateInfo<T, E>>
    : qv::codec::RecordCodec<qv::ValueContainerStateInfo<T, E>, engine::CustomCodec<qv::ValueContainerStateInfo<T, E>>> {
    static constexpr const char* Name = "StateInfo";
    static auto Fields() {
        return std::make_tuple(qv::codec::Field("State", &qv::ValueContainerStateInfo<T, E>::State),
                               qv::codec::Field("Value", &qv::ValueContainerStateInfo<T, E>::Value));
    }
};

namespace qv::codec {
// The table itself, and the tables derived from it.
template <typename C> struct ValueContainerCodec : RecordCodec<C, ValueContainerCodec<C>> {
    static constexpr const char* Name = "ValueContainer";
    static auto Fields() { return std::make_tuple(Field("_infos", &C::_infos)); }
};
} // namespace qv::codec

template <typename T, typename E>
struct engine::CustomCodec<qv::ValueContainer<T, E>> : qv::codec::ValueContainerCodec<qv::ValueContainer<T, E>> {};
template <typename T, typename E>
struct engine::CustomCodec<qv::ValueContainerByEnum<T, E>> : qv::codec::ValueContainerCodec<qv::ValueContainerByEnum<T, E>> {};
