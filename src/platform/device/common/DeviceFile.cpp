/*
 * Keeps small JSON objects on disk, one file per name. Reading, writing and deleting build the
 * path in the same way, so they agree on where a name is stored.
 */
#include "platform/device/common/DeviceFile.h"

#include <filesystem>

#include "platform/engine/runtime/Application.h"
#include "platform/engine/basics/Log.h"
#include "platform/storage/AtomicFile.h"

namespace engine {

std::string DeviceFilePath(const std::string& name) {
    return (std::filesystem::path(Application::persistentDataPath()) / "device" / (name + ".json")).string();
}

nlohmann::json ReadDeviceFile(const std::string& name, const std::string& tag) {
    const std::string path = DeviceFilePath(name);
    std::string text;
    // Not logged, because having no file is the normal case on a first run.
    if (!AtomicFile::Read(path, text)) return nlohmann::json::object();
    // With exceptions turned off, broken text yields a discarded value. That is not an object, so
    // it ends in the same branch as valid JSON such as [1].
    auto data = nlohmann::json::parse(text, nullptr, false);
    if (!data.is_object()) {
        Log::Error(tag + ": " + path + " is not a JSON object; starting afresh");
        return nlohmann::json::object();
    }
    return data;
}

bool WriteDeviceFile(const std::string& name, const nlohmann::json& data, const std::string& tag) {
    const std::string path = DeviceFilePath(name);
    std::error_code ec;
    // The error code is not examined; the result of the write below decides what the caller is
    // told.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string error;
    if (AtomicFile::Write(path, data.dump(2), &error)) return true;
    Log::Error(tag + ": cannot write " + path + ": " + error);
    return false;
}

void DeleteDeviceFile(const std::string& name) {
    std::error_code ec;
    std::filesystem::remove(DeviceFilePath(name), ec);
}

} // namespace engine
