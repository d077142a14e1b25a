// The skin shop on real cells, sections and screens built in code over a real skin family and
// real currencies: what a locked cell's action does for each way of getting a skin, the random
// search with one, two and three or more locked skins, the section's counter and growing price,
// the screen's wrapping arrows and the section it reopens, and the mends (no payment for a random unlock that would give nothing, a second refresh in a
// frame drawn at its end, the search's own UI block, the social follow's delay).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PricesFixture.h"
#include "core/content/ConfigLookup.h"
#include "core/state/GameStateManager.h"
#include "economy/prices/CurrencySpendSettings.h"
#include "economy/prices/SpendForAdSettings.h"
#include "economy/rewards/CurrencyRewardSO.h"
#include "economy/shop/badges/SkinShopNotification.h"
#include "economy/shop/cells/ShopButtonBase.h"
#include "economy/shop/screen/HorizontalShopScreen.h"
#include "economy/shop/screen/SelectionButtonBase.h"
#include "economy/shop/sections/ShopSection.h"
#include "economy/shop/sections/UnlockRandomElementButton.h"
#include "economy/skins/DefaultSkinResourceHandler.h"
#include "economy/skins/DefaultSkinReward.h"
#include "economy/skins/SkinsResourcesConfig.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/basics/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Text.h"
#include "services/NetworkManager.h"
#include "ui/TextUniversal.h"
#include "ui/screens/ScreensManager.h"

using namespace qv;

namespace {

// The engine text and its wrapper sit on one object. Shown relies on that when it goes from the
// wrapper back to the engine text.
TextUniversal* MakeText(const std::string& name, engine::Transform* parent) {
    auto* object = engine::RectTransform::Create(name, parent)->gameObject();
    auto* text = object->AddComponent<engine::Text>();
    auto* universal = object->AddComponent<TextUniversal>();
    universal->SetComponents(text, nullptr);
    return universal;
}

// Reads the string from the engine text itself, so the tests compare what is displayed and not a
// value kept by the wrapper. The object must carry an engine text, as those from MakeText do.
std::string Shown(TextUniversal* text) { return text->gameObject()->GetComponent<engine::Text>()->text; }

class Shop : public economytest::PricesFixture {
protected:
    void SetUp() override {
        PricesFixture::SetUp();
        // The config must exist before further skins are made, because Skin adds each new one to
        // its list. The base skin is left out there and is put into both lists by hand below.
        skins = engine::ScriptableObject::CreateInstance<SkinsResourcesConfig>();
        skins->SetName("Skins default");
        base = Skin("base", {{SkinGetType::None, 0}});
        skins->DefaultSkins = {base};
        skins->AvailableSkins = {base};
        // Answers by type first. For a currency the key is searched within the config's name, and
        // when no name contains it the first currency is returned, so the list of currencies must
        // not be empty.
        ConfigLookup::SetProvider([this](std::type_index type, const std::string& key) -> std::shared_ptr<engine::ScriptableObject> {
            if (type == typeid(SkinsResourcesConfig)) return skins;
            if (type == typeid(ToastConfig)) return toastConfig;
            if (type != typeid(CurrencyDataConfig)) return nullptr;
            for (const auto& config : currencies)
                if (config->GetName().find(key) != std::string::npos) return config;
            return currencies.front();
        });
    }
    void ResetStatics() override {
        // Both records are static and would carry counts from one test into the next. The price of
        // a random unlock depends on the first, so a leftover count would change the sums expected
        // here.
        ShopSectionSaveData::OpenedByButtonCount.clear();
        SkinShopNotificationData::FirstShow.clear();
    }
    // Makes a skin and lists it as available in one step. The needs say how it can be obtained; a
    // pair such as MainCurrency and 300 means 300 coins.
    std::shared_ptr<DefaultSkinReward> Skin(const std::string& id, std::vector<SkinProgressInfo> needs) {
        auto skin = engine::ScriptableObject::CreateInstance<DefaultSkinReward>();
        skin->SetName(id);
        skin->_skin.SkinId = id;
        skin->_skinName = "Skins/" + id;
        skin->_skinGetInfos = std::move(needs);
        if (skins && skin->Id() != "base") skins->AvailableSkins.push_back(skin);
        return skin;
    }
    static DefaultSkinResourceHandler& Family() { return *DefaultSkinResourceHandler::Instance(); }
    static double Coins() { return MainMoneyHandler::Instance()->Balance(); }

