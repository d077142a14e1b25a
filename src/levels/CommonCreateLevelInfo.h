#pragma once
// A request to build a level; the levels code fills in what a request carries.

namespace qv {

class CommonCreateLevelInfo {
public:
    virtual ~CommonCreateLevelInfo() = default;
    bool IsAsyncLoad = false;
};

} // namespace qv
