/*
 * Keeps the crowd's member list and recruit radius in step as characters join and leave. Joins go
 * through AddEntity, which subscribes to the member's killed and finished events; those lead back
 * to RemoveEntity. Both paths call ResizeZone, which passes the new radius to the lead point, the
 * zone, the arrow and the camera tween. Event listeners may destroy the crowd or the character
 * during a call, so both are held in Refs and tested again after an event before they are used.
 * Initialize must run after the level's characters are ready.
 */
#include "gameplay/crowd/CrowdController.h"

#include <algorithm>

#include "audio/SfxAudioSystem.h"
#include "core/singletons/MulticallLockerManager.h"
#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/CustomCharacter.h"
#include "gameplay/crowd/TextAboveObject.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/movement/CrowdMoveController.h"
#include "gameplay/movement/MoveController.h"
#include "levels/CameraController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "startup/GameManager.h"

namespace qv {

// Set here because the header only forward-declares CharacterTeam, so its enumerators are not
// known there.
CrowdController::CrowdController() : _recruitTeam(CharacterTeam::Player) {}

void CrowdController::Initialize() {
    _soundSettings = GameManager::GetConfig<SoundSettings>();
    if (LevelBase* level = _level.Get())
        for (CharacterBase* character : level->Characters()) {
            // Starting members are picked by the Player team, but AddEntity then gives them
            // _recruitTeam. They join without the effect or sound.
            if (character->GetCharacterTeam() == CharacterTeam::Player) AddEntity(character, false);
        }
    SetMulticallInfo();
    // After the starting members: their joins do not widen the zone.
    _recruitSize = _startDistanceToRecruite;
    // The joins above passed widened radii to the lead point, so the reset size has to be handed
    // over again.
    if (CrowdMoveController* lead = _mainPoint.Get()) lead->GetMoveTargetInfo()->MaxDistanceToTarget = _recruitSize;
    ApplyZone();
    // Scaled here directly, because ResizeZone leaves the arrow alone once the zone is large. A
    // size of 10 gives a scale of 8, 1, 8.
    if (engine::Transform* arrow = _arrow.Get()) arrow->SetLocalScale(ZoneScale());
}

void CrowdController::Dispose() { KillCameraOffsetTween(); }

void CrowdController::OnDestroy() { KillCameraOffsetTween(); }

void CrowdController::KillCameraOffsetTween() {
    if (_changePositionCameraTweener.IsActive()) _changePositionCameraTweener.Kill(false);
    _changePositionCameraTweener = engine::Tween();
}

void CrowdController::SetMulticallInfo() { _crowdRecruitMulticallInfo = MulticallInfo{"recruit_character", 0.05f}; }

void CrowdController::SetCurrentProgress(float value) {
    _currentProgress = value;
    OnProgressChanged.Invoke(value);
}

void CrowdController::AddEntity(CharacterBase* entity, bool shouldPlayEffect) {
    // The cast gives null for a character that is not a CustomCharacter, and the other overload
    // ignores null.
    AddEntity(dynamic_cast<CustomCharacter*>(entity), shouldPlayEffect);
}

void CrowdController::AddEntity(CustomCharacter* entity, bool shouldPlayEffect) {
    // A repeated join stops here, before it could widen the zone or subscribe to the member's
    // events a second time.
    if (!entity || HasEntity(entity)) return;
    ResizeZone(true);
    _currentTeam.emplace_back(entity);
    const CharacterTeam old = entity->_characterTeam;
    entity->_characterTeam = _recruitTeam;
    // Taken before the event, since afterwards the raw pointers can no longer tell whether their
    // objects still exist.
    engine::Ref<CrowdController> self(this);
    engine::Ref<CustomCharacter> member(entity);
    entity->OnCharacterTeamChanged.Invoke(old, _recruitTeam, entity);
    if (!self) return;
    if (!member) {
        // Destroyed by its own join: counted, it would keep the crowd from ever becoming empty.
        ForgetGoneMember();
        return;
    }
    if (MoveController* mover = entity->GetMoveController()) {
        mover->SetTarget(nullptr);
        mover->SetActive(true);
    }
    entity->OnCharacterKilled.Subscribe(this, &CrowdController::OnMemberKilled);
    entity->OnCharacterFinished.Subscribe(this, &CrowdController::OnMemberFinished);
    OnCrowdCapacityChanged.Invoke(MembersCount());
    // The capacity event may also have destroyed either one, so both are tested again.
    if (self && member && shouldPlayEffect) PlayRecruitEffect(entity);
}

void CrowdController::AddCreatedEntity(CustomCharacter* entity, bool shouldAddInTeam) {
    if (shouldAddInTeam) AddEntity(entity, false);
}

void CrowdController::RemoveEntity(CharacterBase* entity, bool isLost) {
    RemoveEntity(dynamic_cast<CustomCharacter*>(entity), isLost);
}

void CrowdController::RemoveEntity(CustomCharacter* entity, bool isLost) {
    if (!entity) return;
    // The last member is never lost through the unrecruit volume.
    if (isLost && _currentTeam.size() == 1) return;
    // Unsubscribed before any event is raised, so a kill or finish set off by a listener does not
    // enter this removal again.
    entity->OnCharacterKilled.Unsubscribe(this, &CrowdController::OnMemberKilled);
    entity->OnCharacterFinished.Unsubscribe(this, &CrowdController::OnMemberFinished);
    // Read before the erase, so the removal that empties the crowd still reports it and later ones
    // do not.
    const bool wasEmpty = _currentTeam.empty();
    const auto it = std::find_if(_currentTeam.begin(), _currentTeam.end(),
                                 [entity](const engine::Ref<CustomCharacter>& m) { return m.Get() == entity; });
    if (it != _currentTeam.end()) _currentTeam.erase(it);
    // Members destroyed without a removal of their own go with this one.
    std::erase_if(_currentTeam, [](const engine::Ref<CustomCharacter>& m) { return !m; });
    const CharacterTeam old = entity->_characterTeam;
    entity->_characterTeam = CharacterTeam::None;
    // Listeners of these events may end the level and destroy the crowd or the character with
    // it at once; nothing of either is touched after that.
    engine::Ref<CrowdController> self(this);
    engine::Ref<CustomCharacter> member(entity);
    entity->OnCharacterTeamChanged.Invoke(old, CharacterTeam::None, entity);
    if (!self) return;
    if (member) {
        if (MoveController* mover = entity->GetMoveController()) {
            mover->SetTarget(nullptr);
            mover->SetActive(false);
        }
        if (isLost)
            if (TextAboveObject* effect = entity->GetTextAboveObject()) effect->PlaySelectionEffect(_addCharacterSelectionInfo);
    }
    // A crowd that was already empty has nothing left to report.
    if (wasEmpty) return;
    // The order listeners see is fixed: on the last leave the lead point goes off and OnCrowdEmpty
    // is raised, then the count of 0 follows.
    if (_currentTeam.empty()) StopControl();
    if (!self) return;
    OnCrowdCapacityChanged.Invoke(MembersCount());
    if (!self) return;
    ResizeZone(false);
}

void CrowdController::ForgetGoneMember() {
    const std::size_t before = _currentTeam.size();
    std::erase_if(_currentTeam, [](const engine::Ref<CustomCharacter>& m) { return !m; });
    // A removal made by a listener may already have swept out the destroyed member; with nothing
    // dropped here, the leave is not reported twice.
    if (_currentTeam.size() == before) return;
    engine::Ref<CrowdController> self(this);
    if (_currentTeam.empty()) StopControl();
    if (!self) return;
    OnCrowdCapacityChanged.Invoke(MembersCount());
    if (!self) return;
    ResizeZone(false);
}

// Not counted as lost, so the last member can leave this way and empty the crowd.
void CrowdController::OnMemberKilled(CharacterBase* character) { RemoveEntity(character, false); }

void CrowdController::OnMemberFinished(CharacterBase* character) { RemoveEntity(character, false); }

bool CrowdController::HasEntity(const CustomCharacter* entity) const {
    return entity && std::any_of(_currentTeam.begin(), _currentTeam.end(),
                                 [entity](const engine::Ref<CustomCharacter>& m) { return m.Get() == entity; });
}

void CrowdController::PlayRecruitEffect(CustomCharacter* entity) {
    if (!entity) return;
    if (TextAboveObject* effect = entity->GetTextAboveObject()) effect->PlaySelectionEffect(_addCharacterSelectionInfo);
    // The throttle covers only the sound: when several characters join at once, each still plays
    // its own effect above.
    if (!MulticallLockerUtils::TryPlay(_crowdRecruitMulticallInfo)) return;
    if (_soundSettings && _soundSettings->PickUpCharacterSounds())
        SfxAudioSystem::Instance()->Play(_soundSettings->PickUpCharacterSounds());
}

void CrowdController::StopControl() {
    SwitchControlAvailability(false);
    OnCrowdEmpty.Invoke();
}

void CrowdController::SwitchControlAvailability(bool isAvailable) {
    if (CrowdMoveController* lead = _mainPoint.Get()) lead->gameObject()->SetActive(isAvailable);
}

std::shared_ptr<CheckpointData> CrowdController::GetCheckpointData() const {
    CrowdMoveController* lead = _mainPoint.Get();
    // Without a lead point the caller gets a default record, not a null pointer.
    return lead ? lead->GetCheckpointData() : std::make_shared<CheckpointData>();
}

void CrowdController::ApplyCheckpointData(const CheckpointData& data) {
    // StopControl may have switched the lead point off, so it is made active before its state is
    // restored.
    SwitchControlAvailability(true);
    if (CrowdMoveController* lead = _mainPoint.Get()) lead->ApplyCheckpointData(data);
}

void CrowdController::ApplyZone() {
    if (engine::Transform* zone = _zone.Get()) zone->SetLocalScale(ZoneScale());
    // The arrow sits at the zone's edge along local z: a radius of 20 puts it at z 20.
    if (engine::Transform* arrow = _arrow.Get()) arrow->SetLocalPosition({0, 0, _recruitSize});
}

void CrowdController::ResizeZone(bool isIncrease) {
    // The previous tween must end first, or two tweens would drive the same camera offset.
    KillCameraOffsetTween();
    // The step is a share of the starting radius, not of the current one. With the defaults it is
    // 1 * 10 = 10, so a join takes 10 to 20 and a leave takes it back to 10.
    const float step = _increasingRecruitRadius * _startDistanceToRecruite;
    // Starting members leaving shrink the zone below its start; a negative radius would turn
    // the zone inside out, so it stops at zero.
    _recruitSize = isIncrease ? _recruitSize + step : std::max(_recruitSize - step, 0.f);
    if (CrowdMoveController* lead = _mainPoint.Get()) lead->GetMoveTargetInfo()->MaxDistanceToTarget = _recruitSize;
    ApplyZone();
    // The arrow follows the zone's scale only below _maxArrowSize. With 4, a radius of 4 gives 3.2
    // and rescales it; a radius of 6 gives 4.8 and the arrow keeps its last scale.
    if (_maxArrowSize > 0.8f * _recruitSize)
        if (engine::Transform* arrow = _arrow.Get()) arrow->SetLocalScale(_zone ? _zone->localScale() : ZoneScale());

    // The crowd's own level camera, so a crowd outliving its level never moves the next one.
    LevelBase* level = _level.Get();
    CameraController* camera = level ? level->GetCameraController() : nullptr;
    if (!camera) return;
    const CameraInfo* preset = camera->CurrentCameraInfo();
    // The tween needs the preset's curve and time mode. The zone has already been resized by now,
    // so only the camera part is skipped.
    if (!preset) {
        engine::Log::Error("CrowdController: the camera has no current preset; its offset is left as it is");
        return;
    }
    // The lambdas outlive this call, so they hold a Ref and do nothing harmful once the camera is
    // gone.
    engine::Ref<CameraController> target(camera);
    // The end value is worked out once, from the member count at this moment, so each resize needs
    // a new tween.
    _changePositionCameraTweener = engine::Tweens::To<float>(
        [target] { return target ? target->AdditionalPositionOffset() : 0.f; },
        [target](float value) {
            if (target) target->SetAdditionalPositionOffset(value);
        },
        CameraAdditionalOffset(), _changeOffsetDuration);
    _changePositionCameraTweener.SetEase(preset->SwitchPositionCurve).SetUpdate(preset->UseUnscaledSwitch).SetLink(camera);
}

// Only editor data is registered; the member list, current radius and progress are runtime state.
const engine::TypeRegistration CrowdController::reflection =
    engine::TypeBuilder<CrowdController, engine::Behaviour>()
        .Field("_level", &CrowdController::_level)
        .Field("_recruitTeam", &CrowdController::_recruitTeam)
        .Field("_mainPoint", &CrowdController::_mainPoint)
        .Field("_startDistanceToRecruite", &CrowdController::_startDistanceToRecruite)
        .Field("_increasingRecruitRadius", &CrowdController::_increasingRecruitRadius)
        .Field("_zone", &CrowdController::_zone)
        .Field("_arrow", &CrowdController::_arrow)
        .Field("_maxArrowSize", &CrowdController::_maxArrowSize)
        .Field("_addCharacterSelectionInfo", &CrowdController::_addCharacterSelectionInfo)
        .Field("_cameraOffsetPerOneCharacter", &CrowdController::_cameraOffsetPerOneCharacter)
        .Field("_coefficientZoneCharacters", &CrowdController::_coefficientZoneCharacters)
        .Field("_changeOffsetDuration", &CrowdController::_changeOffsetDuration);

} // namespace qv
