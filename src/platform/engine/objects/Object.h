#pragma once
// Base of everything the engine can destroy (scene objects, components, assets), and the
// weak handle that reads as empty once its target is destroyed.

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

namespace engine {

class Object;
void DestroyImmediate(Object* object);

// Shared between an object and every handle to it. The object clears `target` when it is
// destroyed (at once, even though the memory goes at the end of the frame).
struct ObjectControl {
    Object* target = nullptr;
    bool freed = false; // the memory is gone (set by the destructor)
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects made with `new` (components, scene objects) come from the engine's block pool,
    // so making and freeing them is cheap and those of one type lie close together.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    // The unsized global forms: not every compiler declares the sized ones by default.
    static void operator delete(void* block, std::size_t, std::align_val_t alignment) noexcept {
        ::operator delete(block, alignment);
    }

    const std::string& GetName() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }
    int GetInstanceID() const { return _instanceId; }
    // False from the moment the object is destroyed.
    bool IsAlive() const { return _alive; }
    const std::shared_ptr<ObjectControl>& Control() const { return _control; }

    // The simple class name (no namespace) of the object's dynamic type.
    std::string TypeName() const;

protected:
    friend void DestroyImmediate(Object* object);
    friend class GameObject;
    // Makes every handle read as empty. Called by the destroy paths.
    void MarkDestroyed() {
        _alive = false;
        _control->target = nullptr;
    }

private:
    std::string _name;
    int _instanceId;
    bool _alive = true; // what the control says, kept here so a check reads no other memory
    std::shared_ptr<ObjectControl> _control;
};

// Weak handle to an engine object. Never dangles: once the target is destroyed it reads
// as empty, compares equal to nullptr and Get() returns nullptr.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target && static_cast<const Object*>(target)->IsAlive()) {
            _control = static_cast<const Object*>(target)->Control();
            _ptr = target;
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return (_control && _control->target) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    void Reset() {
        _control.reset();
        _ptr = nullptr;
    }

    // Handles compare by their live target: two handles to destroyed objects are equal.
    template <typename U> bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    // The handle of a derived type, empty when the target is not one.
    template <typename U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

private:
    std::shared_ptr<ObjectControl> _control;
    T* _ptr = nullptr;
};

// Demangled simple name of a type (namespaces and template arguments dropped).
std::string SimpleTypeName(const std::type_info& type);
template <typename T> std::string SimpleTypeName() { return SimpleTypeName(typeid(T)); }

} // namespace engine
