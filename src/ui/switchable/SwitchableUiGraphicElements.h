#pragma once
// Switchable members that change how a graphic looks: an image (colour, sprite, pointer
// target), a localised text (colour, term, strike-through) and a canvas group's alpha.

#include <memory>
#include <string>

#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "ui/SwitchableUiElementBase.h"

namespace engine {
class CanvasGroup;
class Image;
class Sprite;
struct TypeRegistration;
} // namespace engine

namespace qv {

class TextUniversal;

class SwitchableUiImageElement : public SwitchableUiElementBase {
public:
    // Flags, applied in this order.
    enum SwitchType : int { None = 0, Color = 1, Sprite = 2, RaycastTarget = 4 };

    void SetActivity(bool isActive) override;
    void OnValidate() override;

    int Type() const { return _type; }
    engine::Image* Image() const { return _image.Get(); }
    // Replace the sprites used from the next switch on.
    void SetupEnabledSprite(std::shared_ptr<engine::Sprite> sprite) { _enableSprite = std::move(sprite); }
    void SetupDisabledSprite(std::shared_ptr<engine::Sprite> sprite) { _disableSprite = std::move(sprite); }
    void SetupCustomSprites(std::shared_ptr<engine::Sprite> enableSprite, std::shared_ptr<engine::Sprite> disableSprite) {
        _enableSprite = std::move(enableSprite);
        _disableSprite = std::move(disableSprite);
    }

    // Authored data.
    engine::Ref<engine::Image> _image;
    int _type = None;
    engine::Color _enableColor = engine::Color::White();
    engine::Color _disableColor = engine::Color::White();
    std::shared_ptr<engine::Sprite> _enableSprite;
    std::shared_ptr<engine::Sprite> _disableSprite;

private:
    static const engine::TypeRegistration reflection;
};

class SwitchableUiTextElement : public SwitchableUiElementBase {
public:
    // Flags, applied in this order.
    enum SwitchType : int { None = 0, Color = 1, Text = 2, StrikeThrough = 4 };

    void SetActivity(bool isActive) override;
    void OnValidate() override;

    int Type() const { return _type; }
    bool HasText() const { return static_cast<bool>(_textUniversal); }

    // Authored data; the texts are localisation terms.
    engine::Ref<TextUniversal> _textUniversal;
    int _type = None;
    engine::Color _enableColor = engine::Color::White();
    engine::Color _disableColor = engine::Color::White();
    std::string _enableText;
    std::string _disableText;

private:
    static const engine::TypeRegistration reflection;
};

// Off dims the group; whether it takes pointers is left as it is.
class SwitchableUiCanvasGroupElement : public SwitchableUiElementBase {
public:
    void SetActivity(bool isActive) override;
    void OnValidate() override;

    // Authored data.
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _enabledAlpha = 1;
    float _disabledAlpha = 0.5f;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
