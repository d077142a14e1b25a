/*
 * Builds one live characteristic per configured type and routes contributions to it by type and
 * key. Real changes go through SetValueForKey, whose event is relayed to the manager's own
 * subscribers. Previews touch only the offset, which raises nothing by itself, so the preview
 * methods raise the manager's event directly. Initialize must run before the other calls, because
 * until then no type is found.
 */
#include "economy/characteristics/PlayerCharacteristicsManager.h"

#include <cmath>

#include "core/content/ConfigLookup.h"
#include "platform/engine/basics/Log.h"

namespace qv {

namespace {
// Offsets come from float subtraction, so a difference this small counts as no preview when
// deciding whether to announce its removal.
constexpr float OffsetTolerance = 0.001f;

std::string TypeText(PlayerCharacteristicsType type) { return std::to_string(static_cast<int>(type)); }
} // namespace

void PlayerCharacteristicsManager::Initialize() {
    Singleton<PlayerCharacteristicsManager>::Initialize();
    _config = ConfigLookup::Get<PlayerCharacteristicsConfig>();
    // Destroys the characteristics of an earlier run, so pointers handed out before this call must
    // not be used afterwards.
    _playerCharacteristics.clear();
    if (!_config) {
        engine::Log::Error("PlayerCharacteristicsManager: no PlayerCharacteristicsConfig; the player has no characteristics");
        return;
    }
    for (const auto& entity : _config->Entities()) {
        if (!entity) continue;
        const PlayerCharacteristicsType type = entity->DefaultInfo.Type;
        if (Characteristic(type)) {
            // One characteristic per type: a second entity would replace the first one's live value.
            engine::Log::Error("PlayerCharacteristicsConfig \"" + _config->GetName() + "\": the type " + TypeText(type) +
                               " is listed twice; \"" + entity->GetName() + "\" is left out");
            continue;
        }
        auto info = std::make_unique<CurrentPlayerCharacteristicsInfo>(entity);
        // Subscribed before the default contribution is set, so that first value is relayed too.
        info->OnValueAdded.Subscribe([this](CurrentPlayerCharacteristicsInfo* changed) { OnStatChangedEvent.Invoke(changed); });
        // Has to come before SetPartCharacteristics, which finds the characteristic by searching
        // this list. Holding it by unique_ptr keeps its address fixed while the list grows.
        _playerCharacteristics.push_back(std::move(info));
        // The default is stored under its own slot key, so a later contribution with the same type
        // and key replaces it instead of adding to it.
        SetPartCharacteristics(entity->DefaultInfo);
    }
}

bool PlayerCharacteristicsManager::IsLive(const IPlayerCharacteristicsManager* manager) {
    if (!manager) return false;
    if (!dynamic_cast<const PlayerCharacteristicsManager*>(manager)) return true;
    return HasInstance() && Instance() == manager;
}

std::vector<CurrentPlayerCharacteristicsInfo*> PlayerCharacteristicsManager::PlayerCharacteristics() const {
    std::vector<CurrentPlayerCharacteristicsInfo*> result;
    result.reserve(_playerCharacteristics.size());
    for (const auto& info : _playerCharacteristics) result.push_back(info.get());
    return result;
}

CurrentPlayerCharacteristicsInfo* PlayerCharacteristicsManager::Characteristic(PlayerCharacteristicsType type) const {
    for (const auto& info : _playerCharacteristics)
        if (info->Type() == type) return info.get();
    return nullptr;
}

CurrentPlayerCharacteristicsInfo* PlayerCharacteristicsManager::Required(PlayerCharacteristicsType type, const char* operation) const {
    CurrentPlayerCharacteristicsInfo* info = Characteristic(type);
    if (!info) engine::Log::Error(std::string("PlayerCharacteristicsManager::") + operation + ": no characteristic of type " + TypeText(type));
    return info;
}

void PlayerCharacteristicsManager::SetPartCharacteristics(const PlayerCharacteristicsInfo& info) {
    if (auto* characteristic = Required(info.Type, "SetPartCharacteristics")) characteristic->SetValueForKey(info.Key(), info.Value);
}

void PlayerCharacteristicsManager::SetPartCharacteristics(const std::vector<PlayerCharacteristicsInfo>& infos) {
    for (const auto& info : infos) SetPartCharacteristics(info);
}

// Works by writing 0, so it raises the change event like any other contribution, and a key not
// seen before gains an entry at 0.
void PlayerCharacteristicsManager::RemovePartCharacteristics(const std::string& key, PlayerCharacteristicsType type) {
    if (auto* characteristic = Required(type, "RemovePartCharacteristics")) characteristic->SetValueForKey(key, 0);
}

// With a maximum of 100, a sum of 90 and a new key worth 30, the candidate clamps to 100 and the
// offset is 100 - 90 = 10, not 30. The stored contributions stay untouched.
void PlayerCharacteristicsManager::AddTemporary(const PlayerCharacteristicsInfo& info) {
    auto* characteristic = Required(info.Type, "AddTemporary");
    if (!characteristic) return;
    // The difference the candidate makes to what is shown: a candidate pushing the sum past a
    // bound moves the bars only as far as the bound.
    characteristic->SetValueOffset(characteristic->ClampedWith(info.Key(), info.Value) - characteristic->ClampedValue());
    OnStatChangedEvent.Invoke(characteristic);
}

void PlayerCharacteristicsManager::AddOneTemporary(const PlayerCharacteristicsInfo& info) {
    CleanTemporary(true);
    AddTemporary(info);
}

// Earlier offsets are zeroed first, so the new preview is not mixed with one left on another type.
void PlayerCharacteristicsManager::AddListTemporary(const std::vector<PlayerCharacteristicsInfo>& infos) {
    CleanTemporary(true);
    for (const auto& info : infos) AddTemporary(info);
}

void PlayerCharacteristicsManager::CleanTemporary(bool silent) {
    for (const auto& info : _playerCharacteristics) {
        // Read before the reset below, which would otherwise erase the answer. An offset of 0.0005
        // is still set to 0 but raises no event.
        const bool hadOffset = std::fabs(info->ValueOffset()) > OffsetTolerance;
        info->SetValueOffset(0);
        if (!silent && hadOffset) OnStatChangedEvent.Invoke(info.get());
    }
}

// Gives the clamped value without the preview offset, so a preview never changes what callers read
// here; an unlisted type is logged and reads 0.
float PlayerCharacteristicsManager::ValueForType(PlayerCharacteristicsType type) const {
    CurrentPlayerCharacteristicsInfo* info = Required(type, "ValueForType");
    return info ? info->ClampedValue() : 0.f;
}

} // namespace qv
