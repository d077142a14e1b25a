#pragma once
// Shows or hides an object (or switches a switchable) by a list of conditions, re-evaluating
// whenever one of their services announces a change. The manual kind is driven by its owner;
// the screen kind follows its screen's show and hide.

#include "gameplay/conditions/CommonConditionsUtils.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class SwitchableUiElementBase;

class CommonConditionComponentBase : public engine::Behaviour {
public:
    bool IsConditionsSuccess() const { return CommonConditionsUtils::IsConditionsSuccess(_conditions); }
    const CommonConditions& Conditions() const { return _conditions; }

    // Listens to every condition's service, then refreshes once.
    void Subscribe();
    void Unsubscribe();
    void Refresh();

    void OnDestroy() override;

    // Content data.
    CommonConditions _conditions;
    engine::Ref<SwitchableUiElementBase> _switcher;

private:
    static const engine::TypeRegistration reflection;
    bool _isSubscribed = false;
};

class CommonConditionManualComponent : public CommonConditionComponentBase {
public:
    void Initialize() { Subscribe(); }
    void Dispose() { Unsubscribe(); }
};

class CommonConditionUiComponent : public CommonConditionComponentBase, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override { Subscribe(); }
    void Hide() override { Unsubscribe(); }
};

} // namespace qv
