#pragma once
// Creates the loading screen with the picture whose aspect ratio is nearest the screen's.

#include <memory>
#include <string>
#include <vector>

#include "core/content/ResourceAssetLink.h"
#include "platform/engine/objects/Object.h"
#include "startup/loading/CommonLoadingStepImpl.h"

namespace qv { class CanvasVisualBase; }

namespace qv::GameLoading {

class LoadScreenLoadingStep : public CommonLoadingStepImpl {
public:
    struct LoadingSpriteData {
        // Height divided by width of the screen the picture suits.
        float AspectRatio = 0;
        ResourceAssetLink SpriteAsset;
        std::string _lastGuid;
    };

    StepWait ProcessStep() override;
    void Refresh() override;
    void HideScreen();
    // The entry whose aspect ratio is nearest `screenRatio` (the earlier one on a tie), or -1.
    static int ChooseSprite(const std::vector<LoadingSpriteData>& entries, float screenRatio);

    CanvasVisualBase* LoadingScreen() const { return _loadingScreen.Get(); }
    const LoadingSpriteData* LoadingSprite() const { return _loadingSprite; }

    // Editor data.
    ResourceAssetLink _loadingScreenAsset;
    std::vector<LoadingSpriteData> _loadingSpriteDatas;

protected:
    void InitializeImpl() override;

private:
    engine::Routine ProcessRoutine();
    std::shared_ptr<std::vector<std::shared_ptr<engine::CustomYieldInstruction>>> _loadingWaiters =
        std::make_shared<std::vector<std::shared_ptr<engine::CustomYieldInstruction>>>();
    LoadingSpriteData* _loadingSprite = nullptr;
    engine::Ref<CanvasVisualBase> _loadingScreen;
};

} // namespace qv::GameLoading
