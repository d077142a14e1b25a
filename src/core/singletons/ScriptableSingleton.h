#pragma once
// The configuration-asset singleton kind: the asset named after T at the resource root, loaded
// on first use; without one, an error and an asset with T's default values.

#include <memory>
#include <string>

#include "core/singletons/SingletonRegistry.h"
#include "platform/assets/Asset.h"
#include "platform/assets/Resources.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/basics/Log.h"

namespace qv {

template <typename T> class ScriptableSingleton : public engine::ScriptableObject {
public:
    static T* Instance() {
        State& s = S();
        if (!s.loaded) {
            s.loaded = true;
            s.instance = LoadConfigAsset();
        }
        return s.instance.get();
    }
    static std::string ScriptableName() { return engine::SimpleTypeName<T>(); }

    static std::shared_ptr<T> LoadConfigAsset() {
        const std::string name = ScriptableName();
        // Without a running engine there is no resource loader to ask.
        if (engine::Engine::Exists())
            if (std::shared_ptr<T> asset = engine::Resources::Load<T>(name)) return asset;
        engine::Log::Error("Can't find resource of " + name);
        return engine::ScriptableObject::CreateInstance<T>();
    }

private:
    struct State {
        std::shared_ptr<T> instance;
        bool loaded = false;
    };
    static State& S() {
        static State state;
        static const bool resetRegistered = [] {
            SingletonRegistry::RegisterReset([] { S() = State{}; });
            return true;
        }();
        (void)resetRegistered;
        return state;
    }
};

} // namespace qv
