// Skins in the running game: the pack booted as the executable boots it. Each win moves the
// win screen's bar by the configured step; the fifth opens the progress-skin popup, whose Get
// (a video) gives the crowd and its ragdolls the skin at once, and whose Skip passes it by.
#include <gtest/gtest.h>
#include "content/PackLevelFixture.h"

#include <cmath>
#include <string>

#include "economy/skins/CharacterSkinController.h"
#include "economy/skins/DefaultSkinResourceHandler.h"
#include "economy/skins/DefaultSkinReward.h"
#include "economy/skins/CommonVisualPartSkinController.h"
#include "economy/skins/ProgressSkinUiController.h"
#include "economy/skins/ProgressSkinUiTweenController.h"
#include "gameplay/characters/HealthComponent.h"
#include "gameplay/characters/ragdoll/CharacterRagdoll.h"
#include "gameplay/characters/ragdoll/RagdollControllerBase.h"
#include "gameplay/screens/FinishWinScreen.h"
#include "gameplay/screens/ProgressSkinScreen.h"
#include "platform/engine/basics/Log.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/renderers/ParticleSystemRenderer.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Text.h"

using namespace qv;

namespace {

class PackSkinsTest : public qvtest::PackLevelFixture {
protected:
    PackSkinsTest() : PackLevelFixture("qv_packskins") {}

    static DefaultSkinResourceHandler& Family() { return *DefaultSkinResourceHandler::Instance(); }
    ProgressSkinScreen* Popup() const {
        for (const auto& shown : ScreensManager::Instance()->ShowedPopups())
            if (auto* popup = dynamic_cast<ProgressSkinScreen*>(shown.Popup.Get()); popup && popup->IsActive) return popup;
        return nullptr;
    }
    ProgressSkinUiController* Bar() const {
        auto* win = Screen<FinishWinScreen>();
        return win ? win->_skinUiController.Get() : nullptr;
    }
    float Fill() const { return Bar() && Bar()->_progressImage ? Bar()->_progressImage->fillAmount : -1.f; }
    std::string Percent() const { return Bar() && Bar()->_progressText ? Bar()->_progressText->text : "<none>"; }
    // Wins the level as the crowd reaching the finish would, up to the win screen's show.
    bool Win(const std::string& level) {
        LevelBase* played = Play(level);
        if (!played) return false;
        played->FinishedCharactersCount = 3;
        played->FinishLevel(true);
        return RunUntil([&] { return Screen<FinishWinScreen>() != nullptr; });
    }
    // Next on the win screen: the reward flies and the game goes on (or the popup opens).
    bool Next() {
        if (!Tap("NextButton")) return false;
        return RunUntil([&] { return Popup() != nullptr || Screen<MenuScreen>() != nullptr; }, 1200);
    }
    bool TapInPopup(const std::string& name) {
        ProgressSkinScreen* popup = Popup();
        return popup && TapOn(ComponentUtils::FindDeepChild(popup->transform(), name));
    }
    std::shared_ptr<DefaultSkinReward> Target() {
        return std::dynamic_pointer_cast<DefaultSkinReward>(Family().GetProgressSkin());
    }
};

TEST_F(PackSkinsTest, ThePackOffersItsSkinsAndTheCrowdStartsInTheDefault) {
    ASSERT_NE(Family().Config(), nullptr);
    EXPECT_EQ(Family().ValidateSkins(), "");
    EXPECT_EQ(Family().UsedSkin(), "default");
    EXPECT_EQ(Family().AvailableSkins().size(), 9u);
    int coins = 0, videos = 0, premium = 0, progress = 0;
    for (const auto& skin : Family().AvailableSkins()) {
        coins += skin->GetInfo().Type == SkinGetType::MainCurrency;
        videos += skin->GetInfo().Type == SkinGetType::Ads;
        premium += skin->GetInfo().Type == SkinGetType::PremiumCurrency;
        progress += skin->GetInfo().Type == SkinGetType::PercentProgress;
        EXPECT_NE(skin->Sprite(), nullptr) << skin->Id();
        EXPECT_NE(skin->InactiveSprite(), nullptr) << skin->Id();
        EXPECT_FALSE(engine::LocalizationManager::GetTranslation(skin->Text()).empty()) << skin->Text();
    }
    EXPECT_EQ(coins, 3);
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(premium, 1);
    EXPECT_EQ(progress, 3);
    ASSERT_NE(Target(), nullptr);
    EXPECT_EQ(Target()->Id(), "ninja") << "the first-priority progress skin comes first";
}

// Requirement 100, step 20: the bar moves from 0.6 to 0.8 after a real second, over a second, and
// the text ends as "80%"; the next win fills it and, after Next, the popup shows the skin.
TEST_F(PackSkinsTest, TheBarStepsPerWinAndTheFullBarOpensThePopup) {
    engine::LogCapture log(true);
    auto ninja = Target();
    ASSERT_NE(ninja, nullptr);
    ninja->AddSkinProgressValue(60);
    ASSERT_TRUE(Win("docks_arrival"));
    EXPECT_NEAR(Fill(), 0.6f, 1e-4);
    EXPECT_EQ(Percent(), "60%");
    Seconds(0.8f);
    EXPECT_NEAR(Fill(), 0.6f, 1e-4) << "the bar waits a real second";
    Seconds(1.5f);
    EXPECT_NEAR(Fill(), 0.8f, 1e-4);
    EXPECT_EQ(Percent(), "80%");
    EXPECT_EQ(ninja->ProgressSkinValue(), 80);
    ASSERT_TRUE(Next());
    EXPECT_EQ(Popup(), nullptr) << "an unfinished bar opens nothing";

    ASSERT_TRUE(Win("docks_pier"));
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Target(), ninja);
    Seconds(2.5f);
    EXPECT_NEAR(Fill(), 1.f, 1e-4);
    EXPECT_EQ(Percent(), "100%");
    EXPECT_TRUE(Bar()->IsCompleted());
    ASSERT_TRUE(Next());
    ProgressSkinScreen* popup = Popup();
    ASSERT_NE(popup, nullptr) << "the full bar opens the popup";
    // The preview figure wears the skin: its body takes the skin's torso colour.
    auto* body = ComponentUtils::FindDeepChild(popup->transform(), "Body")->GetComponent<engine::Image>();
    const auto* look = dynamic_cast<const RendererSkinInfo*>(ninja->SkinInfo());
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(body->color, look->SkinElements[0].Materials[0]->color());
    EXPECT_FALSE(Family().HasResource("ninja"));

