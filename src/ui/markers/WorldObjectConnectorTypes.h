#pragma once
// Keys of the world-object connectors a level may supply.

namespace qv {

struct WorldObjectConnectorTypes {
    static constexpr const char* Default = "Default";
};

} // namespace qv
