#pragma once
// The pack booted as the executable boots it (headless servers, localisation tables, the loading
// scene) up to the first level's menu, with the helpers the
// pack's level tests share: build a level of the pack by name and start it, tick until
// something holds, find parts of the level, put characters where a case needs them.

#include <gtest/gtest.h>
#include "support/ContentPackBoot.h"

#include <string>
#include <vector>

#include "core/content/ComponentUtils.h"
#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/HealthComponent.h"
#include "gameplay/common/DamageInfo.h"
#include "gameplay/triggers/FinishTrigger.h"
#include "gameplay/hazards/DamageTrigger.h"
#include "gameplay/screens/ReviveScreen.h"
#include "gameplay/triggers/CheckpointTrigger.h"
#include "platform/engine/runtime/Time.h"
#include "platform/input/InputServer.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider.h"
#include "platform/ui/RectTransform.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/flow/LevelsManager.h"
#include "gameplay/screens/GameScreen.h"
#include "gameplay/screens/MenuScreen.h"
#include "levels/CommonCreateLevelInfo.h"
#include "levels/catalogue/CommonLocationsSettings.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/runtime/Time.h"
#include "platform/input/InputServer.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "platform/localization/LocalizationManager.h"
#include "startup/loading/LoadingGameEntryPoint.h"
#include "ui/LocalizationSetup.h"
#include "ui/screens/ScreensManager.h"

namespace qvtest {

class PackLevelFixture : public ContentPackBoot {
protected:
    explicit PackLevelFixture(std::string prefix) : ContentPackBoot(std::move(prefix)) {}

    // The screen the pack boots on; a fixture may choose another phone's.
    int bootWidth = 1080;
    int bootHeight = 1920;

    void SetUp() override {
        ContentPackBoot::SetUp();
        if (HasFatalFailure()) return;
        // The start-up registrations run once a process, and a test of this binary may have reset
        // the tables since: they are loaded again, as the executable loads them before its first scene.
        if (engine::LocalizationManager::GetAllLanguages(false).empty()) qv::LocalizationSetup::Install();
        StartAsTheExecutable(bootWidth, bootHeight);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil([] { return qv::GameLoading::LoadingGameEntryPoint::Instance()->IsSequenceDone(); }));
        manager = qv::LevelsManager::Get();
        ASSERT_NE(manager, nullptr);
    }

    void Seconds(float s) {
        for (int frame = 0; frame < static_cast<int>(s * 60.f); ++frame) engine->Tick();
    }
    template <typename S> S* Screen() const { return qv::ScreensManager::Instance()->GetCurrentScreen<S>(); }

    // The object of that name anywhere under a component's object (null when either is missing).
    static engine::Transform* Named(engine::Component* under, const std::string& name) {
        return under ? qv::ComponentUtils::FindDeepChild(under->transform(), name) : nullptr;
    }
    // The text shown by the object of that name under a component's object.
    static std::string TextIn(engine::Component* under, const std::string& name) {
        engine::Transform* found = Named(under, name);
        engine::Text* text = found ? found->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text " + name + ">";
    }

    // Builds the pack's level of that name (as a replay, so no counters move) and starts it.
    qv::LevelBase* Play(const std::string& name) {
        if (!BuildOnTheMenu(name)) return nullptr;
        // The menu takes its taps once it has settled.
        Seconds(0.5f);
        manager->StartLevel();
        EXPECT_TRUE(RunUntil([&] { return Screen<qv::GameScreen>() != nullptr; })) << name;
        return manager->GetCurrentLevel<qv::LevelBase>();
    }
    // Builds the level as the game builds the next one and stays on its menu.
    qv::LevelBase* BuildOnTheMenu(const std::string& name) {
        qv::CommonLocationInfo* location = nullptr;
        qv::CommonLevelInfo* info = manager->CurrentLocationsSettings()->LevelInfoByName(name, &location);
        EXPECT_NE(info, nullptr) << name;
        if (!info) return nullptr;
        auto request = qv::CommonCreateLevelInfo::Default();
        request->LocationInfo = location;
        request->LevelInfo = info;
        request->IsLevelReplay = true;
        manager->CreateLevelAsync(request);
        const bool built = RunUntil([&] {
            return !manager->IsCreatingLevel() && manager->CurrentLevel() && manager->CurrentLevel()->Name() == name &&
                   manager->CurrentLevel()->CurrentState() == qv::CommonLevelState::Initialized &&
                   Screen<qv::MenuScreen>() != nullptr;
        });
        EXPECT_TRUE(built) << name;
        return built ? manager->GetCurrentLevel<qv::LevelBase>() : nullptr;
    }

