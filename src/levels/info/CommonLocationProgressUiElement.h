#pragma once
// One marker of the location strip: a level before the current one is Completed, the current
// one Current, later ones Disabled; the marker's looks come from the entries for its level type
// and its progress kind.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Sprite;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CommonLevelInfo;

class CommonLocationProgressUiElementBase : public engine::Behaviour {
public:
    enum class ProgressType { Current = 0, Completed = 1, Disabled = 2 };

    virtual void Initialize(const CommonLevelInfo& levelInfo, int index) { (void)levelInfo, (void)index; }
    static ProgressType CurrentProgressType(int index);
};

// The marker, written once for both strips; the game's marker has no progress sprite.
class LocationProgressUiElementCore : public CommonLocationProgressUiElementBase {
public:
    struct ElementLevelInfo {
        std::string LevelType;
        std::shared_ptr<engine::Sprite> LevelImageSprite;
        float AdditionalHeight = 0;
    };
    struct ElementProgressInfo {
        CommonLocationProgressUiElementBase::ProgressType ProgressType =
            CommonLocationProgressUiElementBase::ProgressType::Current;
        engine::Color ImageColor{0, 0, 0, 0};
        std::shared_ptr<engine::Sprite> Image;
        std::vector<engine::Ref<engine::GameObject>> EnabledObjects;
        float AdditionalHeight = 0;
        float AncoredHeightOffset = 0;
    };

    void Initialize(const CommonLevelInfo& levelInfo, int index) override;
    static void SwitchProgressVisibility(const ElementProgressInfo& info, bool isEnabled);
    ProgressType CurrentType() const { return _currentType; }

    // Content data.
    engine::Ref<engine::RectTransform> _rootObject;
    std::vector<ElementLevelInfo> _elementLevelInfos;
    std::vector<ElementProgressInfo> _elementProgressInfos;
    engine::Ref<engine::GameObject> _levelImageRoot;
    engine::Ref<engine::Image> _levelImage;
    engine::Ref<engine::Image> _mainImage;
    engine::Ref<engine::Animator> _mainImageAnimator;

protected:
    virtual bool UsesProgressSprite() const = 0;

private:
    static const engine::TypeRegistration reflection;
    ProgressType _currentType = ProgressType::Current;
};

class CommonLocationProgressUiElement : public LocationProgressUiElementCore {
protected:
    bool UsesProgressSprite() const override { return true; }
};

class LocationProgressUiElement : public LocationProgressUiElementCore {
protected:
    bool UsesProgressSprite() const override { return false; }
};

} // namespace qv
