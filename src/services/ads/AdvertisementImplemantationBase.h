#pragma once
// One ad network as the advertising manager drives it. As far as rewarded videos go: whether
// one is ready, and a show that calls back once with the network's verdict (true only when the
// reward was granted). DummyAdvertisement is the stand-by network: nothing is ever ready.

#include <functional>
#include <string>

namespace qv {

class AdvertisementImplemantationBase {
public:
    virtual ~AdvertisementImplemantationBase() = default;
    virtual bool IsVideoReady() const = 0;
    virtual void ShowVideo(std::function<void(bool)> callback, const std::string& placement) = 0;
};

class DummyAdvertisement : public AdvertisementImplemantationBase {
public:
    bool IsVideoReady() const override { return false; }
    void ShowVideo(std::function<void(bool)> callback, const std::string&) override {
        if (callback) callback(true);
    }
};

} // namespace qv