    // A tap on the centre of the object's rectangle through the scripted input driver and the
    // event system, as a finger would; the frames of the tap are ticked. False when the object
    // is no rect or is hidden.
    bool TapOn(engine::Transform* target, int frames = 4) {
        auto* rect = dynamic_cast<engine::RectTransform*>(target);
        if (!rect || !rect->gameObject()->activeInHierarchy()) return false;
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const engine::Vector2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
        engine::InputServer::Get().UseScripted().Tap(engine::Time::frameCount() + 1, centre, 2);
        for (int i = 0; i < frames; ++i) engine->Tick();
        return true;
    }

    std::vector<engine::Ref<qv::CharacterBase>> Members(qv::LevelBase* level) const {
        std::vector<engine::Ref<qv::CharacterBase>> members;
        for (qv::CharacterBase* member : level->Team(qv::CharacterTeam::Player)) members.emplace_back(member);
        return members;
    }
    // Puts the character at the point (its body follows on the next physics step).
    static void Put(qv::CharacterBase* character, engine::Vector3 at) {
        if (engine::Transform* root = character ? character->RootTransform() : nullptr) root->SetPosition(at);
    }
    template <typename T> static T* Find(qv::LevelBase* level) {
        const auto found = level->template GetComponentsInChildren<T>(false);
        return found.empty() ? nullptr : found.front();
    }
    static int Alive(const std::vector<engine::Ref<qv::CharacterBase>>& characters) {
        int alive = 0;
        for (const auto& c : characters) alive += c && c->CurrentCharacterState() != qv::CharacterState::Killed ? 1 : 0;
        return alive;
    }

    // A tap on the centre of the named object of the current screen, through the scripted
    // input driver and the event system, as a finger would; the frames of the tap are ticked.
    bool Tap(const std::string& object) {
        qv::CanvasVisualBase* screen = qv::ScreensManager::Instance()->CurrentScreen.Value().Get();
        auto* rect = dynamic_cast<engine::RectTransform*>(screen ? qv::ComponentUtils::FindDeepChild(screen->transform(), object) : nullptr);
        if (!rect || !rect->gameObject()->activeInHierarchy()) return false;
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const engine::Vector2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
        engine::InputServer::Get().UseScripted().Tap(engine::Time::frameCount() + 1, centre, 2);
        for (int i = 0; i < 4; ++i) engine->Tick();
        return true;
    }

    // Ends the running level the quick way: the whole crowd put on the finish (a win), or every
    // member killed (a loss, no revive being stored).
    void EndLevel(qv::LevelBase* level, bool win) {
        const std::vector<engine::Ref<qv::CharacterBase>> members = Members(level);
        if (win) {
            qv::FinishTrigger* finish = Find<qv::FinishTrigger>(level);
            ASSERT_NE(finish, nullptr);
            for (const auto& member : members) Put(member.Get(), finish->transform()->position());
        } else {
            for (const auto& member : members) member->GetHealthComponent()->Kill(qv::DamageInfo{});
        }
    }

    // Plays the pier to its checkpoint, then puts the whole crowd on the saw until the revive
    // screen asks.
    qv::ReviveScreen* DieAfterTheCheckpoint(qv::LevelBase*& level, std::vector<engine::Ref<qv::CharacterBase>>& members) {
        level = Play("docks_pier");
        if (!level) return nullptr;
        qv::CheckpointTrigger* checkpoint = Find<qv::CheckpointTrigger>(level);
        EXPECT_NE(checkpoint, nullptr);
        if (!checkpoint) return nullptr;
        members = Members(level);
        Put(members.front().Get(), checkpoint->transform()->position());
        EXPECT_TRUE(RunUntil([&] { return level->HasRevive(); }, 60)) << "the checkpoint stores the level";
        qv::DamageTrigger* saw = nullptr;
        for (qv::DamageTrigger* trap : level->GetComponentsInChildren<qv::DamageTrigger>(false))
            if (trap->gameObject()->GetName() == "Saw") saw = trap;
        EXPECT_NE(saw, nullptr);
        if (!saw) return nullptr;
        EXPECT_TRUE(RunUntil([&] { return saw->TriggerCollider() && saw->TriggerCollider()->enabled(); }, 200));
        for (const auto& member : members) Put(member.Get(), saw->transform()->position());
        EXPECT_TRUE(RunUntil([&] { return Screen<qv::ReviveScreen>() != nullptr; }, 600));
        // Its show has settled (the buttons are wired when it shows).
        Seconds(0.3f);
        return Screen<qv::ReviveScreen>();
    }

    // Waits for the menu and lets it settle: it takes its taps once its show has played.
    void SettleOnTheMenu() {
        ASSERT_TRUE(RunUntil([this] { return Screen<qv::MenuScreen>() != nullptr; }));
        Seconds(0.5f);
    }

    qv::LevelsManager* manager = nullptr;
};

// The pack booted to its first menu, settled for taps.
class PackMenuFixture : public PackLevelFixture {
protected:
    using PackLevelFixture::PackLevelFixture;
    void SetUp() override {
        PackLevelFixture::SetUp();
        if (HasFatalFailure()) return;
        SettleOnTheMenu();
    }
};

} // namespace qvtest
