#pragma once
// A timing meter: a marker sweeps back and forth over a range on real time from the moment its
// screen shows until it is stopped, and the place where it stopped is graded by a table of
// ratios (perfect, medium, bad). The marker moves along a bar or turns through an angle range.

#include <memory>
#include <optional>
#include <vector>

#include "core/math/ranges/MinMaxFloat.h"
#include "platform/assets/Asset.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "ui/IScreenComponent.h"

namespace engine {
class RectTransform;
struct TypeRegistration;
} // namespace engine

namespace qv {

enum class SuccessfulActionType { None = 0, Perfect = 1, Medium = 2, Bad = 3 };

struct SuccessfulActionInfo {
    SuccessfulActionType ActionType = SuccessfulActionType::None;
    float MaxRatio = 0;
    float ResultValue = 0;
};

class SuccessfulActionSettings : public engine::ScriptableObject {
public:
    // The first action whose MaxRatio is at least the ratio; none above them all.
    std::optional<SuccessfulActionInfo> TypeForRatio(float ratio) const;

    // Ordered by rising MaxRatio.
    std::vector<SuccessfulActionInfo> actions;
};

class SuccessfulActionUiController : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    // Places the marker at the start ratio and starts sweeping.
    void Show() override;
    void Hide() override { StopRunTweener(); }
    void OnDestroy() override { StopRunTweener(); }

    void StopRunTweener();
    // Stops and grades where the marker is.
    std::optional<SuccessfulActionInfo> Stop();
    // The result value of the grade at the marker's place now (0 outside every range).
    float CurrentResult() const;
    bool IsRunning() const { return _runTweener.IsActive(); }

    virtual float CurrentRatio() const = 0;
    virtual float CurrentValue() const = 0;
    virtual void SetCurrentValue(float value) = 0;
    virtual void ApplyRatio(float ratio) = 0;

    // Authored data.
    engine::Ref<engine::RectTransform> _movingTransform;
    std::shared_ptr<SuccessfulActionSettings> _settings;
    float _runSpeed = 0; // seconds for a sweep over the whole range
    engine::Ease _runEase = engine::Ease::Linear;
    float _startRatio = 0.75f;
    bool _useRatioForResult = true;

private:
    static const engine::TypeRegistration reflection;
    void Run();
    std::optional<SuccessfulActionInfo> Grade() const;

    engine::Tween _runTweener;
};

// The marker moves along a bar: its anchored x from 0 to the bar's width.
class AnchoredPositionSuccessfulActionUiController : public SuccessfulActionUiController {
public:
    // Reads the bar's width.
    void Create() override;
    float CurrentRatio() const override;
    float CurrentValue() const override;
    void SetCurrentValue(float value) override;
    void ApplyRatio(float ratio) override { SetCurrentValue(_rootRectSize * ratio); }

    engine::Ref<engine::RectTransform> _arrowRootRect;
    float _rootRectSize = 0;

private:
    static const engine::TypeRegistration reflection;
};

// The marker turns about z through an angle range, in degrees.
class RotationSuccessfulActionUiController : public SuccessfulActionUiController {
public:
    float CurrentRatio() const override;
    // The angle expressed in the same turn as the range (a range of -45..45 reads 350 as -10).
    float CurrentValue() const override;
    void SetCurrentValue(float value) override;
    void ApplyRatio(float ratio) override { SetCurrentValue(_angles.ValueByRatio(ratio)); }

    MinMaxFloat _angles;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
