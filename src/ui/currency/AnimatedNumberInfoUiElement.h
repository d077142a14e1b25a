#pragma once
// A floating number: a pooled text that shows up at a point, plays its dynamic element once
// and goes back to its pool. The level variant also goes back when the level it appeared on is
// disposed. CommonAddMoneyUiHandler floats one whenever the controller handed in with its
// screen's show data announces added money.

#include <functional>
#include <string>

#include "core/math/collections/IUnorderedListElement.h"
#include "core/pools/IPoolEntity.h"
#include "core/pools/PoolType.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CommonLevel;
class DynamicUiElement;
class TextUniversal;

class AnimatedNumberInfoUiElement : public engine::Behaviour, public IPoolEntity, public IUnorderedListElement {
public:
    void Awake() override;
    void OnDestroy() override;

    int ListIndex() const override { return _listIndex; }
    void SetListIndex(int index) override { _listIndex = index; }
    // The pool shows and hides the text instead of the object.
    void SwitchPoolObjectActivity(bool isActive) override;

    // Unit scale, no rotation, at the root's world position.
    void SetupForTransform(engine::Transform* root);
    virtual void Initialize(std::function<void()> callback);
    virtual void Initialize(const std::string& text, engine::Color color, std::function<void()> callback);
    void SetText(const std::string& text);
    void SetText(const std::string& text, engine::Color color);
    void SetTextFormat(const std::string& format) { _textFormat = format; }
    // Stops the animation without completing it, forgets the callback, back to the pool.
    virtual void Dispose();

    // Authored data.
    engine::Ref<TextUniversal> _text;
    std::string _textFormat = "-{0}";
    engine::Ref<DynamicUiElement> _dynamicUiElement;
    PoolType _poolType = PoolType::Default;

private:
    static const engine::TypeRegistration reflection;
    std::function<void()> _callback;
    int _listIndex = -1;
};

class OnLevelAnimatedNumberInfoUiElement : public AnimatedNumberInfoUiElement {
public:
    using AnimatedNumberInfoUiElement::Initialize;
    void Initialize(const std::string& text, engine::Color color, std::function<void()> callback) override;
    void Dispose() override;

private:
    static const engine::TypeRegistration reflection;
    engine::Ref<CommonLevel> _level;
    engine::SubscriptionToken _disposedSubscription = 0;
};

class ICommonAddMoneyController {
public:
    virtual ~ICommonAddMoneyController() = default;
    engine::Event<const std::string&, engine::Color> OnMoneyAdd;
};

class ICommonAddMoneyUiShowInfo {
public:
    virtual ~ICommonAddMoneyUiShowInfo() = default;
    virtual ICommonAddMoneyController* AddMoneyController() const = 0;
};

class CommonAddMoneyUiHandler : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo* info) override;
    void Show() override {}
    void Hide() override;
    void OnDestroy() override { Hide(); }

    // Authored data.
    engine::Ref<AnimatedNumberInfoUiElement> _animatedNumberTemplate;
    engine::Ref<engine::Transform> _spawnIncomePoint;

private:
    static const engine::TypeRegistration reflection;
    void OnMoneyAdd(const std::string& value, engine::Color color);
    ICommonAddMoneyController* _controller = nullptr;
    engine::SubscriptionToken _subscription = 0;
};

} // namespace qv
