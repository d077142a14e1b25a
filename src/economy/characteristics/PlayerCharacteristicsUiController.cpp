/*
 * Creates one view per characteristic from a template and keeps the views in step with the
 * manager. Initialize builds them from configuration alone, and Show fills in live values and
 * subscribes to changes. Hide and OnDestroy end the subscription, which matters because its
 * handler captures this object directly.
 */
#include "economy/characteristics/PlayerCharacteristicsUiController.h"

#include "economy/characteristics/PlayerCharacteristicsManager.h"
#include "economy/characteristics/PlayerCharacteristicsUiElement.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/ScreenBaseShowInfo.h"

namespace qv {

void PlayerCharacteristicsUiController::Initialize(const ScreenBaseShowInfo* info) {
    const auto* showInfo = dynamic_cast<const IPlayerCharacteristicsScreenShowInfo*>(info);
    if (!showInfo) return;
    _manager = showInfo->PlayerCharacteristicsManager();
    // Views are built only once. A later Initialize still takes over the new manager but keeps the
    // existing views, which are found by type.
    if (!_manager || !_created.empty()) return;
    PlayerCharacteristicsUiElement* source = _statUiTemplate.Get();
    if (!source) return;
    for (CurrentPlayerCharacteristicsInfo* characteristic : _manager->PlayerCharacteristics()) {
        auto* view = engine::Instantiate(source, _statsRoot.Get(), false);
        if (!view) continue;
        view->Setup(characteristic->Config());
        _created[characteristic->Type()] = view;
    }
}

void PlayerCharacteristicsUiController::Show() {
    if (!PlayerCharacteristicsManager::IsLive(_manager)) return;
    // Changes made while hidden were not delivered, so each view is brought up to date before
    // listening resumes.
    for (CurrentPlayerCharacteristicsInfo* characteristic : _manager->PlayerCharacteristics()) Refresh(characteristic);
    Unsubscribe();
    // Remembered apart from _manager, because Initialize may replace that while the token still
    // belongs to the earlier manager.
    _subscribed = _manager;
    _token = _manager->OnStatChangedEvent.Subscribe([this](CurrentPlayerCharacteristicsInfo* changed) { Refresh(changed); });
}

void PlayerCharacteristicsUiController::Hide() { Unsubscribe(); }

void PlayerCharacteristicsUiController::OnDestroy() {
    Unsubscribe();
    engine::Behaviour::OnDestroy();
}

void PlayerCharacteristicsUiController::Unsubscribe() {
    if (_token && PlayerCharacteristicsManager::IsLive(_subscribed)) _subscribed->OnStatChangedEvent.Unsubscribe(_token);
    _token = 0;
    _subscribed = nullptr;
}

void PlayerCharacteristicsUiController::Refresh(CurrentPlayerCharacteristicsInfo* info) {
    if (!info) return;
    if (PlayerCharacteristicsUiElement* view = View(info->Type())) view->Setup(*info);
}

// Null when no view was created for the type or its reference no longer resolves; Refresh then
// skips the change.
PlayerCharacteristicsUiElement* PlayerCharacteristicsUiController::View(PlayerCharacteristicsType type) const {
    auto it = _created.find(type);
    return it == _created.end() ? nullptr : it->second.Get();
}

const engine::TypeRegistration PlayerCharacteristicsUiController::reflection =
    engine::TypeBuilder<PlayerCharacteristicsUiController, engine::Behaviour>()
        .Field("_statsRoot", &PlayerCharacteristicsUiController::_statsRoot)
        .Field("_statUiTemplate", &PlayerCharacteristicsUiController::_statUiTemplate);

} // namespace qv