    // A cell as the pack's template makes one: the tile selects, the price panel acts.
    ShopButtonBase* MakeCellObject(engine::Transform* parent = nullptr) {
        // Only builds and wires the objects. Create, SetSkin and Show are left to MakeCell, so the
        // same function can also supply the template from which sections make their cells.
        auto* root = engine::RectTransform::Create("Cell", parent)->gameObject();
        auto* select = root->AddComponent<engine::Button>();
        auto* panelObject = engine::RectTransform::Create("PricePanel", root->transform())->gameObject();
        auto* action = panelObject->AddComponent<engine::Button>();
        auto* panel = panelObject->AddComponent<ShopButtonInfoPanelLegacy>();
        panel->_textInfo = MakeText("Info", panelObject->transform());
        panel->_textPrice = MakeText("Price", panelObject->transform());
        // The panel and the cell share this one button, so a press on the cell's ActionButton is a
        // press on the price panel, apart from the tile's own select button.
        panel->_button = action;
        auto* cell = root->AddComponent<DefaultSkinShopButton>();
        cell->_selectButton = select;
        cell->_actionButton = action;
        cell->_infoPanel = panel;
        return cell;
    }
    ShopButtonBase* MakeCell(const std::shared_ptr<ISkinReward>& skin) {
        ShopButtonBase* cell = MakeCellObject();
        // The cell is created first, then given its skin, then shown, so the first drawing already
        // has a skin to read.
        cell->Create();
        cell->SetSkin(skin);
        cell->Show();
        return cell;
    }
    static std::string PriceText(ShopButtonBase* cell) {
        // The cast is unchecked and holds only for cells from MakeCellObject, or copies of them,
        // because that is where the legacy panel is attached.
        return Shown(static_cast<ShopButtonInfoPanelLegacy*>(cell->InfoPanel())->_textPrice.Get());
    }
    static TextPanelTypes Panel(ShopButtonBase* cell) { return cell->InfoPanel()->ShownType(); }

    // A horizontal section built from its configuration through templates, like the pack's.
    HorizontalShopSection* MakeSection(const std::string& key, std::vector<std::vector<std::shared_ptr<DefaultSkinReward>>> groups,
                                       std::shared_ptr<SpendSettingsBase> price = nullptr, int searches = 5,
                                       bool create = true) {
        auto* root = engine::RectTransform::Create("Section " + key)->gameObject();
        auto* section = root->AddComponent<HorizontalShopSection>();
        section->_sectionKey = key;
        section->_rootSectionObject = root;
        section->_subsectionsRoot = root->transform();
        // The first value is the number of flashes in a search. Zero means no search can run,
        // which one test uses on purpose.
        section->_searchRandomButtonInfo = {searches, 0.05f, 0.01f};
        // The templates are made once per test and shared by later sections. They are switched off
        // so that they don't act as cells themselves, and the empty deleters leave the objects to
        // the scene.
        if (!cellTemplate) {
            ShopButtonBase* made = MakeCellObject();
            made->gameObject()->SetActive(false);
            cellTemplate = std::shared_ptr<ShopButtonBase>(made, [](ShopButtonBase*) {});
            auto* sub = engine::RectTransform::Create("Subsection")->gameObject();
            sub->SetActive(false);
            subsectionTemplate = std::shared_ptr<ShopSubsectionBase>(sub->AddComponent<ShopSubsectionBase>(), [](ShopSubsectionBase*) {});
        }
        section->_shopButtonTemplate = cellTemplate;
        section->_shopSubsectionTemplate = subsectionTemplate;
        // Each inner list becomes one subsection in the given order, so {{a, b}, {c}} makes Sub0
        // with two cells and Sub1 with one.
        for (std::size_t i = 0; i < groups.size(); ++i) {
            ShopSubsectionBaseInfo info;
            info.SubsectionName = "Sub" + std::to_string(i);
            for (const auto& skin : groups[i]) info.SubsectionSkins.push_back(skin);
            section->_shopSubsections.push_back(info);
        }
        // Without a price the section gets no random unlock button, and TapRandom must then not be
        // used on it.
        if (price) {
            auto* buttonObject = engine::RectTransform::Create("UnlockRandom", root->transform())->gameObject();
            auto* button = buttonObject->AddComponent<UnlockRandomElementButton>();
            buttonObject->AddComponent<engine::Button>();
            button->_spendSettings = price;
            button->_unlockRandomText = MakeText("Label", buttonObject->transform());
            button->_shouldNotify = true;
            section->_unlockRandomButtons.push_back(button);
        }
        // A section meant for a screen is returned unbuilt, because the screen's own Create builds
        // its sections.
        if (!create) return section;
        // The section is created before its random unlock buttons, and all of it only after the
        // templates, subsections and price are in place.
        section->Create();
        for (const auto& button : section->_unlockRandomButtons) button->Create();
        return section;
    }
    static void ShowSection(HorizontalShopSection* section) {
        // The buttons are shown separately, before the section, so both are ready when a test taps
        // the random unlock.
        for (const auto& button : section->_unlockRandomButtons) button->Show();
        section->Show();
    }
    // Takes the first button without a check, so the section must have been made with a price.
    static void TapRandom(HorizontalShopSection* section) { section->_unlockRandomButtons.front()->Button()->onClick.Invoke(); }
    // The price is the base plus the delta for each unlock already counted in the section. With
    // 100 and 50 the first three cost 100, 150 and 200. The count belongs to the section, so two
    // sections can share one price object.
    std::shared_ptr<IncreasedSpendMainValueSettings> GrowingPrice(int base, int delta) {
        auto price = engine::ScriptableObject::CreateInstance<IncreasedSpendMainValueSettings>();
        price->_mainCurrencyValue = base;
        price->_increaseDeltaValue = delta;
        return price;
    }
    void RunSearch(HorizontalShopSection* section) {
        // Steps one frame at a time and gives up after 600, so a search that hangs fails instead
        // of looping on. If the search is already over, no frame passes.
        for (int i = 0; i < 600 && section->IsSearching(); ++i) Frames(1);
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // remaining checks still run.
        ASSERT_FALSE(section->IsSearching());
    }

