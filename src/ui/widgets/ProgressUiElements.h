#pragma once
// Displays driven by one progress number, 0 to 1 (values outside are passed on unchanged): a
// graphic's colour from a gradient, an image's fill, a percentage text, or a group of these.

#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Graphic;
class Image;
struct TypeRegistration;
} // namespace engine

namespace qv {

class TextUniversal;

// Colour keys by time; between keys the colour blends linearly, outside them it holds the
// nearest key's colour.
struct ColorGradient {
    struct Key {
        float Time = 0;
        engine::Color Value = engine::Color::White();
    };
    std::vector<Key> Keys;
    engine::Color Evaluate(float time) const;
};

class ProgressUiElementBase : public engine::Behaviour {
public:
    virtual void ApplyProgress(float progress) = 0;

private:
    static const engine::TypeRegistration reflection;
};

class ColorProgressUiElement : public ProgressUiElementBase {
public:
    void ApplyProgress(float progress) override;
    void OnValidate();

    engine::Ref<engine::Graphic> _graphics;
    ColorGradient _gradient;

private:
    static const engine::TypeRegistration reflection;
};

class ImageProgressUiElement : public ProgressUiElementBase {
public:
    void ApplyProgress(float progress) override;
    void OnValidate();

    engine::Ref<engine::Image> _progressImage;

private:
    static const engine::TypeRegistration reflection;
};

class TextProgressUiElement : public ProgressUiElementBase {
public:
    void ApplyProgress(float progress) override;
    void OnValidate();

    engine::Ref<TextUniversal> _progressText;
    std::string _textFormat = "{0}%";

private:
    static const engine::TypeRegistration reflection;
};

class GroupProgressUiElement : public ProgressUiElementBase {
public:
    void ApplyProgress(float progress) override;

    std::vector<engine::Ref<ProgressUiElementBase>> _progress;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
