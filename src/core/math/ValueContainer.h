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
template <typename T, typename E> struct engine::CustomCodec<qv::ValueContainerStateInfo<T, E>> {
    static constexpr bool enabled = true;
    static void Read(const nlohmann::json& value, qv::ValueContainerStateInfo<T, E>& out, ReadContext& context) {
        qv::codec::ReadMembers(value, context, "StateInfo", [&](const std::string& key, const nlohmann::json& member) {
            if (key == "State") ReadValue(member, out.State, context);
            else if (key == "Value") ReadValue(member, out.Value, context);
            else return false;
            return true;
        });
    }
    static nlohmann::json Write(const qv::ValueContainerStateInfo<T, E>& in, WriteContext& context) {
        return {{"State", WriteValue(in.State, context)}, {"Value", WriteValue(in.Value, context)}};
    }
};

namespace qv::codec {
// The table itself, and the tables derived from it.
template <typename C> struct ValueContainerCodec {
    static constexpr bool enabled = true;
    static void Read(const nlohmann::json& value, C& out, engine::ReadContext& context) {
        ReadMembers(value, context, "ValueContainer", [&](const std::string& key, const nlohmann::json& member) {
            if (key != "_infos") return false;
            engine::ReadValue(member, out._infos, context);
            return true;
        });
    }
    static nlohmann::json Write(const C& in, engine::WriteContext& context) {
        return {{"_infos", engine::WriteValue(in._infos, context)}};
    }
};
} // namespace qv::codec

template <typename T, typename E>
struct engine::CustomCodec<qv::ValueContainer<T, E>> : qv::codec::ValueContainerCodec<qv::ValueContainer<T, E>> {};
template <typename T, typename E>
struct engine::CustomCodec<qv::ValueContainerByEnum<T, E>> : qv::codec::ValueContainerCodec<qv::ValueContainerByEnum<T, E>> {};
