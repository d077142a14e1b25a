#pragma once
// The struck-through "full price" above an offer's price: the offer button's store price
// raised by a percentage (rounded up to a step), shown through a localised pattern.

#include <string>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/MainThreadAnswer.h"
#include "ui/IScreenComponent.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class InAppButton;
class TextUniversal;

class InAppPriceOffsetComponent : public engine::Behaviour, public IScreenComponent {
public:
    // Right after the button, so the button has its product when this asks for the price.
    float Order() const override;
    void Create() override;
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override {}
    void Hide() override {}

    // The full-price text for a price text and number: 4.99 at 15 % to a step of 1 gives 5.99.
    static std::string FullPriceText(const std::string& priceText, float price, float offsetPercent, int roundTo);

    // Authored data.
    engine::Ref<TextUniversal> _text;
    engine::Ref<InAppButton> _offerInAppButton;
    float _priceOffsetPercent = 0.15f;
    int _roundTo = 1;
    std::string _fullPricePattern = "{0}";

private:
    engine::AnswerHandle _alive;
    static const engine::TypeRegistration reflection;
};

} // namespace qv
