#pragma once
// The social SDK as the game's adapter uses it: initialised with a completion callback, then
// told of each app activation. A real binding implements this interface and is installed
// with DeviceServices::SetSocial.

#include <functional>

namespace engine {

class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // The callback runs once, when the SDK finished trying; IsInitialized tells the outcome.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
};

} // namespace engine
