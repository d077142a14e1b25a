#pragma once
// A part that is told once when the screen (or caller) owning it is created.

namespace qv {

class IScreenComponentCreate {
public:
    virtual ~IScreenComponentCreate() = default;
    virtual void Create() = 0;
};

} // namespace qv
