/*
 * Looks up the registered type of an object's dynamic class and hands its fields to the record
 * routines for reading, writing or copying. An unregistered class gives an error on read, an empty
 * object on write and false on copy.
 */
#include "platform/reflect/Serializer.h"

namespace engine {

bool Serializer::ReadObject(Object& object, const nlohmann::json& value, ReadContext& context,
                            std::initializer_list<std::string_view> reserved) {
    const TypeInfo* type = TypeRegistry::Get().TypeOf(object);
    if (!type) {
        context.Error("class " + object.TypeName() + " is not registered for reflection");
        return false;
    }
    // The cast to void* gives the address of the complete object, which the field accessors cast
    // straight back to the registered class.
    reflect_detail::ReadRecord(*type, dynamic_cast<void*>(&object), value, context, reserved);
    return true;
}

nlohmann::json Serializer::WriteObject(const Object& object, WriteContext& context) {
    const TypeInfo* type = TypeRegistry::Get().TypeOf(object);
    if (!type) return nlohmann::json::object();
    return reflect_detail::WriteRecord(*type, dynamic_cast<const void*>(&object), context);
}

bool Serializer::CopyObject(const Object& from, Object& to, CopyContext& context) {
    const TypeInfo* type = TypeRegistry::Get().TypeOf(from);
    if (!type || TypeRegistry::Get().TypeOf(to) != type) return false;
    reflect_detail::CopyRecord(*type, dynamic_cast<const void*>(&from), dynamic_cast<void*>(&to), context);
    return true;
}

} // namespace engine
