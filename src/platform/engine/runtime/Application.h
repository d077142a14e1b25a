#pragma once
// What the program knows about the application it runs as: version, platform, folders,
// and quitting. The executable sets these from the content and the command line.

#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, Headless };

class Application {
public:
    static const std::string& version();
    static void SetVersion(std::string version);
    static const std::string& productName();
    static void SetProductName(std::string name);
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool isMobilePlatform();
    static bool isEditor() { return false; }
    // True when this build carries the development tools (the debug preset); release builds
    // answer false and contain none of them.
    static bool developmentTools();
    static bool isPlaying();
    static bool isFocused();
    static void SetFocused(bool focused);

    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static const std::string& temporaryCachePath();
    static void SetTemporaryCachePath(std::string path);
    static const std::string& streamingAssetsPath();
    static void SetStreamingAssetsPath(std::string path);
    static const std::string& dataPath();
    static void SetDataPath(std::string path);

    // Asks the loop to stop after the current frame.
    static void Quit();
    // Hands the address to the system's URL opener (the device services install it); the last
    // address asked for is kept, opened or not.
    static void OpenURL(const std::string& url);
    static const std::string& LastOpenedURL();
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool runInBackground;
};

} // namespace engine
