#pragma once
// A button showing the chosen option that opens a list of all options. The list is built
// from the template rect's size (one toggle and label per option) on a canvas drawn above
// everything, with a full-screen blocker behind it that closes it.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/runtime/Event.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/graphics/SpriteMetrics.h"

namespace engine {

class Font;
class Image;
class RectTransform;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    // Where the list opens and how big it is; kept inactive.
    Ref<RectTransform> templateRect;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    // The look of item labels (font, size, colour) when set.
    Ref<Text> itemText;
    float itemHeight = 40;
    std::vector<OptionData> options;
    int value = 0;
    Event<int> onValueChanged;

    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    void ClearOptions();
    void RefreshShownValue();

    bool IsExpanded() const { return static_cast<bool>(_list); }
    void Show();
    void Hide();
    // The open list and its items (empty while closed).
    RectTransform* list() const { return _list.Get(); }
    RectTransform* blocker() const { return _blocker.Get(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(int v, bool notify);
    void OnSelectItem(int index);
    Ref<RectTransform> _list;
    Ref<RectTransform> _blocker;
};

} // namespace engine
