#pragma once
// The passive-income popup: shows the income on offer, keeps its plain collect inert and its
// "no thanks" group hidden for a moment, then fades the group in. Its two buttons raise
// CollectEvent (plain) and CollectIncreaseEvent (for a video) while it is shown.

#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/Routine.h"
#include "ui/screens/PopupBase.h"

namespace engine {
class Button;
class CanvasGroup;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class TextUniversal;

class IdlePopUp : public PopupBase {
public:
    IdlePopUp();
    engine::Event<> CollectEvent;
    engine::Event<> CollectIncreaseEvent;

    void Show() override;
    void Hide() override;
    void OnDestroy() override;
    // "+ income", then the reveal of the buttons.
    void SetPopUp(int income);

    engine::Transform* CurrencySpawnPoint() const { return currencySpawnPoint.Get(); }

    // Editor data.
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::CanvasGroup> noThanksButtonCanvasGroup;
    engine::Ref<engine::Button> collectIncreaseButton;
    engine::Ref<TextUniversal> incomeText;
    float beforeShowTime = 2;
    float showTime = 1;
    engine::Ref<engine::Transform> currencySpawnPoint;

private:
    static const engine::TypeRegistration reflection;
    engine::Routine Reveal();
    void Unbind();

    engine::RoutineHandle _reveal;
    engine::SubscriptionToken _collectToken = 0;
    engine::SubscriptionToken _increaseToken = 0;
    engine::Ref<engine::Button> _boundCollect;
    engine::Ref<engine::Button> _boundIncrease;
};

} // namespace qv
