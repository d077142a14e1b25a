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
template <typename T>
struct engine::CustomCodec<qv::PoolPreloadInfo<T>>
    : qv::codec::RecordCodec<qv::PoolPreloadInfo<T>, engine::CustomCodec<qv::PoolPreloadInfo<T>>> {
    static constexpr const char* Name = "PoolPreloadInfo";
    static auto Fields() {
        return std::make_tuple(qv::codec::Field("PoolObject", &qv::PoolPreloadInfo<T>::PoolObject),
                               qv::codec::Field("Config", &qv::PoolPreloadInfo<T>::Config));
    }
};
