#pragma once
// The base of a prize wheel: it lays its slices out in equal angles around its centre, spins
// to a chosen or random slice with a speed that decays along a curve (degrees per frame),
// snaps onto the target and reports it. Exceptional slices (the big prizes) can be held back
// until the player has had a minimum number of spins without one; that lose streak is kept in
// the settings store under LoseStreakCounter, shared by every wheel. A concrete wheel supplies
// the slice component, its configuration and what a stop grants.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/assets/Asset.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/basics/Random.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/objects/Transform.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tasks/Routine.h"

namespace qv {

struct BaseWheelSliceConfiguration {
    bool exceptionalReward = false;
};

template <typename T> class BaseWheelConfiguration : public engine::ScriptableObject {
public:
    int slicesCount = 0;
    std::vector<T> sliceConfigurations;
    float rotationStartSpeed = 0;
    float timesToRotate = 0;
    engine::AnimationCurve curve;
    bool useMinLoseStreakForExceptional = false;
    int minLoseStreak = 0;

    virtual void OnValidate() {}
};

template <typename T> class BaseWheelSlice : public engine::Behaviour {
public:
    virtual void Initialize(const T& config, int wheelIndex) = 0;
};

namespace wheel_detail {
// Draws past this many in a row mean the exceptional slices crowd the wheel; the next ordinary
// slice is taken instead of drawing on.
inline constexpr int MaxRedraws = 64;
void LogError(const std::string& wheel, const std::string& message);
} // namespace wheel_detail

template <typename T, typename TU, typename TC> class BaseWheel : public engine::Behaviour {
public:
    static constexpr float MAX_SINGLE_SLICE_ANGLE = 180;
    static constexpr float FULL_ROTATION = 360;
    static constexpr const char* LOSE_STREAK_COUNTER = "LoseStreakCounter";

    // Builds the slices; a negative start index picks a random start slice. False (logged) for
    // a configuration the wheel cannot be laid out from.
    bool Initialize(int startIndex) {
        ClearSlices();
        if (!IsUsable()) return false;
        SliceAngle = FULL_ROTATION / static_cast<float>(Configuration().slicesCount);
        StartAngle = (MAX_SINGLE_SLICE_ANGLE - SliceAngle) / 2;
        if (startIndex < 0) startIndex = GetRandomSliceIndex();
        CurrentSliceIndex = std::min(startIndex, Configuration().slicesCount - 1);
        T* source = wheelSliceTemplate.Get();
        for (int i = 0; i < Configuration().slicesCount; ++i) {
            T* slice = source ? engine::Instantiate(source, transform(), false) : nullptr;
            if (!slice) {
                wheel_detail::LogError(gameObject()->GetName(), "has no slice template");
                break;
            }
            slice->gameObject()->SetActive(true);
            slice->transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
            slice->transform()->SetLocalEulerAngles(engine::Vector3(0, 0, StartAngle - SliceAngle * static_cast<float>(i)));
            slice->Initialize(Configuration().sliceConfigurations[static_cast<std::size_t>(i)], i);
            WheelSlices.push_back(slice);
        }
        SetWheelAngle(SliceAngle * static_cast<float>(CurrentSliceIndex));
        _initialized = true;
        return true;
    }

    // Starts a spin unless one runs; a negative index stops on a random slice with the
    // lose-streak protection. False when nothing started.
    bool StartSpin(int spinToIndex) {
        if (IsSpinning() || !_initialized) return false;
        if (spinToIndex >= Configuration().slicesCount) {
            wheel_detail::LogError(gameObject()->GetName(), "has no slice " + std::to_string(spinToIndex));
            return false;
        }
        const int target = spinToIndex < 0 ? GetRandomStopIndex() : spinToIndex;
        _spinRoutine = StartRoutine(Spin(target));
        return true;
    }

    int GetRandomSliceIndex() const { return engine::Random::Range(0, std::max(1, Configuration().slicesCount)); }

    int GetRandomStopIndex() {
        const TU& config = Configuration();
        int index = GetRandomSliceIndex();
        if (!config.useMinLoseStreakForExceptional) return index;
        const int streak = engine::SettingsStore::GetInt(LOSE_STREAK_COUNTER, config.minLoseStreak);
        if (streak < config.minLoseStreak) {
            for (int draw = 0; IsExceptional(index) && draw < wheel_detail::MaxRedraws; ++draw) index = GetRandomSliceIndex();
            if (IsExceptional(index)) index = NextOrdinary(index);
            StoreStreak(streak + 1);
        } else if (IsExceptional(index)) {
            StoreStreak(0);
        }
        return index;
    }

    float GetAdditionalRotation(int targetIndex) const {
        const int count = Configuration().slicesCount;
        if (count <= 0) return 0;
        const int steps = ((targetIndex - CurrentSliceIndex) % count + count) % count;
        return static_cast<float>(steps) * SliceAngle;
    }

    bool IsSpinning() const { return _spinRoutine && !_spinRoutine.IsDone(); }
    // The wheel's angle about z, as last set (the transform's Euler read-back wraps).
    float WheelAngle() const { return _wheelAngle; }

    float StartAngle = 0;
    float SliceAngle = 0;
    int CurrentSliceIndex = 0;
    std::vector<engine::Ref<T>> WheelSlices;

    // Content data.
    engine::Ref<T> wheelSliceTemplate;
    std::shared_ptr<TU> wheelConfiguration;

protected:
    virtual void OnStoppedOnIndex(int index) = 0;

    const TU& Configuration() const {
        static const TU empty;
        return wheelConfiguration ? *wheelConfiguration : empty;
    }

private:
    bool IsUsable() const {
        if (!wheelConfiguration) {
            wheel_detail::LogError(gameObject()->GetName(), "has no configuration");
            return false;
        }
        const TU& config = Configuration();
        if (config.slicesCount <= 0) {
            wheel_detail::LogError(gameObject()->GetName(), "configuration \"" + config.GetName() + "\" has no slices");
            return false;
        }
        if (static_cast<int>(config.sliceConfigurations.size()) < config.slicesCount) {
            wheel_detail::LogError(gameObject()->GetName(), "configuration \"" + config.GetName() + "\" lists " +
                                                             std::to_string(config.sliceConfigurations.size()) + " slices of " +
                                                             std::to_string(config.slicesCount));
            return false;
        }
        return true;
    }
    bool IsExceptional(int index) const {
        const auto& slices = Configuration().sliceConfigurations;
        return index >= 0 && index < static_cast<int>(slices.size()) && slices[static_cast<std::size_t>(index)].exceptionalReward;
    }
    int NextOrdinary(int index) const {
        const int count = Configuration().slicesCount;
        for (int step = 1; step <= count; ++step)
            if (!IsExceptional((index + step) % count)) return (index + step) % count;
        wheel_detail::LogError(gameObject()->GetName(), "has only exceptional slices; the lose streak cannot hold them back");
        return index;
    }
    static void StoreStreak(int value) {
        engine::SettingsStore::SetInt(LOSE_STREAK_COUNTER, value);
        engine::SettingsStore::Save();
    }
    void SetWheelAngle(float degrees) {
        _wheelAngle = degrees;
        transform()->SetLocalEulerAngles(engine::Vector3(0, 0, degrees));
    }
    void ClearSlices() {
        for (const auto& slice : WheelSlices)
            if (slice) engine::Destroy(slice->gameObject());
        WheelSlices.clear();
        _initialized = false;
    }

    engine::Routine Spin(int target) {
        const TU& config = Configuration();
        float speed = config.rotationStartSpeed;
        const float total = config.timesToRotate * FULL_ROTATION + GetAdditionalRotation(target);
        float progress = 0;
        while (progress < total) {
            progress += speed;
            if (progress < total) SetWheelAngle(_wheelAngle + speed);
            else SetWheelAngle(SliceAngle * static_cast<float>(target));
            const float t = total > 0 ? std::clamp(progress / total, 0.f, 1.f) : 0.f;
            speed = std::max(0.1f, config.rotationStartSpeed * (1 - config.curve.Evaluate(t)));
            co_yield nullptr;
        }
        // A wheel that spins nowhere (no turns, the target already in place) still lands on it.
        if (total <= 0) SetWheelAngle(SliceAngle * static_cast<float>(target));
        CurrentSliceIndex = target;
        _spinRoutine = {};
        OnStoppedOnIndex(target);
    }

    engine::RoutineHandle _spinRoutine;
    float _wheelAngle = 0;
    bool _initialized = false;
};

} // namespace qv
