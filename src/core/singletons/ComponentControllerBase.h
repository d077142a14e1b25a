#pragma once
// A scene component driven by a main controller of type T, which hands itself over through
// Initialize. A controller that is an engine object is held by a weak handle, so a destroyed
// controller reads as empty instead of dangling.

#include <memory>
#include <type_traits>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace qv {

template <typename T> class ComponentControllerBase : public engine::Behaviour {
public:
    using MainHandle =
        std::conditional_t<std::is_base_of_v<engine::Object, T>, engine::Ref<T>, std::shared_ptr<T>>;

    // Main is kept after Dispose.
    void Initialize(MainHandle controller) {
        _main = std::move(controller);
        InitializeImpl();
    }
    void Dispose() { DisposeImpl(); }

    T* Main() const {
        if constexpr (std::is_base_of_v<engine::Object, T>)
            return _main.Get();
        else
            return _main.get();
    }

protected:
    virtual void InitializeImpl() {}
    virtual void DisposeImpl() {}

private:
    MainHandle _main{};
};

} // namespace qv
