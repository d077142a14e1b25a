#pragma once
// The crowd the player steers: its members (characters of the player team, in joining order),
// the recruit zone whose radius grows by a step per join and shrinks by a step per leave, the
// zone's disc and arrow, and the camera offset that widens the view as the crowd grows. Raises
// the member count after every change and the crowd becoming empty.

#include <memory>
#include <vector>

#include "core/singletons/MulticallInfo.h"
#include "gameplay/crowd/CharacterSelectionInfo.h"
#include "gameplay/movement/ICheckpointable.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/tween/Tween.h"

namespace engine {
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

enum class CharacterTeam;
class CharacterBase;
class CustomCharacter;
class CrowdMoveController;
class LevelBase;
class SoundSettings;

class CrowdController : public engine::Behaviour, public ICheckpointable {
public:
    engine::Event<int> OnCrowdCapacityChanged; // member count after the change
    engine::Event<> OnCrowdEmpty;
    engine::Event<float> OnProgressChanged;

    // After the level's characters were initialised: starting members, zone and throttle.
    virtual void Initialize();
    // Kills the camera offset tween.
    virtual void Dispose();

    void AddEntity(CharacterBase* entity, bool shouldPlayEffect);
    void AddEntity(CustomCharacter* entity, bool shouldPlayEffect);
    void AddCreatedEntity(CustomCharacter* entity, bool shouldAddInTeam);
    void RemoveEntity(CharacterBase* entity, bool isLost);
    void RemoveEntity(CustomCharacter* entity, bool isLost);
    bool HasEntity(const CustomCharacter* entity) const;
    void PlayRecruitEffect(CustomCharacter* entity);
    // Lead point off, then OnCrowdEmpty.
    void StopControl();
    void SwitchControlAvailability(bool isAvailable);
    void SetMulticallInfo();
    void ResizeZone(bool isIncrease);

    std::shared_ptr<CheckpointData> GetCheckpointData() const override;
    void ApplyCheckpointData(const CheckpointData& data) override;

    // The members; destroyed members (never left through a removal) read as empty refs.
    const std::vector<engine::Ref<CustomCharacter>>& CurrentTeam() const { return _currentTeam; }
    int MembersCount() const { return static_cast<int>(_currentTeam.size()); }
    CrowdMoveController* GetCrowdMoveController() const { return _mainPoint.Get(); }
    float RecruitSize() const { return _recruitSize; }
    float RadiusZoneCharacters() const { return _recruitSize * _coefficientZoneCharacters; }
    engine::Vector3 ZoneScale() const { return {0.8f * _recruitSize, 1.f, 0.8f * _recruitSize}; }
    float CameraAdditionalOffset() const { return _cameraOffsetPerOneCharacter * static_cast<float>(_currentTeam.size()); }
    float CurrentProgress() const { return _currentProgress; }
    void SetCurrentProgress(float value);
    const engine::Tween& CameraOffsetTween() const { return _changePositionCameraTweener; }
    void KillCameraOffsetTween();

    void OnDestroy() override;

    // Editor data.
    engine::Ref<LevelBase> _level;
    CharacterTeam _recruitTeam;
    engine::Ref<CrowdMoveController> _mainPoint;
    float _startDistanceToRecruite = 10;
    float _increasingRecruitRadius = 1;
    engine::Ref<engine::Transform> _zone;
    engine::Ref<engine::Transform> _arrow;
    float _maxArrowSize = 4;
    CharacterSelectionInfo _addCharacterSelectionInfo;
    float _cameraOffsetPerOneCharacter = 1;
    float _coefficientZoneCharacters = 1;
    float _changeOffsetDuration = 0.5f;

    CrowdController();

private:
    static const engine::TypeRegistration reflection;
    void OnMemberKilled(CharacterBase* character);
    void OnMemberFinished(CharacterBase* character);
    // Drops members destroyed without leaving through a removal, reporting it as a leave.
    void ForgetGoneMember();
    void ApplyZone();

    MulticallInfo _crowdRecruitMulticallInfo;
    std::vector<engine::Ref<CustomCharacter>> _currentTeam;
    float _recruitSize = 0;
    float _currentProgress = 0;
    engine::Tween _changePositionCameraTweener;
    std::shared_ptr<SoundSettings> _soundSettings;
};

} // namespace qv
