// The meta loop of the scripted player: what a player does on the menu between levels, by taps
// on the real screens, one JSON line per step. The schedule: after the first level the player
// leaves the game for a while and collects the offline reward on return, after the second buys
// an idle card, after the third opens the offer and spins the wheel (and, in the level after,
// walks the crowd into a hazard past the checkpoint to meet the revive), after the fifth buys
// "Remove ads", after the sixth plays on for a long session, which brings the rate-us popup at
// the next win, after the seventh buys a suit in the shop and unlocks one at random there. From then on every menu visit takes that round's steps again, and
// every fourth level meets the revive again.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/DataFolderHash.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/idle/IdleCard.h"
#include "economy/idle/IdleUi.h"
#include "economy/wheel/CoinWheel.h"
#include "economy/shop/cells/ShopButtonBase.h"
#include "economy/shop/sections/ShopSection.h"
#include "economy/skins/CharacterSkinController.h"
#include "economy/skins/DefaultSkinResourceHandler.h"
#include "economy/skins/ISkinReward.h"
#include "gameplay/characters/CharacterBase.h"
#include "gameplay/crowd/CrowdController.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/hazards/DamageTrigger.h"
#include "gameplay/movement/CrowdMoveController.h"
#include "levels/CommonLevelsManager.h"
#include "platform/device/DeviceClock.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/ads/AdMediationStandIn.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/runtime/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/controls/Button.h"
#include "services/rate/RateStarUiElement.h"
#include "startup/loading/LoadingGameEntryPoint.h"
#include "ui/screens/PopupBase.h"
#include "ui/screens/ScreensManager.h"

