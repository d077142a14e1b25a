#pragma once
// An asset referenced indirectly: the link loads the asset on demand (synchronously or not),
// remembers it, hands it out as an asset or as a component of a template, and can release it.

#include <functional>
#include <memory>

#include "core/singletons/WaitForComplete.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Task.h"

namespace qv {

class AssetLinkBase {
public:
    virtual ~AssetLinkBase() = default;

    virtual void Dispose() { Unload(); }
    virtual bool IsLoaded() const { return static_cast<bool>(_loadedAsset); }
    virtual bool IsEmpty() const { return false; }

    const std::shared_ptr<engine::Object>& LoadedAsset();
    void Load();
    void LoadAsync(std::function<void()> callback);
    engine::Task<void> LoadAsyncTask();
    // Nothing when loaded; otherwise a condition an asynchronous load completes.
    std::shared_ptr<WaitForComplete> LoadAsyncRoutine();
    // The loaded template's component T (loading synchronously if needed); empty for any
    // other asset.
    template <typename T> T* GetLoadedAssetAs() {
        const auto& asset = LoadedAsset();
        auto* go = dynamic_cast<engine::GameObject*>(asset.get());
        return go ? go->GetComponent<T>() : nullptr;
    }
    void Unload();
    virtual void SetAsset(const std::shared_ptr<engine::Object>&) {}

protected:
    virtual void LoadAsset() = 0;
    virtual void LoadAssetAsync(std::function<void()> callback) = 0;
    virtual void UnloadSceneObjectRuntime() = 0;
    virtual void UnloadSceneObjectEditor() = 0;
    virtual void UnloadDefault() = 0;

    std::shared_ptr<engine::Object> _loadedAsset;
};

} // namespace qv
