#pragma once
// Hides what only makes sense while ads are on (a "Remove ads" offer): while its screen is
// shown, its root object is active exactly while ads are not switched off.

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "ui/IScreenComponent.h"

namespace engine {
class GameObject;
struct TypeRegistration;
} // namespace engine

namespace qv {

class NoAdsUiComponent : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void OnDestroy() override { Hide(); }

    // Authored data.
    engine::Ref<engine::GameObject> _rootObject;

private:
    void Refresh(bool isAdsDisabled);

    engine::SubscriptionToken _token = 0;
    static const engine::TypeRegistration reflection;
};

} // namespace qv
