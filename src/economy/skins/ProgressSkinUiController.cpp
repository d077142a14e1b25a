#include "economy/skins/ProgressSkinUiController.h"

#include "economy/skins/ISkinReward.h"
#include "levels/CommonStatisticsManagerData.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

void ProgressSkinUiController::Initialize(const ScreenBaseShowInfo* info) {
    if (auto* skinInfo = dynamic_cast<const IUiProgressSkinInfo*>(info)) _reward = skinInfo->Reward();
}

void ProgressSkinUiController::Show() { _isCompleted = false; }

void ProgressSkinUiController::Hide() {
    _currentSkinSettings = nullptr;
    _showCallback = nullptr;
    _reward = nullptr;
}

CurrentSkinScreenSettings* ProgressSkinUiController::CurrentSkinScreenSetting() {
    if (_currentSkinSettings) return _currentSkinSettings;
    if (_infoSkinScreenSettings.empty()) return nullptr;
    for (auto& entry : _infoSkinScreenSettings)
        if (entry.NumberScreenSkinSettings >= CommonStatisticsManagerData::OpenedGettingSkinsScreenCount) {
            _currentSkinSettings = &entry;
            return _currentSkinSettings;
        }
    _currentSkinSettings = &_infoSkinScreenSettings.back();
    return _currentSkinSettings;
}

bool ProgressSkinUiController::IsNextFillIsFinal() {
    if (!_reward) return false;
    CurrentSkinScreenSettings* settings = CurrentSkinScreenSetting();
    const int step = settings && settings->SkinSettings ? settings->SkinSettings->ProgressForAdd : ProgressSkinSettings().ProgressForAdd;
    return _reward->GetSkinProgressInfo(SkinGetType::PercentProgress).Value + step >=
           _reward->GetSkinInfo(SkinGetType::PercentProgress).Value;
}

void ProgressSkinUiController::ShowProgress(std::function<void()> callback) {
    _showCallback = std::move(callback);
    if (CommonProgressSkinScreen* popup = _progressSkinScreen.Get()) {
        auto info = std::make_shared<CommonProgressSkinScreenInfo>();
        info->_reward = _reward;
        engine::Ref<ProgressSkinUiController> self(this);
        info->CompleteCallback = [self] {
            if (self) self->InvokeCompleteEvent();
        };
        ScreensManager::Instance()->ShowPopup(popup, info);
        OnShowProgressScreen.Invoke();
        return;
    }
    OnShowProgressScreen.Invoke();
    if (std::function<void()> shown = std::move(_showCallback)) shown();
}

void ProgressSkinUiController::InvokeCompleteEvent() {
    OnProgressScreenCompleted.Invoke();
    OnProgressScreenCompleted.Clear();
}

void CommonProgressSkinScreen::FinishCallback() {
    if (auto* info = dynamic_cast<CommonProgressSkinScreenInfo*>(ShowData().get()))
        if (info->CompleteCallback) info->CompleteCallback();
}

void CommonProgressSkinScreen::CollectReward() {
    if (auto* info = dynamic_cast<CommonProgressSkinScreenInfo*>(ShowData().get()))
        if (info->CollectCallback) info->CollectCallback();
}

void CommonProgressSkinScreen::PreFinishCallback() { ClosePopup(); }

QV_REFLECT_TYPE(ProgressSkinSettings, engine::ScriptableObject).Field("ProgressForAdd", &ProgressSkinSettings::ProgressForAdd);
QV_REFLECT_RECORD(CurrentSkinScreenSettings)
    .Field("NumberScreenSkinSettings", &CurrentSkinScreenSettings::NumberScreenSkinSettings)
    .Field("SkinSettings", &CurrentSkinScreenSettings::SkinSettings);

const engine::TypeRegistration ProgressSkinUiController::reflection =
    engine::TypeBuilder<ProgressSkinUiController, engine::Behaviour>()
        .Field("_progressSkinScreen", &ProgressSkinUiController::_progressSkinScreen)
        .Field("_infoSkinScreenSettings", &ProgressSkinUiController::_infoSkinScreenSettings);

const engine::TypeRegistration CommonProgressSkinScreen::reflection =
    engine::TypeBuilder<CommonProgressSkinScreen, PopupBase>();

} // namespace qv
