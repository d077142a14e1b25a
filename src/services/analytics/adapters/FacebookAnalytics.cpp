/*
 * Starts the social SDK, or just reports the app's activation if the SDK is already initialized.
 */
#include "services/analytics/adapters/FacebookAnalytics.h"

#include "platform/device/DeviceServices.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void FacebookAnalytics::Initialize() {
    _sdk = engine::DeviceServices::Social();
    if (!_sdk) return;
    if (_sdk->IsInitialized()) {
        _sdk->ActivateApp();
        return;
    }
    // The callback is tied to _answers because it uses this.
    _sdk->Init(engine::AnswerOnMainThread(_answers.Handle(), [this] { OnInitComplete(); }));
}

void FacebookAnalytics::OnInitComplete() {
    // The callback brings no result, so success is read back from the SDK.
    if (_sdk && _sdk->IsInitialized())
        _sdk->ActivateApp();
    else
        engine::Log::Info("FacebookAnalytics: Failed to Initialize the Facebook SDK");
}

QV_REFLECT_TYPE(FacebookAnalyticsSettings, AnalyticsSettingsBase);

} // namespace qv
