/*
 * Shows one counter per key card type for the current level. On show, the controller hides the
 * counters it already has, subscribes to the level and fills in the cards the level reports; later
 * count events take the same path through UpdateCard, which creates a counter the first time its
 * type appears. A card that was not found shakes its counter instead. Each counter looks up its
 * own sprite, formats its count and waits on the event bus for the end of its shake.
 */
#include "gameplay/hud/KeyCardUiController.h"

#include "core/events/EventsManager.h"
#include "gameplay/conditions/ExistingService.h"
#include "gameplay/flow/LevelBase.h"
#include "levels/CommonLevelsManager.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Text.h"
#include "ui/TextFormatValue.h"

namespace qv {

// The first entry of the type wins; an unknown type gives a default info rather than an error.
KeyCardInfo KeyCardsSettings::GetKeyCardInfo(KeyCardType type) const {
    for (const auto& info : _keyCardInfos)
        if (info.CardType == type) return info;
    return {};
}

int KeyCardUiElement::ShakeTriggerName() {
    static const int id = engine::Animator::StringToHash(ShakeTrigger);
    return id;
}

void KeyCardUiElement::Initialize(KeyCardType type) {
    // Without a settings asset the default info is used, so the image takes that info's sprite and
    // not the one left by the template.
    _currentInfo = _keyCardsSettings ? _keyCardsSettings->GetKeyCardInfo(type) : KeyCardInfo{};
    if (engine::Image* image = _cardImage.Get()) {
        // The sprite is written straight to the field, so the image has to be marked dirty by hand
        // for the change to be drawn.
        image->sprite = _currentInfo.CardSprite;
        image->SetAllDirty();
    }
}

void KeyCardUiElement::SetText(const Pair<int, int>& count) {
    // Only a first number above 0 bounces: {0, 3} just writes the text, {1, 3} bounces as well.
    if (count.Item1 > 0) _scaleTargetTween.Play(_targetBouncePoint.Get(), _bounceScaleValue, _bounceDuration, _bounceCurve);
    if (engine::Text* text = _cardCountText.Get())
        text->SetText(TextFormatValue::Format(_cardTextFormat, {count.Item1, count.Item2}));
}

void KeyCardUiElement::Shake() {
    // The flag keeps a second shake during the first from subscribing again; the animator trigger
    // is still set each time.
    if (!_isShaking) EventsManager::Instance()->Subscribe(ShakeEndedEventKey, this, false);
    _isShaking = true;
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(ShakeTriggerName());
}

void KeyCardUiElement::OnEvent(const std::string& eventKey, const EventParameters&) {
    if (eventKey != ShakeEndedEventKey) return;
    _isShaking = false;
    EventsManager::Instance()->Unsubscribe(ShakeEndedEventKey, this);
}

void KeyCardUiElement::OnDestroy() {
    // Only a shake that has not ended still holds a subscription, and the bus may already be gone
    // at shutdown.
    if (_isShaking && EventsManager::HasInstance()) EventsManager::Instance()->Unsubscribe(ShakeEndedEventKey, this);
    _isShaking = false;
    _scaleTargetTween.Kill();
    EventHandlerBase::OnDestroy();
}

void KeyCardUiController::Show() {
    // Releases the level of an earlier show before the reference and both tokens are overwritten.
    Unsubscribe();
    // Counters are hidden and kept, not destroyed: UpdateCard switches on again those whose types
    // the new level reports. This comes before the level check, so without a level no old counter
    // stays visible.
    for (auto& [type, element] : _keyCardUiElements)
        if (element) element->gameObject()->SetActive(false);
    LevelBase* level = (ExistingService<CommonLevelsManager>() ? ExistingService<CommonLevelsManager>()->GetCurrentLevel<LevelBase>() : nullptr);
    if (!level) return;
    _level = level;
    _countToken = level->OnKeyCardsCountChanged.Subscribe(this, &KeyCardUiController::OnKeyCardsCountChanged);
    _notFoundToken = level->OnKeyCardNotFound.Subscribe(this, &KeyCardUiController::OnKeyCardNotFound);
    // The events tell only of later changes, so counts the level already holds are written here.
    for (const auto& [type, count] : level->PickedKeyCards()) UpdateCard(type, count);
}

void KeyCardUiController::Hide() { Unsubscribe(); }

void KeyCardUiController::UpdateCard(KeyCardType type, const Pair<int, int>& count) {
    KeyCardUiElement* element = Element(type);
    if (!element) {
        KeyCardUiElement* source = _keyCardUiElementTemplate.Get();
        // Without a template no counter can be made and the update is dropped.
        if (!source) return;
        element = engine::Instantiate(source, _keyCardsRoot.Get(), false);
        if (!element) return;
        // Stored by type, so the next update finds this counter and does not create a second one;
        // the sprite is set only on creation.
        _keyCardUiElements[type] = element;
        element->Initialize(type);
    }
    // Also needed for a reused counter, which Show has switched off.
    element->gameObject()->SetActive(true);
    element->SetText(count);
}

KeyCardUiElement* KeyCardUiController::Element(KeyCardType type) const {
    auto it = _keyCardUiElements.find(type);
    // An entry whose element no longer exists reads as null too, and UpdateCard then replaces it
    // with a new counter.
    return it == _keyCardUiElements.end() ? nullptr : it->second.Get();
}

void KeyCardUiController::OnKeyCardsCountChanged(KeyCardType type, Pair<int, int> count) { UpdateCard(type, count); }

void KeyCardUiController::OnKeyCardNotFound(KeyCardType type) {
    // A type that has no counter yet is ignored, since there is nothing to shake.
    if (KeyCardUiElement* element = Element(type)) element->Shake();
}

void KeyCardUiController::Unsubscribe() {
    // Both tokens belong to this level, so they are given back to it before the reference is
    // cleared; a level that is already gone needs no unsubscribing.
    if (LevelBase* level = _level.Get()) {
        level->OnKeyCardsCountChanged.Unsubscribe(_countToken);
        level->OnKeyCardNotFound.Unsubscribe(_notFoundToken);
    }
    _level = nullptr;
    _countToken = _notFoundToken = 0;
}

void KeyCardUiController::OnDestroy() {
    Unsubscribe();
    engine::Behaviour::OnDestroy();
}

QV_REFLECT_RECORD(KeyCardInfo).Field("CardType", &KeyCardInfo::CardType).Field("CardSprite", &KeyCardInfo::CardSprite);
QV_REFLECT_TYPE(KeyCardsSettings, engine::ScriptableObject).Field("_keyCardInfos", &KeyCardsSettings::_keyCardInfos);

const engine::TypeRegistration KeyCardUiElement::reflection =
    engine::TypeBuilder<KeyCardUiElement, engine::Behaviour>()
        .Field("_cardImage", &KeyCardUiElement::_cardImage)
        .Field("_cardCountText", &KeyCardUiElement::_cardCountText)
        .Field("_cardTextFormat", &KeyCardUiElement::_cardTextFormat)
        .Field("_keyCardsSettings", &KeyCardUiElement::_keyCardsSettings)
        .Field("_animator", &KeyCardUiElement::_animator)
        .Field("_targetBouncePoint", &KeyCardUiElement::_targetBouncePoint)
        .Field("_bounceScaleValue", &KeyCardUiElement::_bounceScaleValue)
        .Field("_bounceDuration", &KeyCardUiElement::_bounceDuration)
        .Field("_bounceCurve", &KeyCardUiElement::_bounceCurve);

const engine::TypeRegistration KeyCardUiController::reflection =
    engine::TypeBuilder<KeyCardUiController, engine::Behaviour>()
        .Field("_keyCardUiElementTemplate", &KeyCardUiController::_keyCardUiElementTemplate)
        .Field("_keyCardsRoot", &KeyCardUiController::_keyCardsRoot);

} // namespace qv
