#pragma once
// Keyed float curves: authored easing shapes, volume falloffs, progression tables. Keys are kept
// sorted by time with no two at the same time; segments are cubic Hermite on the key tangents, or
// cubic Bezier when a side is weighted, and an infinite tangent holds the segment's start value.

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

namespace engine {

// Which tangent weights of a key are used; unweighted sides behave as weight 1/3.
enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };

// How a curve continues before its first key and after its last one. Clamp and ClampForever both
// hold the end value (the difference only matters to clip playback); Default reads as Clamp.
enum class WrapMode { Default = 0, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

inline constexpr float DefaultKeyWeight = 1.0f / 3.0f;

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    float inWeight = DefaultKeyWeight;
    float outWeight = DefaultKeyWeight;
    WeightedMode weightedMode = WeightedMode::None;

    Keyframe() = default;
    Keyframe(float time, float value) : time(time), value(value) {}
    Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
    Keyframe(float time, float value, float inTangent, float outTangent, float inWeight, float outWeight)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent), inWeight(inWeight),
          outWeight(outWeight), weightedMode(WeightedMode::Both) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted; a key whose time repeats an earlier one's is dropped.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: a smooth start and stop.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 for an empty curve, the key's value for a single key; NaN time reads as the first key.
    float Evaluate(float time) const;

    // Index of the new key, or -1 when a key already sits at that time (or the time is not finite).
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Replaces key `index` with `key` (which may carry a new time); returns its new index, or -1 when
    // the index is out of range or another key already sits at the new time (the key is then unchanged).
    int MoveKey(int index, const Keyframe& key);
    // False when the index is out of range.
    bool RemoveKey(int index);
    // Sets both tangents of key `index` from the slopes to its neighbours: weight 0 averages them,
    // 1 takes the slope from the previous key, -1 the slope to the next (clamped to [-1, 1]). An end
    // key takes its one slope; a lone key gets flat tangents.
    void SmoothTangents(int index, float weight);

    const std::vector<Keyframe>& Keys() const { return _keys; }
    // Drops what the curve holds and takes `keys` as the constructor does.
    void SetKeys(std::vector<Keyframe> keys);
    int Length() const { return static_cast<int>(_keys.size()); }
    // Key `index`; a default key for an index out of range.
    Keyframe GetKey(int index) const;

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    // Content form: {"keys":[{"time","value","inTangent","outTangent", optional "inWeight",
    // "outWeight","weightedMode"}],"preWrapMode":"Clamp","postWrapMode":"Clamp"}. Missing optional
    // fields take their defaults; a broken key is skipped and broken input gives an empty curve, each
    // with a logged error naming `where` and the JSON path.
    static AnimationCurve FromJson(const nlohmann::json& json, std::string_view where = "curve");
    nlohmann::json ToJson() const;

private:
    float EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) const;

    std::vector<Keyframe> _keys;
};

bool operator==(const Keyframe& a, const Keyframe& b);
bool operator==(const AnimationCurve& a, const AnimationCurve& b);

// Infinite tangents are written as the strings "Infinity" and "-Infinity", which JSON numbers cannot hold.
Keyframe KeyframeFromJson(const nlohmann::json& json, bool& ok, std::string_view where = "key");
void to_json(nlohmann::json& json, const Keyframe& key);
void from_json(const nlohmann::json& json, Keyframe& key);
void to_json(nlohmann::json& json, const AnimationCurve& curve);
void from_json(const nlohmann::json& json, AnimationCurve& curve);

// The JSON form of a reflected curve field (FromJson and ToJson). Declared with the type, so
// that every file that reflects a curve field sees it: a file that did not would read and write
// curves as an unregistered record, and which of the two forms a build used depended on which
// copy of the shared field code the linker kept.
class ReadContext;
class WriteContext;
template <typename T> struct CustomCodec;
template <> struct CustomCodec<AnimationCurve> {
    static constexpr bool enabled = true;
    static void Read(const nlohmann::json& value, AnimationCurve& out, ReadContext& context);
    static nlohmann::json Write(const AnimationCurve& value, WriteContext& context);
};

} // namespace engine