    // Get: the video plays, the skin is owned and used, and the game goes on.
    ASSERT_TRUE(TapInPopup("GetButton"));
    ASSERT_TRUE(RunUntil([&] { return Screen<MenuScreen>() != nullptr && Popup() == nullptr; }, 1800));
    EXPECT_TRUE(Family().HasResource("ninja"));
    EXPECT_EQ(Family().UsedSkin(), "ninja");
    EXPECT_TRUE(Family().IsNew("ninja"));
    EXPECT_EQ(ninja->ProgressSkinValue(), 0);
    ASSERT_NE(Target(), nullptr);
    EXPECT_NE(Target()->Id(), "ninja") << "a new target is drawn";

    // The crowd of the next level wears it, and so does the ragdoll of a member that falls.
    LevelBase* level = Play("docks_arrival");
    ASSERT_NE(level, nullptr);
    auto members = Members(level);
    ASSERT_FALSE(members.empty());
    for (const auto& member : members) {
        auto* skins = dynamic_cast<CharacterMeshRendererSkinController*>(member->GetCharacterSkinController());
        ASSERT_NE(skins, nullptr);
        EXPECT_EQ(skins->CurrentSkinInfo(), ninja->SkinInfo());
        for (const auto& container : skins->_skinContainers)
            if (container.SkinType == SkinType::Torso) EXPECT_EQ(container.Renderer->sharedMaterial(), look->SkinElements[0].Materials[0]);
    }
    CharacterBase* falling = members.front().Get();
    DamageInfo hit;
    hit.Damage = 1000;
    falling->GetHealthComponent()->TryDamage(hit);
    ASSERT_FALSE(falling->IsAlive());
    CharacterRagdoll* ragdoll = falling->RagdollController()->CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    auto* ragdollSkins = dynamic_cast<CharacterMeshRendererSkinController*>(ragdoll->_characterSkinController.Get());
    ASSERT_NE(ragdollSkins, nullptr);
    EXPECT_EQ(ragdollSkins->CurrentSkinInfo(), ninja->SkinInfo());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Skip passes the skin by: not owned, its progress gone, another target, the crowd as it was.
TEST_F(PackSkinsTest, SkipPassesTheSkinBy) {
    auto ninja = Target();
    ASSERT_NE(ninja, nullptr);
    ninja->AddSkinProgressValue(80);
    ASSERT_TRUE(Win("docks_arrival"));
    Seconds(2.5f);
    ASSERT_TRUE(Next());
    ASSERT_NE(Popup(), nullptr);
    ASSERT_TRUE(TapInPopup("SkipButton"));
    ASSERT_TRUE(RunUntil([&] { return Screen<MenuScreen>() != nullptr && Popup() == nullptr; }, 1800));
    EXPECT_FALSE(Family().HasResource("ninja"));
    EXPECT_EQ(Family().UsedSkin(), "default");
    EXPECT_EQ(ninja->ProgressSkinValue(), 0);
    ASSERT_NE(Target(), nullptr);
    EXPECT_NE(Target()->Id(), "ninja");
    EXPECT_EQ(ScreensManager::Instance()->CurrentBlockType(), ScreenBlockType::None) << "every block taken is released";
}

// The button beside the bar plays a video and adds one more step: 40 + the win's 20 + 20.
TEST_F(PackSkinsTest, TheVideoBesideTheBarAddsOneMoreStep) {
    auto ninja = Target();
    ASSERT_NE(ninja, nullptr);
    ninja->AddSkinProgressValue(40);
    ASSERT_TRUE(Win("docks_arrival"));
    Seconds(2.5f);
    EXPECT_NEAR(Fill(), 0.6f, 1e-4);
    ASSERT_TRUE(Tap("AddProgressButton"));
    ASSERT_TRUE(RunUntil([&] { return ninja->ProgressSkinValue() == 80; }, 1800)) << "the watched video adds a step";
    Seconds(2.5f);
    EXPECT_NEAR(Fill(), 0.8f, 1e-4);
    EXPECT_EQ(Percent(), "80%");
    EXPECT_FALSE(Bar()->IsCompleted());
}

// The popup over a completed bar: the type's texts on the bar and the popup, the finished skin's
// tween bar full under the preview (its completion ends on its own, as Get and Skip are the
// popup's), the sparkles around the figure moved into the UI layer on real time.
TEST_F(PackSkinsTest, ThePopupShowsTheFinishedSkinsTweenBarTheTypeTextsAndUiSparkles) {
    engine::LogCapture log(true);
    auto ninja = Target();
    ASSERT_NE(ninja, nullptr);
    ninja->AddSkinProgressValue(80);
    ASSERT_TRUE(Win("docks_arrival"));
    EXPECT_EQ(TextIn(Bar(), "Label"), "Next outfit") << "the bar's label is its skin type's";
    Seconds(2.5f);
    ASSERT_TRUE(Next());
    ProgressSkinScreen* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextIn(popup, "Title"), "New outfit unlocked!");

