#pragma once
// The haptics pattern editor (development builds only): a timeline on which impacts are added
// from a drop-down, moved by dragging and removed, a total time, and buttons that play the
// pattern and share it as a JSON file. It edits one pattern asset; Generate() writes the
// timeline into it, the marks sorted by place, each at place x total time seconds.

#include "QvBuildOptions.h"
#if QV_DEVELOPMENT_TOOLS

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "services/haptics/ComplexTapticInfo.h"
#include "services/haptics/editor/TapticCreateUiElement.h"
#include "ui/IScreenComponent.h"

namespace engine {
class Button;
class InputField;
class RectTransform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class EnumUiElement;
class SwitchableUiElementBase;

const char* ImpactFeedbackName(ImpactFeedback feedback);
std::optional<ImpactFeedback> ParseImpactFeedback(const std::string& name);

struct CreateImpactInfo {
    ImpactFeedback ImpactType = ImpactFeedback::None;
    engine::Ref<TapticCreateUiElementBase> ElementTemplate;
};

class TapticCreateUiController : public engine::Behaviour, public IScreenComponent {
public:
    static constexpr const char* ShareFileName = "NewTapticInfo.json";

    void Create() override;
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    // Writes the timeline into the asset; false (and the valid-input marker off) while the
    // total time is not a number of at least 0.
    bool Generate();
    void Play();
    void Share();
    // The asset as the shared file holds it.
    static std::string ToJson(const ComplexTapticInfo& info);

    void OnTimeChanged(const std::string& text);
    void OnTypeApplied();
    TapticCreateUiElementBase* AddElement(ImpactFeedback kind);
    float CurrentTime() const { return _currentTime; }
    const std::vector<engine::Ref<TapticCreateUiElementBase>>& Elements() const { return _elements; }
    const std::shared_ptr<ComplexTapticInfo>& TapticInfo() const { return _tapticInfo; }

    std::shared_ptr<ComplexTapticInfo> _tapticInfo;
    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::Button> _shareButton;
    engine::Ref<EnumUiElement> _selectType;
    engine::Ref<engine::InputField> _time;
    std::vector<CreateImpactInfo> _createInfos;
    engine::Ref<engine::RectTransform> _createRoot;
    engine::Ref<SwitchableUiElementBase> _correctInputSwitchable;

private:
    static const engine::TypeRegistration reflection;
    void OnElementSelected(TapticCreateUiElementBase* element);
    void OnElementRemove(TapticCreateUiElementBase* element);
    void Unsubscribe();

    float _currentTime = -1;
    std::vector<engine::Ref<TapticCreateUiElementBase>> _elements;
    bool _shown = false;
    engine::SubscriptionToken _playToken = 0, _shareToken = 0, _typeToken = 0, _timeToken = 0;
};

} // namespace qv

#endif
