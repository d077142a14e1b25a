/*
 * Runs the two consent entries of the settings panel as routines on the delay manager, each
 * waiting for the consent manager's task. The consent layer's entry blocks the UI while it waits;
 * the GDPR entry announces its start and end through a shared event. The routines hold no pointer
 * to the entry that launched them.
 */
#include "services/consent/ConsentSettingsExts.h"

#include "core/singletons/DelayManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/consent/UserConsentManager.h"
#include "ui/screens/ScreenBlockType.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

namespace {
engine::Routine CmpFromSettings() {
    // Zero means nothing was blocked, so nothing is released later.
    ScreensManager::BlockToken token = 0;
    if (ScreensManager::HasInstance()) token = ScreensManager::Instance()->BlockUi(ScreenBlockType::CMP);
    co_yield engine::WaitForTask(UserConsentManager::Instance()->ShowCmpFromSettings());
    // The instance is checked again because the screens manager may have gone during the wait.
    if (token != 0 && ScreensManager::HasInstance()) ScreensManager::Instance()->UnBlockUi(token);
}

engine::Routine GdprFromSettings() {
    RavoGdprCommonSettingsExt::OnSwitchGdprActivityEvent().Invoke(true);
    // True marks the call as coming from the settings, so accepting stores no consent; nullopt
    // keeps the current language.
    co_yield engine::WaitForTask(UserConsentManager::Instance()->ShowGdprCustomUi(true, std::nullopt));
    RavoGdprCommonSettingsExt::OnSwitchGdprActivityEvent().Invoke(false);
}
} // namespace

bool RavoCMPCommonSettingsExt::State() const {
    return UserConsentManager::HasInstance() && UserConsentManager::Instance()->NeedShowCmpButton();
}

void RavoCMPCommonSettingsExt::Action() {
    // Off (no service consents for this player): nothing to reopen.
    if (!State()) return;
    DelayManager::Instance()->ExecuteRoutine(CmpFromSettings());
}

engine::Event<bool>& RavoGdprCommonSettingsExt::OnSwitchGdprActivityEvent() {
    // Created on first use and shared by all instances.
    static engine::Event<bool> event;
    return event;
}

void RavoGdprCommonSettingsExt::Action() { DelayManager::Instance()->ExecuteRoutine(GdprFromSettings()); }

QV_REFLECT_TYPE(RavoCMPCommonSettingsExt, CommonSettingsExtBase);
QV_REFLECT_TYPE(RavoGdprCommonSettingsExt, CommonSettingsExtBase);

} // namespace qv
