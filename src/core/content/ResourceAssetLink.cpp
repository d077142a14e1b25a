/*
 * Turns an asset GUID into a loaded asset. The GUID map gives the project path, from which the
 * resource path, the name and the kind of asset are derived; a blocking or an asynchronous load
 * then fills _loadedAsset. Paths and name are worked out on first use and kept in the link.
 */
#include "core/content/ResourceAssetLink.h"

#include "core/singletons/DelayManager.h"
#include "core/content/GuidUtils.h"
#include "core/content/PathUtils.h"
#include "platform/assets/Content.h"
#include "platform/assets/Resources.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

namespace {
// A GUID the pack's map does not know loads nothing, and at run time the link cannot say who
// named it: the read reports it with the file and the JSON path.
const engine::TypeRegistration reflection = [] {
    engine::TypeBuilder<ResourceAssetLink> builder;
    builder.Field("AssetGuid", &ResourceAssetLink::AssetGuid);
    engine::FieldInfo& field = builder.Info().fields.back();
    // The capture copies the original reader before the field is overwritten, so the wrapper calls
    // that reader and not itself.
    field.read = [read = field.read](void* object, const nlohmann::json& value, engine::ReadContext& context) {
        read(object, value, context);
        const std::string& guid = static_cast<const ResourceAssetLink*>(object)->AssetGuid;
        // An empty GUID is accepted as a link that names nothing, and the map is consulted only
        // while content is open.
        if (!guid.empty() && engine::Content::IsOpen() && engine::Content::Guids().PathOf(guid).empty())
            context.Error("GUID " + guid + " is not in the GUID map");
    };
    return engine::TypeRegistration(builder);
}();
} // namespace

std::string ResourceAssetLink::NotResourceMessage() {
    if (FullPath().empty()) return "The asset link's GUID '" + AssetGuid + "' is not in the GUID map; nothing is loaded";
    return "The asset " + Name() + " in not Resource!! ('" + FullPath() + "', GUID " + AssetGuid + ")";
}

const std::string& ResourceAssetLink::FullPath() {
    // Empty doubles as "not worked out yet", so a GUID missing from the map is looked up again on
    // each call.
    if (_fullPath.empty()) _fullPath = GuidUtils::GuidToAssetPath(AssetGuid);
    return _fullPath;
}

const std::string& ResourceAssetLink::ResourcePath() {
    if (_resourcePath.empty()) {
        const std::string& full = FullPath();
        const auto at = full.find(ResourceFolder);
        // Only the part after the resource folder counts, without its extension: a remainder of
        // "ui/Coin.prefab" becomes "ui/Coin". A path outside that folder leaves the result empty.
        if (at != std::string::npos)
            _resourcePath = PathUtils::RemovePathExtension(full.substr(at + std::string(ResourceFolder).size()));
    }
    return _resourcePath;
}

const std::string& ResourceAssetLink::Name() {
    if (_name.empty()) {
        // "Assets/ui/Coin.prefab" is stripped to "Assets/ui/Coin", and the text after the last
        // slash gives "Coin".
        const std::string stripped = PathUtils::RemovePathExtension(FullPath());
        const auto slash = stripped.rfind('/');
        _name = slash == std::string::npos ? stripped : stripped.substr(slash + 1);
    }
    return _name;
}

ResourceAssetLink::AssetTypeKind ResourceAssetLink::AssetType() {
    return FullPath().find(".prefab") != std::string::npos ? AssetTypeKind::GameObject : AssetTypeKind::Object;
}

void ResourceAssetLink::LoadAsset() {
    if (!IsResource()) {
        engine::Log::Error(NotResourceMessage());
        return;
    }
    if (AssetType() == AssetTypeKind::GameObject)
        _loadedAsset = engine::Resources::Load<engine::GameObject>(ResourcePath());
    else
        _loadedAsset = engine::Resources::Load<engine::Object>(ResourcePath());
}

void ResourceAssetLink::LoadAssetAsync(std::function<void()> callback) {
    if (!IsResource()) {
        engine::Log::Error(NotResourceMessage());
        // A refused load still calls back, before this method returns, so callers must not take
        // the callback as proof that an asset was loaded.
        if (callback) callback();
        return;
    }
    // Decided once and captured by value, so the handler asks for the type that was requested
    // without reading a link that may be gone.
    const bool isTemplate = AssetType() == AssetTypeKind::GameObject;
    auto request = isTemplate ? engine::Resources::LoadAsync<engine::GameObject>(ResourcePath())
                              : engine::Resources::LoadAsync<engine::Object>(ResourcePath());
    // Held weakly because a shared copy in the handler would keep the token alive and make the
    // check on completion pass every time.
    std::weak_ptr<int> alive = _lifetime;
    // The handler must not hold the request: the request keeps its handlers.
    request->OnCompleted([this, alive, isTemplate, callback = std::move(callback)](engine::AsyncOperation& op) {
        auto& done = static_cast<engine::ResourceRequest&>(op);
        // A link destroyed meanwhile is not written to; whoever waits is still released.
        if (alive.lock())
            _loadedAsset = isTemplate ? done.GetAsset<engine::GameObject>() : done.GetAsset<engine::Object>();
        if (callback) callback();
    });
}

void ResourceAssetLink::UnloadSceneObjectRuntime() {
    DelayManager::Instance()->ExecuteInOneFrame([] { engine::Resources::UnloadUnusedAssets(); });
}

void ResourceAssetLink::UnloadSceneObjectEditor() { engine::Resources::UnloadUnusedAssets(); }

void ResourceAssetLink::UnloadDefault() {
    if (_loadedAsset) engine::Resources::UnloadAsset(_loadedAsset.get());
}

} // namespace qv
