/*
 * Installs the loaders that localisation uses for fonts and other assets, then reads the
 * translation tables from the content pack. Both loaders go through one helper, and they are
 * installed before the pack is checked, so they are in place even when no table is loaded.
 */
#include "ui/LocalizationSetup.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/assets/Content.h"
#include "platform/assets/Resources.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/RuntimeInitialize.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/ui/text/Font.h"
#include "ui/TextUniversal.h"

namespace qv {

namespace {
// Gives null for an empty path or when no engine exists, so the resolvers can be called without a
// running engine.
std::shared_ptr<engine::Object> LoadAsset(const std::string& path) {
    if (!engine::Engine::Exists() || path.empty()) return nullptr;
    return engine::Resources::Load<engine::Object>(path);
}
} // namespace

int LocalizationSetup::Install() {
    TextUniversal::SetFontResolver([](const std::string& path) -> std::shared_ptr<engine::Font> {
        // An asset of another type at this path gives null, not a wrongly typed font.
        return std::dynamic_pointer_cast<engine::Font>(LoadAsset(path));
    });
    engine::LocalizationManager::SetAssetResolver(
        [](const std::string& path, const std::string&) -> std::shared_ptr<engine::Object> { return LoadAsset(path); });

    if (!engine::Content::IsOpen()) return 0;
    const std::filesystem::path folder = engine::Content::Root() / TablesFolder;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        engine::Log::Warning("Localization: the content pack has no " + std::string(TablesFolder) +
                             " folder; texts show their terms");
        return 0;
    }
    std::vector<std::filesystem::path> tables;
    // Stepping with increment(ec) reports a failure through ec instead of throwing; the tables
    // found so far are still loaded.
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") tables.push_back(it->path());
    // Directory order is unspecified, so sorting gives the same load order on every machine.
    std::sort(tables.begin(), tables.end());
    int loaded = 0;
    for (const auto& table : tables)
        if (engine::LocalizationManager::LoadFromFile(table.string())) ++loaded;
    return loaded;
}

} // namespace qv

QV_RUNTIME_INITIALIZE(BeforeSceneLoad, [] { qv::LocalizationSetup::Install(); });
