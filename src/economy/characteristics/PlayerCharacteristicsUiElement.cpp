/*
 * Shows one characteristic in two steps: one Setup overload sets the icon and name from the
 * config, the other turns a live value into bar fills or hides the whole object. The two are
 * independent, so values can be redrawn without setting the config again. Image and text
 * references are resolved before use, and an unset one is skipped.
 */
#include "economy/characteristics/PlayerCharacteristicsUiElement.h"

#include <cmath>

#include "economy/characteristics/CurrentPlayerCharacteristicsInfo.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/graphics/Image.h"
#include "ui/TextUniversal.h"

namespace qv {

namespace {
// Measured in units of the characteristic's value, not of bar fill; it decides both when the value
// counts as 0 and when the offset counts as none.
constexpr float Tolerance = 0.001f;

void Fill(const engine::Ref<engine::Image>& image, float value) {
    if (engine::Image* target = image.Get()) target->SetFillAmount(value);
}
} // namespace

void PlayerCharacteristicsUiElement::Setup(const std::shared_ptr<PlayerCharacteristicsConfigEntity>& config) {
    _config = config;
    if (!config) return;
    if (engine::Image* icon = _icon.Get()) icon->sprite = config->Sprite;
    if (TextUniversal* name = _name.Get()) name->SetText(config->Name, true);
}

void PlayerCharacteristicsUiElement::Setup(const CurrentPlayerCharacteristicsInfo& info) {
    _isActive = std::fabs(info.VisibleValue()) > Tolerance;
    gameObject()->SetActive(_isActive);
    if (!_isActive) return;
    // A maximum of 0 leaves every bar empty instead of dividing by it.
    const float max = info.MaxValue();
    const auto ratio = [max](float value) { return max > 0 ? value / max : 0.f; };
    // With a maximum of 200, a clamped value of 50 fills a quarter of the bar.
    const float current = ratio(info.ClampedValue());
    if (std::fabs(info.ValueOffset()) <= Tolerance) {
        Fill(_currentProgress, current);
        Fill(_addProgress, current);
        Fill(_lessProgress, current);
        return;
    }
    // With a maximum of 100, a value of 40 and an offset of 20, the gain bar goes to 0.6 while the
    // other two stay at 0.4. An offset of -10 leaves the loss bar at 0.4 and puts the others at
    // 0.3. A maximum of 0 makes both ratios 0 and takes the else branch.
    const float target = ratio(info.ClampedValue() + info.ValueOffset());
    if (target > current) {
        Fill(_currentProgress, current);
        Fill(_lessProgress, current);
        Fill(_addProgress, target);
    } else {
        Fill(_addProgress, target);
        Fill(_currentProgress, target);
        Fill(_lessProgress, current);
    }
}

const engine::TypeRegistration PlayerCharacteristicsUiElement::reflection =
    engine::TypeBuilder<PlayerCharacteristicsUiElement, engine::Behaviour>()
        .Field("_icon", &PlayerCharacteristicsUiElement::_icon)
        .Field("_name", &PlayerCharacteristicsUiElement::_name)
        .Field("_currentProgress", &PlayerCharacteristicsUiElement::_currentProgress)
        .Field("_addProgress", &PlayerCharacteristicsUiElement::_addProgress)
        .Field("_lessProgress", &PlayerCharacteristicsUiElement::_lessProgress);

} // namespace qv
