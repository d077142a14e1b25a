#pragma once
// The one-screen tutorial of a lock: shows the artwork of the asked tutorial, reveals the close
// button after that tutorial's delay, and runs the show data's callback when it is pressed (the
// lock screen shown by the callback replaces it).

#include <functional>
#include <memory>
#include <vector>

#include "gameplay/locks/LockSettings.h"
#include "platform/engine/objects/Object.h"
#include "ui/ScreenBaseShowInfo.h"
#include "ui/screens/ScreenBase.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace qv {

class DelayedShowUiElement;

class TutorialShowInfo : public ScreenBaseShowInfo {
public:
    qv::TutorialType Type = qv::TutorialType::None;
    std::function<void()> Callback;
};

class TutorialScreen : public ScreenBase {
public:
    struct TutorialInfo {
        qv::TutorialType Type = qv::TutorialType::None;
        float DelayToShowCloseButton = 0;
        engine::Ref<engine::GameObject> CurrentTutorialObject;
        void SwitchVisibility(bool isActive) const;
    };

    void Initialize(std::shared_ptr<ScreenBaseShowInfo> data) override;
    void Show() override;
    void Hide() override;
    void OnCloseButtonClicked();

    // Editor data.
    std::vector<TutorialInfo> _tutorialInfos;
    engine::Ref<DelayedShowUiElement> _delayedShowUiElement;
    engine::Ref<engine::Button> _closeButton;

    void OnDestroy() override;

private:
    static const engine::TypeRegistration reflection;
    void StopListening();

    std::shared_ptr<TutorialShowInfo> _tutorialShowInfo;
    engine::Ref<engine::Button> _listened;
    engine::SubscriptionToken _closeToken = 0;
};

} // namespace qv
