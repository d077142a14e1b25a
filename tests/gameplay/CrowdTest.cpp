// The crowd over a level built in code: joins, removals, the recruit zone, the camera offset and
// the members following the lead point.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/CrowdLevelBuilder.h"
#include "gameplay/triggers/PickUpKeyCardTrigger.h"
#include "platform/engine/basics/Log.h"
#include "support/EngineFixture.h"

using namespace qv;
using engine::Vector3;

namespace {

// Fixture over a level steered by code. Both crowd events write to one log, so their relative
// order can be checked, and the entry for an empty crowd also notes whether the lead point is
// still active at that moment. Subscribing comes before the level's Initialize, which is how the
// joins of the starting members get into the log.
class CrowdTest : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        l = qvtest::CrowdLevel::Build(true);
        l.crowd->OnCrowdCapacityChanged.Subscribe([this](int n) { log.push_back("count " + std::to_string(n)); });
        l.crowd->OnCrowdEmpty.Subscribe([this] {
            log.push_back(std::string("empty, lead ") + (l.lead->gameObject()->activeSelf() ? "on" : "off"));
        });
    }
    qvtest::CrowdLevel l;
    std::vector<std::string> log;
};

TEST_F(CrowdTest, StartingMembersJoinWithoutWideningTheZoneAndRecruitsWidenIt) {
    for (int i = 0; i < 3; ++i) l.AddCharacter(CharacterTeam::Player, {float(i), 0, 0});
    CustomCharacter* neutral = l.AddCharacter(CharacterTeam::None, {10, 0, 0});
    l.AddCharacter(CharacterTeam::Enemy, {20, 0, 0});
    l.Initialize();

    // A join reports the count including the new member. The neutral and the enemy character leave
    // no entry: just the Player team joins at the start.
    EXPECT_EQ(log, (std::vector<std::string>{"count 1", "count 2", "count 3"}));
    EXPECT_EQ(l.crowd->MembersCount(), 3);
    EXPECT_FLOAT_EQ(l.crowd->RecruitSize(), 10);
    EXPECT_FLOAT_EQ(l.lead->GetMoveTargetInfo()->MaxDistanceToTarget, 10);
    // Width and depth are 0.8 of the recruit size while the height stays 1: size 10 gives 8, and
    // size 20 further down gives 16.
    EXPECT_EQ(l.crowd->_zone->localScale(), Vector3(8, 1, 8));
    EXPECT_EQ(l.level->Team(CharacterTeam::Player).size(), 3u);
    EXPECT_FALSE(l.crowd->HasEntity(neutral));

    l.crowd->AddEntity(neutral, true);
    // Repeated on purpose: a second join of the same character must leave 4 members and size 20,
    // not 5 and 30.
    l.crowd->AddEntity(neutral, true);
    EXPECT_EQ(l.crowd->MembersCount(), 4) << "a member joins once";
    EXPECT_FLOAT_EQ(l.crowd->RecruitSize(), 20);
    EXPECT_EQ(l.crowd->_zone->localScale(), Vector3(16, 1, 16));
    // The arrow's local z equals the recruit size, so it moves outward as the zone grows, while
    // its own scale stops at 8.
    EXPECT_EQ(l.crowd->_arrow->localPosition(), Vector3(0, 0, 20));
    EXPECT_EQ(l.crowd->_arrow->localScale(), Vector3(8, 1, 8)) << "the arrow keeps its size once the zone outgrows it";
    // Joining also changes sides: the Player team goes from 3 to 4, None from 1 to 0, and the
    // recruit's mover is switched on.
    EXPECT_EQ(neutral->GetCharacterTeam(), CharacterTeam::Player);
    EXPECT_TRUE(neutral->GetMoveController()->IsActive());
    EXPECT_EQ(l.level->Team(CharacterTeam::Player).size(), 4u);
    EXPECT_TRUE(l.level->Team(CharacterTeam::None).empty());
}

