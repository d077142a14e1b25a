#pragma once
// Singletons live for the whole process. The engine instance is the process's lifetime for
// them: when it goes, every singleton forgets its instance, so a test (or a restarted
// engine) begins with none. Also the place where the singletons reach the resource loader.

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Object;
} // namespace engine

namespace qv {

class SingletonRegistry {
public:
    // Registers a reset of one singleton kind's static state (once per kind).
    static void RegisterReset(std::function<void()> reset);
    // Forgets every instance (plain singletons are deleted). Runs when the engine goes.
    static void ResetAll();

    // Instantiates the template at the resource path, or returns nullptr when there is none.
    static engine::GameObject* InstantiateTemplate(const std::string& resourcePath);
};

} // namespace qv
