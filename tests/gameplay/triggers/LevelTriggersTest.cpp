// The level triggers over a level built in code, with characters that reach the volumes through
// the physics server and their collision hub: doors and key cards, the finish, the cage, the
// recruit and unrecruit zones, pick-ups and the checkpoint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/currencies/CurrencyHandlers.h"
#include "gameplay/characters/attack/AutoDamageController.h"
#include "gameplay/flow/FinishContainer.h"
#include "gameplay/triggers/CheckpointTrigger.h"
#include "gameplay/triggers/FinishTrigger.h"
#include "gameplay/triggers/KeyCardDoorTrigger.h"
#include "gameplay/triggers/MainCurrencyTrigger.h"
#include "gameplay/triggers/OpenDoorNoLockTrigger.h"
#include "gameplay/triggers/PickUpKeyCardTrigger.h"
#include "gameplay/triggers/RecruitTrigger.h"
#include "gameplay/triggers/UnrecruitTrigger.h"
#include "gameplay/triggers/TrapLevelFixture.h"
#include "levels/CommonLevel.h"
#include "platform/physics/Rigidbody.h"

using namespace qv;
using engine::Vector3;

namespace {

// Each test builds its characters and volumes, sets the triggers' fields and then calls
// StartLevel, so the level starts with everything in place. MoveTo then puts a character inside or
// outside a volume and runs two frames, which lets the physics step report the contact before the
// test reads the door, crowd, level or balance. Reports of missing key cards gather in one list
// shared by the door tests. A few steps call a trigger or the level directly, where a contact
// would be hard to repeat or is beside the point.
class LevelTriggersTest : public qvtest::TrapLevelFixture {
protected:
    void StartLevel() {
        l.Initialize();
        l.manager->StartLevel();
        Frames(2);
        // Subscribed after the two settling frames, so the list starts empty and a report raised
        // during start-up would not be counted.
        l.level->OnKeyCardNotFound.Subscribe([this](KeyCardType type) { missing.push_back(type); });
    }
    // Kept in order of arrival with repeats, so the size counts reports and not colours.
    std::vector<KeyCardType> missing;
};

// One door setup with its expected outcome. The order of conditions matters: with Green listed
// before Red and neither picked, the single report is Green.
struct DoorCase {
    std::string name;
    std::vector<OpenKeyCardInfo> conditions;
    std::vector<KeyCardType> picked;
    bool debug;
    bool opens;
    std::vector<KeyCardType> reported;
};

class KeyCardDoor : public LevelTriggersTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(KeyCardDoor, OpensOnlyWithItsCardsAndReportsTheFirstMissingColour) {
    const DoorCase c = GetParam();
    // The door volume spans z -1 to 1, so a member at z -10 does not touch it until the move
    // below.
    auto member = Character("M", {0, 0, -10});
    auto* door = Volume<KeyCardDoorTrigger>("Door", {0, 1, 0});
    door->_openConditions = c.conditions;
    l.manager->_isDebug = c.debug;
    StartLevel();
    // Cards go straight to the level before the member arrives, so the door has to judge by what
    // the level holds at the moment of contact.
    for (KeyCardType card : c.picked) l.level->PickCard(card);
    MoveTo(member, {0, 0, 0});
    EXPECT_EQ(door->IsOpened(), c.opens);
    // Comparing the whole list also catches an extra report, and an opened door must leave it
    // empty.
    EXPECT_EQ(missing, c.reported);
}

// TwoRedNeededOnePicked checks the count and not just the colour: one Red against two needed keeps
// the door shut and reports Red. The last argument turns each case name into a test name, so names
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyCardDoor,
    ::testing::Values(DoorCase{"NoConditions", {}, {}, false, true, {}},
                      DoorCase{"RedAndBlueWithOnlyBlue", {{KeyCardType::Red, 1}, {KeyCardType::Blue, 1}}, {KeyCardType::Blue},
                               false, false, {KeyCardType::Red}},
                      DoorCase{"BothMissingReportsOnlyTheFirst", {{KeyCardType::Green, 1}, {KeyCardType::Red, 1}}, {},
                               false, false, {KeyCardType::Green}},
                      DoorCase{"TwoRedNeededOnePicked", {{KeyCardType::Red, 2}}, {KeyCardType::Red}, false, false,
                               {KeyCardType::Red}},
                      DoorCase{"AllPicked", {{KeyCardType::Red, 1}, {KeyCardType::Blue, 1}},
                               {KeyCardType::Blue, KeyCardType::Red}, false, true, {}},
                      DoorCase{"DebugOpensEveryDoor", {{KeyCardType::Red, 1}}, {}, true, true, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(LevelTriggersTest, AKeyCardDoorReportsOncePerMemberArrivalAndALaterCardOpensIt) {
    auto a = Character("A", {0, 0, -10});
    auto b = Character("B", {3, 0, -10});
    // Four units wide, so x runs from -2 to 2 and both members, at x 0 and x 1, can stand at the
    // door together.
    auto* door = Volume<KeyCardDoorTrigger>("Door", {0, 1, 0}, {4, 2, 2});
    door->_openConditions = {{KeyCardType::Red, 1}};
    StartLevel();

    MoveTo(a, {0, 0, 0});
    EXPECT_EQ(missing.size(), 1u);
    // A second contact of the same member while it stays at the door (the collision hub passes
    // it on, for instance after a part re-entered) does not report again.
    door->PlayerTeamTrigger(a.character);
    EXPECT_EQ(missing.size(), 1u) << "a member already at the door is not reported twice";
    MoveTo(b, {1, 0, 0});
    EXPECT_EQ(missing.size(), 2u) << "the next member's arrival is reported";
    // Member b stays at the door while a leaves and returns, so the third report shows that
    // arrivals are tracked per member and not by the volume becoming empty.
    MoveTo(a, {0, 0, -10});
    MoveTo(a, {0, 0, 0});
    EXPECT_EQ(missing.size(), 3u) << "coming back is a new arrival";
    EXPECT_FALSE(door->IsOpened());

    l.level->PickCard(KeyCardType::Red);
    door->PlayerTeamTrigger(b.character);
    EXPECT_TRUE(door->IsOpened()) << "a member still at the door opens it once the card is there";
    EXPECT_EQ(missing.size(), 3u);
}

TEST_F(LevelTriggersTest, TheFinishCountsMembersAndItsRunIsDroppedWhenTheLevelGoesFirst) {
    auto a = Character("A", {0, 0, -10});
    auto b = Character("B", {1, 0, -10});
    // Stays outside the finish, so the crowd count after two arrivals is 3 - 2 = 1.
    auto c = Character("C", {2, 0, -10});
    auto* finish = Volume<FinishTrigger>("Finish", {0, 1, 0}, {6, 2, 2});
    auto* containerObject = engine::GameObject::Create("FinishContainer");
    finish->_finishContainer = containerObject->AddComponent<FinishContainer>();
    finish->_runDelay = 0.5f;
    auto* flag = engine::GameObject::Create("Flag");
    finish->_availableObjects.enabledSceneObjects = {flag};
    StartLevel();

    MoveTo(a, {0, 0, 0});
    MoveTo(b, {1, 0, 0});
    EXPECT_EQ(l.level->FinishedCharactersCount, 2);
    EXPECT_FALSE(l.crowd->HasEntity(a.character)) << "a finished member leaves the crowd";
    EXPECT_EQ(l.crowd->MembersCount(), 1);

    // No frame runs between this call and Dispose, so the 0.5 second delay cannot elapse and the
    // run is still pending when the level goes.
    l.level->FinishLevel(true);
    EXPECT_FALSE(flag->activeSelf()) << "the trigger's objects switch off with the win";
    EXPECT_TRUE(finish->HasPendingRun());
    l.level->Dispose();
    EXPECT_FALSE(finish->HasPendingRun()) << "the level's disposal stops the delayed run";
    // Sixty frames, twice the run delay, so a run that outlived the disposal would come due here.
    Seconds(1);
    (void)c;
}

TEST_F(LevelTriggersTest, ACageFreesItsCaptivesWhoWalkToTheCrowdUnlessKilledOnTheWay) {
    auto member = Character("M", {0, 0, -10});
    auto captive = Character("Captive", {10, 0, 0}, CharacterTeam::None);
    auto doomed = Character("Doomed", {12, 0, 0}, CharacterTeam::None);
    auto* point = engine::GameObject::Create("Point");
    // About 30 units from both captives, so they are still on their way when their targets are
    // checked.
    point->transform()->SetPosition({10, 0, 30});
    captive.character->_targetPoint = point->transform();
    doomed.character->_targetPoint = point->transform();
    auto* cage = Volume<FreeCharacters>("Cage", {0, 1, 0});
    cage->_characters = {captive.character, doomed.character};
    auto* part = engine::GameObject::Create("CagePart");
    auto* body = part->AddComponent<engine::Rigidbody>();
    // Starts held in place, so the change seen after the opening comes from the cage.
    body->isKinematic = true;
    body->useGravity = false;
    cage->_rigidbodies = {body};
    StartLevel();

    MoveTo(member, {0, 0, 0});
    EXPECT_TRUE(cage->IsOpened());
    EXPECT_FALSE(body->isKinematic) << "the cage parts fall";
    for (auto* c : {captive.character, doomed.character}) {
        EXPECT_EQ(c->GetCharacterTeam(), CharacterTeam::Player);
        EXPECT_EQ(c->CurrentCharacterState(), CharacterState::MoveToCrowd);
        // Stops the test on a null target, since the next lines read through it.
        ASSERT_TRUE(c->GetMoveController()->Target());
        EXPECT_EQ(c->GetMoveController()->Target()->Target.Get(), point->transform());
        EXPECT_FLOAT_EQ(c->GetMoveController()->Target()->MinDistanceToTarget, 1.5f);
    }
    // Killed before being placed at the point. Both captives then stand at the same spot, which
    // leaves the death as the difference between them.
    doomed.health->ForceKill();
    // Half a unit short of the point and so within the 1.5 arrival distance, which saves
    // simulating the walk.
    captive.go()->transform()->SetPosition({10, 0, 29.5f});
    doomed.go()->transform()->SetPosition({10, 0, 29.5f});
    Seconds(0.5f);
    ASSERT_TRUE(captive.character->GetMoveController()->Target());
    EXPECT_EQ(captive.character->GetMoveController()->Target(), l.lead->GetMoveTargetInfo())
        << "a captive at its point walks on to the crowd";
    EXPECT_NE(doomed.character->GetMoveController()->Target(), l.lead->GetMoveTargetInfo())
        << "a captive killed on the way does not walk to the crowd";
}

TEST_F(LevelTriggersTest, TheRecruitZoneJoinsNeutralsAndFreedCaptivesButLeavesMembersTheirChase) {
    auto member = Character("M", {0, 0, 0});
    auto neutral = Character("N", {10, 0, 0}, CharacterTeam::None);
    auto captive = Character("C", {20, 0, 0}, CharacterTeam::None);
    auto enemy = Character("E", {30, 0, 0}, CharacterTeam::Enemy, true);
    // Covers x -1.5 to 1.5 and z 38.5 to 41.5, so the slightly offset positions below are all
    // inside.
    auto* zone = Volume<RecruitTrigger>("Zone", {0, 1, 40}, {3, 2, 3});
    StartLevel();

    // The member chases: its mover heads for the enemy.
    const auto chase = enemy.character->GetMoveTargetInfo();
    member.mover->SetTarget(chase);
    MoveTo(member, {0, 0, 40});
    EXPECT_EQ(member.mover->Target(), chase) << "a member's chase is not cleared by the zone";

    MoveTo(neutral, {0.5f, 0, 40});
    EXPECT_TRUE(l.crowd->HasEntity(neutral.character));
    EXPECT_EQ(neutral.character->GetCharacterTeam(), CharacterTeam::Player);

    // Sets by hand the state of a freed captive walking to the crowd: on the player's team but not
    // yet a member. Joining must end that walk, unlike the member's chase above.
    captive.character->SetCharacterTeam(CharacterTeam::Player);
    captive.character->SetCurrentCharacterState(CharacterState::MoveToCrowd);
    captive.mover->SetTarget(l.lead->GetMoveTargetInfo());
    MoveTo(captive, {-0.5f, 0, 40});
    EXPECT_TRUE(l.crowd->HasEntity(captive.character)) << "a Player-team character that is no member joins";
    EXPECT_EQ(captive.character->CurrentCharacterState(), CharacterState::Idle);
    EXPECT_EQ(captive.mover->Target(), nullptr);

    MoveTo(enemy, {0, 0, 40.5f});
    EXPECT_FALSE(l.crowd->HasEntity(enemy.character)) << "enemies never join";
    (void)zone;
}

TEST_F(LevelTriggersTest, LeavingTheUnrecruitVolumeLosesAMemberButNeverTheLast) {
    auto a = Character("A", {0, 0, 0});
    auto b = Character("B", {0.5f, 0, 0});
    // The box reaches 2 units from the centre on x and z, so both members start inside and it is
    // their exit that counts.
    engine::BoxCollider* edge = Box("Edge", {0, 1, 0}, {4, 2, 4}, true);
    edge->gameObject()->AddComponent<UnrecruitTrigger>();
    StartLevel();
    // Confirms that starting inside the volume costs no member, so the loss below comes from
    // leaving.
    ASSERT_EQ(l.crowd->MembersCount(), 2);
    MoveTo(a, {20, 0, 0});
    EXPECT_FALSE(l.crowd->HasEntity(a.character));
    MoveTo(b, {-20, 0, 0});
    EXPECT_TRUE(l.crowd->HasEntity(b.character)) << "the crowd keeps its last member";
}

TEST_F(LevelTriggersTest, PickUpsServeThePlayerTeamOnlyAndTheCheckpointSavesOnce) {
    auto member = Character("M", {0, 0, -10});
    auto enemy = Character("E", {5, 0, -10}, CharacterTeam::Enemy, true);
    // The three volumes are 2 deep and centred 5 apart on z, so one move touches one of them.
    auto* coin = Volume<MainCurrencyTrigger>("Coin", {0, 1, 0});
    coin->_addCurrencyValue = 7;
    auto* card = Volume<PickUpKeyCardTrigger>("Card", {0, 1, 5});
    card->_keyCardType = KeyCardType::Blue;
    auto* checkpoint = Volume<CheckpointTrigger>("Checkpoint", {0, 1, 10});
    StartLevel();
    // The handler is a shared instance, so the coin is measured as a change from this balance and
    // not as an absolute sum.
    const double before = MainMoneyHandler::Instance()->Balance();

    // The enemy goes first, while both pick-ups are still there to be taken.
    MoveTo(enemy, {0, 0, 0});
    MoveTo(enemy, {0, 0, 5});
    EXPECT_TRUE(coin->gameObject()->activeSelf()) << "an enemy leaves the pick-ups where they are";
    EXPECT_TRUE(card->gameObject()->activeSelf());

    MoveTo(member, {0, 0, 0});
    EXPECT_DOUBLE_EQ(MainMoneyHandler::Instance()->Balance(), before + 7);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    MoveTo(member, {0, 0, 5});
    // A missing Blue entry makes at throw, which also fails the test.
    EXPECT_EQ(l.level->PickedKeyCards().at(KeyCardType::Blue).Item1, 1);
    EXPECT_FALSE(card->gameObject()->activeSelf());

    // Checked before the contact, so the revive seen afterwards is the checkpoint's doing.
    EXPECT_FALSE(l.level->HasRevive());
    MoveTo(member, {0, 0, 10});
    EXPECT_TRUE(l.level->HasRevive());
    EXPECT_FALSE(checkpoint->gameObject()->activeSelf());
}

} // namespace
