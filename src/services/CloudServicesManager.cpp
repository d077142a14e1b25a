#include "services/CloudServicesManager.h"

#include "core/singletons/DelayManager.h"

namespace qv {

void CloudServicesManager::Initialize() {
    Singleton<CloudServicesManager>::Initialize();
    // The service lives for the whole process; the task is shared, so the delayed start holds
    // it rather than the manager.
    engine::Task<void> task = _initializeTask;
    DelayManager::Instance()->ExecuteInOneFrame([task] { task.Start(); });
}

} // namespace qv
