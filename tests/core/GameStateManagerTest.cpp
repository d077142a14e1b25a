/*
 * Drives a GameStateManager through sequences of state changes and checks which hooks fire and in
 * what order. The registered callbacks and the event subscribers append to one string log, so a
 * single vector comparison covers both. A change runs the entry's callback, then the changed
 * event, then the entry's post callback.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/state/GameStateManager.h"
#include "support/EngineFixture.h"

using namespace qv;

namespace {

class GameStates : public qvtest::EngineFixture {
protected:
    GameStateManager* Manager() {
        // The added component is only used to initialize; the tests work on whatever Instance()
        // then reports.
        auto* m = engine::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
        m->CreateInitializeEntity();
        return GameStateManager::Instance();
    }
};

TEST_F(GameStates, TransitionTableRunsOnlyTheFirstMatchingEntry) {
    auto* m = Manager();
    std::vector<std::string> log;
    // The target state comes first and the list of source states second. Menu is among its own
    // sources, yet asking for Menu while in Menu logs nothing, since an unchanged state is dropped
    // before the table is consulted.
    m->RegisterState(GameState::Menu, {GameState::Game, GameState::Menu, GameState::None, GameState::Shop},
                     [&] { log.push_back("menu"); });
    // Game to Menu also matches the list registered above, so "second" must never show up in the
    // log.
    m->RegisterState(GameState::Menu, GameState::Game, [&] { log.push_back("second"); });
    m->RegisterState(GameState::Game, GameState::Menu, nullptr, [&] { log.push_back("post"); });
    m->OnGameStateChanged.Subscribe([&](GameState s) { log.push_back("changed " + std::to_string(int(s))); });
    m->OnConditionRefresh.Subscribe([&] { log.push_back("refresh"); });

    struct Step {
        GameState to;
        std::vector<std::string> expected;
    } steps[] = {
        {GameState::Menu, {"menu", "changed 1", "refresh"}},    // None -> Menu
        {GameState::Menu, {}},                                   // again: nothing at all
        {GameState::Game, {"changed 2", "post", "refresh"}},     // empty callback, post after the event
        {GameState::Menu, {"menu", "changed 1", "refresh"}},     // Game -> Menu: first entry only
        {GameState::Finish, {"changed 6", "refresh"}},
        {GameState::Menu, {"changed 1", "refresh"}},             // Finish -> Menu: not registered
    };
    for (const auto& step : steps) {
        log.clear();
        m->SetGameState(step.to);
        EXPECT_EQ(log, step.expected) << int(step.to);
    }
    EXPECT_EQ(m->PrevState(), GameState::Finish);
}

TEST_F(GameStates, ChangeAskedForDuringATransitionWaitsUntilListenersHeardTheFirst) {
    auto* m = Manager();
    std::vector<std::string> log;
    m->RegisterState(GameState::Finish, GameState::None, [&] {
        log.push_back("to finish");
        // The state is already Finish (6) while this callback runs. The nested request is held
        // back: "post finish" is logged before "to menu".
        m->SetGameState(GameState::Menu);
        log.push_back("still " + std::to_string(int(m->GetGameState())));
    }, [&] { log.push_back("post finish"); });
    m->RegisterState(GameState::Menu, GameState::Finish, [&] { log.push_back("to menu"); },
                     [&] { log.push_back("post menu"); });
    m->OnGameStateChanged.Subscribe([&](GameState s) {
        log.push_back("changed " + std::to_string(int(s)) + " from " + std::to_string(int(m->PrevState())));
    });
    m->SetGameState(GameState::Finish);
    EXPECT_EQ(log, (std::vector<std::string>{"to finish", "still 6", "changed 6 from 0", "post finish", "to menu",
                                             "changed 1 from 6", "post menu"}));
    EXPECT_EQ(m->GetGameState(), GameState::Menu);

    // A listener that throws leaves later changes working.
    auto token = m->OnGameStateChanged.Subscribe([](GameState) { throw std::runtime_error("listener"); });
    // The exception reaches the caller, so the manager must not stay marked as busy; otherwise the
    // change to Shop below would wait forever.
    EXPECT_THROW(m->SetGameState(GameState::Game), std::runtime_error);
    m->OnGameStateChanged.Unsubscribe(token);
    m->SetGameState(GameState::Shop);
    EXPECT_EQ(m->GetGameState(), GameState::Shop);
}

} // namespace
