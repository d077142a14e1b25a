#pragma once
// The five singleton kinds. A service derives from exactly one of them with itself as the
// type argument and is reached only through its static Instance().
//   Singleton<T>                    a plain object, new on first use
//   SingletonComponent<T>           a component: the active scene object named after T, else
//                                   the template "Prefabs/" + T, else a new scene object
//   SingletonComponentAutoCreate<T> a component on a new scene object named after T
//   SingletonComponentResource<T>   a component from the template "Prefabs/" + T only
// (ScriptableSingleton<T>, the configuration-asset kind, lives in ScriptableSingleton.h.)

#include <functional>
#include <memory>
#include <string>

#include "core/state/IGameInitializeEntity.h"
#include "core/singletons/IInitable.h"
#include "core/singletons/SingletonRegistry.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"

namespace qv {

template <typename T> class Singleton : public IInitable, public GameLoading::IGameInitializeEntity {
public:
    virtual ~Singleton() = default;

    static T* Instance() {
        State& s = S();
        if (!s.instance) {
            if (s.creating) {
                engine::Log::Error("Singleton " + engine::SimpleTypeName<T>() +
                                   ": Instance read while it is being created");
                return nullptr;
            }
            s.creating = true;
            std::unique_ptr<T> created = Create();
            s.creating = false;
            s.instance = std::move(created);
            s.instance->PostInitialize();
        }
        return s.instance.get();
    }
    static bool HasInstance() { return S().hasInstance; }

    void Initialize() override {}
    virtual void PostInitialize() {}
    void DummyCall() {}
    engine::Task<void> LoadingAwait() override { return engine::Task<void>::CompletedTask(); }
    bool IsCreated() const override { return false; }
    void CreateInitializeEntity() override { Instance(); }

protected:
    Singleton() = default;

private:
    struct State {
        std::unique_ptr<T> instance;
        bool hasInstance = false;
        bool creating = false;
        bool resetRegistered = false;
    };
    static State& S() {
        static State state;
        if (!state.resetRegistered) {
            state.resetRegistered = true;
            SingletonRegistry::RegisterReset([] {
                State& st = S();
                auto old = std::move(st.instance);
                st.instance.reset();
                st.hasInstance = false;
                st.creating = false;
                old.reset();
            });
        }
        return state;
    }
    static std::unique_ptr<T> Create() {
        std::unique_ptr<T> made(new T());
        made->Initialize();
        S().hasInstance = true;
        return made;
    }
};

// Shared part of the component kinds.
template <typename T> class SingletonComponentBase : public engine::Behaviour, public IInitable {
public:
    void Initialize() override {}
    virtual void DummyCall() {}
    virtual engine::Task<void> LoadingAwait() { return engine::Task<void>::CompletedTask(); }
    // Runs before the component's first frame.
    void Start() override {}

    static void FinishCreate(T* result) {
        if (!result) return;
        engine::DontDestroyOnLoad(result->gameObject());
        result->Initialize();
    }
    static T* CreateExisted(T* existed) {
        FinishCreate(existed);
        return existed;
    }
};

namespace detail {
// The lazy holder of a component singleton: runs its creation once and keeps the result,
// also when it is empty.
template <typename T> struct ComponentHolder {
    std::function<T*()> create;
    engine::Ref<T> value;
    bool created = false;
    bool resetRegistered = false;
    T* Get() {
        if (!created) {
            created = true;
            auto make = create;
            value = engine::Ref<T>(make ? make() : nullptr);
        }
        return value.Get();
    }
};

template <typename T, typename Kind> ComponentHolder<T>& Holder() {
    static ComponentHolder<T> holder;
    if (!holder.resetRegistered) {
        holder.resetRegistered = true;
        holder.create = [] { return Kind::Create(); };
        SingletonRegistry::RegisterReset([] {
            ComponentHolder<T>& h = Holder<T, Kind>();
            h.value.Reset();
            h.created = false;
            h.create = [] { return Kind::Create(); };
        });
    }
    return holder;
}

template <typename T> T* NewSingletonObject() {
    auto* go = engine::GameObject::Create(engine::SimpleTypeName<T>());
    return go->template AddComponent<T>();
}
} // namespace detail

// Shared shape of the three component kinds; Kind supplies Create().
template <typename T, typename Kind>
class SingletonComponentKind : public SingletonComponentBase<T>, public GameLoading::IGameInitializeEntity {
public:
    static T* Instance() { return detail::Holder<T, Kind>().Get(); }
    static bool HasInstance() { return detail::Holder<T, Kind>().created; }
    bool IsCreated() const override { return HasInstance(); }
    engine::Task<void> LoadingAwait() override { return engine::Task<void>::CompletedTask(); }
    void CreateInitializeEntity() override {
        T* self = dynamic_cast<T*>(this);
        if (!self) return;
        auto& holder = detail::Holder<T, Kind>();
        engine::Ref<T> ref(self);
        holder.created = false;
        holder.create = [ref]() { return SingletonComponentBase<T>::CreateExisted(ref.Get()); };
        if (T* instance = Instance()) instance->DummyCall();
    }
};

template <typename T> class SingletonComponent : public SingletonComponentKind<T, SingletonComponent<T>> {
public:
    static constexpr const char* ResourcesPath = "Prefabs/";
    static T* Create() {
        const std::string name = engine::SimpleTypeName<T>();
        if (engine::GameObject* found = engine::GameObject::Find(name)) {
            T* component = found->GetComponent<T>();
            SingletonComponentBase<T>::FinishCreate(component);
            return component;
        }
        if (engine::GameObject* copy = SingletonRegistry::InstantiateTemplate(ResourcesPath + name)) {
            T* component = copy->GetComponent<T>();
            SingletonComponentBase<T>::FinishCreate(component);
            return component;
        }
        T* made = detail::NewSingletonObject<T>();
        SingletonComponentBase<T>::FinishCreate(made);
        return made;
    }
};

template <typename T>
class SingletonComponentAutoCreate : public SingletonComponentKind<T, SingletonComponentAutoCreate<T>> {
public:
    static T* Create() {
        T* made = detail::NewSingletonObject<T>();
        SingletonComponentBase<T>::FinishCreate(made);
        return made;
    }
};

template <typename T>
class SingletonComponentResource : public SingletonComponentKind<T, SingletonComponentResource<T>> {
public:
    static constexpr const char* ResourcesPath = "Prefabs/";
    static T* Create() {
        const std::string name = engine::SimpleTypeName<T>();
        engine::GameObject* copy = SingletonRegistry::InstantiateTemplate(ResourcesPath + name);
        T* component = copy ? copy->GetComponent<T>() : nullptr;
        if (!component) {
            // A template without the component counts as missing; its copy is not left behind.
            if (copy) engine::Destroy(copy);
            engine::Log::Error("No file in \"Resources/Prefabs/\" for singleton named " + name);
            return nullptr;
        }
        SingletonComponentBase<T>::FinishCreate(component);
        return component;
    }
};

} // namespace qv
