/*
 * Fades a canvas group and decides when it takes pointer hits. A play applies the animating rule
 * at once, tweens the alpha, and applies the finishing rule on completion; a forced change goes
 * straight to the finishing rule and the final alpha. Both rules pass through ReceivesHits, so the
 * same flags mean the same in each phase.
 */
#include "ui/tweens/visual/FadeUiTweenSettings.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/tweens/UiTweenValue.h"

namespace qv {

std::shared_ptr<IUiAnimationTween> FadeUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<FadeUiAnimationTween>(Self<FadeUiTweenSettings>(), target);
}

// Each flag blocks hits for one direction only, and None as type is never blocked. With BlockHide,
// Start gives false and Target gives true, so a hidden group lets presses through and a shown one
// takes them.
bool FadeUiTweenSettings::ReceivesHits(FadeUiTweenRaycastsType flags, AnimationTargetValueType type) {
    if (type == AnimationTargetValueType::Target && HasFlag(flags, FadeUiTweenRaycastsType::BlockShow)) return false;
    if (type == AnimationTargetValueType::Start && HasFlag(flags, FadeUiTweenRaycastsType::BlockHide)) return false;
    return true;
}

FadeUiAnimationTween::FadeUiAnimationTween(std::shared_ptr<FadeUiTweenSettings> settings, engine::GameObject* target)
    : UiAnimationTweenBase(std::move(settings)) {
    SetTarget(target);
}

void FadeUiAnimationTween::SetTarget(engine::GameObject* target) {
    _canvasGroup = target ? target->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!_canvasGroup) LogMissingTweenComponent("FadeUiAnimationTween", target, "canvas group");
}

void FadeUiAnimationTween::SetReceivesHits(FadeUiTweenRaycastsType flags, AnimationTargetValueType type) {
    if (_canvasGroup) _canvasGroup->blocksRaycasts = FadeUiTweenSettings::ReceivesHits(flags, type);
}

engine::Tween FadeUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    if (!_canvasGroup) return engine::Tween();
    _lastType = type;
    // Takes effect as soon as Animate is called, before the alpha has moved.
    SetReceivesHits(_settings->AnimatingBlockType, type);
    engine::Tween tween = UiTweenValue<float>(
        _canvasGroup.Get(), [](engine::CanvasGroup& g) { return g.alpha; }, [](engine::CanvasGroup& g, float a) { g.alpha = a; },
        _settings->Value(type), _settings->GetDuration(type));
    // The pair outlives no play of its own: the element that owns it keeps it for its life, and
    // the closure keeps the settings and the group only through shared and weak handles.
    std::weak_ptr<FadeUiTweenSettings> settings = _settings;
    engine::Ref<engine::CanvasGroup> group = _canvasGroup;
    // Attached even when there is no callback, since the finishing rule has to run anyway. The
    // rule comes first, so the callback already sees the final hit state, and the callback still
    // runs if the settings or the group are gone.
    tween.OnComplete([settings, group, type, callback = std::move(callback)]() {
        if (auto s = settings.lock())
            if (group) group->blocksRaycasts = FadeUiTweenSettings::ReceivesHits(s->FinishBlockType, type);
        if (callback) callback();
    });
    _settings->SetTweenParams(tween, type);
    return tween;
}

void FadeUiAnimationTween::ForceSetTargetValue(AnimationTargetValueType type) {
    if (!_canvasGroup) return;
    SetReceivesHits(_settings->FinishBlockType, type);
    _canvasGroup->alpha = _settings->Value(type);
}

QV_REFLECT_ENUM(FadeUiTweenRaycastsType)
    .Value("None", FadeUiTweenRaycastsType::None)
    .Value("BlockShow", FadeUiTweenRaycastsType::BlockShow)
    .Value("BlockHide", FadeUiTweenRaycastsType::BlockHide);

QV_REFLECT_TYPE(FadeUiTweenSettings, UiTweenSettings)
    .Field("StartValue", &FadeUiTweenSettings::StartValue)
    .Field("EndValue", &FadeUiTweenSettings::EndValue)
    .Field("AnimatingBlockType", &FadeUiTweenSettings::AnimatingBlockType)
    .Field("FinishBlockType", &FadeUiTweenSettings::FinishBlockType);

} // namespace qv
