#pragma once
// Tutorial objects of a screen picked by a tutorial kind: each entry's object is active exactly
// when its kind is the one applied. The level kind applies the current level's tutorial kind.

#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
class GameObject;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CommonTutorualUiComponentBase : public engine::Behaviour, public IScreenComponent {
public:
    struct LevelTutorialInfo {
        std::string Type;
        engine::Ref<engine::GameObject> Tutorial;
    };

    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Hide() override {}
    void ApplyTutorial(const std::string& type);

    // Content data.
    std::vector<LevelTutorialInfo> _levelTutorialInfos;

private:
    static const engine::TypeRegistration reflection;
};

class CommonLevelTutorualUiComponent : public CommonTutorualUiComponentBase {
public:
    void Show() override;
};

} // namespace qv
