/*
 * Turns a progress number into a colour, an image fill or a percentage text. A group passes the
 * same number on to its elements, which may be groups themselves. Each ApplyProgress writes its
 * result straight to the display and stores nothing else, and a missing display is skipped. The
 * OnValidate methods fill an empty reference from the component's own object and leave an authored
 * one alone.
 */
#include "ui/widgets/ProgressUiElements.h"

#include "core/math/MathUtils.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/graphics/Image.h"
#include "ui/FormattedText.h"
#include "ui/TextUniversal.h"

namespace qv {

// The keys have to be in order of rising time, as they are searched from the front and not sorted
// here. An empty gradient gives white.
engine::Color ColorGradient::Evaluate(float time) const {
    if (Keys.empty()) return engine::Color::White();
    if (time <= Keys.front().Time) return Keys.front().Value;
    // The first key at or after the time ends the search. With keys at 0.2 and 0.6, time 0.3 gives
    // (0.3 - 0.2) / 0.4, a quarter of the way between the two colours.
    for (size_t i = 1; i < Keys.size(); ++i) {
        const Key& a = Keys[i - 1];
        const Key& b = Keys[i];
        // All earlier keys lie before the time once this point is reached. Two keys sharing a time
        // therefore make a hard step: exactly at that time the first one's colour holds, and just
        // after it the blend starts from the second.
        if (time <= b.Time) {
            const float span = b.Time - a.Time;
            return span > 0 ? engine::Color::Lerp(a.Value, b.Value, (time - a.Time) / span) : b.Value;
        }
    }
    return Keys.back().Value;
}

void ColorProgressUiElement::ApplyProgress(float progress) {
    if (_graphics) _graphics->color = _gradient.Evaluate(progress);
}

void ColorProgressUiElement::OnValidate() {
    if (!_graphics) _graphics = GetComponent<engine::Graphic>();
}

void ImageProgressUiElement::ApplyProgress(float progress) {
    // The fill is stored as given; drawing clamps it.
    if (_progressImage) _progressImage->fillAmount = progress;
}

void ImageProgressUiElement::OnValidate() {
    if (!_progressImage) _progressImage = GetComponent<engine::Image>();
}

void TextProgressUiElement::ApplyProgress(float progress) {
    if (!_progressText) return;
    // Progress is scaled before it is rounded, so 0.456 becomes 45.6 and then 46. There is no
    // clamping: 1.2 shows as 120.
    const int percent = static_cast<int>(MathUtils::Round(static_cast<double>(progress) * 100.0, ValueRoundType::Round));
    SetFormattedText(*_progressText, _textFormat, TextFormatValues{percent});
}

void TextProgressUiElement::OnValidate() {
    if (!_progressText) _progressText = GetComponent<TextUniversal>();
}

// A group must not contain itself, directly or through another group, or this call would never
// end.
void GroupProgressUiElement::ApplyProgress(float progress) {
    for (const auto& element : _progress)
        if (element) element->ApplyProgress(progress);
}

QV_REFLECT_RECORD(ColorGradient::Key).Field("Time", &ColorGradient::Key::Time).Field("Value", &ColorGradient::Key::Value);
QV_REFLECT_RECORD(ColorGradient).Field("Keys", &ColorGradient::Keys);

// Definitions in one source file are initialised from top to bottom, so the base type comes before
// the types that name it as their parent.
const engine::TypeRegistration ProgressUiElementBase::reflection =
    engine::TypeBuilder<ProgressUiElementBase, engine::Behaviour>();
const engine::TypeRegistration ColorProgressUiElement::reflection =
    engine::TypeBuilder<ColorProgressUiElement, ProgressUiElementBase>()
        .Field("_graphics", &ColorProgressUiElement::_graphics)
        .Field("_gradient", &ColorProgressUiElement::_gradient);
const engine::TypeRegistration ImageProgressUiElement::reflection =
    engine::TypeBuilder<ImageProgressUiElement, ProgressUiElementBase>().Field(
        "_progressImage", &ImageProgressUiElement::_progressImage);
const engine::TypeRegistration TextProgressUiElement::reflection =
    engine::TypeBuilder<TextProgressUiElement, ProgressUiElementBase>()
        .Field("_progressText", &TextProgressUiElement::_progressText)
        .Field("_textFormat", &TextProgressUiElement::_textFormat);
const engine::TypeRegistration GroupProgressUiElement::reflection =
    engine::TypeBuilder<GroupProgressUiElement, ProgressUiElementBase>().Field("_progress",
                                                                               &GroupProgressUiElement::_progress);

} // namespace qv
