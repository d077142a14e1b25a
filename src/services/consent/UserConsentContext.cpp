/*
 * Keeps the player's consent answers in the settings store, where the presence of a key means
 * "answered" and a deleted key means "ask again". Changes go through Store or Remove, which save
 * immediately so that an answer is not lost if the app ends soon after.
 */
#include "services/consent/UserConsentContext.h"

#include "platform/storage/SettingsStore.h"

namespace qv::UCM {

namespace {
void Store(const char* key, int value) {
    engine::SettingsStore::SetInt(key, value);
    engine::SettingsStore::Save();
}
void Remove(const char* key) {
    engine::SettingsStore::DeleteKey(key);
    engine::SettingsStore::Save();
}
} // namespace

bool UserConsentContext::GdprConsent() const { return engine::SettingsStore::GetInt(StoredSettingsConsentKey, 0) > 0; }

void UserConsentContext::SetGdprConsent(bool value) {
    // A refusal leaves no trace: afterwards both GdprConsent and GdprEverAnswered give false, just
    // as for a player never asked.
    if (value)
        Store(StoredSettingsConsentKey, 1);
    else
        Remove(StoredSettingsConsentKey);
}

bool UserConsentContext::GdprEverAnswered() const { return engine::SettingsStore::HasKey(StoredSettingsConsentKey); }
void UserConsentContext::SetCmpAnswered() { Store(StoredSettingsCmpKey, 1); }
void UserConsentContext::ResetCmpAnswered() { Remove(StoredSettingsCmpKey); }
bool UserConsentContext::CmpEverShown() const { return engine::SettingsStore::HasKey(StoredSettingsCmpKey); }
void UserConsentContext::SetAttAnswered() { Store(StoredSettingsAttKey, 1); }
bool UserConsentContext::AttEverAnswered() const { return engine::SettingsStore::HasKey(StoredSettingsAttKey); }

} // namespace qv::UCM
