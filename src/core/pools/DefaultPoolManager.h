#pragma once
// Keeps one default pool per template name; idle objects wait under this manager's object, which
// lives for the whole process, so they survive scene changes.

#include <memory>
#include <string>
#include <unordered_map>

#include "core/pools/DefaultPoolContainer.h"
#include "core/pools/PoolPreloadInfo.h"
#include "core/singletons/Singleton.h"

namespace qv {

class DefaultPoolManager : public SingletonComponentAutoCreate<DefaultPoolManager> {
public:
    using Container = DefaultPoolContainer<engine::Component>;

    // A template placed in a scene (it has a parent) is handed back as it is. Empty when the
    // pool of that name holds objects of another component type (and nothing leaves the pool).
    template <typename T>
    T* GetFromPool(T* source, engine::Vector3 position, engine::Quaternion rotation, engine::Transform* spawnRoot) {
        if (!source) {
            engine::Log::Error("DefaultPoolManager: no template to take from the pool");
            return nullptr;
        }
        if (source->transform()->parent()) return source;
        Container* container = GetContainer(source);
        // Two templates of one name share a pool. Taking an object of the other type out of it
        // would leave that object switched on under spawnRoot with nobody to give it back.
        if (engine::Component* pooled = container->Source(); pooled && !dynamic_cast<T*>(pooled)) {
            engine::Log::Error("DefaultPoolManager: the pool '" + container->Name() +
                               "' holds objects of another template of the same name; nothing is taken");
            return nullptr;
        }
        engine::Component* made = container->GetObject(position, rotation, spawnRoot);
        T* typed = dynamic_cast<T*>(made);
        if (made && !typed) container->ReturnObject(made); // its template is gone: the idle one goes back
        return typed;
    }

    // An object no pool knows starts a pool of its own name, with itself as template.
    template <typename T> void ReturnObject(T* obj) {
        if (!obj) return;
        if (IsLeavingTheScene(obj)) {
            engine::Log::Warning("DefaultPoolManager: '" + obj->GetName() +
                                 "' is being destroyed; it is not taken back");
            return;
        }
        GetContainer(obj)->ReturnObject(obj);
    }

    template <typename T> void PoolPreload(const PoolPreloadInfo<T>& info) {
        if (!info.PoolObject) {
            engine::Log::Error("DefaultPoolManager: a preload without a template");
            return;
        }
        GetContainer(info.PoolObject.get())->Initialize(info.Config);
    }

    // The pool of a template name, or null.
    Container* FindContainer(const std::string& name) const;
    int ContainerCount() const { return static_cast<int>(_containers.size()); }

private:
    Container* GetContainer(engine::Component* source);

    std::unordered_map<std::string, std::unique_ptr<Container>> _containers;
};

} // namespace qv
