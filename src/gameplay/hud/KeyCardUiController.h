#pragma once
// The key cards of the level on the game screen: one element per card colour, made on first
// need and kept for later levels, showing picked against present and shaking when a door
// refuses for want of that card.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/IEventHandler.h"
#include "core/math/collections/Pair.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/hud/HudBounce.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/assets/Asset.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
class Animator;
class Image;
class Sprite;
class Text;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class LevelBase;

struct KeyCardInfo {
    KeyCardType CardType = KeyCardType::None;
    std::shared_ptr<engine::Sprite> CardSprite;
};

class KeyCardsSettings : public engine::ScriptableObject {
public:
    // The first entry of the type, or an empty one (type None, no sprite).
    KeyCardInfo GetKeyCardInfo(KeyCardType type) const;
    std::vector<KeyCardInfo> _keyCardInfos;
};

class KeyCardUiElement : public EventHandlerBase {
public:
    static constexpr const char* ShakeTrigger = "Shake";
    static constexpr const char* ShakeEndedEventKey = "Game/Animations/CardShakeEnded";
    static int ShakeTriggerName();

    void Initialize(KeyCardType type);
    void SetText(const Pair<int, int>& count);
    void Shake();
    void OnEvent(const std::string& eventKey, const EventParameters& pars) override;
    void OnDestroy() override;

    const KeyCardInfo& CurrentInfo() const { return _currentInfo; }
    bool IsShaking() const { return _isShaking; }
    bool IsBouncing() const { return _scaleTargetTween.IsPlaying(); }

    // Content data.
    engine::Ref<engine::Image> _cardImage;
    engine::Ref<engine::Text> _cardCountText;
    std::string _cardTextFormat = "{0}/{1}";
    std::shared_ptr<KeyCardsSettings> _keyCardsSettings;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _targetBouncePoint;
    float _bounceScaleValue = 1;
    float _bounceDuration = 0;
    engine::AnimationCurve _bounceCurve;

private:
    static const engine::TypeRegistration reflection;
    KeyCardInfo _currentInfo;
    bool _isShaking = false;
    HudBounce _scaleTargetTween;
};

class KeyCardUiController : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    void UpdateCard(KeyCardType type, const Pair<int, int>& count);
    KeyCardUiElement* Element(KeyCardType type) const;

    // Content data.
    engine::Ref<KeyCardUiElement> _keyCardUiElementTemplate;
    engine::Ref<engine::Transform> _keyCardsRoot;

private:
    static const engine::TypeRegistration reflection;
    void OnKeyCardsCountChanged(KeyCardType type, Pair<int, int> count);
    void OnKeyCardNotFound(KeyCardType type);
    void Unsubscribe();

    std::map<KeyCardType, engine::Ref<KeyCardUiElement>> _keyCardUiElements;
    engine::Ref<LevelBase> _level;
    engine::SubscriptionToken _countToken = 0;
    engine::SubscriptionToken _notFoundToken = 0;
};

} // namespace qv
