#pragma once
// One configured value per platform. The game runs on Android and reads the Android value
// everywhere; the iOS value is kept so configuration files round-trip.

#include <string>

#include "core/content/MemberCodec.h"

namespace qv {

template <typename T> class MultiPlatformInfo {
public:
    MultiPlatformInfo() = default;
    MultiPlatformInfo(T android, T ios) : _android(std::move(android)), _ios(std::move(ios)) {}

    const T& Value() const { return _android; }
    const T& AndroidValue() const { return _android; }
    const T& IosValue() const { return _ios; }

    // Editor data.
    T _android{};
    T _ios{};
};

class MultiPlatformBoolInfo : public MultiPlatformInfo<bool> {
public:
    MultiPlatformBoolInfo() = default;
    MultiPlatformBoolInfo(bool android, bool ios) : MultiPlatformInfo<bool>(android, ios) {}
    static const MultiPlatformBoolInfo AllInclude;
};

inline const MultiPlatformBoolInfo MultiPlatformBoolInfo::AllInclude{true, true};

class MultiPlatformFloatInfo : public MultiPlatformInfo<float> {
public:
    MultiPlatformFloatInfo() = default;
    MultiPlatformFloatInfo(float android, float ios) : MultiPlatformInfo<float>(android, ios) {}
};

class MultiPlatformIntInfo : public MultiPlatformInfo<int> {
public:
    MultiPlatformIntInfo() = default;
    MultiPlatformIntInfo(int android, int ios) : MultiPlatformInfo<int>(android, ios) {}
};

class MultiPlatformStringInfo : public MultiPlatformInfo<std::string> {
public:
    MultiPlatformStringInfo() = default;
    MultiPlatformStringInfo(std::string android, std::string ios)
        : MultiPlatformInfo<std::string>(std::move(android), std::move(ios)) {}
};

} // namespace qv

// File form {"_android": v, "_ios": v}. The named kinds (MultiPlatformBoolInfo, ...) are
// registered records of the same two fields.
template <typename T>
struct engine::CustomCodec<qv::MultiPlatformInfo<T>>
    : qv::codec::RecordCodec<qv::MultiPlatformInfo<T>, engine::CustomCodec<qv::MultiPlatformInfo<T>>> {
    static constexpr const char* Name = "MultiPlatformInfo";
    static auto Fields() {
        return std::make_tuple(qv::codec::Field("_android", &qv::MultiPlatformInfo<T>::_android),
                               qv::codec::Field("_ios", &qv::MultiPlatformInfo<T>::_ios));
    }
};
