/*
 * Registers the asset classes for reflection, makes configuration assets from a class name and
 * writes them as JSON text.
 */
#include "platform/assets/Asset.h"

#include "platform/engine/basics/Log.h"
#include "platform/reflect/Serializer.h"
#include "platform/reflect/TypeBuilder.h"

namespace engine {

QV_REFLECT_TYPE(Asset, Object);
QV_REFLECT_TYPE(ScriptableObject, Asset);
QV_REFLECT_TYPE(TextAsset, Asset);

std::shared_ptr<ScriptableObject> ScriptableObject::CreateInstance(std::string_view typeName) {
    const TypeInfo* base = TypeRegistry::Get().Find<ScriptableObject>();
    void* raw = TypeRegistry::Get().CreateAs(typeName, base);
    if (!raw) return nullptr;
    // The cast from void* adjusts nothing, so the pointer must already address the
    // ScriptableObject part. The shared_ptr takes ownership at once, before the name is set.
    std::shared_ptr<ScriptableObject> instance(static_cast<ScriptableObject*>(raw));
    instance->SetName(std::string(typeName));
    return instance;
}

std::string ScriptableObject::ToJsonText() const {
    WriteContext context;
    nlohmann::json json = {{"type", TypeName()}, {"name", GetName()}};
    // update overwrites equal keys, so a reflected field called type or name would replace the
    // header value.
    json.update(Serializer::WriteObject(*this, context));
    return json.dump(2);
}

} // namespace engine
