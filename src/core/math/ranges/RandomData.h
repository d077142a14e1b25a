#pragma once
// A weighted random pick over configured entries. The total is always recomputed from the
// entries: the stored total is editor data and may be stale, and a stale total would make some
// draws pick nothing (too large) or crowd onto the head of the list (too small).

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/basics/Log.h"
#include "platform/engine/basics/Random.h"

#include "core/content/MemberCodec.h"

namespace qv {

// An entry of a weighted pick; derive from it to carry what is picked.
struct RandomDataInfo {
    float Chance = 0.0f;        // the weight
    float ChancePercent = 0.0f; // editor data
};

template <typename T> class RandomData {
    static_assert(std::is_base_of_v<RandomDataInfo, T>, "RandomData entries derive from RandomDataInfo");

public:
    const std::vector<T>& Infos() const { return _infos; }
    std::vector<T>& Infos() { return _infos; }

    // The sum of the entries' usable weights (negative and NaN weights count as 0).
    float Total() const {
        float total = 0.0f;
        for (const T& info : _infos) total += Weight(info);
        return total;
    }

    // None for an empty list; otherwise the entry at which a draw in [0, total] falls.
    const T* RandomInfo() const {
        if (_infos.empty()) return nullptr;
        return RandomInfo(engine::Random::value());
    }

    // The same pick for a given draw r in [0, 1]: r = 0 gives the first entry, r = 1 the last
    // entry with weight.
    const T* RandomInfo(float r) const {
        if (_infos.empty()) return nullptr;
        ReportBadWeights();
        const float target = Total() * r;
        float running = 0.0f;
        for (const T& info : _infos) {
            running += Weight(info);
            if (target <= running) return &info;
        }
        // Only reachable for r above 1 or NaN.
        return nullptr;
    }

    // Editor data: the stored total, kept for the editor and ignored by the pick.
    float _summ = 0.0f;
    std::vector<T> _infos;

private:
    static float Weight(const T& info) { return info.Chance > 0.0f ? info.Chance : 0.0f; }

    void ReportBadWeights() const {
        for (size_t i = 0; i < _infos.size(); ++i) {
            const float chance = _infos[i].Chance;
            if (chance < 0.0f || std::isnan(chance)) {
                engine::Log::Error("RandomData: entry " + std::to_string(i) + " has the weight " +
                                   std::to_string(chance) + ", counted as 0");
            }
        }
    }
};

} // namespace qv

// File form: {"_summ": total, "_infos": [entries]}; the entries are records of T.
template <typename T>
struct engine::CustomCodec<qv::RandomData<T>> : qv::codec::RecordCodec<qv::RandomData<T>, engine::CustomCodec<qv::RandomData<T>>> {
    static constexpr const char* Name = "RandomData";
    static auto Fields() {
        return std::make_tuple(qv::codec::Field("_summ", &qv::RandomData<T>::_summ),
                               qv::codec::Field("_infos", &qv::RandomData<T>::_infos));
    }
};