TEST_F(CrowdTest, TheLastMemberLeavingEmptiesTheCrowdInOrderAndTheZoneShrinksToZeroAtMost) {
    CustomCharacter* a = l.AddCharacter(CharacterTeam::Player, {0, 0, 0});
    CustomCharacter* b = l.AddCharacter(CharacterTeam::Player, {1, 0, 0});
    l.Initialize();
    log.clear();

    // Raising the event by hand reaches the crowd's handler without going through the health
    // component.
    a->OnCharacterKilled.Invoke(a);
    EXPECT_EQ(log, std::vector<std::string>{"count 1"});
    // A leaving member takes 10 off even if its join added nothing: two starting members give size
    // 10, and the first loss brings it to 0.
    EXPECT_FLOAT_EQ(l.crowd->RecruitSize(), 0) << "a starting member leaving shrinks the zone below its start";
    EXPECT_FLOAT_EQ(l.lead->GetMoveTargetInfo()->MaxDistanceToTarget, 0);
    EXPECT_EQ(a->GetCharacterTeam(), CharacterTeam::None);
    EXPECT_FALSE(a->GetMoveController()->IsActive());

    // With true, the removal is refused while one member is left. The finish event below takes
    // another path, which does empty the crowd.
    l.crowd->RemoveEntity(b, true);
    EXPECT_EQ(l.crowd->MembersCount(), 1) << "the last member is never lost through the unrecruit volume";

    b->OnCharacterFinished.Invoke(b);
    // The first entry is left from the earlier death. The empty event comes before the count of 0,
    // and the lead point is already switched off when listeners hear of it.
    EXPECT_EQ(log, (std::vector<std::string>{"count 1", "empty, lead off", "count 0"}));
    // Another 10 off would make -10; the size is held at 0, and the zone's scale with it.
    EXPECT_FLOAT_EQ(l.crowd->RecruitSize(), 0) << "never a negative radius";
    EXPECT_EQ(l.crowd->_zone->localScale(), Vector3(0, 1, 0));

    log.clear();
    l.crowd->RemoveEntity(a, false);
    EXPECT_TRUE(log.empty()) << "removing a non-member from an empty crowd reports nothing";
    a->OnCharacterKilled.Invoke(a);
    EXPECT_TRUE(log.empty()) << "a member that left is no longer listened to";
}

TEST_F(CrowdTest, CameraOffsetGlidesToThePerMemberOffset) {
    l.crowd->_cameraOffsetPerOneCharacter = 2;
    l.AddCharacter(CharacterTeam::Player, {0, 0, 0});
    CustomCharacter* r1 = l.AddCharacter(CharacterTeam::None, {3, 0, 0});
    CustomCharacter* r2 = l.AddCharacter(CharacterTeam::None, {4, 0, 0});
    l.Initialize();
    // Lets any glide begun by the starting member end, so the steps start from a settled camera.
    Frames(30);
    // A join's target counts the members before it; a removal's the members after it.
    const std::vector<std::pair<std::function<void()>, float>> steps = {
        {[&] { l.crowd->AddEntity(r1, true); }, 2.f},
        {[&] { l.crowd->AddEntity(r2, true); }, 4.f},
        {[&] { l.crowd->RemoveEntity(r1, false); }, 4.f},
        {[&] { l.crowd->RemoveEntity(r2, false); }, 2.f},
    };
    // At 2 per member: r1 joins one member, 1 x 2 = 2; r2 joins two, 4; r1 leaves two behind,
    // still 4; r2 leaves one, 2. The steps build on one another, so their order matters.
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].first();
        Frames(30);
        EXPECT_FLOAT_EQ(l.camera->AdditionalPositionOffset(), steps[i].second) << "step " << i;
    }

    // A camera without a current preset is reported and left alone.
    auto* bareRig = engine::GameObject::Create("BareRig");
    bareRig->transform()->SetParent(l.level->transform(), false);
    l.level->_cameraController = bareRig->AddComponent<qv::CameraController>();
    // Checks the premise: a controller that was never given a preset has no current one.
    ASSERT_EQ(l.level->GetCameraController()->CurrentCameraInfo(), nullptr);
    // Has to exist before the join, because the message is logged during that call.
    engine::LogCapture capture;
    l.crowd->AddEntity(r1, false);
    EXPECT_TRUE(capture.Contains("no current preset"));
}

struct Follow {
    float distanceInRadii; // how far out of the lead point, in keep-together radii
    // True beyond the keep-together radius, where the member gets extra velocity toward the lead
    // point.
    bool pulled;
};
// Test names show the case, not the bytes of the record.
void PrintTo(const Follow& c, std::ostream* out) { *out << c.distanceInRadii << "Radii"; }

class CrowdFollowTest : public CrowdTest, public ::testing::WithParamInterface<Follow> {};

