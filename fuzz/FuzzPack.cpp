#include "FuzzPack.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>
#include <nlohmann/json.hpp>

#include "QvSourceDir.h"
#include "platform/assets/Content.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/RuntimeInitialize.h"

namespace qvfuzz {

namespace fs = std::filesystem;

void SilenceLog() {
    static const bool done = [] {
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)done;
}

FuzzPack& FuzzPack::Get() {
    static FuzzPack pack;
    return pack;
}

namespace {
// Removes the copies (and their "_folders") of runs whose process is gone: a time-out or a crash
// ends a fuzzer before its exit handlers, and each copy left behind holds a whole content pack.
void RemoveStaleCopies(const fs::path& base, const std::string& prefix) {
    std::vector<fs::path> stale;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(base, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (pid <= 0 || end == name.c_str() + prefix.size() || (*end != '\0' && std::string(end) != "_folders"))
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) stale.push_back(entry.path());
    }
    for (const fs::path& path : stale) fs::remove_all(path, ec);
}
} // namespace

fs::path CopyContentPack(const std::string& prefix, const std::string& sceneFile) {
    const fs::path shm = "/dev/shm";
    std::error_code ec;
    const fs::path base = fs::is_directory(shm, ec) ? shm : fs::temp_directory_path();
    RemoveStaleCopies(base, prefix);
    const fs::path root = base / (prefix + std::to_string(::getpid()));
    fs::remove_all(root, ec);
    fs::copy(fs::path(QV_SOURCE_DIR) / "content", root, fs::copy_options::recursive);
    // The fuzzed scene is listed last, so the pack's own scenes keep their build indices.
    std::ifstream in(root / "build.json");
    nlohmann::json build = nlohmann::json::parse(in);
    build["scenes"].push_back(sceneFile);
    std::ofstream(root / "build.json") << build.dump(2);
    std::ofstream(root / sceneFile) << "{}";
    return root;
}

void WriteFile(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

FuzzPack::FuzzPack() {
    SilenceLog();
    _root = CopyContentPack("qv_fuzz_pack_", SceneFile);
    if (!Reopen()) {
        std::fprintf(stderr, "fuzz: the content pack does not open\n");
        std::abort();
    }
    // One engine for the whole run, kept until the process ends.
    static engine::Engine engine;
    engine::RuntimeInitialize::Run(engine::RuntimeInitializeLoadType::BeforeSceneLoad);
    // Copies of templates land in an active scene of their own.
    engine.Scenes().SetActiveScene(engine.Scenes().CreateScene("FuzzActive"));
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(Get()._root, ignored);
    });
}

bool FuzzPack::Reopen() const {
    engine::Content::Close();
    std::string error;
    return engine::Content::Open(_root.string(), error);
}

void FuzzPack::Write(const std::string& relative, const std::uint8_t* data, std::size_t size) const {
    WriteFile(_root / relative, data, size);
}

} // namespace qvfuzz
