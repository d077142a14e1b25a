#include "levels/CommonLevelsManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

engine::Task<void> CommonLevelsManager::CreateLevelAsync(std::shared_ptr<CommonCreateLevelInfo> info) {
    (void)info;
    engine::Log::Error("CommonLevelsManager: this manager cannot create levels");
    return engine::Task<void>::CompletedTask();
}

engine::Task<void> CommonLevelsManager::CreateLevel(std::shared_ptr<CommonCreateLevelInfo> request) {
    (void)request;
    return engine::Task<void>::CompletedTask();
}

void CommonLevelsManager::DestroyCurrentLevel() {
    CommonLevel* level = CurrentLevel();
    if (!level) return;
    level->Dispose();
    level->OnLevelFinished.Unsubscribe(_finishToken);
    _finishToken = 0;
    level->gameObject()->SetActive(false);
    engine::Destroy(level->gameObject());
    _currentLevel = nullptr;
}

void CommonLevelsManager::StartLevel() {
    if (CommonLevel* level = CurrentLevel()) level->StartLevel();
}

void CommonLevelsManager::RestartLevel() { (void)CreateLevel(nullptr); }

void CommonLevelsManager::SetCurrentLevel(CommonLevel* level) {
    if (CommonLevel* old = CurrentLevel()) old->OnLevelFinished.Unsubscribe(_finishToken);
    _finishToken = 0;
    _currentLevel = level;
    if (level)
        _finishToken = level->OnLevelFinished.Subscribe(
            [self = engine::Ref<CommonLevelsManager>(this)](const CommonLevelFinishInfo& info) {
                if (self) self->CurrentLevelOnOnLevelFinished(info);
            });
}

QV_REFLECT_TYPE(CommonLevelsManager, engine::Behaviour);

} // namespace qv
