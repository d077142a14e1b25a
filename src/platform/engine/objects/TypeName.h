#pragma once
// The readable name of a C++ type ("qv::Save::Foo<int>"), as the compiler spells it; the
// simple class names of objects and the dotted names of the type registry are cut from it.

#include <string>
#include <typeinfo>

namespace engine {

std::string DemangledTypeName(const std::type_info& type);

} // namespace engine
