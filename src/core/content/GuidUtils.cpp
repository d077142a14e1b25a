#include "core/content/GuidUtils.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/engine/runtime/Application.h"
#include "platform/engine/basics/Log.h"

namespace qv {

namespace {
std::unordered_map<std::string, std::string> g_map;
bool g_isParsed = false;
} // namespace

std::string GuidUtils::GuidsPath() {
    return (std::filesystem::path(engine::Application::streamingAssetsPath()) / "guids").string();
}

void GuidUtils::Parse() {
    if (g_isParsed) return;
    const std::string path = GuidsPath();
    std::string text;
    // Streaming assets packed inside an application package would be reached as a URL; this
    // build always has them as a folder, so a URL path can only be a wrong setting.
    std::error_code ec;
    if (path.find("file://") != std::string::npos || !std::filesystem::is_regular_file(path, ec)) {
        engine::Log::Error("GuidMapper.Error can't find file : " + path);
        g_isParsed = true;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        if (static_cast<int>(line.size()) < GuidLength) {
            // Too short to hold a GUID: skipped rather than read past its end.
            engine::Log::Warning("GuidUtils: skipping a malformed line in " + path);
            continue;
        }
        // The first occurrence of a GUID wins; the path is taken unchanged.
        g_map.emplace(line.substr(0, GuidLength), line.substr(GuidLength));
        if (end == text.size()) break;
    }
    g_isParsed = true;
}

std::string GuidUtils::GuidToAssetPath(const std::string& guid) {
    Parse();
    auto it = g_map.find(guid);
    return it == g_map.end() ? std::string{} : it->second;
}

std::string GuidUtils::GenerateGuid() {
    static std::mt19937_64 rng{std::random_device{}()};
    const char* hex = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
        int nibble = static_cast<int>(rng() & 15);
        if (i == 12) nibble = 4;                  // version 4
        if (i == 16) nibble = (nibble & 3) | 8;   // variant
        out += hex[nibble];
    }
    return out;
}

const std::unordered_map<std::string, std::string>& GuidUtils::GuidMap() { return g_map; }
bool GuidUtils::IsParsed() { return g_isParsed; }
void GuidUtils::Reset() {
    g_map.clear();
    g_isParsed = false;
}

} // namespace qv
