#include "core/content/ConfigCacheManager.h"

#include <utility>

#include "core/singletons/DelayManager.h"
#include "core/singletons/MulticallLockerManager.h"
#include "core/text/TextsSettings.h"
#include "core/time/TimeUtils.h"
#include "save/QuorvalenSave.h"
#include "services/haptics/TapticManager.h"

namespace qv {

namespace {
ConfigCacheManager::TextsSettingsSource& TextsSource() {
    static ConfigCacheManager::TextsSettingsSource source;
    return source;
}
ConfigCacheManager::SfxAudioSystemSource& SfxSource() {
    static ConfigCacheManager::SfxAudioSystemSource source;
    return source;
}

// Time texts name their units from the cached texts settings. The first time text creates the
// cache, but only once the services have started (the save store is the first of them): before
// that there is nothing to cache, and creating services from a stray text would start them out
// of order.
const TextsSettings* CachedTextsSettings() {
    if (!ConfigCacheManager::HasInstance() && !QuorvalenSave::HasInstance()) return nullptr;
    ConfigCacheManager* cache = ConfigCacheManager::Instance();
    return cache ? cache->TextsSettings() : nullptr;
}

[[maybe_unused]] const bool installed = [] {
    ConfigCacheManager::InstallTimeTextsSource();
    return true;
}();
} // namespace

void ConfigCacheManager::SetTextsSettingsSource(TextsSettingsSource source) {
    TextsSource() = std::move(source);
}

void ConfigCacheManager::SetSfxAudioSystemSource(SfxAudioSystemSource source) {
    SfxSource() = std::move(source);
}

void ConfigCacheManager::PostInitialize() {
    Singleton<ConfigCacheManager>::PostInitialize();
    _delayManager = engine::Ref<qv::DelayManager>(qv::DelayManager::Instance());
    if (const TextsSettingsSource& texts = TextsSource()) _textsSettings = texts();
    _tapticManager = qv::TapticManager::Instance();
    _multicallLockerManager = qv::MulticallLockerManager::Instance();
    if (const SfxAudioSystemSource& sfx = SfxSource()) _sfxAudioSystem = sfx();
    InstallTimeTextsSource();
}

void ConfigCacheManager::InstallTimeTextsSource() {
    TimeUtils::SetTextsSettingsSource(&CachedTextsSettings);
}

qv::DelayManager* ConfigCacheManager::DelayManager() const {
    return _delayManager.Get();
}

} // namespace qv
