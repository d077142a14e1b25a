#pragma once
// Code that runs at application start, outside any scene: before the first scene loads
// (the GUID map, services that scenes expect) or right after it. Registered from a .cpp:
//   QV_RUNTIME_INITIALIZE(BeforeSceneLoad, [] { GuidUtils::Parse(); });
// The executable runs each list once, in registration order; a failing entry is logged and
// the others still run.

#include <functional>
#include <string>

namespace engine {

enum class RuntimeInitializeLoadType { BeforeSceneLoad, AfterSceneLoad };

class RuntimeInitialize {
public:
    static void Register(RuntimeInitializeLoadType when, std::string name, std::function<void()> fn);
    // Runs the entries of that kind not run yet; returns how many ran.
    static int Run(RuntimeInitializeLoadType when);
};

struct RuntimeInitializeRegistration {
    RuntimeInitializeRegistration(RuntimeInitializeLoadType when, const char* name, std::function<void()> fn) {
        RuntimeInitialize::Register(when, name, std::move(fn));
    }
};

} // namespace engine

#define QV_RUNTIME_INITIALIZE_CONCAT_INNER(a, b) a##b
#define QV_RUNTIME_INITIALIZE_CONCAT(a, b) QV_RUNTIME_INITIALIZE_CONCAT_INNER(a, b)
#define QV_RUNTIME_INITIALIZE(when, fn)                                                            \
    [[maybe_unused]] static const ::engine::RuntimeInitializeRegistration QV_RUNTIME_INITIALIZE_CONCAT( \
        qvRuntimeInitialize_, __COUNTER__)(::engine::RuntimeInitializeLoadType::when, __FILE__, fn)
