/*
 * Stores keyed float curves, evaluates them at a time and converts them to and from JSON. Keys
 * enter through AddKey, which refuses non-finite and duplicate times, cleans the other fields and
 * inserts in time order; Evaluate relies on that order, first folding an outside time back into
 * the keyed range by the wrap mode, then handing the two surrounding keys to EvaluateSegment.
 * Reading JSON builds keys one by one and adds them the same way, so loaded and hand-built curves
 * obey the same rules. The codec and the from_json and to_json functions are thin layers over
 * FromJson and the writers.
 */
#include "platform/animation/AnimationCurve.h"
#include "platform/reflect/JsonExcerpt.h"
#include "platform/reflect/SerializeContext.h"

#include "platform/engine/basics/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace engine {

namespace {

// A segment uses the out side of its first key and the in side of its second, so the two sides are
// asked about separately.
bool HasOutWeight(const Keyframe& key) {
    return key.weightedMode == WeightedMode::Out || key.weightedMode == WeightedMode::Both;
}

bool HasInWeight(const Keyframe& key) {
    return key.weightedMode == WeightedMode::In || key.weightedMode == WeightedMode::Both;
}

// The range 0 to 1 is what keeps time monotonic in a weighted segment, which the bisection in
// EvaluateSegment depends on. NaN and infinity become 1/3, the weight of an unweighted side.
float UsableWeight(float weight) {
    return std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : DefaultKeyWeight;
}

// A NaN tangent would poison every value of its segment; infinite ones are meaningful (stepped).
Keyframe Sanitised(Keyframe key) {
    if (std::isnan(key.inTangent)) key.inTangent = 0.0f;
    if (std::isnan(key.outTangent)) key.outTangent = 0.0f;
    key.inWeight = UsableWeight(key.inWeight);
    key.outWeight = UsableWeight(key.outWeight);
    // An enum can carry any integer through a cast, and to_json uses the mode as an index into
    // four names, so a value outside 0 to 3 falls back to None.
    const int mode = static_cast<int>(key.weightedMode);
    if (mode < 0 || mode > 3) key.weightedMode = WeightedMode::None;
    return key;
}

// Needs keys at different times; neighbours inside a curve always meet this because AddKey refuses
// a repeated time.
float Slope(const Keyframe& from, const Keyframe& to) {
    return (to.value - from.value) / (to.time - from.time);
}

struct WrapName {
    WrapMode mode;
    const char* name;
};

constexpr WrapName WrapNames[] = {
    {WrapMode::Default, "Default"},
    {WrapMode::Clamp, "Clamp"},
    {WrapMode::Loop, "Loop"},
    {WrapMode::PingPong, "PingPong"},
    {WrapMode::ClampForever, "ClampForever"},
};

std::string WrapModeName(WrapMode mode) {
    for (const WrapName& entry : WrapNames)
        if (entry.mode == mode) return entry.name;
    return "Clamp";
}

// Accepts a name or the enum's number, so 4 is PingPong while 3 matches nothing. "Once" is read as
// Clamp and is therefore written back as "Clamp". An empty result lets the caller log the field
// and keep its default.
std::optional<WrapMode> WrapModeOf(const nlohmann::json& json) {
    if (json.is_string()) {
        const std::string& name = json.get_ref<const std::string&>();
        if (name == "Once") return WrapMode::Clamp;
        for (const WrapName& entry : WrapNames)
            if (name == entry.name) return entry.mode;
    } else if (json.is_number_integer()) {
        const long long number = json.get<long long>();
        for (const WrapName& entry : WrapNames)
            if (number == static_cast<long long>(entry.mode)) return entry.mode;
    }
    return std::nullopt;
}

std::string PathOf(std::string_view where, std::string_view field) {
    return std::string(where) + "." + std::string(field);
}

// Reads an optional float field. Missing leaves `value` alone; a wrong type logs an error and also
// leaves it alone. Infinity may be spelt as a string because JSON numbers cannot hold it.
// Returns false only for a field that is present and unusable.
bool ReadFloat(const nlohmann::json& object, const char* field, float& value, bool allowInfinite,
               std::string_view where) {
    const auto it = object.find(field);
    if (it == object.end()) return true;
    if (it->is_number()) {
        const double number = it->get<double>();
        // The check is made on the double, since a number such as 1e39 is finite there but does
        // not fit a float.
        if (std::isfinite(number) && std::abs(number) <= std::numeric_limits<float>::max()) {
            value = static_cast<float>(number);
            return true;
        }
    } else if (allowInfinite && it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        if (text == "Infinity" || text == "inf" || text == "+Infinity") {
            value = std::numeric_limits<float>::infinity();
            return true;
        }
        if (text == "-Infinity" || text == "-inf") {
            value = -std::numeric_limits<float>::infinity();
            return true;
        }
    }
    Log::Error(PathOf(where, field) + ": expected a number, got " + JsonExcerpt(*it));
    return false;
}

// Writes the spellings ReadFloat accepts when infinity is allowed, so a stepped tangent survives a
// round trip.
nlohmann::json FloatToJson(float value) {
    if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
    return value;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

// Going through AddKey sorts and cleans the keys, and the first of several at one time wins. The
// argument is a copy, so a curve's own Keys() can be passed although _keys is cleared first.
void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    _keys.clear();
    _keys.reserve(keys.size());
    for (const Keyframe& key : keys)
        AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero; the second key is then refused as a duplicate and the
    // curve holds valueStart alone. Otherwise the shared slope makes the cubic a straight line:
    // from (0, 0) to (2, 10) it is 5, and time 1 evaluates to 5.
    const float slope = timeEnd == timeStart ? 0.0f : (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // The two-argument keys have zero tangents, which gives the ease: from (0, 0) to (1, 10), time
    // 0.25 evaluates to 1.5625 instead of 2.5.
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe(time, value));
}

// A non-finite time or value is logged, whereas a repeated time is refused silently and left to
// the caller to report. A successful insert shifts the index of each later key by one.
int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time) || !std::isfinite(key.value)) {
        Log::Error("AnimationCurve: refused a key with time " + std::to_string(key.time) + " and value " +
                   std::to_string(key.value));
        return -1;
    }
    // Finds the first key not earlier than the new one, which is both the only place a duplicate
    // can sit and the insertion point that keeps the order.
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                                     [](const Keyframe& k, float time) { return k.time < time; });
    if (at != _keys.end() && at->time == key.time) return -1;
    const auto index = at - _keys.begin();
    _keys.insert(at, Sanitised(key));
    return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= Length()) return -1;
    const Keyframe previous = _keys[static_cast<size_t>(index)];
    // The key comes out before the new one goes in, so keeping its own time does not count as a
    // duplicate. The returned index is the one after removal: with times 0, 1, 2, moving key 0 to
    // 1.5 returns 1. A refused key puts the previous one back at its old index.
    _keys.erase(_keys.begin() + index);
    const int moved = AddKey(key);
    if (moved < 0) _keys.insert(_keys.begin() + index, previous);
    return moved;
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return false;
    _keys.erase(_keys.begin() + index);
    return true;
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= Length()) return;
    // std::clamp lets NaN through, so it is turned into the plain average first.
    if (std::isnan(weight)) weight = 0.0f;
    weight = std::clamp(weight, -1.0f, 1.0f);
    Keyframe& key = _keys[static_cast<size_t>(index)];
    const bool hasPrevious = index > 0;
    const bool hasNext = index + 1 < Length();
    float tangent = 0.0f;
    if (hasPrevious && hasNext) {
        const float fromPrevious = Slope(_keys[static_cast<size_t>(index - 1)], key);
        const float toNext = Slope(key, _keys[static_cast<size_t>(index + 1)]);
        // The two factors add up to 1. With slopes 2 and 6, weight 0 gives 4 and weight 0.5 gives
        // 0.75 * 2 + 0.25 * 6 = 3.
        tangent = 0.5f * (1.0f + weight) * fromPrevious + 0.5f * (1.0f - weight) * toNext;
    } else if (hasPrevious) {
        tangent = Slope(_keys[static_cast<size_t>(index - 1)], key);
    } else if (hasNext) {
        tangent = Slope(key, _keys[static_cast<size_t>(index + 1)]);
    }
    // Equal tangents on both sides let the curve pass through the key without a corner. The key's
    // weights and weighted mode stay as they are.
    key.inTangent = tangent;
    key.outTangent = tangent;
}

