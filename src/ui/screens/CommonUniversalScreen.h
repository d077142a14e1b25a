#pragma once
// The overlay screen the screens manager shows together with its configured screens and keeps
// above them. It carries the currency panels the game's screens fly currency into, reached by
// currency type, and follows the game state while shown so that the game's own universal
// screen can adapt to it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/state/GameState.h"
#include "platform/engine/objects/Object.h"
#include "ui/ScreenBaseShowInfo.h"
#include "ui/currency/CurrencyAnimationSpawnInfo.h"
#include "ui/screens/ScreenBase.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class CurrencyUiController;
class GameStateManager;

class CommonUniversalScreenShowData : public ScreenBaseShowInfo {};

struct CustomCurrencyAnimateInfo {
    std::string Type;
    engine::Ref<CurrencyUiController> UiController;
};

class CommonUniversalScreen : public ScreenBase {
public:
    CommonUniversalScreen();

    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    virtual const std::shared_ptr<CommonUniversalScreenShowData>& ShowData() const { return _showDataRecord; }
    // Called with the new state at each change while shown, and with the current one at show.
    virtual void GameStateChanged(GameState) {}

    // The panel of the type flies; a type without a panel is logged and both callbacks run at
    // once (first arrival, then end), so the caller's collection never waits.
    void PlayCurrencyAnimation(const std::string& type, const CurrencyAnimationSpawnInfo& spawnInfo,
                               std::function<void()> animationCallback, std::function<void()> firstCollideCallback);
    // Both do nothing for a type without a panel.
    void BounceCurrency(const std::string& type);
    void SwitchPanelActivity(const std::string& type, bool isActive);
    // The first entry of the type.
    bool TryGetCurrency(const std::string& type, CustomCurrencyAnimateInfo& entry) const;

    const std::vector<CustomCurrencyAnimateInfo>& CurrencyInfos() const { return _currencyInfos; }

    // Authored data.
    std::vector<CustomCurrencyAnimateInfo> _currencyInfos;

private:
    static const engine::TypeRegistration reflection;
    void OnGameStateChanged(GameState state);
    void UnsubscribeGameState();

    std::shared_ptr<CommonUniversalScreenShowData> _showDataRecord;
    engine::Ref<GameStateManager> _states;
};

} // namespace qv
