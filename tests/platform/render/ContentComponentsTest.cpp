// Render components and assets authored in content files (tests/fixtures/render-content) must
// arrive with their fields and then behave exactly as ones built in code.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/assets/Content.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/renderers/ParticleSystemRenderer.h"
#include "platform/render/renderers/SortingLayer.h"
#include "platform/reflect/Serializer.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "platform/render/RenderContentFixture.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Loads the Stage scene and single assets from the fixture content, then compares the fields that
// were read and drives the components through frames, copies and playback. The scene and particle
// tests start from LoadStage and find their objects by name, while the broken-material test loads
// its asset directly and feeds small JSON objects to the serializer. Most identity checks compare
// shared objects rather than contents, so an asset loaded twice would fail them.
class ContentComponentsTest : public qvtest::RenderContentFixture {
protected:
    // The expectations here do not end the test, so the scene comes back even when the load
    // reported errors; callers wrap the call in ASSERT_NE to stop on null. The error count and
    // text belong to the latest load, so they are read before anything else can load a scene.
    Scene* LoadStage() {
        Scene* stage = SceneLoader::LoadScene("Stage");
        EXPECT_NE(stage, nullptr);
        EXPECT_EQ(SceneLoader::LastErrorCount(), 0) << SceneLoader::LastError();
        return stage;
    }
};

TEST_F(ContentComponentsTest, SceneComponentsArriveAndWorkAsBuiltInCode) {
    ASSERT_NE(LoadStage(), nullptr);

    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr) << "the camera tagged MainCamera in the file is the main camera";
    EXPECT_EQ(camera->gameObject()->GetName(), "Main Camera");
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 200.f);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor, Color(0, 0, 0, 1));
    EXPECT_EQ(camera->cullingMask, 33);
    EXPECT_FLOAT_EQ(camera->depth, -1.f);
    // The camera sits at (0, 1, -10): the top edge of the view 10 units ahead is tan(20 deg) * 10 up.
    const float top = 1.f + std::tan(glm::radians(20.f)) * 10.f;
    // The field of view of 40 degrees is the full vertical angle, so half of it reaches the top
    // edge: 1 + 0.364 * 10 is about 4.64. In the result, x and y run from 0 to 1 across the view
    // and z is the distance ahead in world units.
    const Vector3 viewport = camera->WorldToViewportPoint({0, top, 0});
    EXPECT_NEAR(viewport.x, 0.5f, 1e-4f);
    EXPECT_NEAR(viewport.y, 1.f, 1e-4f);
    EXPECT_NEAR(viewport.z, 10.f, 1e-4f);
    // The inverse mapping needs the depth of 10 as its third value, because one viewport position
    // matches a whole ray of world points.
    const Vector3 back = camera->ViewportToWorldPoint({0.5f, 1.f, 10.f});
    EXPECT_NEAR(back.y, top, 1e-4f);

    GameObject* box = GameObject::Find("Box");
    ASSERT_NE(box, nullptr);
    // Equality here means the same mesh object, so the name in the file must resolve to the shared
    // primitive and not to a cube built afresh.
    EXPECT_EQ(box->GetComponent<MeshFilter>()->sharedMesh, Mesh::GetPrimitive(PrimitiveType::Cube));
    auto* renderer = box->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sortingOrder, 3);
    auto material = renderer->sharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(material->shader(), Shader::Find("Unlit/Color"));
    EXPECT_EQ(material->renderQueue(), 2450);
    EXPECT_TRUE(material->IsKeywordEnabled("_EMISSION"));
    EXPECT_FLOAT_EQ(material->GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(material->GetColor("_EmissionColor"), Color(0, 1, 0, 1));
    EXPECT_EQ(material->GetVector("_Tiling"), Vector4(2, 2, 0, 0));
    auto texture = material->mainTexture();
    ASSERT_NE(texture, nullptr) << "the PNG named by the material";
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->GetPixel(0, 0), Color(0, 0, 0, 1)) << "row 0 is the PNG's bottom row";
    EXPECT_EQ(texture->GetPixel(1, 0), Color(1, 1, 1, 1));
    // Visibility is a result of drawing, so a frame runs before it is asked for.
    Frames(1);
    EXPECT_TRUE(renderer->isVisible()) << "the read renderer is drawn by the camera read with it";

    GameObject* ramp = GameObject::Find("Ramp");
    auto mesh = ramp->GetComponent<MeshFilter>()->sharedMesh;
    // This mesh is not compared with a primitive: its vertex count and bounds are checked instead,
    // and both depend on the fixture's mesh data.
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(mesh->bounds().size(), Vector3(1, 1, 1));
    EXPECT_EQ(ramp->GetComponent<MeshRenderer>()->sharedMaterial(), material) << "one cached material";

    auto* light = GameObject::Find("Sun")->GetComponent<Light>();
    EXPECT_EQ(light->type, LightType::Point);
    EXPECT_FLOAT_EQ(light->intensity, 1.5f);
    EXPECT_EQ(light->shadows, LightShadows::Soft);
    // The count covers every active light, so a second active light added to Stage breaks this
    // line even if Sun is unchanged.
    EXPECT_EQ(Light::ActiveLights().size(), 1u);

    auto* sprite = GameObject::Find("Coin")->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite->sprite, nullptr);
    // The sprite and the box's material must end up holding one texture object, although each
    // reaches it through its own asset.
    EXPECT_EQ(sprite->sprite->texture, texture);
    EXPECT_EQ(sprite->sprite->WorldSize(), Vector2(1, 1));
    EXPECT_TRUE(sprite->flipX);
    EXPECT_EQ(sprite->sortingLayerID, 1) << "sorting layers are authored by their name in build.json";

    // A copy writes the built-in mesh back by name and reads it as the same shared primitive.
    GameObject* copy = Instantiate(box);
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh, Mesh::GetPrimitive(PrimitiveType::Cube));
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial(), material);
    // An id without a registered name cannot be carried by name, so the copy has to keep the
    // number itself.
    renderer->sortingLayerID = 42; // set in code, listed nowhere
    // The capture starts after the first copy and before the second, so the warning count concerns
    // only the copy with the unlisted id.
    LogCapture log;
    EXPECT_EQ(Instantiate(box)->GetComponent<MeshRenderer>()->sortingLayerID, 42) << "copies keep unlisted ids";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Follows two routes to a playing effect: one system that wakes with its scene, and one that wakes