TEST_P(CrowdFollowTest, MembersCopyTheLeadVelocityAndStragglersArePulledBack) {
    const Follow c = GetParam();
    // Radius 10 x 0.5: members within 5 of the lead point keep up without a pull.
    CustomCharacter* member = l.AddCharacter(CharacterTeam::Player, {5.f * c.distanceInRadii, 0, 0}, 0.5f);
    l.Initialize();
    // Valid because SetUp builds the level with useCustomInput set; a finger-steered level holds a
    // MobileInputHandler here.
    auto* steering = static_cast<CustomInputHandler*>(l.input);
    Frames(2);
    EXPECT_EQ(member->MainRigidbody()->velocity(), Vector3(0)) << "no drag: members stand";

    // The direction's y becomes world +Z, so (0, 1) sends the lead point straight ahead at its
    // speed of 5.
    steering->TargetDirection = {0, 1};
    Frames(3);
    const Vector3 lead = l.lead->Velocity();
    EXPECT_NEAR(lead.z, 5, 1e-3f);
    const Vector3 v = member->MainRigidbody()->velocity();
    const Vector3 toLead = l.lead->transform()->position() - member->transform()->position();
    Vector3 expected = lead;
    // At 1.5 radii the member starts 7.5 to the right, so the pull is 5 x 0.5 = 2.5 to the left
    // and the result about (-2.5, 0, 5). At 0.5 radii it starts 2.5 out and just copies (0, 0, 5).
    if (c.pulled) expected += glm::length(lead) * 0.5f * glm::normalize(toLead);
    EXPECT_NEAR(v.x, expected.x, 0.1f);
    EXPECT_NEAR(v.z, expected.z, 0.1f);
    EXPECT_TRUE(member->AnimatorController()->IsRun());

    steering->TargetDirection = {0, 0};
    // Code steering has no finger to lift, so the end of the drag is raised by hand. The run
    // animation must stop within this call, as no frame follows.
    steering->StopDragging();
    EXPECT_FALSE(member->AnimatorController()->IsRun()) << "the end of a drag stops every member";
}

INSTANTIATE_TEST_SUITE_P(Cases, CrowdFollowTest, ::testing::Values(Follow{0.5f, false}, Follow{1.5f, true}));

TEST_F(CrowdTest, MoversSharingATargetEachGetTheArrivalOnce) {
    l.Initialize();
    auto target = std::make_shared<MoveTargetInfo>();
    auto* point = engine::GameObject::Create("Point");
    point->transform()->SetPosition({0, 0, 0});
    target->Target = point->transform();
    target->MinDistanceToTarget = 1;
    int arrivals = 0;
    // The callback sits on the target that both movers share. If arrival were remembered on the
    // target the count would be 1, and if nowhere it would grow with the ten frames; 2 means it is
    // remembered by the mover.
    target->OnReachedTarget = [&] { ++arrivals; };
    CustomCharacter* a = l.AddCharacter(CharacterTeam::None, {0.5f, 0, 0});
    CustomCharacter* b = l.AddCharacter(CharacterTeam::None, {0, 0, 0.5f});
    for (CustomCharacter* c : {a, b}) {
        // The level was initialised before these two were added, so the test initialises them
        // itself.
        c->Initialize();
        c->GetMoveController()->SetTarget(target);
    }
    Frames(10);
    EXPECT_EQ(arrivals, 2) << "once for each mover, however long they stay in range";

    // The shared MoveTargetInfo outlives this; what goes is the object behind its Target, and the
    // mover has to notice.
    engine::Destroy(point);
    Frames(2);
    EXPECT_FALSE(a->GetMoveController()->HasLiveTarget()) << "a destroyed target counts as none";
}

TEST_F(CrowdTest, TurningTowardATargetOnTheSpotKeepsTheHeading) {
    l.Initialize();
    CustomCharacter* c = l.AddCharacter(CharacterTeam::None, {2, 0, 2});
    c->Initialize();
    // Faces the character along +X, away from the default +Z, so a heading that is reset would
    // show.
    c->transform()->SetEulerAngles({0, 90, 0});
    // Fast enough that a wrong turn would show within the three frames below.
    c->GetMoveController()->_rotationSpeed = 1000;
    auto target = std::make_shared<MoveTargetInfo>();
    target->Target = c->transform(); // no direction to turn to
    c->GetMoveController()->SetTarget(target);
    Frames(3);
    EXPECT_NEAR(c->transform()->forward().x, 1, 1e-4f);
}

