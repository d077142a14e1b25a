/*
 * Gives engine objects their identity, storage and liveness record. The constructor takes the next
 * instance id and points a shared ObjectControl at the object; the destructor clears that pointer.
 * Handles share the control, so it outlives the object and they read empty.
 */
#include "platform/engine/objects/Object.h"
#include "platform/engine/objects/BlockPool.h"
#include "platform/engine/objects/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace engine {

namespace {
int g_nextInstanceId = 1;

constexpr bool UsePool = BlockPool::ForEngineObjects;

std::shared_ptr<ObjectControl> MakeControl() {
    if constexpr (UsePool) return std::allocate_shared<ObjectControl>(BlockPoolAllocator<ObjectControl>());
    return std::make_shared<ObjectControl>();
}
} // namespace

void* Object::operator new(std::size_t size) {
    if constexpr (UsePool) return BlockPool::Shared().Allocate(size);
    return ::operator new(size);
}

// Free gets the size that Allocate got: the virtual destructor makes delete pass that of the
// dynamic type, even through an Object pointer.
void Object::operator delete(void* block, std::size_t size) noexcept {
    if constexpr (UsePool) {
        BlockPool::Shared().Free(block, size);
        return;
    }
    ::operator delete(block);
}

Object::Object() : _instanceId(g_nextInstanceId++), _control(MakeControl()) { _control->target = this; }

Object::~Object() {
    _alive = false;
    _control->target = nullptr;
    _control->freed = true;
}

std::string Object::TypeName() const { return SimpleTypeName(typeid(*this)); }

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // A name that cannot be demangled is returned in its raw form.
    std::string full = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    return full;
}

std::string SimpleTypeName(const std::type_info& type) {
    const std::string full = DemangledTypeName(type);
    // Drop template arguments, then the namespace.
    const auto angle = full.find('<');
    // Arguments go first, since a "::" inside them would mislead rfind: a::Box<b::Item> becomes
    // a::Box, then Box.
    std::string base = angle == std::string::npos ? full : full.substr(0, angle);
    const auto colon = base.rfind("::");
    std::string name = colon == std::string::npos ? base : base.substr(colon + 2);
    return name;
}

} // namespace engine
