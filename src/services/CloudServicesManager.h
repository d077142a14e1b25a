#pragma once
// The cloud services: created once, they start on the next frame and then report ready.

#include "core/singletons/Singleton.h"
#include "platform/tasks/Task.h"

namespace qv {

class CloudServicesManager : public Singleton<CloudServicesManager> {
public:
    static constexpr const char* Environment = "production";

    void Initialize() override;
    engine::Task<void> LoadingAwait() override { return _initializeTask; }
    bool IsReady() const { return _initializeTask.IsCompleted(); }

private:
    engine::Task<void> _initializeTask = engine::Task<void>::CreateUnstarted([] {});
};

} // namespace qv
