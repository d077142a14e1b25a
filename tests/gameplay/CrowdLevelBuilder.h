/*
 * Assembles a level from game objects and components and hands tests direct pointers to its parts.
 * Build makes the manager, level, camera rig, lead point and crowd and links their fields;
 * AddCharacter then hangs characters below the level, and Initialize makes the level current and
 * initialises it. Characters meant to be there from the start are added between Build and
 * Initialize; a test that adds one later initialises it itself. Input flows from the reader
 * through the input handler to the lead point's mover, which the crowd takes as its main point.
 */
#pragma once
// A small level built in code: the game's level with a camera rig, a crowd with its zone and
// arrow, a lead point steered by one finger through a drag reader, and characters that can join.

#include <vector>

#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/CustomCharacter.h"
#include "gameplay/characters/HealthComponent.h"
#include "gameplay/characters/animation/AnimatorControllerBase.h"
#include "gameplay/crowd/CrowdController.h"
#include "gameplay/crowd/TextAboveObject.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/flow/LevelsManager.h"
#include "gameplay/input/CommonInputReader.h"
#include "gameplay/movement/CrowdMoveController.h"
#include "gameplay/movement/MoveController.h"
#include "gameplay/steering/MobileInputHandler.h"
#include "levels/CameraController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace qvtest {

// A bundle of pointers that owns nothing: copying or dropping it leaves the scene objects alone,
// and a copy refers to the same level. The pointers are null until Build fills them.
struct CrowdLevel {
    qv::LevelsManager* manager = nullptr;
    qv::LevelBase* level = nullptr;
    qv::CrowdController* crowd = nullptr;
    qv::CrowdMoveController* lead = nullptr;
    qv::MobileInputHandler* input = nullptr;
    qv::CommonInputReader* reader = nullptr;
    qv::CameraController* camera = nullptr;
    std::vector<qv::CustomCharacter*> characters;

    // Gravity is off because the level has no floor: bodies would otherwise fall while a test runs
    // its frames.
    static engine::Rigidbody* Body(engine::GameObject* go) {
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        return body;
    }

    // A character of that team with a crowd mover, standing at `position`.
    qv::CustomCharacter* AddCharacter(qv::CharacterTeam team, engine::Vector3 position, float speedCorrection = 0.5f) {
        auto* go = engine::GameObject::Create("Character");
        go->transform()->SetParent(level->transform(), false);
        // Set after the parent, so that attaching the character to the level cannot shift it.
        go->transform()->SetPosition(position);
        auto* character = go->AddComponent<qv::CustomCharacter>();
        go->AddComponent<qv::HealthComponent>();
        character->_startCharacterTeam = team;
        character->_mainRigidbody = Body(go);
        character->_animatorController = go->AddComponent<qv::AnimatorControllerBase>();
        character->_textAboveObject = go->AddComponent<qv::TextAboveObject>();
        auto* mover = go->AddComponent<qv::PlayerMovementController>();
        // Mover and character refer to each other; this is one link, the assignment to
        // _moveController below is the other.
        mover->_customCharacter = character;
        // Share of the lead point's speed that a straggler gets as a pull toward it: 0.5 at speed
        // 5 adds 2.5.
        mover->_speedCorrectionOutsideCrowd = speedCorrection;
        character->_moveController = mover;
        // Kept in the order of adding, with the teams mixed. Entries stay even when their
        // character is destroyed.
        characters.push_back(character);
        return character;
    }

    // `useCustomInput`: steered by code (TargetDirection) instead of a finger.
    static CrowdLevel Build(bool useCustomInput = false) {
        CrowdLevel l;
        auto* managerObject = engine::GameObject::Create("CommonLevelsManager");
        l.manager = managerObject->AddComponent<qv::LevelsManager>();
        (void)qv::CommonLevelsManager::Instance();

        auto* levelObject = engine::GameObject::Create("Level");
        l.level = levelObject->AddComponent<qv::LevelBase>();

        auto* rig = engine::GameObject::Create("CameraRig");
        rig->transform()->SetParent(levelObject->transform(), false);
        l.camera = rig->AddComponent<qv::CameraController>();
        l.camera->cameraInfos = {qv::CameraInfo{"MenuCamera"}, qv::CameraInfo{"FollowCrowdCamera"}};
        l.level->_cameraController = l.camera;
        // The crowd's camera offset needs a current preset; without one a join just logs the lack
        // of it.
        l.camera->SetNewCameraInfo("MenuCamera");

        auto* leadObject = engine::GameObject::Create("LeadPoint");
        leadObject->transform()->SetParent(levelObject->transform(), false);
        l.reader = leadObject->AddComponent<qv::CommonInputReader>();
        l.reader->_downEventKey = "GameDown";
        l.reader->_upEventKey = "GameUp";
        if (useCustomInput)
            l.input = leadObject->AddComponent<qv::CustomInputHandler>();
        else {
            // Wired before it is enabled, as a template would be.
            leadObject->SetActive(false);
            l.input = leadObject->AddComponent<qv::MobileInputHandler>();
        }
        // Handler, reader and mover sit on one object, so the transform being steered is also the
        // one that runs.
        l.input->_controlPoint = leadObject->transform();
        l.input->_inputReader = l.reader;
        l.lead = leadObject->AddComponent<qv::CrowdMoveController>();
        l.lead->_mobileInputHandler = l.input;
        l.lead->_rigidbody = Body(leadObject);
        // Tests count on this number: a drag along +Z must give the lead point a velocity of 5 in
        // z.
        l.lead->_speed = 5;
        // Ends the inactive phase of the finger-steered branch, now that reader, handler and mover
        // are linked. With custom input the object was active all along and this changes nothing.
        leadObject->SetActive(true);

        auto* crowdObject = engine::GameObject::Create("Crowd");
        crowdObject->transform()->SetParent(levelObject->transform(), false);
        l.crowd = crowdObject->AddComponent<qv::CrowdController>();
        l.crowd->_level = l.level;
        l.crowd->_mainPoint = l.lead;
        auto* zone = engine::GameObject::Create("Zone");
        zone->transform()->SetParent(crowdObject->transform(), false);
        auto* arrow = engine::GameObject::Create("Arrow");
        // Below the zone, so the zone's scale acts on the arrow as well and the two local scales
        // must be read together.
        arrow->transform()->SetParent(zone->transform(), false);
        l.crowd->_zone = zone->transform();
        l.crowd->_arrow = arrow->transform();
        // Times the recruit size, this gives the radius within which members keep up without a
        // pull: 10 x 0.5 = 5 at the start.
        l.crowd->_coefficientZoneCharacters = 0.5f;
        // In seconds, and short, so that the 30 frames a test waits outlast a camera glide.
        l.crowd->_changeOffsetDuration = 0.2f;
        l.level->_crowdController = l.crowd;
        // Closes a circle: the crowd needs the lead point, and the handler on the lead point needs
        // the crowd, so this link has to wait until both exist.
        l.input->_crowdController = l.crowd;
        return l;
    }

    // Makes the level current, then initialises it as the level manager does.
    void Initialize() {
        manager->AdoptLevel(level);
        level->Initialize();
    }
    // As Initialize, then past the start (fights and guards of a level wait for it).
    void InitializePlaying() {
        Initialize();
        level->SetCurrentState(qv::CommonLevelState::Started);
    }
};

} // namespace qvtest
