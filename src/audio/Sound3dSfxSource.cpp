#include "audio/Sound3dSfxSource.h"

#include <cmath>

#include "audio/SfxAudioSystem.h"
#include "core/singletons/DelayManager.h"
#include "platform/animation/AnimationCurveCodec.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {
namespace {
Sound3dSfxSource::CenterPointProvider& Provider() {
    static Sound3dSfxSource::CenterPointProvider provider;
    return provider;
}
} // namespace

void Sound3dSfxSource::SetCenterPointProvider(CenterPointProvider provider) {
    Provider() = std::move(provider);
}

void Sound3dSfxSource::Start() {
    _currentAudioUnit = _sound;
    if (!_sourceCollider) _sourceCollider = gameObject()->GetComponent<engine::Collider>();
    if (engine::Collider* collider = _sourceCollider.Get()) {
        collider->SetEnabled(true);
        // The world places a collider (and applies its edited size) at its next sync.
        engine::Physics::SyncTransforms();
        _size = collider->bounds().extents.x;
        collider->SetEnabled(false);
    }
    // The physics shapes keep a sliver of size even when authored flat; below a millimetre the
    // area counts as having no width.
    if (!(_size >= MinSize) || !std::isfinite(_size)) {
        _size = 0;
        engine::Log::Warning("Sound3dSfxSource '" + gameObject()->GetName() +
                             "': the audible area has no width; the sound stays silent");
    }
    if (_loop) {
        engine::Ref<Sound3dSfxSource> self(this);
        DelayManager::Instance()->ExecuteInOneFrame([self] {
            if (self) self->Play();
        });
    }
}

void Sound3dSfxSource::Play() {
    if (!_currentAudioUnit) return;
    Release();
    SfxAudioSystem* sfx = SfxAudioSystem::Instance();
    AudioSystemAudioSource* source = sfx ? sfx->Play(_currentAudioUnit) : nullptr;
    _unit = source;
    _unitPlayId = source ? source->PlayId() : 0;
    RecalculateVolume();
}

void Sound3dSfxSource::Stop() {
    Release();
}

AudioSystemAudioSource* Sound3dSfxSource::HeldSource() const {
    AudioSystemAudioSource* source = _unit.Get();
    return source && source->PlayId() == _unitPlayId ? source : nullptr;
}

bool Sound3dSfxSource::IsPlaying() const {
    const AudioSystemAudioSource* source = HeldSource();
    return source && source->IsPlaying();
}

void Sound3dSfxSource::SetVolume(float volume) {
    _volume = volume;
    if (AudioSystemAudioSource* source = HeldSource())
        if (engine::AudioSource* engineSource = source->Source()) engineSource->volume = volume;
}

void Sound3dSfxSource::Update() {
    AudioSystemAudioSource* source = HeldSource();
    if (!source) {
        _unit.Reset();
        return;
    }
    if (source->IsFree())
        Release();
    else
        RecalculateVolume();
}

void Sound3dSfxSource::RecalculateVolume() {
    float volume = 0;
    const std::optional<engine::Vector3> center = Provider() ? Provider()() : std::nullopt;
    // An area without width would divide by zero: such an effect is never heard.
    if (center && _size > 0 && std::isfinite(_size)) {
        const engine::Transform* where = _sourceCollider ? _sourceCollider->transform() : transform();
        const float distance = glm::length(*center - where->position());
        const float t = 1.f - distance / _size;
        if (t > 0) volume = _volumeCurve.Evaluate(t);
    }
    SetVolume(volume);
}

void Sound3dSfxSource::Release() {
    AudioSystemAudioSource* source = HeldSource();
    _unit.Reset();
    if (!source) return;
    // Stopped directly rather than through the system, which may already be gone at teardown.
    source->Stop();
    // A fading source restores its own starting volume when the fade ends; only a cut one is
    // put back to full volume here, so a distant sound never jumps up while it fades.
    if (!source->IsStopping())
        if (engine::AudioSource* engineSource = source->Source()) engineSource->volume = 1;
}

void Sound3dSfxSource::OnDisable() {
    switch (_disableType) {
    case DisableType::ForgetUnit:
        ForgetPreviousUnit();
        break;
    case DisableType::Stop:
        Release();
        break;
    case DisableType::None:
        break;
    }
}

void Sound3dSfxSource::OnDestroy() {
    Release();
}

} // namespace qv

QV_REFLECT_ENUM(qv::Sound3dSfxSource::DisableType)
    .Value("None", qv::Sound3dSfxSource::DisableType::None)
    .Value("ForgetUnit", qv::Sound3dSfxSource::DisableType::ForgetUnit)
    .Value("Stop", qv::Sound3dSfxSource::DisableType::Stop);

QV_REFLECT_TYPE(qv::Sound3dSfxSource, engine::Behaviour)
    .Field("_sound", &qv::Sound3dSfxSource::_sound)
    .Field("_volumeCurve", &qv::Sound3dSfxSource::_volumeCurve)
    .Field("_sourceCollider", &qv::Sound3dSfxSource::_sourceCollider)
    .Field("_loop", &qv::Sound3dSfxSource::_loop)
    .Field("_disableType", &qv::Sound3dSfxSource::_disableType);
