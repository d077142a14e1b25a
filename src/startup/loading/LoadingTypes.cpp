// Content registrations of the loading entry point, its containers and steps.
#include "platform/audio/AudioListener.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "startup/loading/CommonLoadingContainer.h"
#include "startup/loading/LoadScreenLoadingStep.h"
#include "startup/loading/LoadingGameEntryPoint.h"
#include "startup/loading/SplashScreenLoadingStep.h"

namespace qv::GameLoading {

// In these registrations the second argument names the base type, and each base stands above the
// types that name it. A new step kind needs a line here as well as its class.
QV_REFLECT_RECORD(LoadingVerificationImpl);
QV_REFLECT_TYPE(DummyLoadingVerificationImpl, LoadingVerificationImpl);
QV_REFLECT_RECORD(CommonLoadingStepImpl);
QV_REFLECT_TYPE(WaitCommonLoadingStepImpl, CommonLoadingStepImpl);
QV_REFLECT_TYPE(MainLoadingStep, WaitCommonLoadingStepImpl);
QV_REFLECT_TYPE(LoadGameLoadingStep, WaitCommonLoadingStepImpl);
QV_REFLECT_TYPE(LaunchGameLoadingStep, WaitCommonLoadingStepImpl);
// Derives from the plain step base, not the waiting one, because it has no callback to wait for.
QV_REFLECT_TYPE(HideLoadScreenLoadingStep, CommonLoadingStepImpl);
// Only the asset link is content; the load waiter and the created screen are run-time state and
// stay unregistered.
QV_REFLECT_TYPE(SplashScreenLoadingStep, CommonLoadingStepImpl).Field("_splashAsset", &SplashScreenLoadingStep::_splashAsset);
// The nested record is registered in its own right because the step below has a list of them as a
// field. Its _lastGuid is registered too, so the value set by Refresh belongs to the content data.
QV_REFLECT_RECORD(LoadScreenLoadingStep::LoadingSpriteData)
    .Field("AspectRatio", &LoadScreenLoadingStep::LoadingSpriteData::AspectRatio)
    .Field("SpriteAsset", &LoadScreenLoadingStep::LoadingSpriteData::SpriteAsset)
    .Field("_lastGuid", &LoadScreenLoadingStep::LoadingSpriteData::_lastGuid);
QV_REFLECT_TYPE(LoadScreenLoadingStep, CommonLoadingStepImpl)
    .Field("_loadingScreenAsset", &LoadScreenLoadingStep::_loadingScreenAsset)
    .Field("_loadingSpriteDatas", &LoadScreenLoadingStep::_loadingSpriteDatas);
// The steps are held through their base type, so a container's list can mix the step kinds
// registered above.
QV_REFLECT_RECORD(CommonLoadingContainer)
    .Field("_steps", &CommonLoadingContainer::_steps)
    .Field("_verification", &CommonLoadingContainer::_verification);
// The first three fields are inherited from GameEntryPointBase and are listed here because the
// registered base is engine::Behaviour. The strings are the names content uses, so renaming one
// breaks its match with existing content. Progress and the chosen container are run-time state and
// are left out.
QV_REFLECT_TYPE(LoadingGameEntryPoint, engine::Behaviour)
    .Field("_isLogAvailable", &LoadingGameEntryPoint::_isLogAvailable)
    .Field("_initializeSettings", &LoadingGameEntryPoint::_initializeSettings)
    .Field("LoadingTimeOffset", &LoadingGameEntryPoint::LoadingTimeOffset)
    .Field("_initializeSceneProgress", &LoadingGameEntryPoint::_initializeSceneProgress)
    .Field("_nextSceneIndex", &LoadingGameEntryPoint::_nextSceneIndex)
    .Field("_sceneLoadingProgress", &LoadingGameEntryPoint::_sceneLoadingProgress)
    .Field("_loadingContainers", &LoadingGameEntryPoint::_loadingContainers)
    .Field("_canvas", &LoadingGameEntryPoint::_canvas)
    .Field("_currentAudioListener", &LoadingGameEntryPoint::_currentAudioListener);

} // namespace qv::GameLoading
