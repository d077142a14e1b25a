#include "services/CloudServicesManager.h"

#include "core/singletons/DelayManager.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/basics/Log.h"

namespace qv {

void CloudServicesManager::Initialize() {
    Singleton<CloudServicesManager>::Initialize();
    RequestStart();
    // The service lives for the whole process; the task is shared, so the delayed start holds
    // it rather than the manager.
    engine::Task<void> task = _initializeTask;
    DelayManager::Instance()->ExecuteInOneFrame([task] { task.Start(); });
}

void CloudServicesManager::RequestStart() {
    const auto cloud = engine::DeviceServices::Cloud();
    if (!cloud) return;
    engine::CloudServicesOptions options;
    options.environmentName = Environment;
    cloud->Initialize(options, engine::AnswerOnMainThread(_answers.Handle(), [](bool success, const std::string& error) {
                          if (!success) engine::Log::Warning("CloudServicesManager: the cloud services did not start: " + error);
                      }));
}

} // namespace qv
