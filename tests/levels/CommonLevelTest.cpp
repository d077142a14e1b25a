#include <gtest/gtest.h>

#include <vector>

#include "levels/CommonLevel.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

using namespace qv;

namespace {

class Levels : public qvtest::EngineFixture {};

TEST_F(Levels, StateEventsOnlyOnChangeAndDisposeOnce) {
    auto* level = engine::GameObject::Create("Level")->AddComponent<CommonLevel>();
    std::vector<CommonLevelState> seen;
    int disposed = 0;
    level->OnLevelStateChanged.Subscribe([&](CommonLevelState s) { seen.push_back(s); });
    level->OnLevelDisposed.Subscribe([&] {
        EXPECT_EQ(level->CurrentState(), CommonLevelState::Disposed) << "the state changes first";
        ++disposed;
    });
    level->SetCurrentState(CommonLevelState::Initialized);
    level->SetCurrentState(CommonLevelState::Initialized);
    level->SetCurrentState(CommonLevelState::Started);
    level->Dispose();
    level->Dispose();
    EXPECT_EQ(seen, (std::vector<CommonLevelState>{CommonLevelState::Initialized, CommonLevelState::Started,
                                                   CommonLevelState::Disposed}));
    EXPECT_EQ(disposed, 1);
}

} // namespace
