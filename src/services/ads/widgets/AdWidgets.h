#pragma once
// The small UI pieces around advertising: the coloured strip where the banner sits, the switch
// that follows whether a rewarded video is ready, and (development builds only) buttons that
// ask for a test ad.

#include <optional>
#include <string>

#include "QvBuildOptions.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "ui/IScreenComponent.h"
#include "ui/buttons/ButtonBase.h"

namespace engine {
class Image;
class RectTransform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class SwitchableUiElementBase;
struct BannerShowInfo;

// A full-width strip under the banner, in the banner's background colour, shown while a banner
// is on screen. Placed on a canvas that is always up.
class BannerUiBackground : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;
    void Refresh();

    engine::Ref<SwitchableUiElementBase> _switchable;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::RectTransform> _rectTransform;

private:
    static const engine::TypeRegistration reflection;
    void InitializeFromManager();

    std::shared_ptr<BannerShowInfo> _bannerInfo;
    engine::SubscriptionToken _stateToken = 0;
    engine::SubscriptionToken _staticToken = 0;
};

// On a screen: switches its element on while the current network has a rewarded video ready
// (the network state is not consulted), checked every frame while the screen is shown; the
// element changes only when the answer does.
class AdvertisementAvailableUiController : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void Update() override;

    SwitchableUiElementBase* AdvertisementAvaialbleSwitcher() const { return _advertisementAvaialbleSwitcher.Get(); }
    std::optional<bool> LastApplied() const { return _isAdvertisementAvailable; }

    engine::Ref<SwitchableUiElementBase> _advertisementAvaialbleSwitcher;

private:
    static const engine::TypeRegistration reflection;
    static bool HasAd();
    void Apply(bool hasAd);

    std::optional<bool> _isAdvertisementAvailable;
};

#if QV_DEVELOPMENT_TOOLS
class TestAdButtonBase : public ButtonBase {
public:
    std::string _placement = "debug_test";

private:
    static const engine::TypeRegistration reflection;
};

class TestAdInterstitialButton : public TestAdButtonBase {
public:
    void Click() override;

private:
    static const engine::TypeRegistration reflection;
};

class TestAdRewardedButton : public TestAdButtonBase {
public:
    void Click() override;

private:
    static const engine::TypeRegistration reflection;
};
#endif

} // namespace qv
