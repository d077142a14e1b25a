#include "levels/CommonLevelsManager.h"

#include "platform/engine/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

engine::Task<void> CommonLevelsManager::CreateLevelAsync(std::shared_ptr<CommonCreateLevelInfo> info) {
    (void)info;
    engine::Log::Error("CommonLevelsManager: this manager cannot create levels");
    return engine::Task<void>::CompletedTask();
}

QV_REFLECT_TYPE(CommonLevelsManager, engine::Behaviour);

} // namespace qv
