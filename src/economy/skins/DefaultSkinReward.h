#pragma once
// A skin of the character family: its id and the look it puts on characters and ragdolls.
// Ownership, prices and progress belong to the family handler.

#include <memory>
#include <string>

#include "economy/skins/SkinInfo.h"
#include "platform/assets/Asset.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class ISkinReward {
public:
    virtual ~ISkinReward() = default;
    virtual std::string Id() const = 0;
    virtual const qv::SkinInfo* SkinInfo() const = 0;
};

class DefaultSkinReward : public engine::ScriptableObject, public ISkinReward {
public:
    std::string Id() const override { return _skinId; }
    const qv::SkinInfo* SkinInfo() const override { return _skinInfo.get(); }
    const std::shared_ptr<RendererSkinInfo>& TypedSkinInfo() const { return _skinInfo; }

    // Authored data.
    std::string _skinId;
    std::shared_ptr<RendererSkinInfo> _skinInfo = std::make_shared<RendererSkinInfo>();

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