    std::shared_ptr<SkinsResourcesConfig> skins;
    std::shared_ptr<DefaultSkinReward> base;
    // Held by the fixture because the sections of a test share them; MakeSection fills both on its
    // first call.
    std::shared_ptr<ShopButtonBase> cellTemplate;
    std::shared_ptr<ShopSubsectionBase> subsectionTemplate;
};

} // namespace

// A locked cell's action by the skin's requirement: what is spent, what state and panel follow,
// and which toast says why not.
TEST_F(Shop, ALockedCellsActionByRequirement) {
    // Each row gives the skin's need and both balances, then the state, balances and toasts
    // expected after one press, and last the panel and price shown before it.
    struct Case {
        const char* name;
        SkinProgressInfo need;
        double coins, premium;
        SkinState after;
        double coinsAfter, premiumAfter;
        int moneyToasts;
        TextPanelTypes panelBefore;
        const char* priceBefore;
    };
    // The rows sit on the limits: 300 coins buy a skin priced 300 and 299 don't, and a price of 0
    // works with an empty purse. A shortage of premium currency shows no money toast, while a
    // shortage of coins shows one.
    const Case cases[] = {
        {"affordable coins", {SkinGetType::MainCurrency, 300}, 300, 0, SkinState::Used, 0, 0, 0, TextPanelTypes::PriceMainCurrency, "300"},
        {"one coin short", {SkinGetType::MainCurrency, 300}, 299, 0, SkinState::Locked, 299, 0, 1, TextPanelTypes::PriceMainCurrency, "300"},
        {"free coins", {SkinGetType::MainCurrency, 0}, 0, 0, SkinState::Used, 0, 0, 0, TextPanelTypes::PriceMainCurrency, "0"},
        {"premium", {SkinGetType::PremiumCurrency, 50}, 10, 50, SkinState::Used, 10, 0, 0, TextPanelTypes::PricePremiumCurrency, "50"},
        {"premium short", {SkinGetType::PremiumCurrency, 50}, 10, 49, SkinState::Locked, 10, 49, 0, TextPanelTypes::PricePremiumCurrency, "50"},
        {"progress", {SkinGetType::PercentProgress, 100}, 500, 0, SkinState::Locked, 500, 0, 0, TextPanelTypes::Info, ""},
        {"chest room", {SkinGetType::ChestRoom, 0}, 500, 0, SkinState::Locked, 500, 0, 0, TextPanelTypes::Info, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row's name becomes part of the id, so the names must differ for each row to get a
        // skin of its own.
        auto skin = Skin(std::string("s_") + c.name, {c.need});
        // Both balances are set before the cell is made, so its first drawing already shows what
        // can be afforded.
        MainMoneyHandler::Instance()->SetResource(c.coins);
        PremiumMoneyHandler::Instance()->SetResource(c.premium);
        ShopButtonBase* cell = MakeCell(skin);
        int uses = 0;
        // The listener does the putting on. Without its Use call a bought skin would stop at
        // Unlocked, as in the video test below, whose listener only counts.
        cell->OnUseSkin.Subscribe([&](ShopButtonBase*, ImpactFeedback, std::shared_ptr<AudioSystemUnit>) {
            ++uses;
            skin->Use();
        });
        cell->RefreshButton();
        EXPECT_EQ(Panel(cell), c.panelBefore);
        // An empty string marks the rows whose panel shows information instead of a price, so
        // there is no price to compare.
        if (*c.priceBefore) EXPECT_EQ(PriceText(cell), c.priceBefore);
        // The toast count runs on through all the rows, so only the difference made by this press
        // is compared.
        const int toastsBefore = NoMoneyToasts();
        cell->ActionButton()->onClick.Invoke();
        EXPECT_EQ(skin->CurrentSkinState(), c.after);
        EXPECT_EQ(uses, c.after == SkinState::Used ? 1 : 0);
        EXPECT_DOUBLE_EQ(Coins(), c.coinsAfter);
        EXPECT_DOUBLE_EQ(PremiumMoneyHandler::Instance()->Balance(), c.premiumAfter);
        EXPECT_EQ(NoMoneyToasts() - toastsBefore, c.moneyToasts);
        // Either the skin was obtained, or its price is out of reach, or it can't be bought at
        // all, so no row leaves a reason to notify.
        EXPECT_FALSE(cell->CanNotify()) << "nothing affordable is left locked";
    }
}

// A video skin counts each finished video; a failed one changes nothing; the third puts it on.
TEST_F(Shop, AVideoSkinCountsToThreeThenIsUsed) {
    // The 3 is the number of finished videos needed, which the panel shows as the second half of
    // "0/3".
    auto skin = Skin("violet", {{SkinGetType::Ads, 3}});
    ShopButtonBase* cell = MakeCell(skin);
    int uses = 0;
    cell->OnUseSkin.Subscribe([&](ShopButtonBase*, ImpactFeedback, std::shared_ptr<AudioSystemUnit>) { ++uses; });
    cell->RefreshButton();
    EXPECT_EQ(Panel(cell), TextPanelTypes::PriceAds);
    EXPECT_EQ(PriceText(cell), "0/3");
    // The answers are success, failure, success, so the text goes 0/3, 1/3, 1/3, 2/3. The skin
    // needs a fourth press in all to reach its third finished video.
    const char* after[] = {"1/3", "1/3", "2/3"};
    const bool results[] = {true, false, true};
    for (int i = 0; i < 3; ++i) {
        // The press only asks for the video. The progress changes when the answer arrives, so each
        // press is answered before the text is read.
        cell->ActionButton()->onClick.Invoke();
        ads->Answer(results[i]);
        EXPECT_EQ(PriceText(cell), after[i]) << i;
        EXPECT_EQ(skin->CurrentSkinState(), SkinState::Locked);
    }
    EXPECT_EQ(ads->placements.front(), "ad_skin_default_increase_progress");
    cell->ActionButton()->onClick.Invoke();
    ads->Answer(true);
    // The state is Unlocked and not Used because this listener counts the request without calling
    // Use.
    EXPECT_EQ(skin->CurrentSkinState(), SkinState::Unlocked);
    EXPECT_EQ(uses, 1) << "the third video puts it on";
    EXPECT_FALSE(cell->CanNotify()) << "a video skin never notifies";
}

// The follow: the page opens, a second press in the delay does nothing, the skin comes after a
// real second, also when the cell is gone by then (only the cell's own use is skipped).
TEST_F(Shop, TheSocialFollowGrantsOnceAfterItsDelayEvenWithoutItsCell) {
    auto skin = Skin("follow", {{SkinGetType::InstagramFollow, 1}});
    ShopButtonBase* cell = MakeCell(skin);
    int uses = 0;
    cell->OnUseSkin.Subscribe([&](ShopButtonBase*, ImpactFeedback, std::shared_ptr<AudioSystemUnit>) { ++uses; });
    cell->ActionButton()->onClick.Invoke();
    // The pending state is what makes the second press harmless: it covers the time between
    // opening the page and the grant.
    EXPECT_TRUE(cell->IsSocialPending());
    cell->ActionButton()->onClick.Invoke();
    // These frames carry the test past the delay. Both presses must then have led to a single
    // grant and a single use.
    Frames(90);
    EXPECT_EQ(skin->CurrentSkinState(), SkinState::Unlocked);
    EXPECT_EQ(uses, 1) << "one grant for two presses";
    EXPECT_FALSE(cell->IsSocialPending());

    auto other = Skin("follow2", {{SkinGetType::TwitterFollow, 1}});
    ShopButtonBase* gone = MakeCell(other);
    gone->ActionButton()->onClick.Invoke();
    // The cell is destroyed at once, before the delay has passed, so the grant that follows can't
    // depend on the cell still being there.
    engine::DestroyImmediate(gone->gameObject());
    Frames(90);
    EXPECT_EQ(other->CurrentSkinState(), SkinState::Unlocked) << "the page was opened: the skin is granted";
}

// The flash sequence: one locked cell repeats, two may repeat, three or more never twice in a row.
TEST_F(Shop, TheSearchSequenceByLockedCount) {
    // A fixed seed makes the random picks the same on each run, so the check for a repeat below
    // doesn't pass or fail by chance.
    engine::Random::InitState(7);
    std::vector<ShopButtonBase*> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(MakeCellObject());
    // No locked cells or no flashes gives an empty sequence. A section with such a sequence has
    // nothing to end the search on.
    EXPECT_TRUE(HorizontalShopSection::BuildSearchSequence({}, 5).empty());
    EXPECT_TRUE(HorizontalShopSection::BuildSearchSequence(cells, 0).empty());
    // A single cell must be allowed to follow itself; if the previous cell were excluded here, no
    // candidate would be left.
    EXPECT_EQ(HorizontalShopSection::BuildSearchSequence({cells[0]}, 3), std::vector<ShopButtonBase*>(3, cells[0]));
    bool repeated = false;
    for (int round = 0; round < 50; ++round) {
        const auto two = HorizontalShopSection::BuildSearchSequence({cells[0], cells[1]}, 6);
        ASSERT_EQ(two.size(), 6u);
        // One repeat anywhere is enough. Fifty rounds of six flashes give 250 neighbouring pairs,
        // so the flag gathers over all of them and is checked once at the end.
        for (std::size_t i = 1; i < two.size(); ++i) repeated |= two[i] == two[i - 1];
        // Three is the smallest count at which the previous cell is excluded, and four shows that
        // the rule also holds above it.
        for (std::size_t size : {3u, 4u}) {
            const std::vector<ShopButtonBase*> locked(cells.begin(), cells.begin() + static_cast<long>(size));
            const auto seq = HorizontalShopSection::BuildSearchSequence(locked, 8);
            ASSERT_EQ(seq.size(), 8u);
            // Only direct neighbours are compared. A cell may come back after one other, as in A,
            // B, A.
            for (std::size_t i = 1; i < seq.size(); ++i) EXPECT_NE(seq[i], seq[i - 1]) << "size " << size << " round " << round;
        }
    }
    EXPECT_TRUE(repeated) << "with two locked cells nothing is excluded";
}

// Paid random unlocks: exactly one skin each (the last flashed, put on), one locked skin is
// given at once, the section's counter and price grow, another section's stay; with nothing
// locked, or no search, nothing is paid.
TEST_F(Shop, RandomUnlocksCountPerSectionAndPayOnlyForASkin) {
    auto price = GrowingPrice(100, 50);
    // The three needs differ on purpose: coins, videos and progress. A random unlock gives the
    // skin whatever its own requirement is, and costs only the section's price.
    auto a = Skin("a", {{SkinGetType::MainCurrency, 900}}), b = Skin("b", {{SkinGetType::Ads, 3}}),
         c = Skin("c", {{SkinGetType::PercentProgress, 100}});
    auto d = Skin("d", {{SkinGetType::MainCurrency, 900}});
    HorizontalShopSection* suits = MakeSection("suits", {{a, b}, {c}}, price);
    // This section uses the same price object, so the check on its price after the loop shows that
    // the growth comes from the section's counter and not from the object.
    HorizontalShopSection* hats = MakeSection("hats", {{d}}, price);
    ASSERT_EQ(suits->CreatedButtons().size(), 3u);
    ShowSection(suits);
    ShowSection(hats);
    EXPECT_DOUBLE_EQ(suits->_unlockRandomButtons.front()->SpendValue(), 100);

    // Enough for the three unlocks: 1000 - 100 - 150 - 200 leaves 550.
    MainMoneyHandler::Instance()->SetResource(1000);
    std::set<std::string> owned;
    for (int round = 1; round <= 3; ++round) {
        const double before = Coins();
        TapRandom(suits);
        // The payment is taken during the tap, before the flashing has run, so it is compared
        // before RunSearch.
        EXPECT_DOUBLE_EQ(before - Coins(), 100 + 50 * (round - 1)) << "round " << round;
        // In the third round one locked skin is left and is given without a search, so only the
        // first two rounds are expected to flash.
        if (round < 3) EXPECT_TRUE(suits->IsSearching());
        RunSearch(suits);
        EXPECT_EQ(suits->LockedButtonsCount(), 3 - round) << "one skin per paid unlock";
        EXPECT_EQ(ShopSectionSaveData::OpenedByButtonCount["suits"], round);
        const std::string used = Family().UsedSkin();
        // The insert fails if a skin comes up a second time, so three successful rounds prove
        // three different skins.
        EXPECT_TRUE(owned.insert(used).second) << "the found skin is put on: " << used;
    }
    // The ids of this section are one letter long and the base skin's has four, so the length
    // alone shows that a found skin is on.
    EXPECT_EQ(Family().UsedSkin().size(), 1u);
    EXPECT_DOUBLE_EQ(hats->_unlockRandomButtons.front()->SpendValue(), 100) << "another section's price is its own";
    EXPECT_EQ(ShopSectionSaveData::OpenedByButtonCount["hats"], 0);

    // Nothing left: no payment, no count.
    const double left = Coins();
    // With all three skins owned the tap must be refused before the payment: the 550 coins stay
    // and the counter stays at 3.
    TapRandom(suits);
    EXPECT_DOUBLE_EQ(Coins(), left);
    EXPECT_EQ(ShopSectionSaveData::OpenedByButtonCount["suits"], 3);

    // No search configured: no payment either.
    auto e = Skin("e", {{SkinGetType::MainCurrency, 900}}), f = Skin("f", {{SkinGetType::MainCurrency, 900}});
    // Two skins are locked, but the number of flashes is 0, so the sequence is empty. The unlock
    // must notice this before it takes the price of 100, which the balance would cover.
    HorizontalShopSection* broken = MakeSection("broken", {{e, f}}, price, 0);
    ShowSection(broken);
    TapRandom(broken);
    EXPECT_DOUBLE_EQ(Coins(), left);
    EXPECT_EQ(e->CurrentSkinState(), SkinState::Locked);
    EXPECT_EQ(f->CurrentSkinState(), SkinState::Locked);
}

// A legacy count of a section is read on the migration launch and sets its next price.
TEST_F(Shop, AMigrationLaunchReadsTheLegacyCount) {
    // The old data is written before the relaunch, because that launch is the one that reads it.
    WriteLegacy(R"({"suits_opened_by_button_count": 4})");
    Relaunch();
    // If this were not a migration launch, the old count would not be read and the checks below
    // would mean nothing, so the test stops here.
    ASSERT_TRUE(QuorvalenSave::Instance()->IsMigrationLaunch());
    auto a = Skin("a", {{SkinGetType::MainCurrency, 900}});
    HorizontalShopSection* suits = MakeSection("suits", {{a}}, GrowingPrice(100, 50));
    EXPECT_EQ(ShopSectionSaveData::OpenedByButtonCount["suits"], 4);
    // Four earlier unlocks give 100 + 50 * 4 = 300, so the imported count takes part in the price
    // like one gained in the game.
    EXPECT_DOUBLE_EQ(suits->_unlockRandomButtons.front()->SpendValue(), 300);
}

// The search holds a UI block of its own: another hold taken meanwhile stays after it ends,
// and stopping the search mid-way lifts only its own.
TEST_F(Shop, TheSearchReleasesOnlyItsOwnBlock) {
    // Three locked skins are needed for two searches: the first tap leaves two, which is still
    // enough for a second search, and that one leaves one.
    auto a = Skin("a", {{SkinGetType::MainCurrency, 900}}), b = Skin("b", {{SkinGetType::MainCurrency, 900}}),
         c = Skin("c", {{SkinGetType::MainCurrency, 900}});
    // A price of 0 that doesn't grow lets both taps through without setting a balance.
    HorizontalShopSection* section = MakeSection("suits", {{a, b, c}}, GrowingPrice(0, 0), 6);
    ShowSection(section);
    ScreensManager* screens = ScreensManager::Instance();
    TapRandom(section);
    ASSERT_TRUE(section->IsSearching());
    // The block type is a set of flags, so the single bit is tested instead of comparing the whole
    // value.
    EXPECT_NE(static_cast<int>(screens->CurrentBlockType()) & static_cast<int>(ScreenBlockType::Default), 0);
    // Taken while the search runs, so that two holds of the same kind overlap. If the search
    // cleared the flag instead of returning its own hold, this one would be lost with it.
    const ScreensManager::BlockToken other = screens->BlockUi(ScreenBlockType::Default);
    RunSearch(section);
    EXPECT_NE(static_cast<int>(screens->CurrentBlockType()) & static_cast<int>(ScreenBlockType::Default), 0)
        << "the other hold stays";
    // With the other hold returned, the flag must be clear, which also proves that the search has
    // given back its own.
    screens->UnBlockUi(other);
    EXPECT_EQ(static_cast<int>(screens->CurrentBlockType()) & static_cast<int>(ScreenBlockType::Default), 0);

    TapRandom(section);
    ASSERT_TRUE(section->IsSearching());
    const ScreensManager::BlockToken again = screens->BlockUi(ScreenBlockType::Default);
    // Ends the second search from outside, before its last flash. The hold taken just above must
    // survive this, as the earlier one survived a normal end.
    section->SwitchSectionActivity(false, false, true);
    EXPECT_FALSE(section->IsSearching()) << "switching the section off stops the search";
    EXPECT_NE(static_cast<int>(screens->CurrentBlockType()) & static_cast<int>(ScreenBlockType::Default), 0);
    screens->UnBlockUi(again);
    // The count goes from 3 to 2 and then to 1. The skin is granted at the tap and the flashes
    // only show it, so a stopped search loses nothing.
    EXPECT_EQ(section->LockedButtonsCount(), 1) << "the skin collected at the start stays owned";
}

// Two balance changes in one frame: one redraw at once, the second at the frame's end, and the
// screen tells its listeners the same way.
TEST_F(Shop, ASecondRefreshInAFrameIsDrawnAtItsEnd) {
    auto a = Skin("a", {{SkinGetType::MainCurrency, 300}});
    HorizontalShopSection* section = MakeSection("suits", {{a}});
    ShowSection(section);
    // Lets a frame pass after showing, so that redraws caused by the showing are not counted with
    // the ones measured below.
    Frames(1);
    const int before = section->ElementRefreshCount();
    // The first change is drawn at once with 100 coins. The other two come in the same frame and
    // are joined into one redraw at its end.
    MainMoneyHandler::Instance()->SetResource(100);
    MainMoneyHandler::Instance()->SetResource(400);
    MainMoneyHandler::Instance()->SetResource(500);
    EXPECT_EQ(section->ElementRefreshCount() - before, 1) << "one redraw at once";
    Frames(1);
    EXPECT_EQ(section->ElementRefreshCount() - before, 2) << "and one at the frame's end for the later changes";
    // The skin costs 300. At the first redraw the balance was only 100, so a positive answer needs
    // the later redraw with 500.
    EXPECT_TRUE(section->CanNotify()) << "what is drawn is the last balance";
}

namespace {

// A screen of n horizontal sections, each with one cell.
class ShopScreens : public Shop {
protected:
    // The sections are keyed s0, s1 and so on, and each gets a skin of its own priced at 500. They
    // carry no random unlock button.
    ShopScreenBase* MakeScreen(int sections) {
        auto* root = engine::RectTransform::Create("ShopScreen")->gameObject();
        auto* screen = root->AddComponent<HorizontalShopScreen>();
        for (int i = 0; i < sections; ++i) {
            // The screen's creation builds its sections.
            HorizontalShopSection* section =
                MakeSection("s" + std::to_string(i), {{Skin("k" + std::to_string(i), {{SkinGetType::MainCurrency, 500}})}}, nullptr, 5, false);
            // The section is placed under the screen and listed in it before the screen's Create,
            // which goes through that list.
            section->transform()->SetParent(root->transform());
            screen->_sections.push_back(section);
        }
        auto* arrows = engine::RectTransform::Create("Arrows", root->transform())->gameObject();
        screen->_switchSectionLeft = engine::RectTransform::Create("Left", arrows->transform())->gameObject()->AddComponent<engine::Button>();
        screen->_switchSectionRight = engine::RectTransform::Create("Right", arrows->transform())->gameObject()->AddComponent<engine::Button>();
        // Comes last, since the sections and both arrows must be wired by then.
        screen->Create();
        return screen;
    }
    static void Open(ShopScreenBase* screen, std::shared_ptr<ScreenBaseShowInfo> info = nullptr) {
        // The record is handed over before Show, which decides from it which section to open. Null
        // means the show brings no wish of its own.
        screen->Initialize(std::move(info));
        screen->Show();
    }
    static void Close(ShopScreenBase* screen) { screen->HideScreen(nullptr); }
};

// A show record that carries a section index. Open takes it as a ScreenBaseShowInfo, and the index
// is reached through the second interface.
class OpenAt : public ScreenBaseShowInfo, public IShopScreenShowInfo {
public:
    explicit OpenAt(int index) : _index(index) {}
    int OpenSectionIndex() const override { return _index; }
    void SetOpenSectionIndex(int index) override { _index = index; }

private:
    int _index;
};

} // namespace

TEST_F(ShopScreens, ArrowsWrapAtBothEnds) {
    ShopScreenBase* screen = MakeScreen(3);
    std::vector<ShopSectionBase*> changed;
    screen->OnSectionChanged.Subscribe([&](ShopSectionBase* s) { changed.push_back(s); });
    Open(screen);
    EXPECT_EQ(screen->CurrentSectionIndex(), 0);
    ASSERT_EQ(changed.size(), 1u) << "the dummy change reports the first section";
    // From index 0 of three a step left goes to 2, and the step right from 2 goes back to 0, so
    // neither end blocks an arrow.
    screen->_switchSectionLeft->onClick.Invoke();
    EXPECT_EQ(screen->CurrentSectionIndex(), 2) << "left of the first is the last";
    EXPECT_TRUE(screen->Sections()[2]->gameObject()->activeSelf());
    EXPECT_FALSE(screen->Sections()[0]->gameObject()->activeSelf()) << "the previous section is switched off";
    screen->_switchSectionRight->onClick.Invoke();
    EXPECT_EQ(screen->CurrentSectionIndex(), 0) << "right of the last is the first";
    const std::size_t before = changed.size();
    // Selecting the section that is already open must not reach the listeners, so the number of
    // reports is compared before and after.
    screen->SelectSection(0, true);
    EXPECT_EQ(changed.size(), before) << "selecting the current section again does nothing";
    EXPECT_TRUE(screen->_switchSectionLeft->gameObject()->activeSelf());

    ShopScreenBase* single = MakeScreen(1);
    Open(single);
    EXPECT_FALSE(single->_switchSectionLeft->gameObject()->activeSelf()) << "no arrows for a single section";
}

// Which section a show opens: the override (once), a show record's index (clamped), the one
// open at the last hide, the start index.
TEST_F(ShopScreens, ReopeningPrecedence) {
    ShopScreenBase* screen = MakeScreen(3);
    // A start index other than 0 shows that the setting is used and not simply the first section.
    // It counts only while no earlier hide has left a section to return to.
    screen->_startSectionIndex = 1;
    Open(screen);
    EXPECT_EQ(screen->CurrentSectionIndex(), 1) << "the start index first";
    screen->SelectSection(2, false);
    Close(screen);
    Open(screen);
    EXPECT_EQ(screen->CurrentSectionIndex(), 2) << "the section open at the last hide";
    Close(screen);
    // The three sections have the indexes 0 to 2, so the record's 7 is brought down to 2.
    Open(screen, std::make_shared<OpenAt>(7));
    EXPECT_EQ(screen->CurrentSectionIndex(), 2) << "a record's index, clamped";
    Close(screen);
    // The override and the record ask for different sections, 0 and 1, so the result shows which
    // of them goes first.
    screen->OverrideOpenSectionIndex = 0;
    Open(screen, std::make_shared<OpenAt>(1));
    EXPECT_EQ(screen->CurrentSectionIndex(), 0) << "the override wins";
    // The value -1 stands for no override. The show resets it, so the next one follows the other
    // rules again.
    EXPECT_EQ(screen->OverrideOpenSectionIndex, -1) << "and is used once";
}

// The video coins: each finished video pays; with two collects per show the button is off after
// two until it is shown again.
TEST_F(Shop, VideoCoinsAreLimitedPerShow) {
    auto* root = engine::RectTransform::Create("VideoCoins")->gameObject();
    root->AddComponent<engine::Button>();
    auto* button = root->AddComponent<ButtonGetAdMoney>();
    auto reward = engine::ScriptableObject::CreateInstance<MainCurrencyRewardSO>();
    reward->amountToAdd = 100;
    button->_adReward = reward;
    // Two collects per show at 100 coins each allow at most 200 before the button is hidden and
    // shown again.
    button->_availableCollectsCount = 2;
    button->_adMoneyText = MakeText("Label", root->transform());
    button->Create();
    button->Show();
    MainMoneyHandler::Instance()->SetResource(0);
    // Three presses but only two answers. The third press must not ask for a video, so nothing may
    // be left waiting afterwards.
    for (int i = 0; i < 3; ++i) {
        button->Button()->onClick.Invoke();
        if (i < 2) ads->Answer(i == 0 || i == 1);
    }
    EXPECT_DOUBLE_EQ(Coins(), 200);
    EXPECT_EQ(button->LeftCollectsCount(), 0);
    EXPECT_TRUE(ads->pending.empty()) << "no third video";
    button->Hide();
    button->Show();
    EXPECT_EQ(button->LeftCollectsCount(), 2) << "a new show starts the count again";
}

namespace {

class ScrollScreens : public ShopScreens {
protected:
    ShopScreenBase* MakeScrolling(int sections) {
        // MakeScreen has already created the screen with its ordinary way of changing sections;
        // the scrolling one is put in its place below.
        ShopScreenBase* screen = MakeScreen(sections);
        auto strategy = std::make_shared<ScrollShopSectionChangeImpl>();
        auto* rootRect = engine::RectTransform::Create("Viewport", screen->transform());
        // The viewport gets its size by hand, before the strategy's Create, as nothing in the test
        // lays it out.
        rootRect->SetSizeDelta(engine::Vector2(1000, 800));
        strategy->_rootRect = rootRect;
        strategy->_scrollRoot = engine::RectTransform::Create("Strip", rootRect);
        // The sections move from the screen's root to the strip, because the strip is what scrolls
        // and they have to travel with it.
        for (const auto& section : screen->Sections()) section->transform()->SetParent(strategy->_scrollRoot.Get());
        strategy->_focusInfo.Duration = 0.5f;
        screen->_sectionChangeImpl = strategy;
        // The screen's own Create has already run, so the strategy set afterwards must be created
        // here, once its rectangles and sections are in place.
        strategy->Create(screen);
        return screen;
    }
};

} // namespace

// With the scroll: the first section shown reports no change; a second arrow press during a
// scroll first finishes the running change (its section off, its change reported).
TEST_F(ScrollScreens, AForcedChangeReportsNoEndAndAQuickSecondPressFinishesTheFirst) {
    ShopScreenBase* screen = MakeScrolling(3);
    std::vector<ShopSectionBase*> changed;
    screen->OnSectionChanged.Subscribe([&](ShopSectionBase* s) { changed.push_back(s); });
    Open(screen);
    EXPECT_TRUE(changed.empty()) << "the first section is shown at once, with no end reported";
    // The step left from 0 wraps to 2 and starts a scroll. No frame passes before the next press,
    // so this change is still running when the second one comes.
    screen->SwitchSectionLeft();
    EXPECT_TRUE(screen->Sections()[0]->gameObject()->activeSelf()) << "the section left stays on while the strip moves";
    // Now the step goes from 2 to 1. The change from 0 to 2 is closed first: section 2 is reported
    // and section 0 switched off. The index is already 1, although the strip has yet to move
    // there.
    screen->SwitchSectionLeft();
    ASSERT_EQ(changed.size(), 1u) << "the running change is finished first";
    EXPECT_EQ(screen->CurrentSectionIndex(), 1);
    EXPECT_FALSE(screen->Sections()[0]->gameObject()->activeSelf()) << "and its previous section switched off";
    EXPECT_TRUE(screen->Sections()[2]->gameObject()->activeSelf()) << "the section now left stays on while the strip moves";
    // Enough frames for the half-second tween to end. Only then is section 1 reported and section
    // 2 switched off.
    Frames(60);
    ASSERT_EQ(changed.size(), 2u) << "the second change ends with its tween";
    EXPECT_EQ(changed.back(), screen->Sections()[1].Get());
    EXPECT_FALSE(screen->Sections()[2]->gameObject()->activeSelf());
}
