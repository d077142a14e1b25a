#pragma once
// A positional effect: plays a unit on the effects system and fades it with the distance from
// the level's playable centre to this object, over the radius of a trigger collider that marks
// the audible area.
//
// The centre point is a seam: start-up code (the game container) installs a provider with
// SetCenterPointProvider. Without one, or when it has no point, the effect is silent.

#include <functional>
#include <memory>
#include <optional>

#include "audio/AudioSystemAudioSource.h"
#include "audio/AudioSystemUnit.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/objects/Component.h"
#include "platform/physics/Collider.h"

namespace qv {

class Sound3dSfxSource : public engine::Behaviour {
public:
    enum class DisableType { None = 0, ForgetUnit = 1, Stop = 2 };
    using CenterPointProvider = std::function<std::optional<engine::Vector3>()>;
    static constexpr float MinSize = 0.001f;

    static void SetCenterPointProvider(CenterPointProvider provider);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Play();
    void Stop();
    void SetSounds(const std::shared_ptr<AudioSystemUnit>& newUnit) { _currentAudioUnit = newUnit; }
    // Lets the sound play on without this component.
    void ForgetPreviousUnit() { _unit.Reset(); }
    bool IsPlaying() const;
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Size() const { return _size; }

    std::shared_ptr<AudioSystemUnit> _sound;
    engine::AnimationCurve _volumeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Ref<engine::Collider> _sourceCollider;
    bool _loop = false;
    DisableType _disableType = DisableType::ForgetUnit;

private:
    void RecalculateVolume();
    void Release();
    // The source while it still plays what this component gave it; once the pool has handed it
    // to another sound it is forgotten, so this component never touches that sound.
    AudioSystemAudioSource* HeldSource() const;

    std::shared_ptr<AudioSystemUnit> _currentAudioUnit;
    engine::Ref<AudioSystemAudioSource> _unit;
    std::uint64_t _unitPlayId = 0;
    float _volume = 0;
    float _size = 0;
};

} // namespace qv