namespace qv::autoplay {

namespace {

constexpr int SettleFrames = 12;
// How long the player is away for the offline reward, and how long the long session lasts.
constexpr double MinutesAway = 200;
constexpr double SessionSeconds = 11 * 60;
// Seconds of careless play after which the player gives the revive up for this level.
constexpr float CarelessSeconds = 40.f;

long long Rounded(double value) { return std::llround(value); }

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

void Autoplay::HoldDeviceClock() {
    engine::DeviceClock::SetLocalNow(engine::DateTime(2026, 6, 1, 9, 0, 0, engine::DateTimeKind::Local));
}

std::string StepReport::ToJsonLine() const {
    std::string line = "{\"step\": " + Quoted(step) + ", \"result\": " + Quoted(result) + ", \"before\": " +
                       before.ToJson() + ", \"after\": " + after.ToJson() + ", \"files\": [";
    for (std::size_t i = 0; i < files.size(); ++i) line += (i ? ", " : "") + Quoted(files[i]);
    return line + "]}";
}

Balances Autoplay::CurrentBalances() {
    Balances b;
    if (MainMoneyHandler::HasInstance()) b.main = Rounded(MainMoneyHandler::Instance()->Balance());
    if (PremiumMoneyHandler::HasInstance()) b.premium = Rounded(PremiumMoneyHandler::Instance()->Balance());
    if (KeysCurrencyHandler::HasInstance()) b.keys = Rounded(KeysCurrencyHandler::Instance()->Balance());
    return b;
}

bool Autoplay::StepsDone() const {
    if (_options.levels > 0 && _levelsPlayed >= _options.levels) return true;
    return _options.steps > 0 && _stepsPlayed >= _options.steps;
}

namespace {

std::map<std::string, std::uint64_t> DataFiles() {
    return HashDataFolder(engine::Application::persistentDataPath(), engine::Application::temporaryCachePath());
}

} // namespace

void Autoplay::BeginStep(const std::string& name, std::vector<Action> actions, int next, int timeout) {
    MetaStep step;
    step.name = name;
    step.actions = std::move(actions);
    step.since = next;
    step.timeout = timeout;
    step.report.step = name;
    step.report.result = "done";
    _queue.push_back(std::move(step));
}

std::unique_ptr<Autoplay::MetaStep> Autoplay::OpenStep(const std::string& name) {
    auto step = std::make_unique<MetaStep>();
    step->name = step->report.step = name;
    step->report.result = "done";
    step->report.before = CurrentBalances();
    step->files = DataFiles();
    step->started = true;
    return step;
}

void Autoplay::EndStep(MetaStep& step, const std::string& result) {
    if (step.report.result == "done") step.report.result = result;
    step.report.after = CurrentBalances();
    step.report.files = ChangedFiles(step.files, DataFiles());
    ++_stepsPlayed;
    std::fprintf(_options.out, "%s\n", step.report.ToJsonLine().c_str());
    std::fflush(_options.out);
}

bool Autoplay::StepMeta(int next) {
    while (!_queue.empty()) {
        MetaStep& step = _queue.front();
        if (!step.started) {
            // The step starts now: what it finds is what it changes from.
            step.started = true;
            step.report.before = CurrentBalances();
            step.files = DataFiles();
            step.since = next;
        }
        if (step.at >= step.actions.size()) {
            EndStep(step, "done");
            _queue.pop_front();
            if (StepsDone()) return true;
            continue;
        }
        if (next - step.since > step.timeout) {
            EndStep(step, "timed out at action " + std::to_string(step.at + 1));
            _queue.pop_front();
            continue;
        }
        if (step.actions[step.at](next)) {
            ++step.at;
            // Each action gets its own frame: taps need the next one.
            return true;
        }
        return true;
    }
    return false;
}

engine::Transform* Autoplay::PopupRoot(const std::string& popup, int* since) const {
    if (!ScreensManager::HasInstance()) return nullptr;
    if (popup.empty()) {
        if (!ScreensManager::Instance()->ShowedPopups().empty()) {
            // A popup over the menu takes the taps: the menu's buttons wait.
            for (const auto& shown : ScreensManager::Instance()->ShowedPopups())
                if (PopupBase* p = shown.Popup.Get(); p && p->IsActive) return nullptr;
        }
        CanvasVisualBase* screen = ScreensManager::Instance()->CurrentScreen.Value().Get();
        if (since) *since = _screenSince;
        return screen ? screen->transform() : nullptr;
    }
    for (const auto& shown : ScreensManager::Instance()->ShowedPopups()) {
        PopupBase* p = shown.Popup.Get();
        if (p && p->IsActive && !p->IsHiding() && p->ScreenName() == popup) {
            if (since) {
                auto found = _popupSince.find(popup);
                *since = found == _popupSince.end() ? engine::Time::frameCount() : found->second;
            }
            return p->transform();
        }
    }
    // A screen of that name, when it is the current one and no popup covers it.
    if (popup == _screenName) return PopupRoot("", since);
    return nullptr;
}

Autoplay::Action Autoplay::TapIn(const std::string& popup, const std::string& object, bool optional, int skipTo) {
    return [this, popup, object, optional, skipTo](int next) {
        int since = next;
        engine::Transform* root = PopupRoot(popup, &since);
        if (!root || next - since < SettleFrames * 2) return false;
        if (!ButtonTappable(object, root)) {
            if (!optional) return false;
            // Not offered: the step ends here, saying so.
            MetaStep& step = _queue.front();
            step.report.result = "no " + object;
            step.at = skipTo > 0 ? static_cast<std::size_t>(skipTo - 1) : step.actions.size() - 1;
            return true;
        }
        if (!TapOnScreen(object, next, root)) return false;
        return true;
    };
}

Autoplay::Action Autoplay::WaitGone(const std::string& popup) {
    return [this, popup](int) { return PopupRoot(popup) == nullptr; };
}

Autoplay::Action Autoplay::WaitFrames(int frames) {
    auto until = std::make_shared<int>(-1);
    return [until, frames](int next) {
        if (*until < 0) *until = next + frames;
        return next >= *until;
    };
}

Autoplay::Action Autoplay::Do(std::function<void()> what) {
    return [what = std::move(what)](int) {
        what();
        return true;
    };
}

void Autoplay::QueueMetaSteps(int played) {
    const int next = engine::Time::frameCount() + 1;
    auto offline = [this, next] {
        // The player leaves the game (it pauses and saves), the phone's clock runs on, the player
        // comes back and collects what the time away paid.
        BeginStep("offline_reward",
                  {Do([] { engine::Engine::Get().NotifyPause(true); }), WaitFrames(2),
                   Do([] {
                       engine::DeviceClock::Advance(engine::TimeSpan::FromMinutes(MinutesAway));
                       engine::Engine::Get().NotifyPause(false);
                   }),
                   TapIn("OfflineRewardPopup", "CollectButton"), WaitGone("OfflineRewardPopup"), WaitFrames(30)},
                  next, 60 * 20);
    };
    auto idleCard = [this, next] {
        // The first card the balance pays for, by what the menu's card view shows.
        BeginStep("idle_card",
                  {[this](int n) {
                       if (_screenName != "MenuScreen" || n - _screenSince < SettleFrames) return false;
                       CanvasVisualBase* menu = ScreensManager::Instance()->CurrentScreen.Value().Get();
                       for (IdleCardUi* view : menu->GetComponentsInChildren<IdleCardUi>(false)) {
                           IdleCard* card = view->CardData();
                           if (!card || card->dynamicData.GetUpdateData().state != IdleCardStates::Unlocked) continue;
                           if (card->staticData.type != "Moneys") continue;
                           if (TapOnScreen(view->gameObject()->GetName(), n, view->transform())) {
                               _queue.front().report.step = "idle_card " + card->staticData.type;
                               return true;
                           }
                       }
                       MetaStep& step = _queue.front();
                       step.report.result = "none affordable";
                       step.at = step.actions.size() - 1;
                       return true;
                   },
                   WaitFrames(30)},
                  next, 60 * 10);
    };
    auto offer = [this, next] {
        BeginStep("offer", {TapIn("", "OfferButton", true), TapIn("CommonOfferPopup", "CloseButton"),
                            WaitGone("CommonOfferPopup"), WaitFrames(20)},
                  next, 60 * 10);
    };
    auto wheel = [this, next] {
        BeginStep("wheel",
                  {TapIn("", "WheelButton", true), TapIn("CoinWheelPopup", "SpinButton", true), WaitFrames(10),
                   [this](int) {
                       engine::Transform* root = PopupRoot("CoinWheelPopup");
                       auto* popup = root ? root->GetComponent<CoinWheelPopup>() : nullptr;
                       return !popup || !popup->Wheel() || !popup->Wheel()->IsSpinning();
                   },
                   WaitFrames(30), TapIn("CoinWheelPopup", "CloseButton"), WaitGone("CoinWheelPopup"), WaitFrames(20)},
                  next, 60 * 30);
    };
    auto removeAds = [this, next] {
        // Bought through the store stand-in; the button goes once ads are off.
        BeginStep("remove_ads",
                  {TapIn("", "RemoveAdsButton", true),
                   [this](int) {
                       engine::Transform* root = PopupRoot("");
                       return root && !ButtonTappable("RemoveAdsButton", root);
                   },
                   WaitFrames(30)},
                  next, 60 * 30);
    };
    auto longSession = [this, next] {
        // The player plays on for a long while: the session's clock (and the phone's) move on by
        // minutes in one frame; the rate-us popup comes at the next win.
        BeginStep("long_session", {Do([] {
                                       if (engine::ManualClock* clock = engine::Engine::Get().GetManualClock())
                                           clock->SetNextFrameDuration(SessionSeconds);
                                       engine::DeviceClock::Advance(engine::TimeSpan::FromSeconds(SessionSeconds));
                                   }),
                                   WaitFrames(30)},
                  next, 60 * 10);
    };
    auto settings = [this, next] {
        BeginStep("settings", {TapIn("", "SettingsButton", true), TapIn("CommonSettingsPopup", "CloseButton"),
                               WaitGone("CommonSettingsPopup"), WaitFrames(20)},
                  next, 60 * 10);
    };
    auto idleHub = [this, next] {
        // The hub, its idle cards' screen, and back to the menu.
        BeginStep("idle_hub", {TapIn("", "IdleHubButton", true), TapIn("MonetizationUiScreen", "IdleButton"),
                               TapIn("IdleMainExampleUi", "CloseButton"),
                               [this](int n) {
                                   if (_screenName == "MenuScreen") return true;
                                   if (_screenName == "MonetizationUiScreen" && n - _screenSince >= SettleFrames * 2)
                                       TapOnScreen("MenuButton", n);
                                   return false;
                               },
                               WaitFrames(20)},
                  next, 60 * 20);
    };
    auto shopBuy = [this, next] {
        // The shop: the first suit the coins pay for, bought on its cell's price panel, then put
        // on by a tap on the cell; back on the menu the crowd must wear it.
        auto bought = std::make_shared<std::shared_ptr<ISkinReward>>();
        BeginStep("shop_buy",
                  {TapIn("", "ShopButton", true),
                   [this, bought](int n) {
                       int since = n;
                       engine::Transform* root = PopupRoot("ShopScreen", &since);
                       if (!root || n - since < SettleFrames * 2) return false;
                       const double coins = MainMoneyHandler::Instance()->Balance();
                       for (ShopButtonBase* cell : root->gameObject()->GetComponentsInChildren<ShopButtonBase>(false)) {
                           const auto& skin = cell->Skin();
                           if (!skin || cell->CurrentState() != SkinState::Locked) continue;
                           const SkinProgressInfo info = skin->GetInfo();
                           if (info.Type != SkinGetType::MainCurrency || info.Value > coins) continue;
                           if (!TapUnder(cell->transform(), "PricePanel", n)) continue;
                           *bought = skin;
                           _queue.front().report.step = "shop_buy " + skin->Id();
                           return true;
                       }
                       // Nothing to buy: the shop is left as it is.
                       MetaStep& step = _queue.front();
                       step.report.result = "none affordable";
                       step.at = step.actions.size() - 4;
                       return true;
                   },
                   WaitFrames(40),
                   [this, bought](int n) {
                       // Put on by a tap on its cell, unless the purchase did.
                       if (!*bought || (*bought)->IsUsed()) return true;
                       engine::Transform* root = PopupRoot("ShopScreen");
                       if (!root) return false;
                       for (ShopButtonBase* cell : root->gameObject()->GetComponentsInChildren<ShopButtonBase>(false))
                           if (cell->Skin() == *bought) return TapOnScreen(cell->gameObject()->GetName(), n, cell->transform());
                       return true;
                   },
                   WaitFrames(30), TapIn("ShopScreen", "CloseButton"),
                   [this](int n) { return _screenName == "MenuScreen" && n - _screenSince >= SettleFrames * 2; },
                   [this, bought](int) {
                       if (*bought) _queue.front().report.result = CrowdWears(**bought);
                       return true;
                   }},
                  next, 60 * 30);
    };
    auto shopRandom = [this, next] {
        // The shop's random unlock: the search flashes the locked suits and gives (and puts on)
        // the last; back on the menu the crowd must wear it.
        BeginStep("shop_random",
                  {TapIn("", "ShopButton", true), TapIn("ShopScreen", "UnlockRandomButton", true, 4), WaitFrames(10),
                   [this](int) {
                       engine::Transform* root = PopupRoot("ShopScreen");
                       if (!root) return true;
                       for (auto* section : root->gameObject()->GetComponentsInChildren<HorizontalShopSection>(false))
                           if (section->IsSearching()) return false;
                       return true;
                   },
                   WaitFrames(30), TapIn("ShopScreen", "CloseButton"),
                   [this](int n) { return _screenName == "MenuScreen" && n - _screenSince >= SettleFrames * 2; },
                   [this](int) {
                       MetaStep& step = _queue.front();
                       if (step.report.result != "done") return true;
                       auto used = DefaultSkinResourceHandler::Instance()->UsedSkinReward();
                       if (used) step.report.result = CrowdWears(*used);
                       return true;
                   }},
                  next, 60 * 40);
    };
    // A gallery run loses the second level once, to its first lock's countdown.
    if (played == 1 && !_options.gallery.empty()) _idleLock = true;
    if (played == 1) {
        offline();
        settings();
    }
    if (played == 2) {
        idleCard();
        idleHub();
    }
    if (played == 3) {
        offer();
        wheel();
        _careless = true;
    }
    if (played == 5) removeAds();
    if (played == 6) longSession();
    if (played == 7) {
        shopBuy();
        shopRandom();
    }
    if (played < 12) return;
    // The round of the long session: all of it on every visit, the revive every fourth level.
    const std::vector<std::function<void()>> round = {idleCard, offline, offer, wheel, longSession, shopRandom};
    for (const auto& step : round) step();
    if (played % 4 == 0) _careless = true;
}

void Autoplay::TrackPopups(int next) {
    if (!ScreensManager::HasInstance()) return;
    // When each popup came up (its buttons settle after that).
    std::map<std::string, int> since;
    for (const auto& shown : ScreensManager::Instance()->ShowedPopups()) {
        PopupBase* p = shown.Popup.Get();
        if (!p || !p->IsActive) continue;
        const std::string name = p->ScreenName();
        auto found = _popupSince.find(name);
        since[name] = found == _popupSince.end() ? next : found->second;
    }
    _popupSince = std::move(since);
}

bool Autoplay::StepGallery(int next) {
    // What is up, since when: the screen, the popups over it, the consent window.
    std::vector<std::pair<std::string, int>> up;
    if (!_screenName.empty()) up.emplace_back(_screenName, _screenSince);
    if (ScreensManager::HasInstance())
        for (const auto& shown : ScreensManager::Instance()->ShowedPopups())
            if (PopupBase* p = shown.Popup.Get(); p && p->IsActive && !p->IsHiding()) {
                auto found = _popupSince.find(p->ScreenName());
                up.emplace_back(p->ScreenName(), found == _popupSince.end() ? next : found->second);
            }
    if (_consentWindowSince >= 0) up.emplace_back("ConsentWindow", _consentWindowSince);
    // The menu counts once the loading screen over it has gone.
    const bool loaded = GameLoading::LoadingGameEntryPoint::HasInstance() &&
                        GameLoading::LoadingGameEntryPoint::Instance()->IsSequenceDone();
    for (const auto& [name, since] : up) {
        // What only covers the screen for a moment is no screen of its own.
        if (_shot.count(name) || name == "UiBlocker" || name == "TransitionPopup") continue;
        if (!loaded && name != "ConsentWindow") continue;
        // A level is shown once the crowd is on its way; the rest are held still until their
        // show has played.
        const bool inPlay = name == "GameScreen";
        if (next - since < (inPlay ? 240 : 50)) {
            if (inPlay) continue;
            return true;
        }
        std::string file;
        for (char c : name) {
            if (std::isupper(static_cast<unsigned char>(c)) && !file.empty()) file += '-';
            file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        std::string error;
        const std::string path = _options.gallery + "/" + file + ".png";
        if (engine::SaveScreenshot(path, error))
            engine::Log::Info("Autoplay: gallery picture " + path);
        else
            engine::Log::Warning("Autoplay: no gallery picture of " + name + ": " + error);
        _shot[name] = true;
    }
    return false;
}

bool Autoplay::StepUninvitedPopups(int next) {
    if (!ScreensManager::HasInstance()) return false;
    const std::map<std::string, int>& since = _popupSince;
    if (StepMeta(next)) return true;
    if (since.count("RatePopup")) {
        // The last star, then the rate button.
        BeginStep("rate_us",
                  {[this](int n) {
                       int up = n;
                       engine::Transform* root = PopupRoot("RatePopup", &up);
                       if (!root || n - up < SettleFrames * 2) return false;
                       auto stars = root->gameObject()->GetComponentsInChildren<RateStarUiElement>(false);
                       if (stars.empty() || !stars.back()->StarButton()) return false;
                       return TapOnScreen(stars.back()->StarButton()->gameObject()->GetName(), n,
                                          stars.back()->StarButton()->transform());
                   },
                   WaitFrames(20), TapIn("RatePopup", "RateButton"), WaitGone("RatePopup"), WaitFrames(10)},
                  next, 60 * 20);
        return StepMeta(next);
    }
    if (since.count("OfflineRewardPopup")) {
        BeginStep("offline_reward", {TapIn("OfflineRewardPopup", "CollectButton"), WaitGone("OfflineRewardPopup")}, next,
                  60 * 20);
        return StepMeta(next);
    }
    return false;
}

void Autoplay::WatchAds() {
    auto ads = std::dynamic_pointer_cast<engine::AdMediationStandIn>(engine::DeviceServices::Ads());
    if (!ads) return;
    const engine::AdOverlay overlay = ads->Overlay();
    const bool up = overlay.visible && overlay.kind == engine::AdKind::Interstitial;
    if (up && !_adUp) ++_interstitials;
    _adUp = up;
}

std::string Autoplay::CrowdWears(const ISkinReward& skin) const {
    auto* level = CommonLevelsManager::HasInstance() ? dynamic_cast<LevelBase*>(CommonLevelsManager::Instance()->CurrentLevel())
                                                     : nullptr;
    if (!level) return "no level on the menu, not " + skin.Id();
    int members = 0, wearing = 0;
    for (CharacterBase* member : level->Team(CharacterTeam::Player)) {
        ++members;
        bool wears = false;
        for (auto* look : member->GetComponentsInChildren<CharacterMeshRendererSkinController>(false))
            wears = wears || (skin.SkinInfo() && look->CurrentSkinInfo() == skin.SkinInfo());
        wearing += wears ? 1 : 0;
    }
    if (members > 0 && wearing == members) return "wearing " + skin.Id();
    return "the crowd wears it on " + std::to_string(wearing) + " of " + std::to_string(members) + ", not " + skin.Id();
}

bool Autoplay::SteerCareless(LevelBase& level, int next) {
    if (!_careless || !level.HasRevive() || _revivedThisLevel) return false;
    if (_carelessSince <= 0) _carelessSince = next;
    if (next - _carelessSince > static_cast<int>(CarelessSeconds * 60)) {
        _careless = false;
        _carelessSince = 0;
        return false;
    }
    CrowdController* crowd = level.GetCrowdController();
    CrowdMoveController* lead = crowd ? crowd->GetCrowdMoveController() : nullptr;
    if (!lead) return false;
    const engine::Vector3 p = lead->transform()->position();
    const engine::Vector2 at(p.x, p.z);
    // The nearest hazard that is live now.
    DamageTrigger* nearest = nullptr;
    float best = 1e9f;
    for (DamageTrigger* trap : level.GetComponentsInChildren<DamageTrigger>(false)) {
        engine::Collider* collider = trap->TriggerCollider();
        if (!collider || !collider->enabled()) continue;
        const engine::Vector3 t = trap->transform()->position();
        const float d = glm::length(engine::Vector2(t.x, t.z) - at);
        if (d < best) best = d, nearest = trap;
    }
    if (!nearest) return false;
    const engine::Vector3 t = nearest->transform()->position();
    SteerTowards(engine::Vector2(t.x, t.z), level, next);
    return true;
}

} // namespace qv::autoplay
