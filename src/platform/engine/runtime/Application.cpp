/*
 * Keeps process-wide application settings in one state object that the static getters and setters
 * share. The setters overwrite without locking, and the string getters return references into that
 * object, so a later set shows through a reference taken earlier. Playing and quitting go to the
 * engine instead and depend on whether one exists.
 */
#include "platform/engine/runtime/Application.h"

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/basics/Log.h"

#include "QvBuildOptions.h"

namespace engine {

// The macro must expand to a number even when the tools are off, or the comparison does not
// compile.
bool Application::developmentTools() { return QV_DEVELOPMENT_TOOLS != 0; }

namespace {
struct AppState {
    std::string version = "0.1.0";
    std::string productName = "Quorvalen";
    RuntimePlatform platform = RuntimePlatform::Headless;
    bool focused = true;
    std::string persistent = "./data";
    std::string cache = "./cache";
    std::string streaming = "./content/StreamingAssets";
    std::string data = "./content";
    std::string lastUrl;
    Application::UrlOpener urlOpener;
    int targetFrameRate = -1;
};
// Built on the first call, so a setter run during another file's static initialization still finds
// the defaults in place.
AppState& S() {
    static AppState state;
    return state;
}
} // namespace

bool Application::runInBackground = false;

const std::string& Application::version() { return S().version; }
void Application::SetVersion(std::string version) { S().version = std::move(version); }
const std::string& Application::productName() { return S().productName; }
void Application::SetProductName(std::string name) { S().productName = std::move(name); }
RuntimePlatform Application::platform() { return S().platform; }
void Application::SetPlatform(RuntimePlatform platform) { S().platform = platform; }
bool Application::isMobilePlatform() {
    return S().platform == RuntimePlatform::Android || S().platform == RuntimePlatform::IPhonePlayer;
}
// Already true while the engine's constructor builds its scenes and hooks, and still true while
// its destructor closes them.
bool Application::isPlaying() { return Engine::Exists(); }
bool Application::isFocused() { return S().focused; }
void Application::SetFocused(bool focused) { S().focused = focused; }
const std::string& Application::persistentDataPath() { return S().persistent; }
void Application::SetPersistentDataPath(std::string path) { S().persistent = std::move(path); }
const std::string& Application::temporaryCachePath() { return S().cache; }
void Application::SetTemporaryCachePath(std::string path) { S().cache = std::move(path); }
const std::string& Application::streamingAssetsPath() { return S().streaming; }
void Application::SetStreamingAssetsPath(std::string path) { S().streaming = std::move(path); }
const std::string& Application::dataPath() { return S().data; }
void Application::SetDataPath(std::string path) { S().data = std::move(path); }

void Application::Quit() {
    if (!Engine::Exists()) return;
    // Runs the OnApplicationQuit callbacks before this call returns; a repeated Quit does not run
    // them again, because the engine remembers that it is quitting.
    Engine::Get().NotifyQuit();
    Engine::Get().RequestQuit();
}

void Application::OpenURL(const std::string& url) {
    Log::Info("Application: open URL " + url);
    S().lastUrl = url;
    if (!S().urlOpener) {
        Log::Warning("Application: nothing on this system opens URLs; " + url + " is not opened");
        return;
    }
    S().urlOpener(url);
}
// An empty function removes the opener, and OpenURL then only records the address and warns.
void Application::SetUrlOpener(UrlOpener opener) { S().urlOpener = std::move(opener); }
const std::string& Application::LastOpenedURL() { return S().lastUrl; }
int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

} // namespace engine
