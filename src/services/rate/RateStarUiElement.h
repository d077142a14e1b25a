#pragma once
// One star of the rate popup: its button raises OnStarClicked; it shows a full or an empty sprite.

#include <memory>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "ui/ScreenComponentCaller.h"

namespace engine {
class Button;
class Image;
class Sprite;
struct TypeRegistration;
} // namespace engine

namespace qv {

class RateStarUiElement : public engine::Behaviour {
public:
    engine::Event<RateStarUiElement*> OnStarClicked;

    void SetFull(bool isFull);
    bool IsFull() const { return _isFull; }
    engine::Button* StarButton() const { return _startButton.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Editor data.
    engine::Ref<engine::Button> _startButton;
    engine::Ref<engine::Image> _starImage;
    std::shared_ptr<engine::Sprite> _enableStarSprite;
    std::shared_ptr<engine::Sprite> _disableStarSprite;
    ScreenComponentCaller _componentCaller;

private:
    static const engine::TypeRegistration reflection;
    void OnButtonClicked() { OnStarClicked.Invoke(this); }

    engine::Ref<engine::Button> _listened;
    bool _isFull = false;
};

} // namespace qv
