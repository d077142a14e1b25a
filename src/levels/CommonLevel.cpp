/*
 * Moves a level through its states and passes each step on to the entities found under its object.
 * Initialize fills the entity list that the start, finish and dispose steps then walk, so a level
 * never initialised has nobody to tell. In each step the state changes first and the entities are
 * called later, which lets them read the new state. A manager drives the steps from outside and
 * hears the result through OnLevelFinished.
 */
#include "levels/CommonLevel.h"

#include "levels/CameraController.h"
#include "levels/level/CommonLevelChildLoader.h"
#include "levels/level/ICommonLevelEntity.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "levels/catalogue/CommonLevelInfo.h"

namespace qv {

engine::Transform* CommonLevel::PlayableGameCenterPoint() const {
    // Asks the virtual getter, not the field, so a derived level that supplies another rig changes
    // this result too.
    CameraController* controller = GetCameraController();
    return controller ? controller->transform() : nullptr;
}

const std::shared_ptr<CommonLevelFinishInfo>& CommonLevel::FinishInfo() {
    // The record is kept once made, so the win flag set in PreFinishImpl is the one
    // OnLevelFinished listeners receive.
    if (!_finishInfo) _finishInfo = DefaultFinishInfo();
    return _finishInfo;
}

float CommonLevel::PlayTime() const { return engine::Time::time() - _timeStart; }

void CommonLevel::SetLevelChildLoader(CommonLevelChildLoader* loader) { _levelChildLoader = loader; }

bool CommonLevel::IsTutorial() {
    if (!_isTutorial) _isTutorial = _tutorialType != "None";
    return *_isTutorial;
}

void CommonLevel::SetCurrentState(CommonLevelState state) {
    if (state == _currentState) return;
    _currentState = state;
    OnLevelStateChanged.Invoke(state);
}

void CommonLevel::CollectLevelEntities() {
    _levelEntities.clear();
    for (ICommonLevelEntity* entity : gameObject()->GetComponentsInChildren<ICommonLevelEntity>(false)) {
        auto* behaviour = dynamic_cast<engine::Behaviour*>(entity);
        // Only behaviours can be switched off; an entity that is another kind of component is kept
        // without this test.
        if (behaviour && !behaviour->enabled()) continue;
        _levelEntities.push_back({engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(entity)), entity});
    }
}

void CommonLevel::ForEachLevelEntity(const std::function<void(ICommonLevelEntity&)>& step) {
    // Walks a copy, so a step that refills the list does not invalidate the loop.
    for (const LevelEntity& entry : std::vector(_levelEntities))
        if (entry.Component) step(*entry.Entity);
}

void CommonLevel::Initialize() {
    _isBossLevel = _levelType == LevelTypes::Boss;
    _isNormalLevel = _levelType == LevelTypes::Normal;
    _isBonusLevel = _levelType == LevelTypes::Bonus;
    // Must come before CollectLevelEntities, or entities the loader puts under this object would
    // miss every later call.
    if (CommonLevelChildLoader* loader = _levelChildLoader.Get()) loader->LoadTemplatesToLevel();
    SetCurrentState(CommonLevelState::Initialized);
    if (CameraController* controller = _cameraController.Get()) controller->Initialize();
    CollectLevelEntities();
    ForEachLevelEntity([](ICommonLevelEntity& entity) { entity.LevelInitialize(); });
}

void CommonLevel::StartLevel() {
    SetCurrentState(CommonLevelState::Started);
    // Taken before the event and the entity calls, so PlayTime counts from this start for both.
    _timeStart = engine::Time::time();
    OnLevelStarted.Invoke();
    ForEachLevelEntity([](ICommonLevelEntity& entity) { entity.LevelStart(); });
}

void CommonLevel::FinishLevel(bool isWin) {
    // Relies on the order of the enum values: Finished and Disposed both stop here, while a level
    // that was never started can still finish.
    if (_currentState >= CommonLevelState::Finished) return;
    PreFinishImpl(isWin);
    PostFinishImpl(isWin);
}

void CommonLevel::PreFinishImpl(bool isWin) {
    FinishInfo()->IsWin = isWin;
    _defaultProgress = isWin ? 1.0f : 0.0f;
    SetCurrentState(CommonLevelState::Finished);
}

void CommonLevel::PostFinishImpl(bool isWin) {
    // Entities hear the result before outside listeners, so whatever they change in LevelFinish is
    // in place when a listener reads Progress.
    ForEachLevelEntity([isWin](ICommonLevelEntity& entity) { entity.LevelFinish(isWin); });
    if (OnLevelFinished.Count() > 0) OnLevelFinished.Invoke(FinishInfo());
}

void CommonLevel::Dispose() {
    if (_currentState <= CommonLevelState::Finished) DisposeImpl();
    ForEachLevelEntity([](ICommonLevelEntity& entity) { entity.LevelDispose(); });
}

void CommonLevel::DisposeImpl() {
    // Set before the event, so a listener that calls Dispose again does not enter this method a
    // second time.
    SetCurrentState(CommonLevelState::Disposed);
    OnLevelDisposed.Invoke();
    if (CameraController* controller = _cameraController.Get()) controller->Dispose();
}

QV_REFLECT_RECORD(CommonLevelFinishInfo);
QV_REFLECT_TYPE(CommonLevel, engine::Behaviour)
    .Field("_levelType", &CommonLevel::_levelType)
    .Field("_levelDifficulty", &CommonLevel::_levelDifficulty)
    .Field("_levelGameMode", &CommonLevel::_levelGameMode)
    .Field("_tutorialType", &CommonLevel::_tutorialType)
    .Field("_levelInfoImpl", &CommonLevel::_levelInfoImpl)
    .Field("_cameraController", &CommonLevel::_cameraController)
    .Field("_spawnObjectsRoot", &CommonLevel::_spawnObjectsRoot)
    .Field("_canvasUiSpawnObjectsRoot", &CommonLevel::_canvasUiSpawnObjectsRoot)
    .Field("_levelChildLoader", &CommonLevel::_levelChildLoader);

} // namespace qv
