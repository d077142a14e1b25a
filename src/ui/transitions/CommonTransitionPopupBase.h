#pragma once
// A popup that covers the screen while the game swaps what lies beneath. While it runs it
// blocks UI input with the Transition flag; it calls its show record's ShowCallback when the
// screen is covered (and may then close itself), and its FullCallback when its hide has ended.
// A popup that plays no show animation (shown without animation, or with nothing to play)
// counts as covered at once, so its callbacks run and its block is lifted all the same.
//
//   auto info = std::make_shared<CommonTransitionPopupShowInfo>();
//   info->ShowCallback = [] { /* swap the screen beneath */ };
//   ScreensManager::Instance()->ShowPopup<TransitionPopup>(info);

#include <functional>
#include <memory>

#include "ui/ScreenBaseShowInfo.h"
#include "ui/screens/PopupBase.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class AudioSystemUnit;

// When the popup lifts its Transition block: never by itself, when its hide starts, or when
// its hide has ended.
enum class TransitionBlockUiHideType : int { None = 0, StartHide = 1, FinishHide = 2 };

class CommonTransitionPopupShowInfo : public ScreenBaseShowInfo {
public:
    // When the popup counts as shown: the screen is covered.
    std::function<void()> ShowCallback;
    // When the popup's hide has ended.
    std::function<void()> FullCallback;
};

class CommonTransitionPopupBase : public PopupBase {
public:
    void Create() override;
    void Initialize(std::shared_ptr<ScreenBaseShowInfo> data) override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;
    // The popup counts as shown: the show callback runs (once per show) and an auto-hiding
    // popup closes itself.
    virtual void InvokeShow();

    bool IsShowed = false;
    const std::shared_ptr<CommonTransitionPopupShowInfo>& CurrentShowInfo() const { return _currentShowInfo; }

    // Authored data.
    std::shared_ptr<AudioSystemUnit> _showSound;
    std::shared_ptr<AudioSystemUnit> _hideSound;
    bool _autoHide = false;
    TransitionBlockUiHideType _blockUiHideType = TransitionBlockUiHideType::FinishHide;

protected:
    // Whether the show that has just begun plays an animation that will report the cover.
    virtual bool ShowIsAnimated() const = 0;

private:
    static const engine::TypeRegistration reflection;
    std::shared_ptr<CommonTransitionPopupShowInfo> _currentShowInfo;
    // Taken the Transition block and will lift it itself (not yet lifted).
    bool _holdsBlock = false;
};

} // namespace qv
