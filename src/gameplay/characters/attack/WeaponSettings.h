#pragma once
// The weapon templates by name, loaded once from the resource root.

#include <string>
#include <vector>

#include "core/singletons/ScriptableSingleton.h"
#include "platform/engine/objects/Object.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class WeaponBase;

struct WeaponInfo {
    engine::Ref<WeaponBase> WeaponTemplate;
};

class WeaponSettings : public ScriptableSingleton<WeaponSettings> {
public:
    static constexpr const char* WeaponMethod = "AvailableWeaponsNames";

    // The first entry whose template's object name equals name, or null.
    const WeaponInfo* GetWeaponInfo(const std::string& name) const;
    static const std::vector<std::string>& AvailableWeaponsNames();
    // Rebuilds the name list when its length differs from the template list's.
    void ValidateInEditor();

    const std::vector<WeaponInfo>& WeaponsInfos() const { return _weaponsInfos; }

    // Editor data.
    std::vector<WeaponInfo> _weaponsInfos;
    std::vector<std::string> _availableWeaponsNames;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
