#pragma once
// A pooled object that switches itself on and off, instead of its scene object being activated
// and deactivated by the pool.

namespace qv {

class IPoolEntity {
public:
    virtual ~IPoolEntity() = default;
    virtual void SwitchPoolObjectActivity(bool isActive) = 0;
};

} // namespace qv
