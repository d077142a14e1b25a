#pragma once
// A one-line or multi-line text entry. Selecting it focuses it; while focused it takes the
// text typed in the window (through the input module's pointer source), validates it by
// content type and length, and reports changes and the end of editing.

#include <string>

#include "platform/engine/runtime/Event.h"
#include "platform/ui/controls/Selectable.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public IUpdateSelectedHandler, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ContentType { Standard = 0, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };
    enum class LineType { SingleLine = 0, MultiLineSubmit, MultiLineNewline };

    std::string text;
    int characterLimit = 0; // 0: no limit (counted in characters, not bytes)
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    bool readOnly = false;
    char asteriskChar = '*';
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;

    void SetText(std::string value) { Set(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }
    bool isFocused() const { return _focused; }
    bool wasCanceled() const { return _canceled; }
    void ActivateInputField();
    void DeactivateInputField();
    // Applies typed text as if it came from the keyboard (validation, limit, events).
    void AppendTyped(const std::string& typed);

    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(std::string value, bool notify);
    bool Accepts(char32_t c, std::size_t position) const;
    void UpdateLabel();
    bool _focused = false;
    bool _canceled = false;
    std::string _originalText;
};

} // namespace engine
