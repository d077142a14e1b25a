/*
 * Fills the debug panel with entries and wires them to the game's services through callbacks that
 * look the service up at the moment of use. Start holds back until the game is fully loaded, Build
 * then adds the entries in display order, and one frame later AddLevelChoice appends the level
 * list and the last buttons. Picking a level runs ChooseLevel, which resolves the name and passes
 * a request to CreateDebugLevel. Callbacks that need the builder or the panel hold an engine::Ref
 * and test it first, since either may be destroyed before the callback runs.
 */
#include "services/debug/MarketingBuilder.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"

#if QV_DEVELOPMENT_TOOLS
#include "core/singletons/DelayManager.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "levels/CommonCreateLevelInfo.h"
#include "levels/CommonLevelsManager.h"
#include "levels/catalogue/CommonLocationsSettings.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Application.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/render/QualitySettings.h"
#include "services/CommonDateManager.h"
#include "services/ads/AdvertisementManager.h"
#include "services/ads/AdvertisementManagerSaveData.h"
#include "services/debug/MarketingHooks.h"
#include "services/debug/MarketingManager.h"
#include "services/haptics/editor/DemoTaptic.h"
#include "startup/GameManager.h"
#include "ui/screens/ScreensManager.h"
#endif

namespace qv {

#if !QV_DEVELOPMENT_TOOLS

void MarketingBuilder::Start() {
    // Looked up by object name because the MarketingManager type is not compiled in this
    // configuration.
    if (engine::GameObject* manager = engine::GameObject::Find("MarketingManager")) engine::Destroy(manager);
    engine::Destroy(gameObject());
}

#else

bool MarketingHooks::ResetConsent() {
    // ConsentReset returns the stored function by reference; an empty std::function tests false,
    // and calling it would throw.
    if (!ConsentReset()) {
        engine::Log::Warning("Debug panel: no service registered a consent reset");
        return false;
    }
    // A copy: the command may register another one while it runs.
    const std::function<void()> reset = ConsentReset();
    reset();
    return true;
}

void MarketingBuilder::Start() {
    // The entries act on the game's services: they are made once the start-up has built them.
    GameManager* game = GameManager::HasInstance() || engine::GameObject::Find("GameManager") ? GameManager::Instance() : nullptr;
    // With no GameManager there is no load event to wait for, and with loading already done a
    // subscription could come too late, so both cases build at once.
    if (!game || game->IsFullLoaded()) {
        Build();
        return;
    }
    // The subscription may outlive this component, so the callback goes through a Ref and does
    // nothing once the builder is gone.
    engine::Ref<MarketingBuilder> self(this);
    _loadedToken = game->OnGameFullLoadedEvent.SubscribeOnce([self] {
        if (MarketingBuilder* b = self.Get()) b->Build();
    });
}

void MarketingBuilder::Build() {
    // The flag is set before the panel lookup, so a call that finds no panel counts too: later
    // calls return here and no entry is added twice.
    if (_built) return;
    _built = true;
    MarketingManager* manager = MarketingManager::Instance();
    if (!manager) {
        engine::Log::Error("MarketingBuilder: no debug panel to fill");
        return;
    }
    manager->SetBuilder(this);
    engine::Ref<MarketingManager> panel(manager);

    // The last argument is the value the widget starts with. It is written after the callback is
    // bound, so a toggle that applies it runs this callback from inside AddElement.
    manager->AddElement(std::make_shared<ToggleElement>("Menu button visibility", [panel](bool value) {
        if (MarketingManager* m = panel.Get())
            if (MarketingMenuElement* menu = m->GetMarketingMenuElement()) menu->SwitchVisibility(value);
    }, true));
    manager->AddElement(std::make_shared<ToggleElement>("Ui visibility", [](bool value) {
        if (ScreensManager* screens = ScreensManager::Instance()) screens->SetIsUiActive(value);
    }, true));
    // The amount is added, not set: applying 500 twice asks for 1000 in total. Text that is not a
    // number arrives as 0 after a logged error.
    manager->AddElement(std::make_shared<DoubleFieldElement>("Add money", [](double value) {
        if (MainMoneyHandler* money = MainMoneyHandler::Instance()) money->AddResource(value);
    }, 0.0));
    manager->AddElement(std::make_shared<DoubleFieldElement>("Add premium", [](double value) {
        if (PremiumMoneyHandler* premium = PremiumMoneyHandler::Instance()) premium->AddResource(value);
    }, 0.0));
    // Vsync is switched off along with the cap, as frames paced by the display's refresh would not
    // follow the target rate.
    manager->AddElement(std::make_shared<IntFieldElement>("Max fps", [](int value) {
        engine::Application::SetTargetFrameRate(value);
        engine::QualitySettings::SetVSyncCount(0);
    }));
    manager->AddElement(std::make_shared<ToggleElement>("FPS counter", [](bool value) {
        if (ScreensManager* screens = ScreensManager::Instance()) screens->SetIsFpsCounterAvailable(value);
    }, false));
    // True turns ads off. The toggle starts from the saved flag, so applying its starting value
    // keeps the stored state.
    manager->AddElement(std::make_shared<ToggleElement>("Ads disabling (FALSE = ENABLED)", [](bool value) {
        if (AdvertisementManager* ads = AdvertisementManager::Instance()) ads->SetIsAdsDisabled(value);
    }, AdvertisementManagerSaveData::IsAdsDisabled));

    if (CommonLevelsManager* levels = CommonLevelsManager::Instance()) {
        engine::Ref<MarketingBuilder> self(this);
        // Both hooks are empty in this class and are there for derived builders to override. The
        // tokens are kept for OnDestroy.
        _createdToken = levels->OnLevelCreated.Subscribe([self](CommonLevel* level) {
            if (MarketingBuilder* b = self.Get()) b->InstanceOnOnLevelCreated(level);
        });
        _disposedToken = levels->OnLevelDisposed.Subscribe([self](CommonLevel* level) {
            if (MarketingBuilder* b = self.Get()) b->InstanceOnOnLevelDisposed(level);
        });
        // A level created before the subscription above raises no event for it, so the current one
        // is passed to the hook by hand.
        if (CommonLevel* current = levels->CurrentLevel()) InstanceOnOnLevelCreated(current);
    }

    manager->AddElement(std::make_shared<EnumElement>("Language", [](std::string language) {
        if (!language.empty()) engine::LocalizationManager::SetCurrentLanguage(language);
    }, engine::LocalizationManager::GetAllLanguages()));
    manager->AddElement(std::make_shared<LabelElement>("DEBUG DATE"));
    // The number becomes a span in the entry's own unit: 2 here shifts the clock by two days, 2 in
    // the next entry by two hours.
    manager->AddElement(std::make_shared<IntFieldElement>("Add date DAYS", [](int value) {
        if (CommonDateManager* date = CommonDateManager::Instance()) date->AddDebugTime(engine::TimeSpan::FromDays(value));
    }));
    manager->AddElement(std::make_shared<IntFieldElement>("Add date HOURS", [](int value) {
        if (CommonDateManager* date = CommonDateManager::Instance()) date->AddDebugTime(engine::TimeSpan::FromHours(value));
    }));
    manager->AddElement(std::make_shared<IntFieldElement>("Add date MINUTES", [](int value) {
        if (CommonDateManager* date = CommonDateManager::Instance()) date->AddDebugTime(engine::TimeSpan::FromMinutes(value));
    }));
    manager->AddElement(std::make_shared<ButtonElement>("Clear DATE", [] {
        if (CommonDateManager* date = CommonDateManager::Instance()) date->ClearDebug();
    }));
    // The panel appends in call order, so the entries AddLevelChoice adds a frame later end up
    // under this caption.
    manager->AddElement(std::make_shared<LabelElement>("LOCAL DEBUG"));

    // The catalogue may still be settling this frame: the level list comes on the next one.
    engine::Ref<MarketingBuilder> self(this);
    DelayManager::Instance()->ExecuteInOneFrame([self] {
        if (MarketingBuilder* b = self.Get()) b->AddLevelChoice();
    });
}

void MarketingBuilder::AddLevelChoice() {
    // Looked up again instead of being carried over from Build, as the panel may have been
    // destroyed during the frame in between.
    MarketingManager* manager = MarketingManager::HasInstance() ? MarketingManager::Instance() : nullptr;
    if (!manager) return;
    engine::Ref<MarketingBuilder> self(this);
    // LevelNames runs once, here: the entry keeps its own list, and later changes to the catalogue
    // do not show in it.
    manager->AddElement(std::make_shared<EnumElement>("Choose level", [self](std::string name) {
        if (MarketingBuilder* b = self.Get()) b->ChooseLevel(name);
    }, LevelNames()));
    manager->AddElement(std::make_shared<ButtonElement>("Haptics editor", [] { DemoTapticScreen::Open(); }));
    // Commands of other services, registered by them.
    manager->AddElement(std::make_shared<ButtonElement>("Reset consent", [] { MarketingHooks::ResetConsent(); }));
}

void MarketingBuilder::OnDestroy() {
    if (CommonLevelsManager::HasInstance())
        if (CommonLevelsManager* levels = CommonLevelsManager::Instance()) {
            levels->OnLevelCreated.Unsubscribe(_createdToken);
            levels->OnLevelDisposed.Unsubscribe(_disposedToken);
        }
    _createdToken = _disposedToken = 0;
    // Cleared only while it still points here; another builder that has registered itself since
    // then must stay in place.
    if (MarketingManager::HasInstance())
        if (MarketingManager* manager = MarketingManager::Instance(); manager && manager->Builder() == this) manager->SetBuilder(nullptr);
}

// Empty when there is no levels manager or it has no settings. Names are neither sorted nor
// deduplicated: a tutorial location with T1, then regular ones with A1, A2 and B1, give T1, A1,
// A2, B1.
std::vector<std::string> MarketingBuilder::LevelNames() {
    std::vector<std::string> names;
    CommonLevelsManager* levels = CommonLevelsManager::HasInstance() ? CommonLevelsManager::Instance() : nullptr;
    CommonLocationsSettings* settings = levels ? levels->CurrentLocationsSettings() : nullptr;
    if (!settings) return names;
    for (const auto* list : {&settings->TutorialLocationInfos(), &settings->LocationInfos()})
        for (const CommonLocationInfo& location : *list)
            for (const CommonLevelInfo& level : location.LevelInfos) names.push_back(level.Name);
    return names;
}

void MarketingBuilder::ChooseLevel(const std::string& levelName) {
    // Raised before the lookup, so listeners hear of the choice even when the name is unknown;
    // OnDebugLevelCreated follows only for a level that was found.
    OnDebugLevelSelected.Invoke();
    CommonLevelsManager* levels = CommonLevelsManager::HasInstance() ? CommonLevelsManager::Instance() : nullptr;
    CommonLocationsSettings* settings = levels ? levels->CurrentLocationsSettings() : nullptr;
    CommonLocationInfo* location = nullptr;
    // The location comes back through the second argument, because the request below needs both
    // the level and the location it belongs to.
    CommonLevelInfo* level = settings ? settings->LevelInfoByName(levelName, &location) : nullptr;
    // A missing manager or missing settings also end here, with the same warning as an unknown
    // name.
    if (!level) {
        engine::Log::Warning("Debug panel: no level named \"" + levelName + "\"");
        return;
    }
    auto request = CommonCreateLevelInfo::Default();
    request->LocationInfo = location;
    request->LevelInfo = level;
    // The task is stored, not awaited: the level may still be building when this method returns,
    // and a later choice replaces the stored task.
    _creation = CreateDebugLevel(request);
    // Raised as soon as the build starts, not when it ends.
    OnDebugLevelCreated.Invoke();
}

engine::Task<void> MarketingBuilder::CreateDebugLevel(std::shared_ptr<CommonCreateLevelInfo> createLevelInfo) {
    CommonLevelsManager* levels = CommonLevelsManager::HasInstance() ? CommonLevelsManager::Instance() : nullptr;
    // A completed task gives the caller something valid to hold even when nothing is built.
    if (!levels) return engine::Task<void>::CompletedTask();
    return levels->CreateLevel(std::move(createLevelInfo));
}

#endif

// These stand outside the build switch, so both types are registered with or without development
// tools and Start can do its removal in either build.
const engine::TypeRegistration MarketingBuilder::reflection = engine::TypeBuilder<MarketingBuilder, engine::Behaviour>();
const engine::TypeRegistration LocalMarketingBuilder::reflection = engine::TypeBuilder<LocalMarketingBuilder, MarketingBuilder>();

} // namespace qv
