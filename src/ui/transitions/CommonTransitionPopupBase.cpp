/*
 * Runs one transition from input block to the end of its hide. Show takes the block, plays the
 * sound, subscribes the end-of-hide work and starts the base show; InvokeShow then runs the show
 * callback, called at once by Show or later by a subclass whose animation reports the cover.
 * Depending on _blockUiHideType the block is lifted in Hide or in the OnHide handler, with
 * OnDestroy as the fallback, and _holdsBlock records that the lift is still owed.
 */
#include "ui/transitions/CommonTransitionPopupBase.h"

#include "audio/AudioSystemUnit.h"
#include "audio/SfxAudioSystem.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

namespace {
void PlaySound(const std::shared_ptr<AudioSystemUnit>& unit) {
    if (!unit) return;
    if (SfxAudioSystem* sfx = SfxAudioSystem::Instance()) sfx->Play(unit);
}
void SetTransitionBlock(bool isBlocked) {
    ScreensManager* screens = ScreensManager::HasInstance() ? ScreensManager::Instance() : nullptr;
    if (!screens) return;
    if (isBlocked) screens->BlockUi(ScreenBlockType::Transition);
    else screens->UnBlockUi(ScreenBlockType::Transition);
}
} // namespace

void CommonTransitionPopupBase::Create() {
    PopupBase::Create();
    IsShowed = false;
}

void CommonTransitionPopupBase::Initialize(std::shared_ptr<ScreenBaseShowInfo> data) {
    PopupBase::Initialize(data);
    // Null when the record is of another type: the popup still runs, but without callbacks.
    _currentShowInfo = std::dynamic_pointer_cast<CommonTransitionPopupShowInfo>(data);
}

void CommonTransitionPopupBase::Show() {
    // Shown already, or still hiding (the show then runs again when the hide ends).
    if (IsActive) {
        PopupBase::Show();
        return;
    }
    IsShowed = false;
    SetTransitionBlock(true);
    // With None the block is taken above but not recorded, so no path in this class lifts it.
    _holdsBlock = _blockUiHideType != TransitionBlockUiHideType::None;
    PlaySound(_showSound);
    // Subscribed before the show itself: a show callback may close the popup at once.
    const std::shared_ptr<CommonTransitionPopupShowInfo> info = _currentShowInfo;
    const TransitionBlockUiHideType blockType = _blockUiHideType;
    engine::Ref<CommonTransitionPopupBase> self(this);
    OnHide.Subscribe([self, info, blockType] {
        // FullCallback runs before a FinishHide block is lifted, so input stays blocked during it.
        if (info && info->FullCallback) info->FullCallback();
        if (blockType != TransitionBlockUiHideType::FinishHide) return;
        if (self) self->_holdsBlock = false;
        SetTransitionBlock(false);
    });
    PopupBase::Show();
    // Callbacks of the base show may have destroyed or closed the popup, so self is tested before
    // any member is read.
    if (!self || !IsActive || IsHiding()) return;
    // Nothing will report the cover: the popup counts as shown now.
    if (!ShowIsAnimated()) InvokeShow();
}

void CommonTransitionPopupBase::InvokeShow() {
    if (IsShowed || !IsActive || IsHiding()) return;
    // Set before the callback, so a nested or repeated InvokeShow cannot run it twice.
    IsShowed = true;
    const std::shared_ptr<CommonTransitionPopupShowInfo> info = _currentShowInfo;
    engine::Ref<CommonTransitionPopupBase> self(this);
    if (info && info->ShowCallback) info->ShowCallback();
    if (self && _autoHide && IsActive && !IsHiding()) ClosePopup();
}

void CommonTransitionPopupBase::Hide() {
    PopupBase::Hide();
    // The flag keeps a second Hide from lifting the block again.
    if (_blockUiHideType == TransitionBlockUiHideType::StartHide && _holdsBlock) {
        _holdsBlock = false;
        SetTransitionBlock(false);
    }
    const auto& hide = HideData();
    if (hide && !hide->IsCreationHide) PlaySound(_hideSound);
}

void CommonTransitionPopupBase::OnDestroy() {
    // A popup destroyed during its transition does not leave the UI blocked.
    if (_holdsBlock) {
        _holdsBlock = false;
        SetTransitionBlock(false);
    }
    PopupBase::OnDestroy();
}

const engine::TypeRegistration CommonTransitionPopupBase::reflection =
    engine::TypeBuilder<CommonTransitionPopupBase, PopupBase>()
        .Field("_showSound", &CommonTransitionPopupBase::_showSound)
        .Field("_hideSound", &CommonTransitionPopupBase::_hideSound)
        .Field("_autoHide", &CommonTransitionPopupBase::_autoHide)
        .Field("_blockUiHideType", &CommonTransitionPopupBase::_blockUiHideType);

} // namespace qv
