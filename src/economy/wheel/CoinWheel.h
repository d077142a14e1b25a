#pragma once
// The pack's wheel of fortune: each slice pays an amount of the main currency; the popup that
// carries it (reached from the menu) spins it on a tap and shows what was won.

#include <memory>

#include "economy/wheel/BaseWheel.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/runtime/Event.h"
#include "ui/screens/PopupBase.h"

namespace engine {
class Button;
class Image;
class Text;
struct TypeRegistration;
} // namespace engine

namespace qv {

class TextUniversal;

struct CoinWheelSliceConfiguration : BaseWheelSliceConfiguration {
    int coins = 0;
    engine::Color color = engine::Color::White();
};

class CoinWheelConfiguration : public BaseWheelConfiguration<CoinWheelSliceConfiguration> {
private:
    static const engine::TypeRegistration reflection;
};

class CoinWheelSlice : public BaseWheelSlice<CoinWheelSliceConfiguration> {
public:
    void Initialize(const CoinWheelSliceConfiguration& config, int wheelIndex) override;
    int Coins() const { return _coins; }
    int Index() const { return _index; }

    // Content data.
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _amountText;

private:
    static const engine::TypeRegistration reflection;
    int _coins = 0;
    int _index = -1;
};

class CoinWheel : public BaseWheel<CoinWheelSlice, CoinWheelConfiguration, CoinWheelSliceConfiguration> {
public:
    // The slice stopped on and the coins it paid.
    engine::Event<int, int> OnStopped;
    int CoinsOf(int index) const;

protected:
    void OnStoppedOnIndex(int index) override;

private:
    static const engine::TypeRegistration reflection;
};

// The popup: lays the wheel out the first time it shows, spins it on the spin button (which
// takes no tap while the wheel turns) and shows the prize.
class CoinWheelPopup : public PopupBase {
public:
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    CoinWheel* Wheel() const { return _wheel.Get(); }

    // Content data.
    engine::Ref<CoinWheel> _wheel;
    engine::Ref<engine::Button> _spinButton;
    engine::Ref<TextUniversal> _prizeText;
    std::string _prizeFormat;

private:
    static const engine::TypeRegistration reflection;
    void Spin();
    void OnWheelStopped(int index, int coins);
    void Unbind();

    engine::SubscriptionToken _spinToken = 0;
    engine::SubscriptionToken _stopToken = 0;
};

} // namespace qv
