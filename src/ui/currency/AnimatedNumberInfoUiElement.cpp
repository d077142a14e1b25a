/*
 * Runs a floating number from spawn to pool return. CommonAddMoneyUiHandler takes one from the
 * pool on an OnMoneyAdd event, places it and calls Initialize, which sets the text and starts the
 * dynamic element; when that ends, the callback runs and Dispose gives the object back. Dispose is
 * virtual, so the level variant also drops its level subscription on that path. Since instances
 * are reused, placement, text and callback are set anew for each run.
 */
#include "ui/currency/AnimatedNumberInfoUiElement.h"

#include "core/pools/PoolUtils.h"
#include "levels/CommonLevel.h"
#include "levels/CommonLevelsManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/graphics/Graphic.h"
#include "ui/FormattedText.h"
#include "ui/ScreenBaseShowInfo.h"
#include "ui/TextUniversal.h"
#include "ui/animated/DynamicUiElement.h"

namespace qv {

void AnimatedNumberInfoUiElement::Awake() {
    if (_dynamicUiElement) _dynamicUiElement->Setup();
}

void AnimatedNumberInfoUiElement::OnDestroy() {
    // Destruction stops the animation but, unlike Dispose, does not hand the object to the pool.
    if (_dynamicUiElement) _dynamicUiElement->StopAnimating(false);
    _callback = nullptr;
}

void AnimatedNumberInfoUiElement::SwitchPoolObjectActivity(bool isActive) {
    if (!_text) return;
    // The wrapper and the graphics it writes to: the number must not be drawn while it waits.
    _text->SetEnabled(isActive);
    for (engine::Graphic* graphic : _text->gameObject()->GetComponents<engine::Graphic>()) graphic->SetEnabled(isActive);
}

// A pooled instance may still carry the scale and rotation of its last run. With a null root these
// are reset all the same and the position stays.
void AnimatedNumberInfoUiElement::SetupForTransform(engine::Transform* root) {
    engine::Transform* t = transform();
    t->SetLocalScale(engine::Vector3(1));
    t->SetLocalEulerAngles(engine::Vector3(0));
    if (root) t->SetPosition(root->position());
}

void AnimatedNumberInfoUiElement::SetText(const std::string& text, engine::Color color) {
    if (_text) _text->SetColor(color);
    SetText(text);
}

void AnimatedNumberInfoUiElement::SetText(const std::string& text) {
    // The default format "-{0}" turns "50" into "-50". SetTextFormat does not redraw, so a new
    // format shows from the next SetText on.
    if (_text) SetFormattedText(*_text, _textFormat, TextFormatValues{text});
}

void AnimatedNumberInfoUiElement::Initialize(const std::string& text, engine::Color color, std::function<void()> callback) {
    SetText(text, color);
    Initialize(std::move(callback));
}

void AnimatedNumberInfoUiElement::Initialize(std::function<void()> callback) {
    _callback = std::move(callback);
    if (!_dynamicUiElement) {
        // Nothing to play: the number is done at once.
        auto done = std::move(_callback);
        if (done) done();
        Dispose();
        return;
    }
    engine::Ref<AnimatedNumberInfoUiElement> self(this);
    _dynamicUiElement->StartAnimation(AnimationTargetValueType::Start, AnimationTargetValueType::Target, [self] {
        if (!self) return;
        auto done = std::move(self->_callback);
        // A moved-from std::function is left in an unspecified state, so the member is emptied
        // explicitly.
        self->_callback = nullptr;
        if (done) done();
        // Checked again because the callback may have destroyed this object.
        if (self) self->Dispose();
    });
}

void AnimatedNumberInfoUiElement::Dispose() {
    if (_dynamicUiElement) _dynamicUiElement->StopAnimating(false);
    _callback = nullptr;
    // Objects of other pool types are stopped but stay where they are.
    if (_poolType == PoolType::Default || _poolType == PoolType::Optimized) PoolUtils::ReturnObject(this, _poolType);
}

void OnLevelAnimatedNumberInfoUiElement::Initialize(const std::string& text, engine::Color color,
                                                    std::function<void()> callback) {
    // A reused instance may still be subscribed to an earlier level; its token would be lost when
    // the new one is stored.
    if (_level) _level->OnLevelDisposed.Unsubscribe(_disposedSubscription);
    _level = CommonLevelsManager::Instance() ? CommonLevelsManager::Instance()->CurrentLevel() : nullptr;
    if (_level) {
        engine::Ref<OnLevelAnimatedNumberInfoUiElement> self(this);
        _disposedSubscription = _level->OnLevelDisposed.Subscribe([self] {
            if (self) self->Dispose();
        });
    }
    // Comes last because without a dynamic element the base disposes at once, and that Dispose
    // must find the subscription in order to remove it. The callback-only Initialize is inherited
    // unchanged and does not subscribe to the level.
    AnimatedNumberInfoUiElement::Initialize(text, color, std::move(callback));
}

void OnLevelAnimatedNumberInfoUiElement::Dispose() {
    AnimatedNumberInfoUiElement::Dispose();
    // The level subscribed to, which may no longer be the current one.
    if (_level) _level->OnLevelDisposed.Unsubscribe(_disposedSubscription);
    // Emptied so that a second Dispose does not unsubscribe with a used token.
    _level = nullptr;
}

void CommonAddMoneyUiHandler::Initialize(const ScreenBaseShowInfo* info) {
    auto* showInfo = dynamic_cast<const ICommonAddMoneyUiShowInfo*>(info);
    if (!showInfo) return;
    // Drops the earlier subscription first; with the same controller handed in twice, one added
    // sum would otherwise float two numbers.
    Hide();
    // Held as a plain pointer and not owned: the controller has to live until Hide, which still
    // unsubscribes from it.
    _controller = showInfo->AddMoneyController();
    if (_controller) _subscription = _controller->OnMoneyAdd.Subscribe(this, &CommonAddMoneyUiHandler::OnMoneyAdd);
}

void CommonAddMoneyUiHandler::Hide() {
    if (_controller) _controller->OnMoneyAdd.Unsubscribe(_subscription);
    _controller = nullptr;
}

void CommonAddMoneyUiHandler::OnMoneyAdd(const std::string& value, engine::Color color) {
    AnimatedNumberInfoUiElement* number =
        _animatedNumberTemplate ? PoolUtils::GetFromPool(_animatedNumberTemplate.Get(), _spawnIncomePoint.Get()) : nullptr;
    if (!number) return;
    // Placed before Initialize, since that starts the animation or, without a dynamic element, has
    // already returned the number to its pool.
    number->SetupForTransform(_spawnIncomePoint.Get());
    number->Initialize(value, color, nullptr);
}

const engine::TypeRegistration AnimatedNumberInfoUiElement::reflection =
    engine::TypeBuilder<AnimatedNumberInfoUiElement, engine::Behaviour>()
        .Field("_text", &AnimatedNumberInfoUiElement::_text)
        .Field("_textFormat", &AnimatedNumberInfoUiElement::_textFormat)
        .Field("_dynamicUiElement", &AnimatedNumberInfoUiElement::_dynamicUiElement)
        .Field("_poolType", &AnimatedNumberInfoUiElement::_poolType);
// Adds no fields: the level and its token are runtime state, set anew by Initialize.
const engine::TypeRegistration OnLevelAnimatedNumberInfoUiElement::reflection =
    engine::TypeBuilder<OnLevelAnimatedNumberInfoUiElement, AnimatedNumberInfoUiElement>();
const engine::TypeRegistration CommonAddMoneyUiHandler::reflection =
    engine::TypeBuilder<CommonAddMoneyUiHandler, engine::Behaviour>()
        .Field("_animatedNumberTemplate", &CommonAddMoneyUiHandler::_animatedNumberTemplate)
        .Field("_spawnIncomePoint", &CommonAddMoneyUiHandler::_spawnIncomePoint);

} // namespace qv
