/*
 * Turns mesh fields into JSON and back, with one table pairing the built-in names with their
 * primitive types. Read and Write try the built-in names first and leave other meshes to the
 * general object reference functions. Both directions rest on Mesh::GetPrimitive returning the
 * same object each time.
 */
#include "platform/render/assets/MeshReference.h"

#include <utility>

namespace engine {
namespace {

constexpr std::pair<const char*, PrimitiveType> kBuiltins[] = {
    {"Builtin/Cube", PrimitiveType::Cube},         {"Builtin/Sphere", PrimitiveType::Sphere},
    {"Builtin/Capsule", PrimitiveType::Capsule},   {"Builtin/Cylinder", PrimitiveType::Cylinder},
    {"Builtin/Plane", PrimitiveType::Plane},       {"Builtin/Quad", PrimitiveType::Quad},
};

} // namespace

std::shared_ptr<Mesh> MeshReference::FindBuiltin(const std::string& name) {
    for (const auto& [builtin, type] : kBuiltins)
        if (name == builtin) return Mesh::GetPrimitive(type);
    return nullptr;
}

// Compares addresses, not shapes, so a mesh from CreatePrimitive or a copy of a primitive gives an
// empty name. The search also builds the primitives it passes that are not cached yet.
std::string MeshReference::BuiltinName(const Mesh* mesh) {
    if (!mesh) return {};
    for (const auto& [builtin, type] : kBuiltins)
        if (Mesh::GetPrimitive(type).get() == mesh) return builtin;
    return {};
}

void CustomCodec<std::shared_ptr<Mesh>>::Read(const nlohmann::json& value, std::shared_ptr<Mesh>& out,
                                              ReadContext& context) {
    // Any text starting with "Builtin/" is settled here. An unknown one is an error that leaves
    // `out` as it was, and it is not tried as an asset.
    if (value.is_string() && value.get<std::string>().rfind("Builtin/", 0) == 0) {
        if (auto builtin = MeshReference::FindBuiltin(value.get<std::string>()))
            out = std::move(builtin);
        else
            context.Error("unknown built-in mesh '" + value.get<std::string>() + "'");
        return;
    }
    std::shared_ptr<Object> keep;
    // A null object can mean a failed lookup or an empty reference. Only a risen error count marks
    // the failure, which keeps the old value; an empty reference clears the field.
    const int before = context.ErrorCount();
    Object* object = reflect_detail::ResolveObjectReference(value, context, keep);
    if (context.ErrorCount() != before) return;
    if (!object) {
        out.reset();
        return;
    }
    auto* mesh = dynamic_cast<Mesh*>(object);
    // `keep` is the shared owner of an asset. A mesh that comes without one cannot be held by a
    // shared pointer.
    if (!mesh || !keep) {
        context.Error(mesh ? "a scene object cannot be held as an asset"
                           : "the referenced " + object->TypeName() + " '" + object->GetName() + "' is not a Mesh");
        return;
    }
    // This shares ownership with `keep` while pointing at the Mesh, so the asset lives as long as
    // the field holds it.
    out = std::shared_ptr<Mesh>(keep, mesh);
}

nlohmann::json CustomCodec<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& in, WriteContext& context) {
    if (!in) return nullptr;
    if (std::string builtin = MeshReference::BuiltinName(in.get()); !builtin.empty()) return builtin;
    std::shared_ptr<Object> owner(in, static_cast<Object*>(in.get()));
    return reflect_detail::WriteObjectReference(in.get(), &owner, context);
}

} // namespace engine
