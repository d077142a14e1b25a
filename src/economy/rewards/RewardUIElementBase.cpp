/*
 * Runs one reward's display from show to collect. Both Initialize overloads set or clear the
 * entity and then go through Show, which drops the previous reward's pending sound, redraws,
 * starts the animation and schedules the spawn sound. Collect waits for the extensions, then
 * grants the reward unless one of them cleared ShouldCollectReward. The show callback runs only
 * through RunShowCallback, which empties it, so the end of the animation and ForceSkip cannot both
 * run it. Deferred lambdas hold the element weakly, as it may be destroyed before they fire.
 */
#include "economy/rewards/RewardUIElementBase.h"

#include "audio/AudioSystemUnit.h"
#include "audio/SfxAudioSystem.h"
#include "core/singletons/DelayManager.h"
#include "core/text/StringUtils.h"
#include "economy/rewards/RewardSO.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/graphics/Image.h"
#include "ui/FormattedText.h"
#include "ui/TextUniversal.h"

namespace qv {

void RewardUiExt::Initialize(RewardUIElementBase* element) {
    // The owner is set before InitializeImpl, so an override can already call RewardUIElement().
    _owner = element;
    InitializeImpl();
}

void RewardUIElementBase::Awake() { _sequence.Create(); }

void RewardUIElementBase::OnDestroy() { StopSound(); }

void RewardUIElementBase::Initialize(const std::shared_ptr<CommonRewardEntity>& entity, std::function<void()> showCallback) {
    // Stored before Show, whose Refresh reads the entity for the amount. A null entity shows the
    // element with no reward.
    _rewardEntity = entity;
    Show(entity ? entity->Reward : nullptr, std::move(showCallback));
}

void RewardUIElementBase::Initialize(const std::shared_ptr<RewardSO>& reward, std::function<void()> showCallback) {
    // A reused element forgets the entity of its previous reward.
    _rewardEntity = nullptr;
    Show(reward, std::move(showCallback));
}

void RewardUIElementBase::Show(const std::shared_ptr<RewardSO>& reward, std::function<void()> showCallback) {
    // A sound still pending for the previous reward must not play over the new one.
    StopSound();
    _reward = reward;
    Refresh();
    _collectSwitcher.SwitchActivity(true);
    // The flag and the callback are set before the sequence starts, so a show that ends at once
    // still finds them.
    IsComplete = false;
    _showCallback = std::move(showCallback);
    for (const auto& ext : _exts)
        if (ext) ext->PreInitialize(this);
    if (_sequence.IsValid()) {
        engine::Ref<RewardUIElementBase> self(this);
        _sequence.Show(
            [self] {
                if (self) self->RunShowCallback();
            },
            false);
    }
    engine::Ref<RewardUIElementBase> self(this);
    _delay = DelayManager::Instance()->ExecuteInTime(_spawnSoundDelay, [self] {
        if (!self) return;
        // The handle is dropped once the delay has fired, so a later StopSound does not try to
        // stop a finished routine.
        self->_delay = engine::RoutineHandle();
        if (self->_spawnSound) SfxAudioSystem::Instance()->Play(self->_spawnSound);
    });
    for (const auto& ext : _exts)
        if (ext) ext->Initialize(this);
}

void RewardUIElementBase::RunShowCallback() {
    // Moved out before the call: the callback may initialise the element again, and the callback
    // stored by that must survive.
    std::function<void()> callback = std::move(_showCallback);
    _showCallback = nullptr;
    IsComplete = true;
    if (callback) callback();
}

void RewardUIElementBase::ForceSkip() {
    _sequence.ForceShow();
    // ForceShow may already have run the callback through the sequence; IsComplete tells whether
    // it did.
    if (!IsComplete) RunShowCallback();
}

void RewardUIElementBase::StopSound() {
    if (_delay.IsEmpty()) return;
    if (DelayManager::HasInstance()) DelayManager::Instance()->StopExecuter(_delay);
    _delay = engine::RoutineHandle();
}

void RewardUIElementBase::Refresh() {
    if (TextUniversal* text = _rewardText.Get()) {
        std::string shown;
        // An entity counts only with a value above 0; at 0 the reward's own text is shown. With
        // neither, the text is empty.
        if (_rewardEntity && _rewardEntity->Value > 0) {
            // The shown value is the granted one: the entity keeps the rounded value.
            _rewardEntity->Value = MathUtils::Round(_rewardEntity->Value, _valueRoundType);
            shown = StringUtils::BigNumberToString(_rewardEntity->Value, 3, true);
        } else if (_reward) {
            shown = _reward->Text();
        }
        if (_rewardTextFormat.empty())
            SetTermOrPlainText(*text, shown);
        else
            SetFormattedText(*text, _rewardTextFormat, TextFormatValues{shown});
    }
    if (engine::Image* image = _rewardImage.Get()) image->sprite = _reward ? _reward->GetSprite(_tag) : nullptr;
    for (const auto& ext : _exts)
        if (ext) ext->Refresh();
}

engine::Task<void> RewardUIElementBase::Collect(bool shouldCollectReward, std::function<void()> callback) {
    if (_collectSwitch == CollectSwitchType::Before) _collectSwitcher.SwitchActivity(false);
    ShouldCollectReward = shouldCollectReward;
    // The reward of this collect, whatever the element is given meanwhile.
    const std::shared_ptr<RewardSO> reward = _reward;
    if (!_exts.empty()) {
        std::vector<engine::Task<void>> tasks;
        // The flag is read anew for each extension: once one clears it, those after it get false
        // and complete at once.
        for (const auto& ext : _exts)
            if (ext) tasks.push_back(ext->Collect(ShouldCollectReward));
        _tasks = tasks;
        co_await engine::WhenAll(tasks);
        _tasks.clear();
    }
    if (_collectSwitch == CollectSwitchType::After) _collectSwitcher.SwitchActivity(false);
    // The flag is read after the wait, since an extension may clear it while its task runs; an
    // earlier reading would grant the reward twice.
    if (ShouldCollectReward && reward) reward->Collect();
    OnCollected.Invoke(this);
    if (callback) callback();
}

void RewardUIElementBase::Hide() {
    if (_sequence.IsValid()) _sequence.Hide(nullptr, false);
}

void RewardUIElementBase::Dispose() {
    // Extensions go first, while the element still has its reward and entity.
    for (const auto& ext : _exts)
        if (ext) ext->Dispose();
    StopSound();
    _sequence.Close();
    _showCallback = nullptr;
    _reward = nullptr;
    _rewardEntity = nullptr;
}

engine::Transform* RewardUIElementBase::ImageTransform() const {
    return _rewardImage ? _rewardImage->transform() : nullptr;
}

std::shared_ptr<engine::Sprite> RewardUIElementBase::Sprite() const {
    return _rewardImage ? _rewardImage->sprite : nullptr;
}

QV_REFLECT_ENUM(RewardUIElementBase::CollectSwitchType)
    .Value("None", RewardUIElementBase::CollectSwitchType::None)
    .Value("Before", RewardUIElementBase::CollectSwitchType::Before)
    .Value("After", RewardUIElementBase::CollectSwitchType::After);

QV_REFLECT_RECORD(RewardUiExt);

// Only the authored fields are registered; the reward, callback and delay are runtime state and
// stay out.
const engine::TypeRegistration RewardUIElementBase::reflection =
    engine::TypeBuilder<RewardUIElementBase, engine::Behaviour>()
        .Field("_tag", &RewardUIElementBase::_tag)
        .Field("_rewardText", &RewardUIElementBase::_rewardText)
        .Field("_rewardTextFormat", &RewardUIElementBase::_rewardTextFormat)
        .Field("_rewardImage", &RewardUIElementBase::_rewardImage)
        .Field("_collectSwitcher", &RewardUIElementBase::_collectSwitcher)
        .Field("_collectSwitch", &RewardUIElementBase::_collectSwitch)
        .Field("_sequence", &RewardUIElementBase::_sequence)
        .Field("_spawnSoundDelay", &RewardUIElementBase::_spawnSoundDelay)
        .Field("_valueRoundType", &RewardUIElementBase::_valueRoundType)
        .Field("_spawnSound", &RewardUIElementBase::_spawnSound)
        .Field("_exts", &RewardUIElementBase::_exts);

} // namespace qv
