/*
 * Finds weapon templates by the name of their game object and keeps a list of those names parallel
 * to the templates, which the lookup itself does not use.
 */
#include "gameplay/characters/attack/WeaponSettings.h"

#include "gameplay/characters/attack/WeaponBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

const WeaponInfo* WeaponSettings::GetWeaponInfo(const std::string& name) const {
    for (const WeaponInfo& info : _weaponsInfos)
        if (WeaponBase* weapon = info.WeaponTemplate.Get())
            if (weapon->gameObject()->GetName() == name) return &info;
    return nullptr;
}

const std::vector<std::string>& WeaponSettings::AvailableWeaponsNames() {
    WeaponSettings* settings = Instance();
    // Only the lengths are compared: 4 templates against 3 names cause a refill, 3 against 3 leave
    // the list untouched.
    if (settings->_availableWeaponsNames.size() != settings->_weaponsInfos.size()) settings->ValidateInEditor();
    return settings->_availableWeaponsNames;
}

void WeaponSettings::ValidateInEditor() {
    if (_availableWeaponsNames.size() == _weaponsInfos.size()) return;
    _availableWeaponsNames.clear();
    for (const WeaponInfo& info : _weaponsInfos) {
        WeaponBase* weapon = info.WeaponTemplate.Get();
        // An empty template still adds an empty string. This keeps both lists aligned by index and
        // equal in length; if it were skipped, every later call would rebuild the list again.
        _availableWeaponsNames.push_back(weapon ? weapon->gameObject()->GetName() : std::string());
    }
}

QV_REFLECT_RECORD(WeaponInfo).Field("WeaponTemplate", &WeaponInfo::WeaponTemplate);

const engine::TypeRegistration WeaponSettings::reflection =
    engine::TypeBuilder<WeaponSettings, engine::ScriptableObject>()
        .Field("_weaponsInfos", &WeaponSettings::_weaponsInfos)
        .Field("_availableWeaponsNames", &WeaponSettings::_availableWeaponsNames);

} // namespace qv
