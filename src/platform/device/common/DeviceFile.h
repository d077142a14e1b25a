#pragma once
// What a stand-in keeps across runs, the way the real service keeps it on the phone: one JSON
// object per service in <data>/device/<name>.json, written atomically. A missing file reads
// as an empty object; a broken one is logged (with the service's tag) and read as empty too,
// so the stand-in starts afresh instead of failing.

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

std::string DeviceFilePath(const std::string& name);
nlohmann::json ReadDeviceFile(const std::string& name, const std::string& tag);
// False (logged) when the file could not be written.
bool WriteDeviceFile(const std::string& name, const nlohmann::json& data, const std::string& tag);
void DeleteDeviceFile(const std::string& name);

} // namespace engine
