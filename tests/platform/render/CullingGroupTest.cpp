// Culling groups: distance bands around a moving reference point, view visibility, and the
// state-change callback that culling entities switch on.
#include <gtest/gtest.h>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/CullingGroup.h"
#include "platform/render/RenderServer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using CullingGroupTest = qvtest::EngineFixture;

// Follows three spheres through a first report, a quiet spell, a moved reference point, a moved
// sphere and finally disposal. Events arrive in sphere order, and clearing the list between steps
// ties each check to one change.
TEST_F(CullingGroupTest, ReportsBandChangesAsTheReferencePointMoves) {
    CullingGroup group;
    auto spheres = std::make_shared<std::vector<BoundingSphere>>(
        std::vector<BoundingSphere>{{{0, 0, 0}, 1}, {{20, 0, 0}, 1}, {{100, 0, 0}, 1}});
    // The group and the test share this vector, which is why the later edit in place is noticed
    // without setting the spheres again.
    group.SetBoundingSpheres(spheres);
    // Two limits make three bands. Measured from the origin, the spheres at 0, 20 and 100 fall
    // below 10, between 10 and 30, and beyond 30: bands 0, 1 and 2.
    group.SetBoundingDistances({30, 10}); // sorted by the group
    GameObject* target = GameObject::Create("Crowd");
    group.SetDistanceReferencePoint(target->transform());
    std::vector<CullingGroupEvent> events;
    group.onStateChanged = [&](const CullingGroupEvent& e) { events.push_back(e); };

    Frames(1);
    ASSERT_EQ(events.size(), 3u) << "the first evaluation reports every sphere";
    EXPECT_EQ(events[0].currentDistance, 0);
    EXPECT_EQ(events[1].currentDistance, 1);
    EXPECT_EQ(events[2].currentDistance, 2);
    events.clear();

    Frames(2);
    EXPECT_TRUE(events.empty()) << "nothing changed";

    // From x = 25 the distances become 25, 5 and 75, so spheres 0 and 1 swap bands while sphere 2
    // stays in band 2 and sends no event.
    target->transform()->SetPosition({25, 0, 0});
    Frames(1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].index, 0);
    EXPECT_EQ(events[0].previousDistance, 0);
    EXPECT_EQ(events[0].currentDistance, 1);
    EXPECT_EQ(events[1].index, 1);
    EXPECT_EQ(events[1].currentDistance, 0);
    EXPECT_EQ(group.GetDistance(2), 2);
    EXPECT_EQ(group.QueryIndices(0), std::vector<int>{1});
    events.clear();

    // The owner moves a sphere in place (a dynamic entity).
    (*spheres)[2].position = {30, 0, 0};
    // Sphere 2 is now 5 from the reference point. It jumps from band 2 to band 0 in one event,
    // without a report for band 1.
    Frames(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].index, 2);
    EXPECT_EQ(events[0].currentDistance, 0);

    // After the target is gone the last point stays; after dispose nothing is reported.
    DestroyImmediate(target);
    events.clear();
    Frames(1);
    EXPECT_TRUE(events.empty());
    group.Dispose();
    (*spheres)[0].position = {500, 0, 0};
    // At 500 sphere 0 would leave band 1 for band 2, so a group that was still evaluated would
    // send an event here.
    Frames(1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(RenderServer::Get().CullingGroupCount(), 0);
}

// The spheres lie ahead of the camera, behind it, and straight ahead but too far to be seen. No
// distance bands are set, so the events come from visibility.
TEST_F(CullingGroupTest, VisibilityFollowsTheTargetCamera) {
    GameObject* camGo = GameObject::Create("Cam");
    auto* camera = camGo->AddComponent<Camera>();
    CullingGroup group;
    group.targetCamera = camera;
    group.SetBoundingSpheres(std::make_shared<std::vector<BoundingSphere>>(
        std::vector<BoundingSphere>{{{0, 0, 10}, 1}, {{0, 0, -10}, 1}, {{0, 0, 2000}, 1}}));
    int changes = 0;
    group.onStateChanged = [&](const CullingGroupEvent& e) {
        ++changes;
        if (e.index == 0 && e.hasBecomeInvisible()) group.Dispose(); // disposing from the callback is safe
    };
    Frames(1);
    EXPECT_TRUE(group.IsVisible(0));
    EXPECT_FALSE(group.IsVisible(1));
    EXPECT_FALSE(group.IsVisible(2));
    camGo->transform()->SetEulerAngles({0, 180, 0});
    // Drops the events of the first frame, so only those caused by the turn are counted.
    changes = 0;
    Frames(1);
    // Sphere 0 goes out of view and its event disposes the group, which may cut off the event for
    // sphere 1 coming into view. Hence at least one change, not exactly two.
    EXPECT_GE(changes, 1);
    EXPECT_EQ(RenderServer::Get().CullingGroupCount(), 0);
}

// Uses a plain TEST because it must destroy the engine itself, before the group; the unique
// pointers make that order explicit.
TEST(CullingGroupStandalone, OutlivingTheEngineIsSafe) {
    auto engine = std::make_unique<Engine>();
    qv::BuildServers(*engine, {});
    auto group = std::make_unique<CullingGroup>();
    EXPECT_EQ(RenderServer::Get().CullingGroupCount(), 1);
    engine.reset();
    group.reset(); // must not touch the destroyed server
}

} // namespace
