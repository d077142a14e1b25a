/*
 * Holds the one open content pack and guards the way from a relative path to a file. Open reads
 * build.json into a local description, checks it, marks the pack open so that scene paths can be
 * resolved, and then stores the description and hands names, paths and layers to the rest of the
 * engine. All functions share one static state, so Resolve depends on a preceding Open, and Close
 * puts that state back to empty. The two Check functions walk the opened pack and stop at the
 * first problem.
 */
#include "platform/assets/Content.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/engine/runtime/Application.h"
#include "platform/engine/basics/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/renderers/SortingLayer.h"
#include "platform/reflect/Serializer.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// The root is kept apart from the open flag because Describe needs it while Open is still checking
// the pack.
struct ContentState {
    bool open = false;
    fs::path root;
    BuildSettings build;
    GuidMap guids;
};
// Created on first use, so it does not depend on the initialization order of other statics.
ContentState& State() {
    static ContentState state;
    return state;
}

// Compares whole path components, so "/packs/demo2/a" is not inside "/packs/demo" although the
// text begins the same. The test is purely lexical: links and ".." must be resolved beforehand.
bool IsInside(const fs::path& file, const fs::path& root) {
    auto f = file.begin(), r = root.begin();
    for (; r != root.end(); ++r, ++f) {
        if (r->empty()) continue; // trailing separator
        if (f == file.end() || *f != *r) return false;
    }
    return true;
}
} // namespace

bool Content::Open(const std::string& folder, std::string& error, const std::string& streamingAssets) {
    // The previous pack goes first, so a failed Open leaves no pack open instead of the old one.
    Close();
    std::error_code ec;
    // The root is stored in canonical form because Resolve compares it with canonical file paths;
    // a root reached through a link would otherwise match none of them.
    fs::path root = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec || !fs::is_directory(root, ec)) {
        error = "content folder '" + folder + "' does not exist";
        return false;
    }
    ContentState& s = State();
    // Set this early so that error messages can name files from the pack's folder on.
    s.root = root;

    std::string text;
    const fs::path buildFile = root / "build.json";
    if (!ReadFile(buildFile, text, error)) return false;
    // With exceptions turned off, a syntax error comes back as a discarded value.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = Describe(buildFile) + ": not valid JSON";
        return false;
    }
    ReadContext context(Describe(buildFile));
    context.LogErrors = false; // the first error is the reason handed back
    // Read into a local, so the shared state never holds a description that failed a check.
    BuildSettings build;
    Serializer::FromJson(json, build, context);
    if (context.ErrorCount() > 0) {
        error = context.FirstError();
        return false;
    }
    if (build.scenes.empty()) {
        error = Describe(buildFile) + ": $.scenes: the scene list is empty";
        return false;
    }
    // Keeps layer numbers within 0..31, the same range HierarchyReader accepts for objects.
    if (build.layers.size() > 32) {
        error = Describe(buildFile) + ": $.layers: at most 32 layers";
        return false;
    }
    // Time values outside these ranges stall the first frame (a huge time scale, a tiny fixed
    // step make millions of fixed steps) or run time backwards.
    struct TimeRule {
        const char* path;
        float value;
        float low, high;
    };
    const TimeRule rules[] = {
        {"$.time.fixedDeltaTime", build.time.fixedDeltaTime, 0.0001f, 1.f},
        {"$.time.maximumDeltaTime", build.time.maximumDeltaTime, 0.0001f, 10.f},
        {"$.time.timeScale", build.time.timeScale, 0.f, 100.f},
    };
    // The test is a negated "in range" because comparisons with NaN are false: NaN is refused
    // here, while "below low or above high" would let it through.
    for (const TimeRule& rule : rules)
        if (!(rule.value >= rule.low && rule.value <= rule.high)) {
            char text[160];
            std::snprintf(text, sizeof text, ": %s: %g is outside %g to %g", rule.path, static_cast<double>(rule.value),
                          static_cast<double>(rule.low), static_cast<double>(rule.high));
            error = Describe(buildFile) + text;
            return false;
        }
    s.open = true; // Resolve needs the root
    for (std::size_t i = 0; i < build.scenes.size(); ++i) {
        fs::path scene;
        std::string why;
        // Resolve also succeeds for a path that does not exist, hence the separate file test;
        // "why" is filled only when Resolve itself refuses.
        if (!Resolve(build.scenes[i], scene, why) || !fs::is_regular_file(scene, ec)) {
            error = Describe(buildFile) + ": $.scenes[" + std::to_string(i) + "]: missing scene file '" +
                    build.scenes[i] + "'" + (why.empty() ? "" : " (" + why + ")");
            // Takes back the open flag set above.
            Close();
            return false;
        }
    }
    s.build = std::move(build);

    // The GUID map lives among the streaming assets; the pack's own folder is the default.
    const std::string streaming = streamingAssets.empty() ? (root / "StreamingAssets").string() : streamingAssets;
    Application::SetStreamingAssetsPath(streaming);
    const fs::path guids = fs::path(streaming) / "guids";
    // A pack without a GUID map is accepted and its map stays empty; only a map that exists but
    // cannot be read fails the Open.
    if (fs::exists(guids, ec) && !s.guids.Load(guids.string())) {
        error = guids.string() + ": cannot be read";
        Close();
        return false;
    }
    // From here on nothing can return false, so these values come from a pack that passed the
    // checks above.
    Application::SetVersion(s.build.version);
    Application::SetProductName(s.build.productName);
    Application::SetDataPath(root.string());
    // Renderers name their sorting layers from this list; a layer's id is its position.
    std::vector<SortingLayer> sortingLayers;
    // Ids follow list order: {"Back", "Front"} gives Back id 0 and Front id 1, so reordering the
    // list changes the ids.
    for (std::size_t i = 0; i < s.build.sortingLayers.size(); ++i)
        sortingLayers.push_back({static_cast<int>(i), s.build.sortingLayers[i]});
    SortingLayer::SetLayers(std::move(sortingLayers));
    // Physics layers by name (LayerMask::NameToLayer, GetMask): the pack's names over the
    // built-in ones; a blank entry leaves its built-in name (Default, UI, ...) in place.
    LayerMask::ResetLayerNames();
    for (std::size_t i = 0; i < s.build.layers.size(); ++i)
        if (!s.build.layers[i].empty()) LayerMask::SetLayerName(static_cast<int>(i), s.build.layers[i]);
    return true;
}