TEST_F(CrowdTest, KeyCardsPresentAreCountedAtStartAndDoorsReportMissingOnes) {
    for (int i = 0; i < 2; ++i) {
        auto* pickUp = engine::GameObject::Create("RedCard");
        pickUp->transform()->SetParent(l.level->transform(), false);
        pickUp->AddComponent<PickUpKeyCardTrigger>()->_keyCardType = KeyCardType::Red;
    }
    std::vector<std::pair<KeyCardType, LevelBase::KeyCardCount>> changes;
    l.level->OnKeyCardsCountChanged.Subscribe(
        [&](KeyCardType t, LevelBase::KeyCardCount n) { changes.emplace_back(t, n); });
    std::vector<KeyCardType> notFound;
    l.level->OnKeyCardNotFound.Subscribe([&](KeyCardType t) { notFound.push_back(t); });
    int infos = 0;
    l.manager->OnGameInfo.Subscribe([&](GameInfoType t) { infos += t == GameInfoType::FailureOpenCardDoor; });
    l.Initialize();
    l.level->StartLevel();
    ASSERT_EQ(changes.size(), 2u);
    // Item1 is the number of cards picked, none so far; Item2 is the number present in the level.
    EXPECT_EQ(changes.back().second.Item1, 0);
    EXPECT_EQ(changes.back().second.Item2, 2);

    // The last argument asks for a report: a miss then raises both OnKeyCardNotFound and the
    // manager's info event. With false the caller gets just the answer.
    EXPECT_FALSE(l.level->HasCard(KeyCardType::Red, 1, true));
    EXPECT_EQ(notFound, std::vector<KeyCardType>{KeyCardType::Red});
    EXPECT_EQ(infos, 1);
    l.level->PickCard(KeyCardType::Red);
    EXPECT_TRUE(l.level->HasCard(KeyCardType::Red, 1, true));
    EXPECT_FALSE(l.level->HasCard(KeyCardType::Blue, 1, false)) << "a colour the level lacks";
    EXPECT_EQ(notFound.size(), 1u) << "no report unless asked";
    EXPECT_FALSE(l.level->HasCard(KeyCardType::Blue, 1, true));
    EXPECT_EQ(infos, 2);
}

} // namespace

namespace {

// A member's death empties the crowd and a listener of the crowd's events tears the level down
// at once, as a finish or a rebuild may: nothing touches the freed crowd, lead point or
// characters afterwards, and the frames go on.
TEST_F(CrowdTest, TheLevelDestroyedInsideACrowdEventLeavesNothingRunning) {
    // Two rounds: the count event while another member is left, then the empty event after the
    // sole member's death.
    for (bool onEmpty : {false, true}) {
        SCOPED_TRACE(onEmpty);
        // SetUp has already run for this test, so its engine is taken down before a new one is
        // made. The framework's own TearDown then matches the last SetUp.
        TearDown();
        SetUp();
        CustomCharacter* first = l.AddCharacter(CharacterTeam::Player, {0, 0, 0});
        if (!onEmpty) l.AddCharacter(CharacterTeam::Player, {1, 0, 0});
        l.Initialize();
        // Turns false once the object is destroyed, which a raw pointer would not. The lambda
        // holds a copy and tests it on entry, so a further event after the teardown does nothing.
        engine::Ref<engine::GameObject> level(l.level->gameObject());
        auto tearDown = [level] {
            if (!level) return;
            level->GetComponent<LevelBase>()->Dispose();
            // Destroyed at once, so the crowd disappears while its own event is still being
            // raised.
            engine::DestroyImmediate(level.Get());
        };
        // Subscribed after Initialize: the starting members' joins raise the count event too and
        // would tear the level down too early.
        if (onEmpty) l.crowd->OnCrowdEmpty.Subscribe(tearDown);
        else l.crowd->OnCrowdCapacityChanged.Subscribe([tearDown](int) { tearDown(); });
        // Starts from the health component, so the whole chain from death to crowd event is
        // running when the level goes.
        first->GetHealthComponent()->ForceKill();
        EXPECT_FALSE(level);
        // Anything still registered for updates on the destroyed level would be run by these
        // frames.
        Frames(10);
    }
}

} // namespace
