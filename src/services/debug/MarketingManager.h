#pragma once
// The debug panel of development builds: a small button over everything that opens a panel
// with a column of entries (toggles, fields, choice lists, buttons, captions), each acting
// through its callback. The button can be dragged out of the way; a tap opens the panel and
// hides the button, the panel's close button reverses it. A builder fills the entries.

#include "QvBuildOptions.h"
#if QV_DEVELOPMENT_TOOLS

#include <memory>
#include <vector>

#include "core/singletons/Singleton.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/ui/events/EventInterfaces.h"
#include "services/debug/MarketingElements.h"
#include "ui/ScreenComponentCaller.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class MarketingBuilder;

// The button that opens the panel; it sits on its own canvas and follows a dragging finger.
class MarketingMenuElement : public engine::Behaviour,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
public:
    engine::Event<> OnClicked;

    void Awake() override;
    void OnDestroy() override;
    // Only the alpha: an invisible button still takes taps.
    void SwitchVisibility(bool isVisible);
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    engine::Canvas* Canvas() const { return _canvas.Get(); }
    engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }
    engine::RectTransform* Rect() const { return _rectTransform.Get(); }
    engine::Button* Button() const { return _button.Get(); }

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Button> _button;

private:
    static const engine::TypeRegistration reflection;
    engine::SubscriptionToken _clickToken = 0;
};

// The panel: the entries' column and its close button. The screen components on it (the test
// ad buttons) are shown while the panel is.
class MarketingSettingsElement : public engine::Behaviour {
public:
    engine::Event<> OnClose;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    engine::Canvas* Canvas() const { return _canvas.Get(); }
    engine::Button* CloseButton() const { return _closeButton.Get(); }

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Button> _closeButton;

private:
    static const engine::TypeRegistration reflection;
    engine::SubscriptionToken _closeToken = 0;
    ScreenComponentCaller _components;
};

class MarketingManager : public SingletonComponent<MarketingManager> {
public:
    void Initialize() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // Shows the entry with a widget made from the template of its kind, below the ones before.
    // An entry of a kind the container has no template for is logged and left out.
    void AddElement(std::shared_ptr<ElementBase> element);
    // Takes the entry and its widget away; an entry not shown is ignored. Safe inside the
    // entry's own callback.
    void RemoveElement(const ElementBase* element);
    void SwitchSettingsActivity(bool isActive);
    bool IsSettingsActive() const;

    const std::vector<std::shared_ptr<ElementBase>>& Elements() const { return _elements; }
    // The entry of that label; none when there is none.
    ElementBase* ElementByLabel(const std::string& label) const;
    MarketingMenuElement* GetMarketingMenuElement() const { return _marketingMenuElement.Get(); }
    MarketingSettingsElement* GetMarketingSettingsElement() const { return _marketingSettingsElement.Get(); }
    MarketingBuilder* Builder() const { return _builder.Get(); }
    void SetBuilder(MarketingBuilder* builder);

    engine::Ref<MarketingSettingsElement> _marketingSettingsElement;
    engine::Ref<engine::Transform> _elementsRoot;
    std::shared_ptr<UiElementsContainer> _uiElementsContainer;
    engine::Ref<MarketingMenuElement> _marketingMenuElement;

private:
    static const engine::TypeRegistration reflection;

    engine::Ref<MarketingBuilder> _builder;
    std::vector<std::shared_ptr<ElementBase>> _elements;
    // Removed entries live to the end of the frame: one may be removing itself.
    std::vector<std::shared_ptr<ElementBase>> _removed;
    engine::SubscriptionToken _closeToken = 0;
    engine::SubscriptionToken _clickToken = 0;
};

} // namespace qv

#endif
