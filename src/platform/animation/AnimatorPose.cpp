/*
 * Turns the curves of one or two clips into values on the objects at and below a root. Apply
 * drives the work: it finds each channel's target, samples the clips into slots 0 and 1, blends
 * the slots by weight and writes the result. A channel is one property of one object, shared by
 * the clips that drive it, and it holds the rest value read when its target was found. That value
 * fills in what a clip leaves unkeyed. Channels and clip maps are kept until the root changes or
 * Reset is called.
 */
#include "platform/animation/AnimatorPose.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationClip.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/renderers/Renderer.h"

namespace engine {

namespace {
void SetComponent(Vector4& v, int i, float value) { (i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w) = value; }

// The vector holds x, y, z, w, while the quaternion constructor takes w first.
Quaternion ToQuaternion(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }
Vector4 FromQuaternion(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

Renderer* RendererOf(Transform* t) { return t ? t->gameObject()->GetComponent<Renderer>() : nullptr; }
} // namespace

// Channels and clip maps are cleared together, because the maps hold indices into the channel
// list.
void AnimatorPose::Reset() {
    _channels.clear();
    _clips.clear();
    _root = nullptr;
}

// Returns the index of the matching channel, adding one if needed. Between resets channels are
// only appended, so indices stored in the clip maps stay valid.
int AnimatorPose::ChannelFor(const ClipCurve& curve) {
    // Euler angles and quaternion components drive the same rotation: one channel, one rest value.
    const int kind = static_cast<int>(curve.kind == CurveKind::EulerAngles ? CurveKind::Rotation : curve.kind);
    for (int i = 0; i < static_cast<int>(_channels.size()); ++i) {
        const Channel& c = _channels[i];
        if (c.kind == kind && c.path == curve.path && c.property == curve.materialProperty) return i;
    }
    Channel channel;
    channel.path = curve.path;
    channel.kind = kind;
    channel.property = curve.materialProperty;
    _channels.push_back(std::move(channel));
    return static_cast<int>(_channels.size()) - 1;
}

// The curve count serves as the sign that a clip was edited: going from 3 curves to 4 discards the
// old map and builds a new one.
const std::vector<int>& AnimatorPose::ChannelsOf(const std::shared_ptr<AnimationClip>& clip) {
    for (ClipMap& map : _clips)
        if (map.clip == clip && map.curveCount == clip->curves.size()) return map.channels;
    std::erase_if(_clips, [&](const ClipMap& map) { return map.clip == clip; });
    ClipMap& map = _clips.emplace_back();
    map.clip = clip;
    map.curveCount = clip->curves.size();
    for (const ClipCurve& curve : clip->curves) map.channels.push_back(ChannelFor(curve));
    return map.channels;
}

// A target is looked up once, then again after it has gone. A path that finds nothing is retried
// at each Apply, so a part added later is picked up.
bool AnimatorPose::Resolve(Channel& channel, Transform* root) {
    if (channel.found) {
        if (channel.target) return true;
        channel.found = false; // the object went; look again (a replaced part keeps animating)
    }
    Transform* target = channel.path.empty() ? root : root->Find(channel.path);
    if (!target) return false;
    // A material channel waits for a renderer; resolved without one, it would keep the fallback
    // value of ReadCurrent as its rest.
    if ((channel.kind == static_cast<int>(CurveKind::MaterialColor) ||
         channel.kind == static_cast<int>(CurveKind::MaterialFloat)) &&
        !RendererOf(target))
        return false;
    channel.target = Ref<Transform>(target);
    channel.found = true;
    // Read once, before this channel's first write to the target; reading it later would take an
    // animated value for the rest.
    channel.rest = ReadCurrent(channel);
    return true;
}

Vector4 AnimatorPose::ReadCurrent(const Channel& channel) const {
    Transform* t = channel.target.Get();
    if (!t) return channel.rest;
    switch (static_cast<CurveKind>(channel.kind)) {
    case CurveKind::Position: return Vector4(t->localPosition(), 0);
    case CurveKind::Rotation:
    case CurveKind::EulerAngles: return FromQuaternion(t->localRotation());
    case CurveKind::Scale: return Vector4(t->localScale(), 0);
    case CurveKind::Active: return Vector4(t->gameObject()->activeSelf() ? 1.f : 0.f);
    case CurveKind::MaterialColor: {
        const Renderer* r = RendererOf(t);
        // Reading goes through the shared material, so looking at a value does not ask the
        // renderer for an instance.
        const auto& shared = r && !r->sharedMaterials.empty() ? r->sharedMaterials[0] : nullptr;
        if (!shared) return Vector4(1);
        const Color c = shared->GetColor(channel.property);
        return {c.r, c.g, c.b, c.a};
    }
    case CurveKind::MaterialFloat: {
        const Renderer* r = RendererOf(t);
        const auto& shared = r && !r->sharedMaterials.empty() ? r->sharedMaterials[0] : nullptr;
        return Vector4(shared ? shared->GetFloat(channel.property) : 0.f);
    }
    }
    return Vector4(0);
}

void AnimatorPose::Write(Channel& channel, const Vector4& value) const {
    Transform* t = channel.target.Get();
    if (!t) return;
    switch (static_cast<CurveKind>(channel.kind)) {
    case CurveKind::Position:
        if (Vector3(value) != t->localPosition()) t->SetLocalPosition(Vector3(value));
        break;
    case CurveKind::Rotation:
    case CurveKind::EulerAngles: {
        const Quaternion q = ToQuaternion(value);
        if (q != t->localRotation()) t->SetLocalRotation(q);
        break;
    }
    case CurveKind::Scale:
        if (Vector3(value) != t->localScale()) t->SetLocalScale(Vector3(value));
        break;
    case CurveKind::Active: {
        const bool active = value.x > 0.5f;
        if (active != t->gameObject()->activeSelf()) t->gameObject()->SetActive(active);
        break;
    }
    case CurveKind::MaterialColor:
    case CurveKind::MaterialFloat: {
        Renderer* r = RendererOf(t);
        if (!r || r->sharedMaterials.empty() || !r->sharedMaterials[0]) break;
        const Vector4 now = ReadCurrent(channel);
        if (now == value) break; // an untouched material stays shared (and instanced)
        const auto material = r->material();
        if (channel.kind == static_cast<int>(CurveKind::MaterialColor))
            material->SetColor(channel.property, {value.x, value.y, value.z, value.w});
        else material->SetFloat(channel.property, value.x);
        break;
    }
    }
}

// In keyed, bits 0 to 3 mark the components written and 0x100 marks Euler angles still to be
// converted. Apply clears the marks before sampling, and channels without a target are passed
// over.
void AnimatorPose::Sample(const std::shared_ptr<AnimationClip>& clip, float time, int slot) {
    if (!clip || clip->curves.empty()) return;
    const std::vector<int>& channels = ChannelsOf(clip);
    for (std::size_t i = 0; i < clip->curves.size(); ++i) {
        const ClipCurve& curve = clip->curves[i];
        Channel& c = _channels[channels[i]];
        if (!c.found) continue;
        const float v = curve.curve.Evaluate(time);
        // A curve that gives NaN or infinity is skipped, so the component keeps its rest value or
        // what an earlier curve set.
        if (!std::isfinite(v)) continue;
        // The first angle starts from the angles of the rest rotation, so a clip that keys only y
        // keeps x and z at rest.
        if (curve.kind == CurveKind::EulerAngles) {
            // Whole angles are kept per clip, then turned into the rotation once all three are in.
            if (!(c.keyed[slot] & 0x100)) c.sample[slot] = Vector4(math::ToEuler(ToQuaternion(c.rest)), 0);
            SetComponent(c.sample[slot], curve.component, v);
            c.keyed[slot] |= 0x100;
            continue;
        }
        if (!c.keyed[slot]) c.sample[slot] = c.rest;
        SetComponent(c.sample[slot], curve.component, v);
        c.keyed[slot] |= 1u << curve.component;
    }
    for (Channel& c : _channels) {
        if (c.keyed[slot] & 0x100) {
            c.sample[slot] = FromQuaternion(math::Euler(Vector3(c.sample[slot])));
            // The angles are now a full rotation: all four component bits are set and the Euler
            // mark is dropped.
            c.keyed[slot] = 0xF;
        } else if (c.kind == static_cast<int>(CurveKind::Rotation) && c.keyed[slot]) {
            // Components keyed one by one need not have unit length: (0, 0, 1, 1) has length of
            // about 1.414 and becomes (0, 0, 0.707, 0.707). A length near zero cannot be divided
            // by, so the rest rotation is used.
            const Quaternion q = ToQuaternion(c.sample[slot]);
            const float length = glm::length(q);
            c.sample[slot] = length > 1e-6f ? FromQuaternion(q / length) : c.rest;
        }
    }
}

void AnimatorPose::Apply(Transform* root, const std::shared_ptr<AnimationClip>& a, float timeA,
                         const std::shared_ptr<AnimationClip>& b, float timeB, float weightB) {
    if (!root) return;
    // The targets were found by paths under the old root, so they are forgotten. Reset also clears
    // _root, which is why the new root is stored after it.
    if (root != _root) Reset();
    _root = root;
    // Channels of both clips exist before sampling, so each clip sees every target.
    if (a && !a->curves.empty()) ChannelsOf(a);
    if (b && !b->curves.empty()) ChannelsOf(b);
    // Both slots are cleared first, otherwise samples of the previous call would still count as
    // keyed.
    for (Channel& c : _channels) {
        c.keyed[0] = c.keyed[1] = 0;
        Resolve(c, root);
    }
    // A weight that is not finite counts as 0, which leaves clip b unsampled; clamping alone would
    // let NaN through.
    const float w = std::isfinite(weightB) ? std::clamp(weightB, 0.f, 1.f) : 0.f;
    Sample(a, timeA, 0);
    if (b && w > 0) Sample(b, timeB, 1);
    for (Channel& c : _channels) {
        // A channel that neither clip keys is not written, so its object keeps whatever value it
        // has now.
        if (!c.found || (!c.keyed[0] && !c.keyed[1])) continue;
        // A channel keyed by just one clip blends to or from its rest: with 2 in clip a, a rest of
        // 0 and a weight of 0.25, the result is 1.5.
        const Vector4 from = c.keyed[0] ? c.sample[0] : c.rest;
        const Vector4 to = c.keyed[1] ? c.sample[1] : c.rest;
        Vector4 value = from;
        if (w > 0) {
            switch (static_cast<CurveKind>(c.kind)) {
            // Spherical interpolation keeps unit length and takes the shorter way round, which
            // mixing the four components would not.
            case CurveKind::Rotation:
                value = FromQuaternion(glm::slerp(ToQuaternion(from), ToQuaternion(to), w));
                break;
            // On and off have no value between them, so the state switches at half weight.
            case CurveKind::Active: value = w < 0.5f ? from : to; break;
            default: value = from + (to - from) * w; break;
            }
        }
        Write(c, value);
    }
}

} // namespace engine
