/*
 * Turns a pattern asset into marks on a timeline and back. Create() spreads the asset's elements
 * over the total time, AddElement() makes a mark for each, and Generate() later rebuilds the
 * asset's list from the marks that are left. Between the two a mark's time is a share of the
 * timeline from 0 to 1, and only Generate() turns it into seconds. Play() and Share() both run
 * Generate() first, so they use the marks as they stand. Control subscriptions last from Show() to
 * Hide() or destruction.
 */
#include "services/haptics/editor/TapticCreateUiController.h"
#if QV_DEVELOPMENT_TOOLS

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/assets/Instantiate.h"
#include "platform/device/ShareSheet.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Application.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/InputField.h"
#include "services/debug/MarketingUiElements.h"
#include "services/debug/MarketingValues.h"
#include "services/haptics/TapticManager.h"
#include "ui/SwitchableUiElementBase.h"

namespace qv {

namespace {
// Used in both directions, so a name given by ImpactFeedbackName() parses back to the same value.
// A new feedback value needs a row here, or it is shown as "None".
const std::pair<ImpactFeedback, const char*> FeedbackNames[] = {
    {ImpactFeedback::Light, "Light"},     {ImpactFeedback::Medium, "Medium"},   {ImpactFeedback::Heavy, "Heavy"},
    {ImpactFeedback::Selection, "Selection"}, {ImpactFeedback::Success, "Success"}, {ImpactFeedback::Warning, "Warning"},
    {ImpactFeedback::Failure, "Failure"}, {ImpactFeedback::None, "None"}};
} // namespace

const char* ImpactFeedbackName(ImpactFeedback feedback) {
    for (const auto& [value, name] : FeedbackNames)
        if (value == feedback) return name;
    return "None";
}

// The match is exact, including case. An unknown name gives an empty result, which differs from
// the known name "None".
std::optional<ImpactFeedback> ParseImpactFeedback(const std::string& name) {
    for (const auto& [value, known] : FeedbackNames)
        if (name == known) return value;
    return std::nullopt;
}

// Example: elements at 0.5 and 2 seconds give a total of 2, so their marks go to 0.25 and 1. If
// the last element is at 0, the marks go to 0 and the division is skipped.
void TapticCreateUiController::Create() {
    if (!_tapticInfo) _tapticInfo = engine::ScriptableObject::CreateInstance<ComplexTapticInfo>();
    if (EnumUiElement* select = _selectType.Get()) {
        std::vector<std::string> names;
        for (const CreateImpactInfo& info : _createInfos) names.emplace_back(ImpactFeedbackName(info.ImpactType));
        select->SetValues(names);
    }
    // The total time starts as the last element's; a pattern without elements gets one second.
    const std::vector<ComplexTapticElement> elements = _tapticInfo->Elements;
    const float total = elements.empty() ? 1.f : elements.back().Time;
    if (engine::InputField* time = _time.Get())
        time->SetTextWithoutNotify(marketing::ValueText(total));
    // Called directly because the text was set without notifying; this also sets the total when
    // there is no time field.
    OnTimeChanged(marketing::ValueText(total));
    for (const ComplexTapticElement& element : elements)
        if (TapticCreateUiElementBase* mark = AddElement(element.Impact)) mark->SetTime(total > 0 ? element.Time / total : 0.f);
}

// The flag keeps a second Show() from subscribing again and overwriting the tokens needed to
// unsubscribe.
void TapticCreateUiController::Show() {
    if (_shown) return;
    _shown = true;
    if (engine::Button* play = _playButton.Get()) _playToken = play->onClick.Subscribe([this] { Play(); });
    if (engine::Button* share = _shareButton.Get()) _shareToken = share->onClick.Subscribe([this] { Share(); });
    if (EnumUiElement* select = _selectType.Get()) _typeToken = select->OnApplied.Subscribe([this] { OnTypeApplied(); });
    if (engine::InputField* time = _time.Get())
        _timeToken = time->onValueChanged.Subscribe([this](const std::string& text) { OnTimeChanged(text); });
}

void TapticCreateUiController::Hide() { Unsubscribe(); }

void TapticCreateUiController::OnDestroy() { Unsubscribe(); }

// Reached from both Hide() and OnDestroy(); the flag makes the later call do nothing. Each control
// is checked again, since it may be gone by then.
void TapticCreateUiController::Unsubscribe() {
    if (!_shown) return;
    _shown = false;
    if (engine::Button* play = _playButton.Get()) play->onClick.Unsubscribe(_playToken);
    if (engine::Button* share = _shareButton.Get()) share->onClick.Unsubscribe(_shareToken);
    if (EnumUiElement* select = _selectType.Get()) select->OnApplied.Unsubscribe(_typeToken);
    if (engine::InputField* time = _time.Get()) time->onValueChanged.Unsubscribe(_timeToken);
    _playToken = _shareToken = _typeToken = _timeToken = 0;
}

// Text that does not parse sets the total to -1, which Generate() refuses, so an earlier good
// total is not used by mistake.
void TapticCreateUiController::OnTimeChanged(const std::string& text) {
    const std::optional<float> parsed = marketing::ParseValue<float>(text);
    _currentTime = parsed ? *parsed : -1.f;
    if (SwitchableUiElementBase* marker = _correctInputSwitchable.Get()) marker->SwitchActivity(parsed.has_value());
}

void TapticCreateUiController::OnTypeApplied() {
    EnumUiElement* select = _selectType.Get();
    if (!select) return;
    // The drop-down holds names from ImpactFeedbackName(), so they parse back here.
    if (const std::optional<ImpactFeedback> kind = ParseImpactFeedback(select->Value())) AddElement(*kind);
}

// Needs an entry of this kind with a template set, and a timeline root; otherwise it warns and
// returns null, and Create() skips that element. A new mark stands where its template's left
// anchor is until SetTime() or a drag moves it.
TapticCreateUiElementBase* TapticCreateUiController::AddElement(ImpactFeedback kind) {
    const auto info = std::find_if(_createInfos.begin(), _createInfos.end(),
                                   [kind](const CreateImpactInfo& i) { return i.ImpactType == kind && i.ElementTemplate; });
    engine::RectTransform* root = _createRoot.Get();
    if (info == _createInfos.end() || !root) {
        engine::Log::Warning(std::string("Pattern editor: no timeline mark for ") + ImpactFeedbackName(kind));
        return nullptr;
    }
    TapticCreateUiElementBase* mark = engine::Instantiate(info->ElementTemplate.Get(), root);
    if (!mark) return nullptr;
    auto element = std::make_shared<ComplexTapticElement>();
    element->Impact = kind;
    // Subscribed before Initialize(), because that call ends by selecting the mark and the other
    // marks must hear of it to lose their selection. The new mark joins the list only afterwards.
    mark->OnRemoveClick.Subscribe(this, &TapticCreateUiController::OnElementRemove);
    mark->OnSelected.Subscribe(this, &TapticCreateUiController::OnElementSelected);
    mark->Initialize(element, root);
    _elements.emplace_back(mark);
    return mark;
}

// Unselects every listed mark, the reporting one included; Select() marks that one again once this
// returns.
void TapticCreateUiController::OnElementSelected(TapticCreateUiElementBase*) {
    for (const auto& element : _elements)
        if (TapticCreateUiElementBase* e = element.Get()) e->SetIsSelected(false);
}

void TapticCreateUiController::OnElementRemove(TapticCreateUiElementBase* element) {
    if (!element) return;
    element->Dispose();
    element->OnRemoveClick.UnsubscribeReceiver(this);
    element->OnSelected.UnsubscribeReceiver(this);
    // Also drops references whose marks have been destroyed in some other way. The list is cleaned
    // before the object is destroyed, while the pointer can still be compared.
    _elements.erase(std::remove_if(_elements.begin(), _elements.end(),
                                   [element](const engine::Ref<TapticCreateUiElementBase>& e) { return e.Get() == element || !e; }),
                    _elements.end());
    engine::Destroy(element->gameObject());
}

bool TapticCreateUiController::Generate() {
    if (!_tapticInfo) return false;
    _tapticInfo->Elements.clear();
    std::vector<TapticCreateUiElementBase*> marks;
    for (const auto& element : _elements)
        if (TapticCreateUiElementBase* e = element.Get()) marks.push_back(e);
    // Playback goes in list order, so the marks are sorted by place. The stable sort keeps marks
    // at the same place in the order they were added.
    std::stable_sort(marks.begin(), marks.end(),
                     [](const TapticCreateUiElementBase* a, const TapticCreateUiElementBase* b) { return a->Time() < b->Time(); });
    for (const TapticCreateUiElementBase* mark : marks)
        _tapticInfo->Elements.push_back(ComplexTapticElement{mark->Time() * _currentTime, mark->TapticElement()->Impact});
    const bool valid = _currentTime >= 0;
    if (SwitchableUiElementBase* marker = _correctInputSwitchable.Get()) marker->SwitchActivity(valid);
    return valid;
}

void TapticCreateUiController::Play() {
    if (Generate()) TapticManager::Instance()->Play(_tapticInfo);
}

// Impacts are written as their enum numbers, not names, so renumbering ImpactFeedback changes what
// a shared file means. The text is indented by one space.
std::string TapticCreateUiController::ToJson(const ComplexTapticInfo& info) {
    nlohmann::json elements = nlohmann::json::array();
    for (const ComplexTapticElement& element : info.Elements)
        elements.push_back({{"Time", element.Time}, {"Impact", static_cast<int>(element.Impact)}});
    return nlohmann::json{{"IsUnscaled", info.IsUnscaled}, {"Elements", elements}}.dump(1);
}

// The file name is fixed, so a new share replaces the previous file. If the write fails, the error
// is logged and the share sheet stays closed.
void TapticCreateUiController::Share() {
    if (!Generate()) return;
    const std::string path = engine::Application::temporaryCachePath() + "/" + ShareFileName;
    std::string error;
    if (!engine::AtomicFile::Write(path, ToJson(*_tapticInfo), &error)) {
        engine::Log::Error("Pattern editor: cannot write \"" + path + "\": " + error);
        return;
    }
    engine::ShareSheet::ShareFile(path);
}

QV_REFLECT_RECORD(CreateImpactInfo)
    .Field("ImpactType", &CreateImpactInfo::ImpactType)
    .Field("ElementTemplate", &CreateImpactInfo::ElementTemplate);

// Only the fields set up from outside are registered; the total, the marks and the tokens are
// rebuilt at run time.
const engine::TypeRegistration TapticCreateUiController::reflection =
    engine::TypeBuilder<TapticCreateUiController, engine::Behaviour>()
        .Field("_tapticInfo", &TapticCreateUiController::_tapticInfo)
        .Field("_playButton", &TapticCreateUiController::_playButton)
        .Field("_shareButton", &TapticCreateUiController::_shareButton)
        .Field("_selectType", &TapticCreateUiController::_selectType)
        .Field("_time", &TapticCreateUiController::_time)
        .Field("_createInfos", &TapticCreateUiController::_createInfos)
        .Field("_createRoot", &TapticCreateUiController::_createRoot)
        .Field("_correctInputSwitchable", &TapticCreateUiController::_correctInputSwitchable);

} // namespace qv

#endif