bool Content::IsOpen() { return State().open; }

// Also resets the layer tables that live outside this state. The Application paths, name and
// version keep their last values.
void Content::Close() {
    ContentState& s = State();
    s.open = false;
    s.root.clear();
    s.build = BuildSettings{};
    s.guids.Clear();
    SortingLayer::SetLayers({});
    LayerMask::ResetLayerNames();
}

// These hand out references into the shared state: they stay valid, but what they show changes
// with the next Open or Close.
const fs::path& Content::Root() { return State().root; }
const BuildSettings& Content::Build() { return State().build; }
const GuidMap& Content::Guids() { return State().guids; }
GuidMap& Content::MutableGuids() { return State().guids; }

// Checks the text of the path first and the file system last; "out" is written only on success.
bool Content::Resolve(const std::string& relative, fs::path& out, std::string& error) {
    if (!State().open) {
        error = "no content folder is open";
        return false;
    }
    if (relative.empty()) {
        error = "empty path";
        return false;
    }
    // A backslash separates folders on some platforms and is an ordinary character on others, and
    // a NUL would end the path early in a system call.
    if (relative.find('\\') != std::string::npos || relative.find('\0') != std::string::npos) {
        error = "path '" + relative + "' holds a backslash or a NUL character";
        return false;
    }
    const fs::path path(relative);
    // Three tests, because on Windows neither "C:file" nor "/file" counts as absolute.
    if (path.is_absolute() || path.has_root_name() || relative[0] == '/') {
        error = "absolute path '" + relative + "' is outside the content folder";
        return false;
    }
    // Compares whole components, so a name such as "a..b" is still allowed.
    for (const auto& part : path)
        if (part == "..") {
            error = "path '" + relative + "' climbs out with '..'";
            return false;
        }
    const fs::path& root = State().root;
    fs::path full = root / path;
    // Links may point anywhere: compare where the path really leads.
    std::error_code ec;
    // Follows links in the part of the path that exists and keeps the rest as written, so a
    // missing file is no error here.
    const fs::path real = fs::weakly_canonical(full, ec);
    if (ec || !IsInside(real, root)) {
        error = "path '" + relative + "' leads outside the content folder";
        return false;
    }
    out = real;
    return true;
}

