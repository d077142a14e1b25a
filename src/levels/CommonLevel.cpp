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
    CameraController* controller = GetCameraController();
    return controller ? controller->transform() : nullptr;
}

const std::shared_ptr<CommonLevelFinishInfo>& CommonLevel::FinishInfo() {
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

template <typename F> bool CommonLevel::ForEachEntity(F&& f) {
    engine::Ref<CommonLevel> self(this);
    const std::vector<LevelEntity> entities = _levelEntities;
    for (const LevelEntity& each : entities) {
        if (!self) return false;
        if (each.owner) f(*each.entity);
    }
    return static_cast<bool>(self);
}

void CommonLevel::CollectLevelEntities() {
    _levelEntities.clear();
    for (ICommonLevelEntity* entity : gameObject()->GetComponentsInChildren<ICommonLevelEntity>(false)) {
        auto* component = dynamic_cast<engine::Component*>(entity);
        if (!component) continue;
        auto* behaviour = dynamic_cast<engine::Behaviour*>(entity);
        if (behaviour && !behaviour->enabled()) continue;
        _levelEntities.push_back({engine::Ref<engine::Component>(component), entity});
    }
}

// Every step below raises events or calls entities whose subscribers may destroy the level:
// each one checks that the level is still there before it goes on.
void CommonLevel::Initialize() {
    _isBossLevel = _levelType == LevelTypes::Boss;
    _isNormalLevel = _levelType == LevelTypes::Normal;
    _isBonusLevel = _levelType == LevelTypes::Bonus;
    engine::Ref<CommonLevel> self(this);
    if (CommonLevelChildLoader* loader = _levelChildLoader.Get()) loader->LoadTemplatesToLevel();
    if (!self) return;
    SetCurrentState(CommonLevelState::Initialized);
    if (!self) return;
    if (CameraController* controller = _cameraController.Get()) controller->Initialize();
    if (!self) return;
    CollectLevelEntities();
    ForEachEntity([](ICommonLevelEntity& entity) { entity.LevelInitialize(); });
}

void CommonLevel::StartLevel() {
    engine::Ref<CommonLevel> self(this);
    SetCurrentState(CommonLevelState::Started);
    if (!self) return;
    _timeStart = engine::Time::time();
    OnLevelStarted.Invoke();
    if (!self) return;
    ForEachEntity([](ICommonLevelEntity& entity) { entity.LevelStart(); });
}

void CommonLevel::FinishLevel(bool isWin) {
    if (_currentState >= CommonLevelState::Finished) return;
    engine::Ref<CommonLevel> self(this);
    PreFinishImpl(isWin);
    if (!self) return;
    PostFinishImpl(isWin);
}

void CommonLevel::PreFinishImpl(bool isWin) {
    FinishInfo()->IsWin = isWin;
    _defaultProgress = isWin ? 1.0f : 0.0f;
    SetCurrentState(CommonLevelState::Finished);
}

void CommonLevel::PostFinishImpl(bool isWin) {
    if (!ForEachEntity([isWin](ICommonLevelEntity& entity) { entity.LevelFinish(isWin); })) return;
    if (OnLevelFinished.Count() > 0) OnLevelFinished.Invoke(FinishInfo());
}

void CommonLevel::Dispose() {
    engine::Ref<CommonLevel> self(this);
    if (_currentState <= CommonLevelState::Finished) DisposeImpl();
    if (!self) return;
    ForEachEntity([](ICommonLevelEntity& entity) { entity.LevelDispose(); });
}

void CommonLevel::DisposeImpl() {
    engine::Ref<CommonLevel> self(this);
    SetCurrentState(CommonLevelState::Disposed);
    if (!self) return;
    OnLevelDisposed.Invoke();
    if (!self) return;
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
