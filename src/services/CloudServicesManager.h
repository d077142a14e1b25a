#pragma once
// The cloud services: created once, they ask the device's cloud-services core to start with the
// environment "production" and report ready one frame later. Loading does not wait for the core
// itself to finish starting; a failed start is only logged.

#include "core/singletons/Singleton.h"
#include "platform/tasks/MainThreadAnswer.h"
#include "platform/tasks/Task.h"

namespace qv {

class CloudServicesManager : public Singleton<CloudServicesManager> {
public:
    static constexpr const char* Environment = "production";

    void Initialize() override;
    engine::Task<void> LoadingAwait() override { return _initializeTask; }
    bool IsReady() const { return _initializeTask.IsCompleted(); }

private:
    void RequestStart();

    engine::Task<void> _initializeTask = engine::Task<void>::CreateUnstarted([] {});
    engine::AnswerHandle _answers;
};

} // namespace qv
