#pragma once
// The offline reward's popup: the amount for the time away, a plain collect (also the close
// button) and a collect for a rewarded video at the configured factor. The reward is granted
// the moment it is collected; with the fly look the coins then move the displayed balance.
// Extensions (OfflineRewardPopupExtBase) add to it, like the time-away bar.

#include <memory>
#include <string>
#include <vector>

#include "core/time/TimeVisualizeInfo.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "ui/ScreenBaseShowInfo.h"
#include "ui/screens/PopupBase.h"

namespace engine {
class Button;
class Image;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class OfflineRewardConfig;
class OfflineRewardPopup;
class TextUniversal;

class OfflineRewardScreenShowInfo : public ScreenBaseShowInfo {
public:
    std::shared_ptr<OfflineRewardConfig> Config;
    double RewardValue = 0;
    int MinutesOffline = 0;
    engine::Ref<OfflineRewardPopup> Popup;
};

enum class OfflineRewardCollectType { Default = 0, FlyCurrency = 1 };

class OfflineRewardPopupExtBase {
public:
    virtual ~OfflineRewardPopupExtBase() = default;
    virtual void Create() {}
    virtual void Initialize(const OfflineRewardScreenShowInfo&) {}
    virtual void Show() {}
    virtual void Hide() {}
};

// The minutes away against the range's maximum, as a text and a filled bar.
class TimeProgressOfflineRewardPopupExt : public OfflineRewardPopupExtBase {
public:
    void Initialize(const OfflineRewardScreenShowInfo& info) override;

    engine::Ref<engine::Image> _progressImage;
    engine::Ref<TextUniversal> _progressText;
    std::string _progressTextFormat = "{0}/{1}";
    TimeVisualizeInfo _currentTimeText;
    TimeVisualizeInfo _maxTimeText;
};

class OfflineRewardPopup : public PopupBase {
public:
    void Create() override;
    void Initialize(std::shared_ptr<ScreenBaseShowInfo> data) override;
    void Show() override;
    void Hide() override;
    void CloseButtonClicked() override;
    void OnDestroy() override;

    void CollectClick();
    void CollectByAdClick();
    const OfflineRewardScreenShowInfo* Info() const { return _showInfo.get(); }

    // Editor data.
    engine::Ref<engine::Button> _collectButton;
    engine::Ref<engine::Button> _collectByAdButton;
    engine::Ref<TextUniversal> _rewardText;
    std::string _rewardTextFormat = "{0}";
    engine::Ref<TextUniversal> _rewardMultiplierText;
    std::string _rewardMultiplierTextFormat = "{0}";
    OfflineRewardCollectType _collectType = OfflineRewardCollectType::Default;
    int _rewardAmountNumbers = 3;
    engine::Ref<engine::Transform> _collectSpawnPoint;
    std::vector<std::shared_ptr<OfflineRewardPopupExtBase>> _exts;

private:
    static const engine::TypeRegistration reflection;
    void Collect();
    void FinishCollect();
    void Unbind();

    bool _hasAdButton = false;
    double _currentRewardMultiplier = 1;
    std::shared_ptr<OfflineRewardScreenShowInfo> _showInfo;
    // Set once the shown reward was granted: a second tap, the close button or a late video
    // answer grants nothing more.
    bool _collected = false;
    bool _awaitingVideo = false;
    engine::SubscriptionToken _collectToken = 0;
    engine::SubscriptionToken _adToken = 0;
    engine::Ref<engine::Button> _boundCollect;
    engine::Ref<engine::Button> _boundAd;
};

} // namespace qv
