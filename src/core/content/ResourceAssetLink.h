#pragma once
// A link that stores only an asset's GUID; the GUID map gives its project path, whose part
// after "Resources/" (without extension) is loaded through the resource loader.

#include <string>

#include "core/content/AssetLinkBase.h"

namespace qv {

class ResourceAssetLink : public AssetLinkBase {
public:
    static constexpr const char* ResourceFolder = "Resources/";
    enum class AssetTypeKind { Object, GameObject };

    ResourceAssetLink() = default;
    explicit ResourceAssetLink(std::string guid) : AssetGuid(std::move(guid)) {}
    // A copy is a link of its own: a load still running for the original never writes into it.
    ResourceAssetLink(const ResourceAssetLink& other) : AssetLinkBase(other), AssetGuid(other.AssetGuid) {}
    ResourceAssetLink& operator=(const ResourceAssetLink& other) {
        if (this != &other) {
            AssetLinkBase::operator=(other);
            AssetGuid = other.AssetGuid;
            _fullPath.clear();
            _resourcePath.clear();
            _name.clear();
        }
        return *this;
    }

    bool IsEmpty() const override { return AssetGuid.empty(); }
    const std::string& FullPath();
    const std::string& ResourcePath();
    bool IsResource() { return !ResourcePath().empty(); }
    const std::string& Name();
    AssetTypeKind AssetType();
    // Why nothing can be loaded: the GUID the map does not know, or the path outside Resources.
    std::string NotResourceMessage();

    // Editor field: the 32-character GUID.
    std::string AssetGuid;

protected:
    void LoadAsset() override;
    void LoadAssetAsync(std::function<void()> callback) override;
    void UnloadSceneObjectRuntime() override;
    void UnloadSceneObjectEditor() override;
    void UnloadDefault() override;

private:
    std::string _fullPath;
    std::string _resourcePath;
    std::string _name;
    // Lets an asynchronous load find out whether the link still exists when it completes.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

} // namespace qv
