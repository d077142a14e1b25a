// The world matrix a transform keeps between moves: each kind of change to the transform or to
// any ancestor, made after the matrix was read, shows in the next read.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class WorldMatrix : public qvtest::EngineFixture {};

// The matrix computed from scratch through the parent chain.
Matrix4x4 Expected(const Transform* t) {
    // Points are scaled first, then rotated, then moved, and the parent's matrix goes on the left.
    // Only local values are read, so the result cannot repeat a mistake in the world matrix a
    // transform keeps.
    Matrix4x4 m = glm::translate(Matrix4x4(1.f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                  glm::scale(Matrix4x4(1.f), t->localScale());
    return t->parent() ? Expected(t->parent()) * m : m;
}

void ExpectSame(const Matrix4x4& a, const Matrix4x4& b, const std::string& what) {
    // glm stores matrices by column, so the first index is the column.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << what << " [" << c << "][" << r << "]";
}

TEST_F(WorldMatrix, EveryChangeAfterAReadShowsInTheNext) {
    Transform* root = GameObject::Create("Root")->transform();
    Transform* middle = GameObject::Create("Middle")->transform();
    Transform* leaf = GameObject::Create("Leaf")->transform();
    Transform* other = GameObject::Create("Other")->transform();
    other->SetPosition({-7, 2, 1});
    middle->SetParent(root, false);
    leaf->SetParent(middle, false);
    // The offset from the middle lets a turn or scaling of an ancestor show in the leaf's
    // position, which would stay put at the origin.
    leaf->SetLocalPosition({0, 0, 1});

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The order matters, because each change starts from the state the previous one left: moving
    // the new parent, for example, tests the leaf only after the middle has been put under it.
    const Change changes[] = {
        {"the leaf moved", [&] { leaf->SetLocalPosition({1, 2, 3}); }},
        {"the root moved", [&] { root->SetPosition({5, 0, 0}); }},
        {"the middle turned", [&] { middle->SetLocalEulerAngles({0, 90, 0}); }},
        {"the root scaled", [&] { root->SetLocalScale({2, 2, 2}); }},
        {"the leaf set in world space", [&] { leaf->SetPosition({0, 1, 0}); }},
        {"the middle moved under another parent", [&] { middle->SetParent(other, false); }},
        {"the new parent moved", [&] { other->Translate({0, 0, 3}, Space::World); }},
        {"the old root moved (no longer an ancestor)", [&] { root->SetPosition({100, 0, 0}); }},
        {"the middle made a root, keeping its world pose", [&] { middle->SetParent(nullptr, true); }},
        {"the middle rotated about a point", [&] { middle->RotateAround({0, 0, 0}, {0, 1, 0}, 45); }},
    };
    for (const Change& change : changes) {
        (void)leaf->localToWorldMatrix(); // read, so the next read may use what was kept
        (void)middle->position();
        // Both matrices were read just before this, so a change that fails to mark them as out of
        // date leaves an old value for the checks below.
        change.apply();
        ExpectSame(leaf->localToWorldMatrix(), Expected(leaf), change.what);
        // The middle is checked as well, since a change to it or above it must reach each level,
        // and a move of the leaf must leave it alone.
        ExpectSame(middle->localToWorldMatrix(), Expected(middle), change.what);
        // The local origin maps to the translation part of the matrix. Comparing it here and
        // through position() covers two more ways of reading the world pose.
        const Vector3 point = leaf->TransformPoint({0, 0, 0});
        const Vector4 expected = Expected(leaf) * Vector4(0, 0, 0, 1);
        EXPECT_NEAR(point.x, expected.x, 1e-4f) << change.what;
        EXPECT_NEAR(leaf->position().z, expected.z, 1e-4f) << change.what;
    }
}

} // namespace
