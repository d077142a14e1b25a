/*
 * Turns a loading controller's progress events into calls on the progress elements. Initialize
 * resets the progress and subscribes to the controller named in the show record, and each event
 * then passes through SetCurrentProgress, which drops values that do not rise. Hide and OnDestroy
 * both end in Unsubscribe, which may run repeatedly.
 */
#include "ui/screens/CommonGameLoadingScreen.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/graphics/Image.h"
#include "ui/layout/ImageScaler.h"
#include "ui/widgets/ProgressUiElements.h"

namespace qv::GameLoading {

void CommonGameLoadingScreen::SetCurrentProgress(float value) {
    // Written as a negation so that NaN is rejected too: after 0.5, values of 0.5, 0.3 and NaN all
    // stop here.
    if (!(value > _currentProgress)) return;
    _currentProgress = value;
    const auto elements = _progressElements;
    for (const auto& element : elements)
        if (element) element->ApplyProgress(value);
}

void CommonGameLoadingScreen::Initialize(std::shared_ptr<ScreenBaseShowInfo> data) {
    ScreenBase::Initialize(data);
    // Below zero, so that the 0 sent by Show counts as a rise; if 0.4 has already arrived by then,
    // that 0 is ignored.
    _currentProgress = -1;
    // Comes before the record check, so a repeated Initialize never holds two subscriptions and a
    // null or different record leaves none.
    Unsubscribe();
    auto info = std::dynamic_pointer_cast<CommonGameLoadingScreenShowInfo>(data);
    if (!info) return;
    if (info->LoadingGameController) {
        _controller = info->LoadingGameController;
        _controllerObject = engine::Ref<engine::Object>(_controller->ControllerObject());
        engine::Ref<CommonGameLoadingScreen> self(this);
        _progressToken = _controller->GameLoadingEvent().Subscribe([self](float progress) {
            if (self) self->SetCurrentProgress(progress);
        });
    }
    if (_loadingSprite) _loadingSprite->sprite = info->LoadingSprite;
    if (_loadingSpriteScaler) _loadingSpriteScaler->Refresh();
}

void CommonGameLoadingScreen::Show() {
    ScreenBase::Show();
    SetCurrentProgress(0);
}

void CommonGameLoadingScreen::Hide() {
    ScreenBase::Hide();
    if (std::dynamic_pointer_cast<CommonGameLoadingScreenShowInfo>(_showData)) Unsubscribe();
}

void CommonGameLoadingScreen::OnDestroy() {
    Unsubscribe();
    ScreenBase::OnDestroy();
}

void CommonGameLoadingScreen::Unsubscribe() {
    // A controller whose object is gone took its event with it.
    if (_controller && _progressToken && _controllerObject) _controller->GameLoadingEvent().Unsubscribe(_progressToken);
    _controller = nullptr;
    _controllerObject = {};
    _progressToken = 0;
}

const engine::TypeRegistration CommonGameLoadingScreen::reflection =
    engine::TypeBuilder<CommonGameLoadingScreen, ScreenBase>()
        .Field("_progressElements", &CommonGameLoadingScreen::_progressElements)
        .Field("_loadingSprite", &CommonGameLoadingScreen::_loadingSprite)
        .Field("_loadingSpriteScaler", &CommonGameLoadingScreen::_loadingSpriteScaler);

} // namespace qv::GameLoading
