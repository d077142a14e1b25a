#include "gameplay/conditions/CommonConditionComponentBase.h"

#include "core/state/IConditionController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/SwitchableUiElementBase.h"

namespace qv {

void CommonConditionComponentBase::Subscribe() {
    if (_isSubscribed) Unsubscribe();
    _isSubscribed = true;
    for (const auto& condition : _conditions) {
        if (!condition) continue;
        if (IConditionController* controller = condition->ConditionController())
            controller->OnConditionRefreshEvent().Subscribe(this, &CommonConditionComponentBase::Refresh);
    }
    Refresh();
}

void CommonConditionComponentBase::Unsubscribe() {
    if (!_isSubscribed) return;
    _isSubscribed = false;
    // The services are asked again rather than remembered: one that went in the meantime is
    // simply not there to leave.
    for (const auto& condition : _conditions) {
        if (!condition) continue;
        if (IConditionController* controller = condition->ConditionController())
            controller->OnConditionRefreshEvent().Unsubscribe(this, &CommonConditionComponentBase::Refresh);
    }
}

void CommonConditionComponentBase::Refresh() {
    const bool success = IsConditionsSuccess();
    if (SwitchableUiElementBase* switcher = _switcher.Get())
        switcher->SwitchActivity(success);
    else
        gameObject()->SetActive(success);
}

void CommonConditionComponentBase::OnDestroy() {
    // The services hold the component weakly and drop it on their next refresh; asking them
    // again here could make a service anew while everything is being torn down.
    _isSubscribed = false;
    engine::Behaviour::OnDestroy();
}

const engine::TypeRegistration CommonConditionComponentBase::reflection =
    engine::TypeBuilder<CommonConditionComponentBase, engine::Behaviour>()
        .Field("_conditions", &CommonConditionComponentBase::_conditions)
        .Field("_switcher", &CommonConditionComponentBase::_switcher);

QV_REFLECT_TYPE(CommonConditionManualComponent, CommonConditionComponentBase);
QV_REFLECT_TYPE(CommonConditionUiComponent, CommonConditionComponentBase);

} // namespace qv
