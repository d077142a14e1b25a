#pragma once
// A level number text: the custom format or the texts settings' level format, filled with the
// element's index plus its offset.

#include <string>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class TextUniversal;

class LevelNumberUiElementBase : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override { Refresh(); }
    void Hide() override {}
    void Refresh();
    virtual int Index() const = 0;

    // Content data.
    engine::Ref<TextUniversal> _levelText;
    int _offset = 1;
    bool _shouldUseCustomFormat = false;
    std::string _customFormat;

private:
    static const engine::TypeRegistration reflection;
};

// The completed-levels counter.
class CompletedLevelsNumberUiElement : public LevelNumberUiElementBase {
public:
    int Index() const override;
};

// The current level's index.
class LevelIndexUiElement : public LevelNumberUiElementBase {
public:
    int Index() const override;
};

} // namespace qv
