#pragma once
// The popup that carries a tutorial's artwork over the UI and can dim everything but a mask
// opening around it. The artwork is made from the tutorial's template on each show and
// destroyed when the popup hides.

#include <memory>

#include "gameplay/tutorial/CommonTutorialTypes.h"
#include "platform/engine/objects/Object.h"
#include "ui/ScreenBaseShowInfo.h"
#include "ui/screens/PopupBase.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class AttachedSceneObject;
class CommonTutorialConfig;
class CommonTutorialUiElement;
class DynamicUiElementsSequence;
class SwitchableUiElementBase;

class ICommonTutorialShowInfo {
public:
    virtual ~ICommonTutorialShowInfo() = default;
    virtual const std::shared_ptr<CommonTutorialConfig>& TutorialConfig() const = 0;
};

class CommonTutorialShowInfo : public ScreenBaseShowInfo, public ICommonTutorialShowInfo {
public:
    explicit CommonTutorialShowInfo(std::shared_ptr<CommonTutorialConfig> config) : _config(std::move(config)) {}
    const std::shared_ptr<CommonTutorialConfig>& TutorialConfig() const override { return _config; }

private:
    std::shared_ptr<CommonTutorialConfig> _config;
};

// The tutorial's artwork; its show sequence plays when it is initialised.
class CommonTutorialUiElement : public engine::Behaviour {
public:
    void Awake() override;
    void Initialize();
    void Dispose();
    // The configured rect, else the element's own (also on a template that never woke).
    engine::RectTransform* Rect() const;

    // Content data.
    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<DynamicUiElementsSequence> _sequence;

private:
    static const engine::TypeRegistration reflection;
    bool _hasSequence = false;
};

class CommonTutorialMaskPopup : public PopupBase {
public:
    void Initialize(std::shared_ptr<ScreenBaseShowInfo> data) override;
    void Create() override;
    void Hide() override;
    void SwitchVisibility(bool isActive) override;

    void ApplyInfo(const CommonTutorialUiInfo& info);
    void SwitchMask(bool hasMask);
    void RefreshMaskPosition();
    void SetSibling(CommonTutorialSiblingType type, int index);

    engine::Canvas* Canvas() const { return _canvas.Get(); }
    engine::Image* MaskImage() const { return _maskImage.Get(); }
    const CommonTutorialUiInfo& DefaultUiInfo() const { return _defaultUiInfo; }
    CommonTutorialUiElement* TutorialUiElement() const { return _tutorialUiElement.Get(); }

    void OnDestroy() override;

    // Content data.
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::RectTransform> _root;
    engine::Ref<engine::Image> _maskImage;
    engine::Ref<AttachedSceneObject> _backgroundAttacher;
    engine::Ref<SwitchableUiElementBase> _maskSwitcher;
    bool _hasMaskDefaultUiInfo = true;
    CommonTutorialSiblingType _siblingTypeDefaultUiInfo = CommonTutorialSiblingType::Last;

private:
    static const engine::TypeRegistration reflection;
    void DestroyElement();

    CommonTutorialUiInfo _defaultUiInfo;
    engine::Ref<CommonTutorialUiElement> _tutorialUiElement;
    std::shared_ptr<CommonTutorialUiElement> _template;
};

} // namespace qv
