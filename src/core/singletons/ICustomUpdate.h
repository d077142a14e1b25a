#pragma once
// An object ticked by the custom updater.

namespace qv {

class ICustomUpdate {
public:
    virtual ~ICustomUpdate() = default;
    virtual void CustomUpdate(float deltaTime) = 0;
};

} // namespace qv
