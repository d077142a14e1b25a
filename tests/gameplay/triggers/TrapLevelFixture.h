#pragma once
// A level built in code for the level triggers, traps, cones, turrets and the alarm: the game's
// level with a crowd, characters built as their templates are (body parts on the "Character"
// layer, a kinematic body each), and helpers for volumes and walls. The engine's servers are
// the executable's; characters meet volumes through the physics server and their collision hub.

#include <string>

#include "gameplay/CrowdLevelBuilder.h"
#include "gameplay/characters/CharacterRig.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "support/EngineFixture.h"

namespace qvtest {

class TrapLevelFixture : public EngineFixture {
protected:
    static constexpr int GroundLayer = 8;
    static constexpr int CharacterLayer = 9;
    static constexpr int RagdollLayer = 10;

    void SetUp() override {
        engine::LayerMask::SetLayerName(GroundLayer, qv::LayerNames::Ground);
        engine::LayerMask::SetLayerName(CharacterLayer, qv::LayerNames::Character);
        engine::LayerMask::SetLayerName(RagdollLayer, qv::LayerNames::Ragdoll);
        EngineFixture::SetUp();
        l = CrowdLevel::Build(true);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::LayerMask::ResetLayerNames();
    }

    // A character under the level, its object and body parts on the "Character" layer.
    CharacterParts Character(const std::string& name, engine::Vector3 position,
                             qv::CharacterTeam team = qv::CharacterTeam::Player, bool enemy = false) {
        CharacterSpec desc;
        desc.name = name;
        desc.position = position;
        desc.team = team;
        desc.enemy = enemy;
        desc.withAnimator = false;
        desc.reach = 0.01f; // no fights unless a test asks for one
        CharacterParts parts = MakeCharacter(l.level->transform(), desc);
        parts.go()->SetLayer(CharacterLayer);
        for (int i = 0; i < parts.go()->transform()->childCount(); ++i)
            parts.go()->transform()->GetChild(i)->gameObject()->SetLayer(CharacterLayer);
        return parts;
    }

    // A box collider object under the level (a trigger volume, or a solid wall).
    engine::BoxCollider* Box(const std::string& name, engine::Vector3 position, engine::Vector3 size, bool isTrigger) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(l.level->transform(), false);
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = isTrigger;
        return box;
    }

    template <typename T> T* Volume(const std::string& name, engine::Vector3 position, engine::Vector3 size = {2, 2, 2}) {
        engine::BoxCollider* box = Box(name, position, size, true);
        T* trigger = box->gameObject()->template AddComponent<T>();
        trigger->_triggerCollider = box;
        return trigger;
    }

    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
    // Moves a character and lets the physics step report what it now overlaps.
    void MoveTo(const CharacterParts& c, engine::Vector3 position) {
        c.go()->transform()->SetPosition(position);
        Frames(2);
    }

    CrowdLevel l;
};

} // namespace qvtest
