#pragma once
// The ad network of a phone as tests script it: a rewarded video ready or not, each show held
// until the test answers it (watched or not), the placements it was shown under.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/ads/AdvertisementImplemantationBase.h"

namespace qvtest {

class ScriptedAdvertisement : public qv::AdvertisementImplemantationBase {
public:
    bool ready = true;
    std::vector<std::function<void(bool)>> pending;
    std::vector<std::string> placements;
    bool IsVideoReady() const override { return ready; }
    void ShowVideo(std::function<void(bool)> callback, const std::string& placement) override {
        placements.push_back(placement);
        pending.push_back(std::move(callback));
    }
    // Answers the oldest show.
    void Answer(bool isSuccess) {
        ASSERT_FALSE(pending.empty());
        auto callback = std::move(pending.front());
        pending.erase(pending.begin());
        callback(isSuccess);
    }
};

} // namespace qvtest
