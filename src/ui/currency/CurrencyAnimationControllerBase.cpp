/*
 * Keeps the books for currency flights: who is told about arrivals, and how long the UI stays
 * blocked. BeginPlay makes a CurrencyFlyPlay and takes the block if asked; the fly kind then sets
 * remaining and calls Arrive per object, and the last arrival calls Finish. Finish goes back to
 * the controller through ReleaseBlock, where _blockingPlays decides whether the shared block is
 * lifted. The base Play flies nothing and finishes at once, so both callbacks have run when it
 * returns.
 */
#include "ui/currency/CurrencyAnimationControllerBase.h"

#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

// ---- one play ----

void CurrencyFlyPlay::Arrive() {
    if (isFinished) return;
    // With remaining at 3, the first arrival leaves 2 and runs the first-collide callback, the
    // second leaves 1, and the third reaches 0 and finishes. The count must be set before an
    // object can arrive; left at 0, the first arrival ends the play.
    --remaining;
    First();
    if (remaining <= 0) Finish();
}

void CurrencyFlyPlay::First() {
    if (isFirstDone) return;
    // Flag and callback are settled before the call, so a callback that leads back here cannot run
    // twice.
    isFirstDone = true;
    auto first = std::move(firstCollideCallback);
    firstCollideCallback = nullptr;
    if (first) first();
}

void CurrencyFlyPlay::Finish() {
    if (isFinished) return;
    // Set first, so an Arrive or Finish called from one of the callbacks returns at once.
    isFinished = true;
    if (holdsBlock) {
        holdsBlock = false;
        if (owner) owner->ReleaseBlock();
    }
    // Taken out first: a callback may start the next play on the same controller.
    auto end = std::move(animationCallback);
    animationCallback = nullptr;
    First();
    if (end) end();
}

// ---- the controller ----

std::shared_ptr<CurrencyFlyPlay> CurrencyAnimationControllerBase::BeginPlay(const CurrencyAnimationSpawnInfo& info,
                                                                            std::function<void()> animationCallback,
                                                                            std::function<void()> firstCollideCallback) {
    // Holds just the latest play's info; with overlapping plays an earlier one can no longer read
    // its own from here.
    _currentSpawnInfo = info;
    auto play = std::make_shared<CurrencyFlyPlay>();
    play->animationCallback = std::move(animationCallback);
    play->firstCollideCallback = std::move(firstCollideCallback);
    play->owner = this;
    if (info.ShouldBlockUi) {
        play->holdsBlock = true;
        // The block is this controller's own: no screen's hide lifts it, its last play does.
        if (_blockingPlays++ == 0)
            if (ScreensManager* screens = ScreensManager::Instance()) _blockToken = screens->BlockUi(ScreenBlockType::Default);
    }
    return play;
}

void CurrencyAnimationControllerBase::PlaceAtSpawn(engine::Transform* t, const CurrencyAnimationSpawnInfo& info) {
    if (!t) return;
    if (info.IsAnchoredPosition) {
        // The anchored branches use x and y alone: for a spawn position of (10, 20, 5) the 5 is
        // dropped, and ShouldUseSpawnZPosition then keeps the object's own z.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) rect->SetAnchoredPosition({info.SpawnPosition.x, info.SpawnPosition.y});
        else t->SetLocalPosition({info.SpawnPosition.x, info.SpawnPosition.y, t->localPosition().z});
    } else {
        t->SetPosition(info.SpawnPosition);
    }
    if (!info.ShouldUseSpawnZPosition) {
        engine::Vector3 local = t->localPosition();
        local.z = 0;
        t->SetLocalPosition(local);
    }
}

void CurrencyAnimationControllerBase::ReleaseBlock() {
    // Plays may still finish after OnDestroy has released the block for them; the count must not
    // fall below zero.
    if (_blockingPlays <= 0) return;
    // With two overlapping blocking plays the first end takes the count from 2 to 1 and keeps the
    // block; the second reaches 0 and lifts it.
    if (--_blockingPlays > 0) return;
    const ScreensManager::BlockToken token = _blockToken;
    _blockToken = 0;
    if (ScreensManager::HasInstance())
        if (ScreensManager* screens = ScreensManager::Instance()) screens->UnBlockUi(token);
}

void CurrencyAnimationControllerBase::Play(const CurrencyAnimationSpawnInfo& info, std::function<void()> animationCallback,
                                           std::function<void()> firstCollideCallback) {
    // A kind that flies nothing of its own still ends the play for its caller.
    BeginPlay(info, std::move(animationCallback), std::move(firstCollideCallback))->Finish();
}

void CurrencyAnimationControllerBase::BounceTargetPoint(engine::Transform* point) {
    // A second bounce would start from a scale already in motion, so it is ignored until the first
    // is over.
    if (_scaleTargetTween.IsActive()) return;
    if (!point) point = _targetCurrencyPoint.Get();
    if (!point || !_animationInfo) return;
    const float scale = _animationInfo->TargetInteractScale;
    _scaleTargetTween = engine::TweenScale(point, engine::Vector3(scale), _animationInfo->TargetInteractDuration)
                            .SetEase(_animationInfo->TargetInteractCurve)
                            .SetUpdate(true)
                            .SetLink(gameObject());
}

void CurrencyAnimationControllerBase::OnDestroy() {
    if (_scaleTargetTween.IsActive()) _scaleTargetTween.Kill(false);
    // A controller that goes while its plays fly leaves no block behind.
    if (_blockingPlays > 0) {
        // Any number of open plays is folded into one, so a single ReleaseBlock reaches zero and
        // lifts the block: 3 becomes 1, then 0. The plays' callbacks are not run here.
        _blockingPlays = 1;
        ReleaseBlock();
    }
}

QV_REFLECT_TYPE(CurrencyAnimationSettingsBase, engine::ScriptableObject)
    .Field("TargetInteractScale", &CurrencyAnimationSettingsBase::TargetInteractScale)
    .Field("TargetInteractDuration", &CurrencyAnimationSettingsBase::TargetInteractDuration)
    .Field("TargetInteractCurve", &CurrencyAnimationSettingsBase::TargetInteractCurve);

const engine::TypeRegistration CurrencyAnimationControllerBase::reflection =
    engine::TypeBuilder<CurrencyAnimationControllerBase, engine::Behaviour>()
        .Field("_spawnCurrencyRoot", &CurrencyAnimationControllerBase::_spawnCurrencyRoot)
        .Field("_animationInfo", &CurrencyAnimationControllerBase::_animationInfo)
        .Field("_targetCurrencyPoint", &CurrencyAnimationControllerBase::_targetCurrencyPoint);

} // namespace qv
