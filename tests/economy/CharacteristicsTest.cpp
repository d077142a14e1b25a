// Player characteristics: clamped sums of keyed contributions, the preview offset made from
// clamped values, the three bars of a stat view, the change events, and the broken
// configurations (a type listed twice, a maximum of 0).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/content/ConfigLookup.h"
#include "economy/characteristics/PlayerCharacteristicsManager.h"
#include "economy/characteristics/PlayerCharacteristicsUiElement.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/graphics/Image.h"
#include "support/EngineFixture.h"

using namespace qv;

namespace {

class Characteristics : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        config = engine::ScriptableObject::CreateInstance<PlayerCharacteristicsConfig>();
        config->SetName("Characteristics");
        defaultId = Id("Default");
        itemId = Id("Item");
        ConfigLookup::SetProvider([this](std::type_index type, const std::string&) -> std::shared_ptr<engine::ScriptableObject> {
            return type == typeid(PlayerCharacteristicsConfig) ? config : nullptr;
        });
    }
    void TearDown() override {
        ConfigLookup::SetProvider(nullptr);
        EngineFixture::TearDown();
    }
    static std::shared_ptr<PlayerCharacteristicsId> Id(const std::string& key) {
        auto id = engine::ScriptableObject::CreateInstance<PlayerCharacteristicsId>();
        id->key = key;
        return id;
    }
    void AddEntity(PlayerCharacteristicsType type, float defaultValue, float max, const std::string& name = "") {
        auto entity = engine::ScriptableObject::CreateInstance<PlayerCharacteristicsConfigEntity>();
        entity->SetName(name);
        entity->DefaultInfo = {type, defaultValue, defaultId};
        entity->MaxValue = max;
        config->_entities.push_back(entity);
    }
    PlayerCharacteristicsInfo Item(PlayerCharacteristicsType type, float value) const { return {type, value, itemId}; }

    // A stat view with its three bars, as the pack's template has it.
    struct View {
        PlayerCharacteristicsUiElement* element = nullptr;
        engine::Image *current = nullptr, *add = nullptr, *less = nullptr;
        std::vector<float> Fills() const { return {current->fillAmount, add->fillAmount, less->fillAmount}; }
    };
    View MakeView() {
        View view;
        auto* root = engine::GameObject::Create("Stat");
        view.element = root->AddComponent<PlayerCharacteristicsUiElement>();
        auto bar = [root](const char* name) {
            auto* go = engine::GameObject::Create(name);
            go->transform()->SetParent(root->transform(), false);
            auto* image = go->AddComponent<engine::Image>();
            image->SetFillAmount(0.5f);
            return image;
        };
        view.current = bar("Current");
        view.add = bar("Add");
        view.less = bar("Less");
        view.element->_currentProgress = view.current;
        view.element->_addProgress = view.add;
        view.element->_lessProgress = view.less;
        return view;
    }

    std::shared_ptr<PlayerCharacteristicsConfig> config;
    std::shared_ptr<PlayerCharacteristicsId> defaultId, itemId;
};

} // namespace

TEST_F(Characteristics, ContributionsSumAndClampAndTheViewFollows) {
    AddEntity(PlayerCharacteristicsType::Speed, 3, 5);
    auto* manager = PlayerCharacteristicsManager::Instance();
    auto* speed = manager->Characteristic(PlayerCharacteristicsType::Speed);
    ASSERT_NE(speed, nullptr);
    View view = MakeView();

    struct Case {
        float item, full, clamped;
        bool shown;
        float fill;
    };
    const Case cases[] = {
        {0, 3, 3, true, 0.6f},    // the default alone
        {4, 7, 5, true, 1.f},     // past the maximum: held at it, every bar full
        {2, 5, 5, true, 1.f},     // exactly the maximum
        {-5, -2, 0, false, 0.f},  // below 0: held at 0, the view hides
        {-3, 0, 0, false, 0.f},   // 0: hidden
        {-2.5f, 0.5f, 0.5f, true, 0.1f},
    };
    for (const Case& c : cases) {
        manager->SetPartCharacteristics(Item(PlayerCharacteristicsType::Speed, c.item));
        EXPECT_FLOAT_EQ(speed->FullValue(), c.full) << "item " << c.item;
        EXPECT_FLOAT_EQ(speed->ClampedValue(), c.clamped) << "item " << c.item;
        EXPECT_FLOAT_EQ(manager->ValueForType(PlayerCharacteristicsType::Speed), c.clamped);
        view.element->Setup(*speed);
        EXPECT_EQ(view.element->gameObject()->activeSelf(), c.shown) << "item " << c.item;
        if (c.shown)
            for (float fill : view.Fills()) EXPECT_NEAR(fill, c.fill, 1e-5f) << "item " << c.item;
    }
    // Removing the item leaves its key at 0: the default alone again.
    manager->RemovePartCharacteristics("Item", PlayerCharacteristicsType::Speed);
    EXPECT_FLOAT_EQ(speed->FullValue(), 3);
    EXPECT_FLOAT_EQ(speed->GetValueForKey("Item"), 0);
}

