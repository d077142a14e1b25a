/*
 * Numbers each object from one process-wide counter and turns runtime types into short readable
 * names.
 */
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace engine {

namespace {
int g_nextInstanceId = 1;
}

Object::Object() : _instanceId(g_nextInstanceId++), _control(std::make_shared<ObjectControl>()) {
    _control->target = this;
}

Object::~Object() {
    _alive = false;
    // Whoever still shares the control block after this sees a null target and the freed mark
    // instead of a dangling pointer.
    _control->target = nullptr;
    _control->freed = true;
}

std::string Object::TypeName() const { return SimpleTypeName(typeid(*this)); }

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled) ? demangled : type.name();
    // The demangler allocates with malloc, so the buffer is freed here; free accepts the null left
    // by a failure.
    std::free(demangled);
    return full;
}

std::string SimpleTypeName(const std::type_info& type) {
    const std::string full = DemangledTypeName(type);
    // Drop template arguments, then the namespace.
    const auto angle = full.find('<');
    // Cutting at '<' first keeps a "::" inside the arguments out of the search: a::Box<b::Item>
    // gives Box.
    std::string base = angle == std::string::npos ? full : full.substr(0, angle);
    const auto colon = base.rfind("::");
    std::string name = colon == std::string::npos ? base : base.substr(colon + 2);
    return name;
}

} // namespace engine