Keyframe AnimationCurve::GetKey(int index) const {
    if (index < 0 || index >= Length()) return {};
    return _keys[static_cast<size_t>(index)];
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    const Keyframe& first = _keys.front();
    const Keyframe& last = _keys.back();
    // Past this line there are at least two keys at different times, so the span is above zero and
    // can serve as a divisor.
    if (_keys.size() == 1 || std::isnan(time)) return first.value;

    const float span = last.time - first.time;
    if (time < first.time || time > last.time) {
        const WrapMode mode = time < first.time ? preWrapMode : postWrapMode;
        // An infinite time has no place inside a repeating cycle; it holds the end like Clamp.
        if (!std::isfinite(time) || (mode != WrapMode::Loop && mode != WrapMode::PingPong))
            return time < first.time ? first.value : last.value;
        const double offset = static_cast<double>(time) - first.time;
        if (mode == WrapMode::Loop) {
            double local = std::fmod(offset, static_cast<double>(span));
            // fmod keeps the sign of its first argument, so times before the first key need one
            // span added. With keys from 0 to 2, time 5 maps to 1 and time -0.5 to 1.5.
            if (local < 0.0) local += span;
            time = static_cast<float>(first.time + local);
        } else {
            // One cycle runs forward and back, twice the span, and its second half is mirrored.
            // With keys from 0 to 2, time 3 maps to 1, and so does time -1 by way of 3.
            const double cycle = 2.0 * span;
            double local = std::fmod(offset, cycle);
            if (local < 0.0) local += cycle;
            if (local > span) local = cycle - local;
            time = static_cast<float>(first.time + local);
        }
        // Converting back to float can round just past an end; the segment search below needs a
        // time within the keys.
        time = std::clamp(time, first.time, last.time);
    }

    // The last key starts no segment, so its time is answered here. A looping curve therefore
    // gives the last value at exactly the end of its range, but the first value one full span
    // later.
    if (time >= last.time) return last.value;
    // The search takes the first key strictly later, so a time exactly on a key belongs to the
    // segment that key starts.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    return EvaluateSegment(*(next - 1), *next, time);
}

