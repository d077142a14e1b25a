/*
 * Keeps one process-wide list of start-up callbacks and runs those of a requested kind in
 * registration order, each at most once.
 */
#include "platform/engine/runtime/RuntimeInitialize.h"

#include <vector>

#include "platform/engine/basics/Log.h"

namespace engine {

namespace {
struct Entry {
    RuntimeInitializeLoadType when;
    std::string name;
    std::function<void()> fn;
    bool ran = false;
};
// Built on the first call, so static initialisers in other source files can register whatever
// order they run in.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

void RuntimeInitialize::Register(RuntimeInitializeLoadType when, std::string name, std::function<void()> fn) {
    Entries().push_back({when, std::move(name), std::move(fn)});
}

int RuntimeInitialize::Run(RuntimeInitializeLoadType when) {
    int ran = 0;
    // By index: an entry may register more.
    for (std::size_t i = 0; i < Entries().size(); ++i) {
        if (Entries()[i].when != when || Entries()[i].ran) continue;
        // Marked before the call, so an entry that throws or calls Run itself is not repeated.
        Entries()[i].ran = true;
        // Copied because a Register inside the call may reallocate the vector.
        auto fn = Entries()[i].fn;
        const std::string name = Entries()[i].name;
        ++ran;
        try {
            if (fn) fn();
        } catch (const std::exception& e) {
            Log::Error("Exception in start-up code of " + name + ": " + e.what());
        } catch (...) {
            Log::Error("Unknown exception in start-up code of " + name);
        }
    }
    return ran;
}

} // namespace engine