    auto* bar = Named(popup, "ProgressBar")->GetComponent<ProgressSkinUiTweenController>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Reward(), ninja);
    EXPECT_TRUE(bar->IsCompleted());
    EXPECT_NEAR(Named(popup, "Fill")->GetComponent<engine::Image>()->fillAmount, 1.f, 1e-5);
    EXPECT_EQ(TextIn(Named(popup, "ProgressBar"), "Percent"), "100%");
    EXPECT_EQ(ninja->ProgressSkinValue(), 100) << "showing the finished bar adds nothing";
    int finished = 0;
    bar->OnFinishCompletelyEvent.Subscribe([&] { ++finished; });
    Seconds(1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(bar->IsCompletionPending());

    auto* sparkles = Named(popup, "Sparkles")->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(sparkles, nullptr);
    EXPECT_EQ(static_cast<int>(sparkles->renderer()->sortingLayerID), 1);
    EXPECT_EQ(static_cast<int>(sparkles->renderer()->sortingOrder), 11);
    EXPECT_TRUE(sparkles->main.useUnscaledTime) << "the popup plays while the game's time is slowed";

    // Get: the skin is the player's; the popup's bar leaves nothing behind when it hides.
    ASSERT_TRUE(TapInPopup("GetButton"));
    ASSERT_TRUE(RunUntil([&] { return Screen<MenuScreen>() != nullptr && Popup() == nullptr; }, 1800));
    EXPECT_TRUE(Family().HasResource("ninja"));
    EXPECT_EQ(Family().UsedSkin(), "ninja");
    ASSERT_NE(Target(), nullptr);
    EXPECT_NE(Target()->Id(), "ninja");
    EXPECT_EQ(bar->Reward(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace
