/*
 * Drives the advertising UI from AdvertisementManager in two different ways. The banner strip is
 * event-driven: Start binds to an existing manager or waits for its static initialization event,
 * and after that a banner state change leads to Refresh, which reads the shared _bannerInfo. The
 * availability switch polls instead, passing HasAd to Apply on Show and on Update. The test
 * buttons hold no state beyond a placement and ask the manager directly for an ad.
 */
#include "services/ads/widgets/AdWidgets.h"

#include "core/content/ComponentUtils.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "services/ads/AdvertisementManager.h"
#include "ui/SwitchableUiElementBase.h"

namespace qv {

// ---- banner strip ----

void BannerUiBackground::Start() {
    if (!_rectTransform) _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    if (AdvertisementManager::HasInstance()) {
        InitializeFromManager();
        return;
    }
    engine::Ref<BannerUiBackground> self(this);
    _staticToken = AdvertisementManager::OnStaticInitialized.Subscribe([self] {
        if (!self) return;
        // The wait is one-shot: the token is released and zeroed here, so OnDestroy does not
        // unsubscribe it a second time.
        AdvertisementManager::OnStaticInitialized.Unsubscribe(self->_staticToken);
        self->_staticToken = 0;
        // A strip that already has banner info is already subscribed; a second pass would
        // overwrite _stateToken and lose the first subscription.
        if (!self->_bannerInfo) self->InitializeFromManager();
    });
}

void BannerUiBackground::InitializeFromManager() {
    AdvertisementManager* ads = AdvertisementManager::Instance();
    if (!ads) return;
    _bannerInfo = ads->CurrentBannerInfo();
    engine::Ref<BannerUiBackground> self(this);
    _stateToken = ads->OnBannerStateChanged.Subscribe([self](const BannerShowInfo&) {
        // The event's argument is ignored because Refresh reads the same state from _bannerInfo.
        if (self) self->Refresh();
    });
    // The event reports changes only, so a banner that was already up before the subscription
    // needs this first call.
    Refresh();
}

void BannerUiBackground::Refresh() {
    if (!_bannerInfo) return;
    // Switching comes before the early return so that an inactive banner also turns the strip off;
    // its old position and colour then stay until the next active state.
    if (SwitchableUiElementBase* switchable = _switchable.Get()) switchable->SwitchActivity(_bannerInfo->IsActive);
    if (!_bannerInfo->IsActive) return;
    // On a screen 1080 wide with a Height of 150 the strip is 1080 by 150, starting at x 0. The
    // width is read again on each active refresh.
    const engine::Rect rect{0, _bannerInfo->AnchoredYPosition(), static_cast<float>(engine::Screen::width()), _bannerInfo->Height};
    ComponentUtils::ApplyAnchoredRect(_rectTransform.Get(), rect, true);
    if (engine::Image* image = _image.Get()) image->color = _bannerInfo->Color;
}

void BannerUiBackground::OnDestroy() {
    if (_staticToken) AdvertisementManager::OnStaticInitialized.Unsubscribe(_staticToken);
    if (_stateToken && AdvertisementManager::HasInstance())
        AdvertisementManager::Instance()->OnBannerStateChanged.Unsubscribe(_stateToken);
    _staticToken = _stateToken = 0;
}

// ---- rewarded availability ----

bool AdvertisementAvailableUiController::HasAd() {
    if (!AdvertisementManager::HasInstance()) return false;
    AdvertisementImplemantationBase* network = AdvertisementManager::Instance()->CurrentAdvertisement();
    return network && network->IsVideoReady();
}

void AdvertisementAvailableUiController::Show() {
    SetEnabled(true);
    Apply(HasAd());
}

void AdvertisementAvailableUiController::Hide() {
    SetEnabled(false);
    // Forgetting the last answer makes the next Show drive the switcher even if availability is
    // the same as before.
    _isAdvertisementAvailable.reset();
}

void AdvertisementAvailableUiController::Update() { Apply(HasAd()); }

void AdvertisementAvailableUiController::Apply(bool hasAd) {
    // An unset value differs from both answers: after Show, the sequence false, false, true calls
    // the switcher twice, for the first false and for true.
    if (_isAdvertisementAvailable && *_isAdvertisementAvailable == hasAd) return;
    _isAdvertisementAvailable = hasAd;
    if (SwitchableUiElementBase* switcher = _advertisementAvaialbleSwitcher.Get()) switcher->SwitchActivity(hasAd);
}

const engine::TypeRegistration BannerUiBackground::reflection =
    engine::TypeBuilder<BannerUiBackground, engine::Behaviour>()
        .Field("_switchable", &BannerUiBackground::_switchable)
        .Field("_image", &BannerUiBackground::_image)
        .Field("_rectTransform", &BannerUiBackground::_rectTransform);

const engine::TypeRegistration AdvertisementAvailableUiController::reflection =
    engine::TypeBuilder<AdvertisementAvailableUiController, engine::Behaviour>().Field(
        "_advertisementAvaialbleSwitcher", &AdvertisementAvailableUiController::_advertisementAvaialbleSwitcher);

// ---- test buttons ----

#if QV_DEVELOPMENT_TOOLS
void TestAdInterstitialButton::Click() {
    ButtonBase::Click();
    // The placement is the first argument here but the second in ShowVideo.
    if (AdvertisementManager* ads = AdvertisementManager::Instance()) ads->ShowInterstitial(_placement, nullptr);
}

void TestAdRewardedButton::Click() {
    ButtonBase::Click();
    if (AdvertisementManager* ads = AdvertisementManager::Instance()) ads->ShowVideo(nullptr, _placement);
}

const engine::TypeRegistration TestAdButtonBase::reflection =
    engine::TypeBuilder<TestAdButtonBase, ButtonBase>().Field("_placement", &TestAdButtonBase::_placement);
const engine::TypeRegistration TestAdInterstitialButton::reflection =
    engine::TypeBuilder<TestAdInterstitialButton, TestAdButtonBase>();
const engine::TypeRegistration TestAdRewardedButton::reflection =
    engine::TypeBuilder<TestAdRewardedButton, TestAdButtonBase>();
#endif

} // namespace qv
