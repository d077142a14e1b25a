#pragma once
// Switches the C locale to one that writes a decimal comma, so tests can show that number
// texts never follow the machine's locale. When none is installed, one is built from the
// system's locale sources into a temporary folder (glibc reads it through LOCPATH).

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace qvtest {

inline const char* SwitchToCommaLocale() {
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"};
    for (const char* name : names)
        if (std::setlocale(LC_ALL, name) != nullptr) return name;
    const auto dir = std::filesystem::temp_directory_path() / "qv_test_locales";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string target = (dir / "de_DE.UTF-8").string();
    if (!std::filesystem::exists(target, ec)) {
        const std::string command = "localedef -i de_DE -f UTF-8 '" + target + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0 && !std::filesystem::exists(target, ec)) return nullptr;
    }
    ::setenv("LOCPATH", dir.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr ? "de_DE.UTF-8" : nullptr;
}

} // namespace qvtest
