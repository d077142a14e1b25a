/*
 * Offers loading as a plain call, a callback, a task or a waiter. Each form asks IsLoaded first
 * and turns to the derived class's LoadAsset or LoadAssetAsync only when nothing is loaded yet.
 * Unload picks the release hook by asset type and by whether the game is playing.
 */
#include "core/content/AssetLinkBase.h"

#include "platform/engine/runtime/Application.h"

namespace qv {

const std::shared_ptr<engine::Object>& AssetLinkBase::LoadedAsset() {
    if (!IsLoaded()) LoadAsset();
    return _loadedAsset;
}

void AssetLinkBase::Load() {
    if (!IsLoaded()) LoadAsset();
}

void AssetLinkBase::LoadAsync(std::function<void()> callback) {
    if (IsLoaded()) {
        // When already loaded, the callback runs before LoadAsync returns.
        if (callback) callback();
        return;
    }
    LoadAssetAsync([callback = std::move(callback)] {
        if (callback) callback();
    });
}

engine::Task<void> AssetLinkBase::LoadAsyncTask() {
    if (IsLoaded()) return engine::Task<void>::CompletedTask();
    // The task has an empty body; starting it from the load callback is what marks the load as
    // finished.
    auto signal = engine::Task<void>::CreateUnstarted([] {});
    LoadAssetAsync([signal] { signal.Start(); });
    return signal;
}

std::shared_ptr<WaitForComplete> AssetLinkBase::LoadAsyncRoutine() {
    if (IsLoaded()) return nullptr;
    auto waiter = std::make_shared<WaitForComplete>();
    LoadAssetAsync([waiter] { waiter->Complete(); });
    return waiter;
}

void AssetLinkBase::Unload() {
    if (!IsLoaded()) return;
    if (dynamic_cast<engine::GameObject*>(_loadedAsset.get())) {
        if (engine::Application::isPlaying())
            UnloadSceneObjectRuntime();
        else
            UnloadSceneObjectEditor();
    } else {
        UnloadDefault();
    }
    // The asset stays remembered: a later read hands out the same object without loading.
}

} // namespace qv
