#include "gameplay/characters/CharacterBase.h"

#include "gameplay/crowd/TextAboveObject.h"
#include "platform/physics/Rigidbody.h"
#include "gameplay/flow/CheckpointData.h"
#include "gameplay/movement/MoveController.h"
#include "gameplay/movement/MoveTargetInfo.h"
#include "platform/engine/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void CharacterBase::Initialize() { SetCharacterTeam(_startCharacterTeam); }

void CharacterBase::SetCharacterTeam(CharacterTeam team) {
    const CharacterTeam old = _characterTeam;
    _characterTeam = team;
    OnCharacterTeamChanged.Invoke(old, team, this);
}

engine::Transform* CharacterBase::MainTransform() const {
    return _mainTransform ? _mainTransform.Get() : const_cast<CharacterBase*>(this)->transform();
}

engine::Transform* CharacterBase::MainRotationTransform() const {
    return _mainRotationTransform ? _mainRotationTransform.Get() : MainTransform();
}

std::shared_ptr<CheckpointData> CharacterBase::GetCheckpointData() const {
    auto data = std::make_shared<CharacterCheckpointData>();
    data->Position = MainTransform()->position();
    data->Rotation = MainRotationTransform()->rotation();
    data->Team = _characterTeam;
    data->IsAlive = IsAlive();
    data->TargetCharacter = const_cast<CharacterBase*>(this);
    return data;
}

void CharacterBase::ApplyCheckpointData(const CheckpointData& data) {
    transform()->SetPositionAndRotation(data.Position, data.Rotation);
}

void CustomCharacter::Initialize() {
    CharacterBase::Initialize();
    if (_moveController) _moveController->Initialize();
}

void CustomCharacter::Dispose() {
    CharacterBase::Dispose();
    if (_moveController) _moveController->Dispose();
}

QV_REFLECT_ENUM(CharacterTeam)
    .Value("None", CharacterTeam::None)
    .Value("Enemy", CharacterTeam::Enemy)
    .Value("Player", CharacterTeam::Player);

QV_REFLECT_TYPE(CharacterBase, engine::Behaviour)
    .Field("_startCharacterTeam", &CharacterBase::_startCharacterTeam)
    .Field("_mainRigidbody", &CharacterBase::_mainRigidbody)
    .Field("_mainTransform", &CharacterBase::_mainTransform)
    .Field("_mainRotationTransform", &CharacterBase::_mainRotationTransform)
    .Field("_animatorController", &CharacterBase::_animatorController)
    .Field("_ragdollController", &CharacterBase::_ragdollController);
QV_REFLECT_TYPE(CustomCharacter, CharacterBase)
    .Field("_moveController", &CustomCharacter::_moveController)
    .Field("_textAboveObject", &CustomCharacter::_textAboveObject);
QV_REFLECT_TYPE(AnimatorControllerBase, engine::Behaviour);
QV_REFLECT_TYPE(CharacterRagdoll, engine::Behaviour);
QV_REFLECT_TYPE(RagdollControllerBase, engine::Behaviour);

} // namespace qv