TEST_F(Characteristics, APreviewShowsTheClampedDifferenceAsAGainOrALossBar) {
    AddEntity(PlayerCharacteristicsType::Damage, 1, 10);
    auto* manager = PlayerCharacteristicsManager::Instance();
    auto* damage = manager->Characteristic(PlayerCharacteristicsType::Damage);
    manager->SetPartCharacteristics(Item(PlayerCharacteristicsType::Damage, 4)); // 5 of 10
    View view = MakeView();
    std::vector<PlayerCharacteristicsType> events;
    manager->OnStatChangedEvent.Subscribe([&](CurrentPlayerCharacteristicsInfo* info) { events.push_back(info->Type()); });

    // A weaker candidate for the item's slot: the loss bar keeps the old fill, the others drop.
    manager->AddOneTemporary(Item(PlayerCharacteristicsType::Damage, 1));
    EXPECT_FLOAT_EQ(damage->ValueOffset(), -3);
    EXPECT_FLOAT_EQ(damage->VisibleValue(), 2);
    view.element->Setup(*damage);
    EXPECT_NEAR(view.current->fillAmount, 0.2f, 1e-5f);
    EXPECT_NEAR(view.add->fillAmount, 0.2f, 1e-5f);
    EXPECT_NEAR(view.less->fillAmount, 0.5f, 1e-5f);

    // A stronger one: the gain bar reaches the new fill.
    manager->AddOneTemporary(Item(PlayerCharacteristicsType::Damage, 7));
    view.element->Setup(*damage);
    EXPECT_NEAR(view.current->fillAmount, 0.5f, 1e-5f);
    EXPECT_NEAR(view.less->fillAmount, 0.5f, 1e-5f);
    EXPECT_NEAR(view.add->fillAmount, 0.8f, 1e-5f);

    // Past the maximum the preview stops at it: the offset is what the bars can show (5, not 25).
    manager->AddOneTemporary(Item(PlayerCharacteristicsType::Damage, 29));
    EXPECT_FLOAT_EQ(damage->ValueOffset(), 5);
    view.element->Setup(*damage);
    EXPECT_NEAR(view.add->fillAmount, 1.f, 1e-5f);
    // And below 0 it stops at 0, which hides the view rather than showing a negative value.
    manager->AddOneTemporary(Item(PlayerCharacteristicsType::Damage, -20));
    EXPECT_FLOAT_EQ(damage->ValueOffset(), -5);
    EXPECT_FLOAT_EQ(damage->VisibleValue(), 0);
    EXPECT_EQ(events.size(), 4u) << "every preview reports its characteristic";

    // The preview never changes the contributions.
    EXPECT_FLOAT_EQ(damage->FullValue(), 5);
    EXPECT_FLOAT_EQ(damage->GetValueForKey("Item"), 4);
}

TEST_F(Characteristics, CleaningThePreviewReportsOnlyTheCharacteristicsThatHadOne) {
    AddEntity(PlayerCharacteristicsType::Speed, 2, 5);
    AddEntity(PlayerCharacteristicsType::Damage, 2, 5);
    AddEntity(PlayerCharacteristicsType::Health, 2, 5);
    auto* manager = PlayerCharacteristicsManager::Instance();
    manager->AddListTemporary({Item(PlayerCharacteristicsType::Speed, 1), Item(PlayerCharacteristicsType::Health, -1)});
    std::vector<PlayerCharacteristicsType> events;
    manager->OnStatChangedEvent.Subscribe([&](CurrentPlayerCharacteristicsInfo* info) { events.push_back(info->Type()); });

    manager->CleanTemporary(false);
    EXPECT_EQ(events, (std::vector{PlayerCharacteristicsType::Speed, PlayerCharacteristicsType::Health}));
    for (auto* info : manager->PlayerCharacteristics()) EXPECT_FLOAT_EQ(info->ValueOffset(), 0);
    events.clear();
    manager->CleanTemporary(false);
    EXPECT_TRUE(events.empty()) << "nothing left to clean";
    manager->AddOneTemporary(Item(PlayerCharacteristicsType::Speed, 3));
    events.clear();
    manager->CleanTemporary(true);
    EXPECT_TRUE(events.empty()) << "a silent clean reports nothing";
}

TEST_F(Characteristics, BrokenConfigurationsAreLoggedAndGiveNeutralValues) {
    engine::LogCapture log;
    AddEntity(PlayerCharacteristicsType::Speed, 2, 5, "Fast");
    AddEntity(PlayerCharacteristicsType::Speed, 9, 50, "Faster");
    AddEntity(PlayerCharacteristicsType::Health, 3, 0, "NoMaximum");
    auto* manager = PlayerCharacteristicsManager::Instance();

    ASSERT_EQ(manager->PlayerCharacteristics().size(), 2u) << "one characteristic per type";
    EXPECT_FLOAT_EQ(manager->Characteristic(PlayerCharacteristicsType::Speed)->MaxValue(), 5) << "the first entity kept";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Faster"), 1);

    // A maximum of 0: every value clamps to 0, a preview moves nothing, and a view handed an
    // offset anyway draws empty bars rather than dividing by the maximum.
    auto* health = manager->Characteristic(PlayerCharacteristicsType::Health);
    EXPECT_FLOAT_EQ(health->ClampedValue(), 0);
    manager->AddOneTemporary(Item(PlayerCharacteristicsType::Health, 4));
    EXPECT_FLOAT_EQ(health->VisibleValue(), 0);
    View view = MakeView();
    view.element->Setup(*health);
    EXPECT_FALSE(view.element->gameObject()->activeSelf());
    health->SetValueOffset(2);
    view.element->Setup(*health);
    ASSERT_TRUE(view.element->gameObject()->activeSelf());
    for (float fill : view.Fills()) EXPECT_EQ(fill, 0.f);

    // A type the configuration lacks is the caller's mistake: logged, 0, nothing made for it.
    EXPECT_FLOAT_EQ(manager->ValueForType(PlayerCharacteristicsType::Damage), 0);
    manager->SetPartCharacteristics(Item(PlayerCharacteristicsType::Damage, 1));
    EXPECT_EQ(manager->Characteristic(PlayerCharacteristicsType::Damage), nullptr);
    EXPECT_GE(log.Count(engine::LogLevel::Error, "no characteristic of type 2"), 2);
}
