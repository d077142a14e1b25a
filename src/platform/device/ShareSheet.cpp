/*
 * Reads a file whole at the moment of sharing and appends its path and contents to one
 * process-wide list, which Requests copies out and Reset empties; a mutex kept beside the list
 * guards it.
 */
#include "platform/device/ShareSheet.h"

#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/engine/basics/Log.h"

namespace engine {

namespace {
struct State {
    std::mutex mutex;
    std::vector<ShareSheet::Request> requests;
};
State& S() {
    static State state;
    return state;
}
} // namespace

bool ShareSheet::ShareFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("ShareSheet: cannot read \"" + path + "\"; nothing shared");
        return false;
    }
    Request request{path, std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>())};
    // The file is read before the lock is taken, so a slow read does not hold up other callers.
    std::lock_guard<std::mutex> lock(S().mutex);
    S().requests.push_back(std::move(request));
    return true;
}

std::vector<ShareSheet::Request> ShareSheet::Requests() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().requests;
}

void ShareSheet::Reset() {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().requests.clear();
}

} // namespace engine
