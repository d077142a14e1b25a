#pragma once
// A popup: opened on the screens manager's stack over the current screen, closed by its close
// buttons while shown. Its canvas order may be raised to cover the popups below it while it is
// open; the authored order comes back when its hide ends.

#include <vector>

#include "platform/engine/runtime/Event.h"
#include "ui/screens/CanvasVisualBase.h"

namespace engine {
class Button;
}

namespace qv {

class PopupBase : public CanvasVisualBase {
public:
    void Create() override;
    void Show() override;
    void Hide() override;
    void InvokeHideCallback() override;
    virtual void CloseButtonClicked();
    // Asks the screens manager to close this popup with the default hide options.
    void ClosePopup();

    bool ShouldChangeNesting() const { return _shouldChangeNesting; }
    bool CanBeCovered() const { return _canBeCovered; }
    int SourceSorting() const { return _sourceSorting; }

    // Editor data.
    std::vector<engine::Ref<engine::Button>> closeButtons;
    bool _shouldChangeNesting = true;
    bool _canBeCovered = true;

    void OnDestroy() override;

private:
    static const engine::TypeRegistration reflection;
    void UnsubscribeCloseButtons();

    struct CloseSubscription {
        engine::Ref<engine::Button> button;
        engine::SubscriptionToken token = 0;
    };
    std::vector<CloseSubscription> _closeSubscriptions;
    int _sourceSorting = 0;
    int _keptShowOrder = 0;
    bool _hasKeptShowOrder = false;
};

} // namespace qv
