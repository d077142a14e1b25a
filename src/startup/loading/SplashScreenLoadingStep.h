#pragma once
// Shows the splash screen and waits until it has hidden itself.

#include "core/content/ResourceAssetLink.h"
#include "platform/engine/objects/Object.h"
#include "startup/loading/CommonLoadingStepImpl.h"

namespace qv { class CanvasVisualBase; }

namespace qv::GameLoading {

class SplashScreenLoadingStep : public CommonLoadingStepImpl {
public:
    StepWait ProcessStep() override;

    // Editor data.
    ResourceAssetLink _splashAsset;

protected:
    void InitializeImpl() override;

private:
    engine::Routine ProcessRoutine();
    std::shared_ptr<WaitForComplete> _loadingWaiter;
    engine::Ref<CanvasVisualBase> _splashScreen;
};

} // namespace qv::GameLoading
