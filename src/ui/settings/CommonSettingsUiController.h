#pragma once
// Builds the settings screen from its configuration: one element per entry under the root of
// the entry's tag, with staggered show animations, and forwards the screen's lifecycle to them.

#include <memory>
#include <vector>

#include "core/math/collections/ValueContainer.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"
#include "ui/settings/CommonSettingsUiTag.h"

namespace engine {
class RectTransform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CommonSettingsContainer;
class CommonSettingsUiButton;
class CommonSettingsUiElement;
class CustomContentSizeFitter;

class CommonSettingsUiController : public engine::Behaviour, public IScreenComponent {
public:
    struct UiInfo {
        engine::Ref<engine::RectTransform> Root;
    };
    // One root per tag, as the editor lists them.
    struct TagRoot {
        CommonSettingsUiTag State = CommonSettingsUiTag::Default;
        engine::Ref<engine::RectTransform> Root;
    };

    void Create() override;
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void AnimateShow();
    void AnimateHide();

    std::vector<CommonSettingsUiElement*> UIElements() const;

    void Setup(std::shared_ptr<CommonSettingsContainer> container, float delayBetweenElementsShow, std::vector<TagRoot> roots);
    void SetSettingsButton(CommonSettingsUiButton* button);
    void SetSizeFitters(std::vector<CustomContentSizeFitter*> fitters);

private:
    static const engine::TypeRegistration reflection;
    std::vector<TagRoot> Roots() const;
    void SetRoots(std::vector<TagRoot> roots);

    std::shared_ptr<CommonSettingsContainer> _container;
    float _delayBetweenElementsShow = 0;
    std::vector<engine::Ref<CustomContentSizeFitter>> _sizeFitters;
    engine::Ref<CommonSettingsUiButton> _settingsButton;
    ValueContainer<UiInfo, CommonSettingsUiTag> _infos;
    std::vector<engine::Ref<CommonSettingsUiElement>> _uiElements;
};

} // namespace qv
