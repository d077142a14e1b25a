#pragma once
// Facts about the device: memory, operating system, model and locale. Read from the host
// once; tests and the device stand-ins override them.

#include <string>

namespace engine {

class SystemInfo {
public:
    // Megabytes of system memory.
    static int systemMemorySize();
    static void SetSystemMemorySize(int megabytes);
    static std::string operatingSystem();
    static void SetOperatingSystem(std::string text);
    static std::string deviceModel();
    static void SetDeviceModel(std::string text);
    // The device locale as language-country ("pt-BR"), or the language alone when the host
    // gives no country.
    static std::string deviceLocale();
    static void SetDeviceLocale(std::string locale);
    static int processorCount();
    // Forgets every override and reads the host again.
    static void ResetToHost();
};

} // namespace engine