// when its template is copied. Neither is started by a Play call in the test.
TEST_F(ContentComponentsTest, AuthoredParticleSystemsPlayOnWakeAndStop) {
    ASSERT_NE(LoadStage(), nullptr);
    auto* sparks = GameObject::Find("Sparks")->GetComponent<ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_FALSE(sparks->main.loop);
    EXPECT_EQ(sparks->main.simulationSpace, ParticleSystemSimulationSpace::World);
    EXPECT_EQ(sparks->main.startColor, Color(1, 0.5f, 0, 1));
    // Stops the test on a wrong size, since the next line indexes the first burst.
    ASSERT_EQ(sparks->emission.bursts.size(), 1u);
    EXPECT_EQ(sparks->emission.bursts[0].count, 12);
    EXPECT_TRUE(sparks->isPlaying()) << "playOnAwake plays once the scene wakes";
    Frames(2);
    // An exact 12 means that the burst alone has spawned and that none of its particles has died
    // after two frames.
    EXPECT_EQ(sparks->particleCount(), 12);
    EXPECT_FLOAT_EQ(sparks->particles()[0].size, 0.25f);
    // The duration and particle lifetime authored for Sparks must run out within these 102 frames
    // in total; lengthening them in the fixture can break the checks below.
    Frames(100);
    EXPECT_FALSE(sparks->isPlaying()) << "a one-shot ends after its duration and last particle";
    EXPECT_FALSE(sparks->IsEffectAlive());

    auto spark = Resources::Load<GameObject>("Prefabs/Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_FALSE(spark->GetComponent<ParticleSystem>()->isPlaying()) << "a template never wakes";
    // The local shared pointer keeps the template alive while Instantiate works from the raw one.
    GameObject* effect = Instantiate(spark.get());
    auto* system = effect->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(system->main.duration, 2.f);
    EXPECT_TRUE(system->isPlaying());
    auto* particles = effect->GetComponent<ParticleSystemRenderer>();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->renderMode, ParticleSystemRenderMode::Stretch);
    EXPECT_EQ(particles->sharedMaterial()->color(), Color(1, 0, 0, 1));
    // Lets the effect build up live particles within its two-second duration, so that the clear
    // below has something to remove.
    Frames(30);
    EXPECT_GT(system->particleCount(), 0);
    // Clearing takes effect within the call: the count is 0 with no frame run in between.
    system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0);
}

// Covers two kinds of mistake: bad entries in a material file, and names that a component field
// cannot resolve. In both, the bad entry is reported and the rest stays usable, with the field at
// its neutral value.
TEST_F(ContentComponentsTest, BrokenAssetFilesAreReportedAndKeepNeutralValues) {
    // Has to exist before the load, because the errors are logged while the file is read.
    LogCapture log;
    auto broken = Resources::Load<Material>("Materials/Broken");
    ASSERT_NE(broken, nullptr) << "a mistake keeps the neutral value, the material still loads";
    EXPECT_EQ(broken->shader(), Shader::Find("Standard"));
    EXPECT_EQ(broken->color(), Color::White());
    // A property with a wrong value is left out altogether, rather than being stored as zero.
    EXPECT_FALSE(broken->HasProperty("_Glossiness"));
    const std::string file = "Resources/Materials/Broken.material.json";
    // Filtering by file keeps other messages out of the count. Three of the four errors are also
    // checked by text below; the one for the colour is covered only by this number.
    EXPECT_EQ(log.Count(LogLevel::Error, file), 4) << "shader, color, glow and the property";
    EXPECT_TRUE(log.Contains(file + ": $.shader: unknown shader 'No Such Shader'"));
    EXPECT_TRUE(log.Contains(file + ": $.glow: unknown field 'glow' of a material"));
    EXPECT_TRUE(log.Contains(file + ": $.properties._Glossiness: expected a number, a colour"));

    // Names the reflection cannot resolve are reported where they are read.
    GameObject* go = GameObject::Create("Probe");
    auto* filter = go->AddComponent<MeshFilter>();
    // Collects the errors of the direct reads below. It is passed to both, so the count of 1 is
    // checked before the second read.
    ReadContext context("probe");
    Serializer::ReadObject(*filter, {{"sharedMesh", "Builtin/Teapot"}}, context);
    EXPECT_EQ(context.ErrorCount(), 1);
    EXPECT_NE(context.FirstError().find("unknown built-in mesh 'Builtin/Teapot'"), std::string::npos);
    EXPECT_EQ(filter->sharedMesh, nullptr);
    auto* renderer = go->AddComponent<MeshRenderer>();
    // The unknown layer leaves the id at 0, and its report is looked for in the log rather than in
    // the context.
    Serializer::ReadObject(*renderer, {{"sortingLayerName", "Nowhere"}}, context);
    EXPECT_EQ(renderer->sortingLayerID, 0);
    EXPECT_TRUE(log.Contains("no sorting layer named 'Nowhere'"));
}

} // namespace
