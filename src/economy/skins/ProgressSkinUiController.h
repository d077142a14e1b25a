#pragma once
// The bar on the win screen that fills towards the current progress skin, and the popup that
// hands out a finished skin. So far the win screen's side of it: the target skin, whether this
// win completes it, and the progress flow's two events. Filling, the popup's preview and the
// grant join with the skin shop.

#include <functional>
#include <memory>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"
#include "ui/ScreenBaseShowInfo.h"
#include "ui/screens/PopupBase.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class CommonProgressSkinScreen;
class ISkinReward;

class IUiProgressSkinInfo {
public:
    virtual ~IUiProgressSkinInfo() = default;
    virtual std::shared_ptr<ISkinReward> Reward() const = 0;
};

class ProgressSkinSettings : public engine::ScriptableObject {
public:
    int ProgressForAdd = 20;
};

struct CurrentSkinScreenSettings {
    int NumberScreenSkinSettings = 0;
    std::shared_ptr<ProgressSkinSettings> SkinSettings;
};

class ProgressSkinUiController : public engine::Behaviour, public IScreenComponent {
public:
    engine::Event<> OnShowProgressScreen;
    engine::Event<> OnProgressScreenCompleted;
    engine::Event<> OnCompleteFilling;

    void Create() override {}
    void Initialize(const ScreenBaseShowInfo* info) override;
    void Show() override;
    void Hide() override;

    // There is a target skin and one more step completes it.
    bool IsNextFillIsFinal();
    bool IsCompleted() const { return _isCompleted; }
    // Without a popup: OnShowProgressScreen, then the callback. With one: the popup shows and
    // the flow ends in OnProgressScreenCompleted.
    virtual void ShowProgress(std::function<void()> callback);
    virtual void InvokeCompleteEvent();
    // The entry for the player's opened-skin-screens count, else the last; null for none.
    CurrentSkinScreenSettings* CurrentSkinScreenSetting();
    const std::shared_ptr<ISkinReward>& Reward() const { return _reward; }

    // Content data.
    engine::Ref<CommonProgressSkinScreen> _progressSkinScreen;
    std::vector<CurrentSkinScreenSettings> _infoSkinScreenSettings;

private:
    static const engine::TypeRegistration reflection;
    std::shared_ptr<ISkinReward> _reward;
    CurrentSkinScreenSettings* _currentSkinSettings = nullptr;
    bool _isCompleted = false;
    std::function<void()> _showCallback;
};

class CommonProgressSkinScreenInfo : public ScreenBaseShowInfo, public IUiProgressSkinInfo {
public:
    std::shared_ptr<ISkinReward> Reward() const override { return _reward; }
    std::shared_ptr<ISkinReward> _reward;
    std::function<void()> CompleteCallback;
    std::function<void()> CollectCallback;
    std::function<void()> SkipCallback;
};

class CommonProgressSkinScreen : public PopupBase {
public:
    virtual void FinishCallback();
    virtual void CollectReward();
    // Closes the popup; the game's popup stays open until its screen hides it.
    virtual void PreFinishCallback();

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
