#pragma once
// What every world-object connector has whatever its target kind: the level it belongs to
// and its key. A level hands its connectors out by key through this base.

#include <string>

#include "levels/CommonLevel.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace qv {

class WorldObjectConnectorCore : public engine::Behaviour {
public:
    virtual void Initialize() {}
    virtual void Dispose() {}

    const std::string& Type() const { return _type; }
    void SetType(std::string type) { _type = std::move(type); }
    CommonLevel* Level() const { return _level.Get(); }
    void SetLevel(CommonLevel* level) { _level = level; }

protected:
    engine::Ref<CommonLevel> _level;
    std::string _type;
};

} // namespace qv