// With root "/packs/demo", the file "/packs/demo/Scenes/A.json" becomes "demo/Scenes/A.json": the
// pack's folder name is kept in front. Files elsewhere show their full path.
std::string Content::Describe(const fs::path& file) {
    const fs::path& root = State().root;
    if (!root.empty() && IsInside(file, root))
        return (root.filename() / fs::relative(file, root)).generic_string();
    return file.string();
}

bool Content::CheckJsonFiles(std::string& error) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(State().root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    // Directory iteration has no fixed order; sorting makes the reported file the same on each
    // run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // A link inside the pack must not make it read a file outside it.
        const fs::path real = fs::weakly_canonical(file, ec);
        if (ec || !IsInside(real, State().root)) {
            // Named by where it sits in the pack, not by where it leads.
            error = (State().root.filename() / file.lexically_relative(State().root)).generic_string() +
                    ": leads outside the content folder";
            return false;
        }
        std::string text;
        if (!ReadFile(file, text, error)) return false;
        // The throwing parse is used here, unlike in Open, because the exception's text tells the
        // cause.
        try {
            const auto parsed = nlohmann::json::parse(text);
            (void)parsed;
        } catch (const nlohmann::json::exception& e) {
            // "parse error at line 3, column 7: ..." or "number overflow parsing '1e400'", without
            // the library's prefix.
            std::string what = e.what();
            const auto bracket = what.find("] ");
            if (bracket != std::string::npos) what = what.substr(bracket + 2);
            if (what.rfind("syntax error ", 0) != 0) {
                const auto colon = what.find(": ");
                if (what.rfind("parse error", 0) == 0 && colon != std::string::npos) what = what.substr(colon + 2);
            }
            error = Describe(file) + ": not valid JSON: " + what;
            return false;
        }
    }
    return true;
}

bool Content::CheckGuidTargets(std::string& error) {
    std::error_code ec;
    for (const auto& [guid, project] : State().guids.Entries()) {
        // Used only to tell whether the entry lies under a Resources folder; the file test below
        // needs the extension that this result has lost.
        const std::string resource = GuidMap::ResourcePathOf(project);
        if (resource.empty()) continue;
        // The map names "Resources/X/Name.ext"; the file on disk adds ".json" to templates and assets.
        const std::string relative = "Resources/" + project.substr(project.find("Resources/") + 10);
        fs::path file;
        std::string why;
        // For "Resources/Prefabs/Foo.prefab" either that file or "Foo.prefab.json" beside it is
        // enough.
        const bool found = Resolve(relative, file, why) &&
                           (fs::is_regular_file(file, ec) || fs::is_regular_file(file.string() + ".json", ec));
        if (!found) {
            error = Describe(fs::path(Application::streamingAssetsPath()) / "guids") + ": GUID " + guid +
                    " names a missing asset '" + project + "'" + (why.empty() ? "" : " (" + why + ")");
            return false;
        }
    }
    return true;
}

// Binary mode keeps the bytes as stored, without newline translation. On failure "text" is left
// alone.
bool Content::ReadFile(const fs::path& file, std::string& text, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = Describe(file) + ": cannot be read";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

} // namespace engine
