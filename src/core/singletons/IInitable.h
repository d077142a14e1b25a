#pragma once
// The set-up hook of services.

namespace qv {

class IInitable {
public:
    virtual ~IInitable() = default;
    virtual void Initialize() = 0;
};

} // namespace qv
