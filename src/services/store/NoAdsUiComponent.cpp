/*
 * Keeps a root object's active state opposite to the ads-disabled flag, by subscribing in Show and
 * unsubscribing in Hide.
 */
#include "services/store/NoAdsUiComponent.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/ads/AdvertisementManager.h"
#include "services/ads/AdvertisementManagerSaveData.h"

namespace qv {

void NoAdsUiComponent::Show() {
    // A non-zero token means already subscribed, so a repeated Show adds no second listener.
    if (!_token && AdvertisementManager::HasInstance()) {
        engine::Ref<NoAdsUiComponent> self(this);
        _token = AdvertisementManager::Instance()->OnAdsDisablingChanged.Subscribe([self](bool disabled) {
            if (self) self->Refresh(disabled);
        });
    }
    // The saved flag may have changed while nothing was listening, so it is read on every Show.
    Refresh(AdvertisementManagerSaveData::IsAdsDisabled);
}

void NoAdsUiComponent::Hide() {
    if (_token && AdvertisementManager::HasInstance()) AdvertisementManager::Instance()->OnAdsDisablingChanged.Unsubscribe(_token);
    // Clearing the token lets the next Show subscribe again and makes OnDestroy's Hide harmless
    // after an earlier one.
    _token = 0;
}

void NoAdsUiComponent::Refresh(bool isAdsDisabled) {
    if (engine::GameObject* root = _rootObject.Get()) root->SetActive(!isAdsDisabled);
}

const engine::TypeRegistration NoAdsUiComponent::reflection =
    engine::TypeBuilder<NoAdsUiComponent, engine::Behaviour>().Field("_rootObject", &NoAdsUiComponent::_rootObject);

} // namespace qv
