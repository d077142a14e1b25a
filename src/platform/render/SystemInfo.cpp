/*
 * Answers questions about the device from one shared set of overrides first and from the Linux
 * host second. Each setter fills one optional in that set, and the matching getter asks the host
 * only while its optional is empty. ResetToHost empties the whole set at once. The processor count
 * has no override.
 */
#include "platform/render/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

namespace engine {

namespace {
// Optionals keep "not overridden" apart from a value that was set to zero or to an empty text.
struct Facts {
    std::optional<int> memory;
    std::optional<std::string> os, model, locale;
};
Facts& Overrides() {
    static Facts facts;
    return facts;
}

int HostMemory() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    long kb = 0;
    // Each line is read as a key and a number, and the rest of it is skipped. "MemTotal: 16384256
    // kB" gives 16384256 / 1024 = 16000 megabytes; without such a line the result is 4096.
    while (in >> key >> kb) {
        if (key == "MemTotal:") return static_cast<int>(kb / 1024);
        in.ignore(256, '\n');
    }
    return 4096;
}

std::string HostLocale() {
    // "pt_BR.UTF-8" or "de_DE@euro" becomes "pt-BR" / "de-DE"; "C" and "POSIX" mean English.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string text(value);
        text = text.substr(0, text.find_first_of(".@"));
        // The encoding is cut off before this test, so "C.UTF-8" also ends the search and gives
        // "en-US", even when a later variable names a language.
        if (text == "C" || text == "POSIX") break;
        for (char& c : text)
            if (c == '_') c = '-';
        return text;
    }
    return "en-US";
}
} // namespace

int SystemInfo::systemMemorySize() {
    static const int host = HostMemory();
    return Overrides().memory.value_or(host);
}
void SystemInfo::SetSystemMemorySize(int megabytes) { Overrides().memory = megabytes; }

std::string SystemInfo::operatingSystem() {
    if (Overrides().os) return *Overrides().os;
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}
void SystemInfo::SetOperatingSystem(std::string text) { Overrides().os = std::move(text); }

std::string SystemInfo::deviceModel() {
    if (Overrides().model) return *Overrides().model;
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    if (in && std::getline(in, model) && !model.empty()) return model;
    return "PC";
}
void SystemInfo::SetDeviceModel(std::string text) { Overrides().model = std::move(text); }

std::string SystemInfo::deviceLocale() { return Overrides().locale ? *Overrides().locale : HostLocale(); }
void SystemInfo::SetDeviceLocale(std::string locale) { Overrides().locale = std::move(locale); }

int SystemInfo::processorCount() {
    const unsigned n = std::thread::hardware_concurrency();
    // The standard library returns 0 when it cannot tell the count; callers get at least 1.
    return n == 0 ? 1 : static_cast<int>(n);
}

void SystemInfo::ResetToHost() { Overrides() = {}; }

} // namespace engine