// Expects a to be earlier than b and the time to lie between them, as Evaluate ensures.
float AnimationCurve::EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) const {
    // Either infinite tangent makes the whole segment a step. The jump falls on b's time, which
    // Evaluate assigns to the next segment or the last value. Leaving early also keeps infinity
    // out of the products below, where infinity times zero would give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

    const double dt = static_cast<double>(b.time) - a.time;
    const double u = (time - a.time) / dt;
    // Tangents are slopes per unit of time; over a segment of normalised length they scale by its span.
    const double m0 = a.outTangent * dt;
    const double m1 = b.inTangent * dt;
    const double v0 = a.value;
    const double v1 = b.value;

    if (!HasOutWeight(a) && !HasInWeight(b)) {
        const double u2 = u * u;
        const double u3 = u2 * u;
        // The Hermite blend: at u = 0 only v0 has a non-zero factor and at u = 1 only v1, so the
        // curve meets both keys exactly; the tangent terms shape only what lies between.
        return static_cast<float>((2 * u3 - 3 * u2 + 1) * v0 + (u3 - 2 * u2 + u) * m0 +
                                  (-2 * u3 + 3 * u2) * v1 + (u3 - u2) * m1);
    }

    // Weighted: a Bezier in both time and value whose inner control points lie along the tangents,
    // a weight's fraction of the segment away from their key. Weight 1/3 on both sides is the Hermite
    // segment above. Time is monotonic in the parameter for weights in [0, 1], so bisection finds it.
    const double w0 = HasOutWeight(a) ? a.outWeight : DefaultKeyWeight;
    const double w1 = HasInWeight(b) ? b.inWeight : DefaultKeyWeight;
    // Serves both axes: first to find the parameter for a given time, then to read the value at
    // that parameter.
    const auto bezier = [](double p0, double p1, double p2, double p3, double s) {
        const double r = 1.0 - s;
        return r * r * r * p0 + 3.0 * r * r * s * p1 + 3.0 * r * s * s * p2 + s * s * s * p3;
    };
    double low = 0.0;
    double high = 1.0;
    // Each pass halves the interval, so 48 of them leave a width of 2^-48, finer than a float
    // result can show. The fixed count also bounds the cost of each evaluation.
    for (int i = 0; i < 48; ++i) {
        const double mid = 0.5 * (low + high);
        // Time is normalised here, with control points 0, w0, 1 - w1 and 1. With both weights at
        // 1/3 these are evenly spaced and the parameter equals u.
        if (bezier(0.0, w0, 1.0 - w1, 1.0, mid) < u)
            low = mid;
        else
            high = mid;
    }
    const double s = 0.5 * (low + high);
    return static_cast<float>(bezier(v0, v0 + w0 * m0, v1 - w1 * m1, v1, s));
}

