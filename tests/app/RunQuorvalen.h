#pragma once
// Runs the built executable with arguments and collects its exit code and output.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace qvtest {

struct QuorvalenResult {
    int code = -1;
    std::string output;
};

// The executable sits one folder above the test binaries.
inline std::filesystem::path QuorvalenExecutable() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "quorvalen";
}

// A run that hangs is ended after `timeoutSeconds` (and reads as exit code 124).
// `environment`: a command that sets the environment and runs the rest ("env -u DISPLAY").
inline QuorvalenResult RunQuorvalen(const std::string& arguments, const std::string& environment = {},
                                    int timeoutSeconds = 60) {
    const std::string command = environment + " timeout -k 5 " + std::to_string(timeoutSeconds) + " " +
                                QuorvalenExecutable().string() + " " + arguments + " 2>&1";
    QuorvalenResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    const int status = ::pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace qvtest
