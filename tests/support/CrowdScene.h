/*
 * Builds a repeatable world in one call: Build places the camera and the light, then the
 * characters, the props and the HUD, and hands back pointers to the camera and the animators.
 * Positions, colours and texts come from constants and loop indices, with nothing random, so equal
 * arguments give equal scenes. Part assembles the characters from three materials made by Lit, and
 * their animators share the one controller that CharacterController parses. With the default
 * arguments that makes 200 x 6 body parts plus 300 props, 1500 mesh renderers drawn with six
 * materials.
 */
#pragma once
// A stand-in for a level's frame, shared by the draw-call test and the render benchmark: a
// crowd of characters built of parts, each posed by its own animator (idle or running), props
// of a few kinds, a light, a camera seeing all of it, and a HUD with panels and texts.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"

namespace qvtest {

// The raw pointers own nothing and are usable only while the objects Build created still exist.
// The animators are in creation order, so an odd index is a running character.
struct CrowdScene {
    engine::Camera* camera = nullptr;
    std::vector<engine::Animator*> animators;

    // The controller is parsed on the first call and kept in a function static, so later calls and
    // repeated builds get the same object instead of parsing the text again.
    static std::shared_ptr<engine::AnimatorController> CharacterController() {
        // Curve paths are object names below the animator's object, so they must match the names
        // and nesting given to Part in Build: "Body/ArmL" is ArmL under Body, while LegL sits
        // directly under the root. Each curve ends on the value it starts with, so a loop has no
        // jump. In Run, an arm swings against the leg of its own side: at time 0 ArmL is at -40
        // and LegL at 30, and at 0.3 both signs are reversed.
        static const char* json = R"({
          "parameters": [{"name": "IsRun", "type": "Bool"}],
          "defaultState": "Idle",
          "states": [
            {"name": "Idle", "clip": {"name": "Idle", "length": 1.2, "loop": true, "curves": [
               {"path": "Body", "property": "localPosition.y", "keys": [{"time": 0, "value": 1}, {"time": 0.6, "value": 1.05}, {"time": 1.2, "value": 1}]},
               {"path": "Body/Head", "property": "localEulerAngles.y", "keys": [{"time": 0, "value": -10}, {"time": 0.6, "value": 10}, {"time": 1.2, "value": -10}]}]},
             "transitions": [{"to": "Run", "conditions": [{"parameter": "IsRun", "mode": "If"}], "duration": 0.2}]},
            {"name": "Run", "clip": {"name": "Run", "length": 0.6, "loop": true, "curves": [
               {"path": "Body/ArmL", "property": "localEulerAngles.x", "keys": [{"time": 0, "value": -40}, {"time": 0.3, "value": 40}, {"time": 0.6, "value": -40}]},
               {"path": "Body/ArmR", "property": "localEulerAngles.x", "keys": [{"time": 0, "value": 40}, {"time": 0.3, "value": -40}, {"time": 0.6, "value": 40}]},
               {"path": "LegL", "property": "localEulerAngles.x", "keys": [{"time": 0, "value": 30}, {"time": 0.3, "value": -30}, {"time": 0.6, "value": 30}]},
               {"path": "LegR", "property": "localEulerAngles.x", "keys": [{"time": 0, "value": -30}, {"time": 0.3, "value": 30}, {"time": 0.6, "value": -30}]}]},
             "transitions": [{"to": "Idle", "conditions": [{"parameter": "IsRun", "mode": "IfNot"}], "duration": 0.2}]}]})";
        static auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(json), "Crowd.controller");
        return controller;
    }

    // The parent is set before the position and scale, which are local and so count in the
    // parent's own scaled space. The material is shared, not copied per part, and the primitive
    // must come with a MeshRenderer.
    static engine::GameObject* Part(engine::PrimitiveType type, const char* name, engine::Transform* parent,
                                    const std::shared_ptr<engine::Material>& material, engine::Vector3 position,
                                    engine::Vector3 scale) {
        engine::GameObject* go = engine::CreatePrimitive(type, name);
        go->transform()->SetParent(parent, false);
        go->transform()->SetLocalPosition(position);
        go->transform()->SetLocalScale(scale);
        go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        return go;
    }

    // Each call makes a new material, so Build calls it once per colour and passes the result
    // around. Calling it per part would leave no two renderers with a common material to be
    // instanced together.
    static std::shared_ptr<engine::Material> Lit(engine::Color color) {
        auto m = engine::Material::Create("Standard");
        m->SetColor(color);
        m->enableInstancing = true;
        return m;
    }

    // `characters` in a block in front of the camera, `props` around them, a HUD of `panels`
    // images and texts on a 1080 x 1920 screen.
    static CrowdScene Build(int characters = 200, int props = 300, int panels = 6) {
        CrowdScene scene;
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        scene.camera = cameraObject->AddComponent<engine::Camera>();
        // The camera stands about 94 units from the point it looks at, so a far plane of 200
        // leaves room for the rows behind that point.
        scene.camera->farClipPlane = 200;
        cameraObject->transform()->SetPosition({0, 50, -70});
        cameraObject->transform()->LookAt(engine::Vector3(0, 0, 10));
        auto* sun = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
        sun->type = engine::LightType::Directional;
        sun->transform()->SetEulerAngles({50, -30, 0});

        const auto skin = Lit({0.9f, 0.7f, 0.6f, 1}), shirt = Lit({0.2f, 0.4f, 0.9f, 1}), trousers = Lit({0.2f, 0.2f, 0.25f, 1});
        const auto controller = CharacterController();
        for (int i = 0; i < characters; ++i) {
            engine::GameObject* root = engine::GameObject::Create("Character");
            // Rows of 20 along x, 1.5 apart: character 0 stands at (-15, 0, 0), 19 at (13.5, 0, 0)
            // and 20 starts the next row at (-15, 0, 1.5). More characters only make the block
            // deeper.
            root->transform()->SetPosition({static_cast<float>(i % 20) * 1.5f - 15.f, 0, static_cast<float>(i / 20) * 1.5f});
            // The head and arms are children of the body and inherit its uneven scale, so their
            // numbers make up for it: the head's (0.6, 0.5, 1) becomes about (0.36, 0.35, 0.35),
            // nearly round. The legs hang from the root and need no such correction.
            engine::Transform* body = Part(engine::PrimitiveType::Cube, "Body", root->transform(), shirt, {0, 1, 0}, {0.6f, 0.7f, 0.35f})->transform();
            Part(engine::PrimitiveType::Sphere, "Head", body, skin, {0, 0.75f, 0}, {0.6f, 0.5f, 1.f});
            Part(engine::PrimitiveType::Cube, "ArmL", body, shirt, {-0.65f, 0, 0}, {0.25f, 0.9f, 0.5f});
            Part(engine::PrimitiveType::Cube, "ArmR", body, shirt, {0.65f, 0, 0}, {0.25f, 0.9f, 0.5f});
            Part(engine::PrimitiveType::Cube, "LegL", root->transform(), trousers, {-0.15f, 0.35f, 0}, {0.2f, 0.7f, 0.2f});
            Part(engine::PrimitiveType::Cube, "LegR", root->transform(), trousers, {0.15f, 0.35f, 0}, {0.2f, 0.7f, 0.2f});
            auto* animator = root->AddComponent<engine::Animator>();
            // The controller goes in before SetBool because it declares IsRun. Runners still begin
            // in Idle, the default state, and get to Run through its transition.
            animator->runtimeAnimatorController = controller;
            if (i % 2) animator->SetBool("IsRun", true);
            scene.animators.push_back(animator);
        }
        const std::shared_ptr<engine::Material> propMaterials[3] = {Lit({0.5f, 0.4f, 0.3f, 1}), Lit({0.4f, 0.5f, 0.4f, 1}),
                                                                    Lit({0.6f, 0.6f, 0.6f, 1})};
        const engine::PrimitiveType propShapes[3] = {engine::PrimitiveType::Cube, engine::PrimitiveType::Cylinder,
                                                     engine::PrimitiveType::Sphere};
        for (int i = 0; i < props; ++i) {
            // Shape and material use the same index, so a shape is always paired with one material
            // and the props add three mesh and material pairs, not nine.
            engine::GameObject* prop = engine::CreatePrimitive(propShapes[i % 3], "Prop");
            prop->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(propMaterials[i % 3]);
            const float angle = static_cast<float>(i) * 0.37f;
            // An oval ring centred on z = 10, with radii of 20 to 26 along x and 12 to 16 along z.
            // The different remainders stagger neighbouring props; prop 0 lands at (20, 0.5, 10).
            prop->transform()->SetPosition({std::cos(angle) * (20.f + static_cast<float>(i % 7)), 0.5f,
                                            10.f + std::sin(angle) * (12.f + static_cast<float>(i % 5))});
        }

        auto* hud = engine::RectTransform::Create("HUD");
        hud->gameObject()->AddComponent<engine::Canvas>()->sortingOrder = 1;
        for (int i = 0; i < panels; ++i) {
            auto* panel = engine::RectTransform::Create("Panel", hud);
            // Three panels to a row at x = -300, 0 and 300, with rows 200 apart: panel 4 is at (0,
            // 600). At 260 x 120 the panels do not overlap.
            panel->SetAnchoredPosition({static_cast<float>(i % 3) * 300.f - 300.f, 800.f - static_cast<float>(i / 3) * 200.f});
            panel->SetSizeDelta({260, 120});
            panel->gameObject()->AddComponent<engine::Image>()->color = {0, 0, 0, 0.5f};
            auto* label = engine::RectTransform::Create("Label", panel);
            // Anchors at the parent's corners with a zero size delta make the label fill its
            // panel.
            label->SetAnchors({0, 0}, {1, 1});
            label->SetSizeDelta({0, 0});
            label->gameObject()->AddComponent<engine::Text>()->SetText("Crowd " + std::to_string(i * 7));
        }
        return scene;
    }
};

} // namespace qvtest