// Compares exactly, with no tolerance, and includes the weights even where weightedMode ignores
// them, so keys that evaluate alike can still differ.
bool operator==(const Keyframe& a, const Keyframe& b) {
    return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent &&
           a.outTangent == b.outTangent && a.inWeight == b.inWeight && a.outWeight == b.outWeight &&
           a.weightedMode == b.weightedMode;
}

// Default and Clamp count as different here although Evaluate treats them alike.
bool operator==(const AnimationCurve& a, const AnimationCurve& b) {
    return a.preWrapMode == b.preWrapMode && a.postWrapMode == b.postWrapMode && a.Keys() == b.Keys();
}

// Sets ok to false up front and to true only at the end, so each early return reports failure. The
// key returned then may be partly filled and should not be used.
Keyframe KeyframeFromJson(const nlohmann::json& json, bool& ok, std::string_view where) {
    Keyframe key;
    ok = false;
    if (!json.is_object()) {
        Log::Error(std::string(where) + ": expected a key object, got " + JsonExcerpt(json));
        return key;
    }
    if (!json.contains("time") || !json.contains("value")) {
        Log::Error(std::string(where) + ": a key needs \"time\" and \"value\"");
        return key;
    }
    // Both are required and must be finite. The test stops at the first failure, so a broken time
    // hides a broken value from the log.
    if (!ReadFloat(json, "time", key.time, false, where) ||
        !ReadFloat(json, "value", key.value, false, where))
        return key;
    // The optional fields keep their defaults when broken: the key itself is still usable.
    ReadFloat(json, "inTangent", key.inTangent, true, where);
    ReadFloat(json, "outTangent", key.outTangent, true, where);
    ReadFloat(json, "inWeight", key.inWeight, false, where);
    ReadFloat(json, "outWeight", key.outWeight, false, where);
    key.inWeight = UsableWeight(key.inWeight);
    key.outWeight = UsableWeight(key.outWeight);
    if (const auto it = json.find("weightedMode"); it != json.end()) {
        static constexpr const char* Names[] = {"None", "In", "Out", "Both"};
        bool known = false;
        for (int i = 0; i < 4; ++i) {
            // Takes the name or its number, "Out" or 2 for instance. An unknown mode is logged and
            // leaves the key unweighted.
            if ((it->is_string() && it->get_ref<const std::string&>() == Names[i]) ||
                (it->is_number_integer() && it->get<long long>() == i)) {
                key.weightedMode = static_cast<WeightedMode>(i);
                known = true;
            }
        }
        if (!known) Log::Error(PathOf(where, "weightedMode") + ": unknown mode " + JsonExcerpt(*it));
    }
    ok = true;
    return key;
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& json, std::string_view where) {
    AnimationCurve curve;
    if (!json.is_object()) {
        Log::Error(std::string(where) + ": expected a curve object, got " + JsonExcerpt(json));
        return curve;
    }
    // Wrap modes are read before the keys, so a curve whose "keys" is missing or not an array
    // still carries them.
    for (const char* field : {"preWrapMode", "postWrapMode"}) {
        const auto it = json.find(field);
        if (it == json.end()) continue;
        const std::optional<WrapMode> mode = WrapModeOf(*it);
        if (!mode) {
            Log::Error(PathOf(where, field) + ": unknown wrap mode " + JsonExcerpt(*it) + ", using Clamp");
            continue;
        }
        (std::string_view(field) == "preWrapMode" ? curve.preWrapMode : curve.postWrapMode) = *mode;
    }
    const auto keys = json.find("keys");
    if (keys == json.end()) return curve;
    if (!keys->is_array()) {
        Log::Error(PathOf(where, "keys") + ": expected an array, got " + JsonExcerpt(*keys));
        return curve;
    }
    for (size_t i = 0; i < keys->size(); ++i) {
        const std::string path = PathOf(where, "keys[" + std::to_string(i) + "]");
        bool ok = false;
        const Keyframe key = KeyframeFromJson((*keys)[i], ok, path);
        if (!ok) continue;
        // ReadFloat let only finite times and values through, so a refusal here can only mean a
        // repeated time; the earlier entry in the array stays.
        if (curve.AddKey(key) < 0)
            Log::Error(path + ": a key at time " + std::to_string(key.time) + " already exists; dropped");
    }
    return curve;
}

