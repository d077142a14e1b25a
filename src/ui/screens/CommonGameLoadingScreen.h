#pragma once
// The loading screen: follows the loading entry point's progress (never going back) on its
// progress elements and shows the picture chosen for the screen's aspect ratio.

#include <memory>
#include <vector>

#include "platform/engine/runtime/Event.h"
#include "ui/screens/ScreenBase.h"

namespace engine {
class Image;
class Sprite;
} // namespace engine

namespace qv {
class ImageScaler;
class ProgressUiElementBase;
} // namespace qv

namespace qv::GameLoading {

// What the loading screen sees of the loading entry point.
class ILoadingGameController {
public:
    virtual ~ILoadingGameController() = default;
    virtual engine::Event<float>& GameLoadingEvent() = 0;
    virtual engine::Event<>& SceneLoadedEvent() = 0;
    // The object the controller lives on, so that a listener can tell when it is gone.
    virtual engine::Object* ControllerObject() = 0;
};

class CommonGameLoadingScreenShowInfo : public ScreenBaseShowInfo {
public:
    ILoadingGameController* LoadingGameController = nullptr;
    std::shared_ptr<engine::Sprite> LoadingSprite;
};

class CommonGameLoadingScreen : public ScreenBase {
public:
    float CurrentProgress() const { return _currentProgress; }
    // Only a strictly higher value is taken and shown.
    void SetCurrentProgress(float value);
    void RefreshProgress(float progress) { SetCurrentProgress(progress); }

    void Initialize(std::shared_ptr<ScreenBaseShowInfo> data) override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    // Editor data.
    std::vector<engine::Ref<ProgressUiElementBase>> _progressElements;
    engine::Ref<engine::Image> _loadingSprite;
    engine::Ref<ImageScaler> _loadingSpriteScaler;

private:
    static const engine::TypeRegistration reflection;
    void Unsubscribe();

    float _currentProgress = -1;
    ILoadingGameController* _controller = nullptr;
    engine::Ref<engine::Object> _controllerObject;
    engine::SubscriptionToken _progressToken = 0;
};

} // namespace qv::GameLoading
