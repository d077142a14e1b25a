/*
 * Turns a level's JSON route into an AutoplayPath. Load finds the file through the content pack,
 * reads it whole and passes the text to FromJsonText, which makes every check on the contents and
 * also works on text from elsewhere. The pack-relative name travels along only to prefix the
 * messages.
 */
#include "app/autoplay/AutoplayPath.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/assets/Content.h"

namespace qv::autoplay {

bool AutoplayPath::Load(const std::string& levelName, AutoplayPath& path, std::string& error) {
    const std::string relative = "Autoplay/" + levelName + ".json";
    std::filesystem::path file;
    if (!engine::Content::Resolve(relative, file, error)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = relative + ": no autoplay path for level '" + levelName + "'";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return FromJsonText(text.str(), relative, path, error);
}

bool AutoplayPath::FromJsonText(const std::string& text, const std::string& file, AutoplayPath& path, std::string& error) {
    // With exceptions switched off, bad syntax comes back as a discarded value, which the next
    // test catches.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = file + ": not a JSON object";
        return false;
    }
    const auto points = json.find("waypoints");
    if (points == json.end() || !points->is_array() || points->empty()) {
        error = file + ": $.waypoints: expected a non-empty list of [x, z] points";
        return false;
    }
    // Filled separately and moved out at the end, so a fault in a late point leaves the caller's
    // path as it was.
    AutoplayPath read;
    for (std::size_t i = 0; i < points->size(); ++i) {
        const nlohmann::json& p = (*points)[i];
        // The order matters: size before indexing, and type before get, which throws on a value
        // that is not a number.
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
            !std::isfinite(p[0].get<double>()) || !std::isfinite(p[1].get<double>())) {
            error = file + ": $.waypoints[" + std::to_string(i) + "]: expected [x, z]";
            return false;
        }
        read.waypoints.emplace_back(p[0].get<float>(), p[1].get<float>());
    }
    // Without this key the fresh struct's default of 1.0 stands, not what the caller's path held
    // before.
    if (const auto arrive = json.find("arrive"); arrive != json.end()) {
        if (!arrive->is_number() || !(arrive->get<double>() > 0) || !std::isfinite(arrive->get<double>())) {
            error = file + ": $.arrive: expected a positive number of metres";
            return false;
        }
        read.arrive = arrive->get<float>();
    }
    path = std::move(read);
    return true;
}

} // namespace qv::autoplay