nlohmann::json AnimationCurve::ToJson() const {
    nlohmann::json json;
    to_json(json, *this);
    return json;
}

void to_json(nlohmann::json& json, const Keyframe& key) {
    json = nlohmann::json{{"time", key.time},
                          {"value", key.value},
                          {"inTangent", FloatToJson(key.inTangent)},
                          {"outTangent", FloatToJson(key.outTangent)}};
    // Weights only matter on weighted keys; leaving them out keeps plain curves short to read.
    if (key.weightedMode != WeightedMode::None) {
        static constexpr const char* Names[] = {"None", "In", "Out", "Both"};
        // Both weights are written as soon as either side is weighted. For an unweighted key they
        // are left out, so custom weights on it read back as 1/3.
        json["inWeight"] = key.inWeight;
        json["outWeight"] = key.outWeight;
        json["weightedMode"] = Names[static_cast<int>(key.weightedMode)];
    }
}

void from_json(const nlohmann::json& json, Keyframe& key) {
    bool ok = false;
    key = KeyframeFromJson(json, ok);
    // Drops whatever was read before the failure, so the caller gets a default key instead of a
    // half-filled one.
    if (!ok) key = Keyframe();
}

void to_json(nlohmann::json& json, const AnimationCurve& curve) {
    // Starting from an explicit array makes an empty curve write [] instead of null.
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& key : curve.Keys())
        keys.push_back(key);
    json = nlohmann::json{{"keys", std::move(keys)},
                          {"preWrapMode", WrapModeName(curve.preWrapMode)},
                          {"postWrapMode", WrapModeName(curve.postWrapMode)}};
}

void from_json(const nlohmann::json& json, AnimationCurve& curve) {
    curve = AnimationCurve::FromJson(json);
}

// A value of the wrong type is reported to the context and leaves out untouched. Faults inside the
// object are logged by FromJson, with the file and JSON path as prefix, and out is then replaced
// by whatever could be read.
void CustomCodec<AnimationCurve>::Read(const nlohmann::json& value, AnimationCurve& out, ReadContext& context) {
    if (!value.is_object()) {
        context.Error("expected a curve object");
        return;
    }
    out = AnimationCurve::FromJson(value, context.File() + ": " + context.JsonPath());
}

nlohmann::json CustomCodec<AnimationCurve>::Write(const AnimationCurve& value, WriteContext&) { return value.ToJson(); }

} // namespace engine
