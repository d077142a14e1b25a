#pragma once
// A template to preload into the default pools, with how to preload it. Set in the editor on
// the components that preload (effect spawners, the levels manager).

#include <memory>

#include "core/pools/PoolPreloadConfig.h"

#include "core/content/MemberCodec.h"

namespace qv {

template <typename T> class PoolPreloadInfo {
public:
    std::shared_ptr<T> PoolObject;
    PoolPreloadConfig Config = PoolPreloadConfig::Default;

    static PoolPreloadInfo Default() { return {}; }
};

} // namespace qv

// File form {"PoolObject": template reference, "Config": {"PreloadType": n, "PoolInitializeCount": n}}.
template <typename T> struct engine::CustomCodec<qv::PoolPreloadInfo<T>> {
    static constexpr bool enabled = true;
    static void Read(const nlohmann::json& value, qv::PoolPreloadInfo<T>& out, ReadContext& context) {
        qv::codec::ReadMembers(value, context, "PoolPreloadInfo", [&](const std::string& key, const nlohmann::json& member) {
            if (key == "PoolObject") ReadValue(member, out.PoolObject, context);
            else if (key == "Config") ReadValue(member, out.Config, context);
            else return false;
            return true;
        });
    }
    static nlohmann::json Write(const qv::PoolPreloadInfo<T>& in, WriteContext& context) {
        return {{"PoolObject", WriteValue(in.PoolObject, context)}, {"Config", WriteValue(in.Config, context)}};
    }
};
