/*
 * Drives the consent flow by hand from a panel of buttons. Start wipes the stored settings,
 * launches the flow and connects the buttons, Update keeps the settings button in step with the
 * consent manager, and OnDestroy disconnects them. The handlers just forward to the manager, which
 * must exist while the panel does.
 */
#include "services/consent/TestUserConsent.h"

#if QV_DEVELOPMENT_TOOLS

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/controls/Button.h"
#include "services/consent/UserConsentManager.h"

namespace qv::UCM {

void TestUserConsent::Start() {
    // This clears the whole settings store, not just the consent keys. It has to come before
    // StartFlow so that the steps find no earlier answers.
    engine::SettingsStore::DeleteAll();
    engine::SettingsStore::Save();
    UserConsentManager::Instance()->StartFlow([] { UserConsentManager::Log("the test panel's flow finished"); });
    // Each button is optional: an unassigned reference is skipped here, in Update and in
    // OnDestroy.
    if (auto* b = checkAttButton.Get()) b->onClick.Subscribe(this, &TestUserConsent::OnCheckAtt);
    if (auto* b = showAttButton.Get()) b->onClick.Subscribe(this, &TestUserConsent::OnShowAtt);
    if (auto* b = showCmpIfNeverShownButton.Get()) b->onClick.Subscribe(this, &TestUserConsent::OnShowCmpIfNeverShown);
    if (auto* b = settingsButton.Get()) b->onClick.Subscribe(this, &TestUserConsent::OnSettings);
}

void TestUserConsent::Update() {
    // Checked on every update because the SDK's consents, on which the answer depends, arrive some
    // time after the flow starts.
    if (auto* b = settingsButton.Get()) b->gameObject()->SetActive(UserConsentManager::Instance()->NeedShowCmpButton());
}

void TestUserConsent::OnDestroy() {
    // Each subscription made in Start has its counterpart here, so no button is left calling a
    // destroyed panel. Add new ones in both places.
    if (auto* b = checkAttButton.Get()) b->onClick.Unsubscribe(this, &TestUserConsent::OnCheckAtt);
    if (auto* b = showAttButton.Get()) b->onClick.Unsubscribe(this, &TestUserConsent::OnShowAtt);
    if (auto* b = showCmpIfNeverShownButton.Get()) b->onClick.Unsubscribe(this, &TestUserConsent::OnShowCmpIfNeverShown);
    if (auto* b = settingsButton.Get()) b->onClick.Unsubscribe(this, &TestUserConsent::OnSettings);
}

void TestUserConsent::OnCheckAtt() {
    UserConsentManager::Instance()->CheckATTStatus([](ATTManagerAuthorizationStatus status) {
        UserConsentManager::Log("ATT status " + std::to_string(static_cast<int>(status)));
    });
}
void TestUserConsent::OnShowAtt() { UserConsentManager::Instance()->ShowAtt(); }
void TestUserConsent::OnShowCmpIfNeverShown() { UserConsentManager::Instance()->TryShowCmpIfNeverShown(); }
void TestUserConsent::OnSettings() { UserConsentManager::Instance()->ShowCmpFromSettings(); }

QV_REFLECT_TYPE(TestUserConsent, engine::Behaviour)
    .Field("checkAttButton", &TestUserConsent::checkAttButton)
    .Field("showAttButton", &TestUserConsent::showAttButton)
    .Field("showCmpIfNeverShownButton", &TestUserConsent::showCmpIfNeverShownButton)
    .Field("settingsButton", &TestUserConsent::settingsButton);

} // namespace qv::UCM

#endif
