#pragma once
// Applies the keyed curves of an animator's clips to the objects under it: local position,
// rotation and scale, the active flag and material colours and floats, found by path from
// the animator's object. Two clips blend by weight (a transition's cross-fade). What a clip
// does not key keeps the value the object had when the animator first touched it, so a
// property keyed by only one of two blended clips fades to its rest value, not to zero.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {

class AnimationClip;
class Transform;
struct ClipCurve;

class AnimatorPose {
public:
    // Samples `a` at `timeA` and, when given, `b` at `timeB`, and writes the result blended
    // by `weightB` (0: only a). `root` is the animator's transform.
    void Apply(Transform* root, const std::shared_ptr<AnimationClip>& a, float timeA, const std::shared_ptr<AnimationClip>& b,
               float timeB, float weightB);
    // Forgets resolved targets and rest values (a new controller or hierarchy).
    void Reset();
    int channelCount() const { return static_cast<int>(_channels.size()); }

private:
    struct Channel {
        std::string path;
        int kind = 0; // CurveKind
        std::string property; // material property name
        Ref<Transform> target;
        bool found = false;
        Vector4 rest{0};
        Vector4 sample[2];
        unsigned keyed[2] = {0, 0}; // bit per component
    };
    struct ClipMap {
        std::shared_ptr<AnimationClip> clip; // held, so an address is never mistaken for a new clip's
        std::size_t curveCount = 0;
        std::vector<int> channels; // curve index -> channel
    };
    const std::vector<int>& ChannelsOf(const std::shared_ptr<AnimationClip>& clip);
    int ChannelFor(const ClipCurve& curve);
    bool Resolve(Channel& channel, Transform* root);
    Vector4 ReadCurrent(const Channel& channel) const;
    void Write(Channel& channel, const Vector4& value) const;
    void Sample(const std::shared_ptr<AnimationClip>& clip, float time, int slot);

    std::vector<Channel> _channels;
    std::vector<ClipMap> _clips;
    Transform* _root = nullptr;
};

} // namespace engine
