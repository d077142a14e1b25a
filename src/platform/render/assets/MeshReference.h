#pragma once
// How content names a mesh: "Builtin/Cube" (and the other primitives) for the shared
// built-in shapes, otherwise an ordinary asset reference ("Meshes/Rock" -> Rock.mesh.json).
// Every file that reads or writes a mesh field must see this codec, so it lives with Mesh.

#include <memory>
#include <string>

#include "platform/reflect/Codec.h"
#include "platform/render/assets/Mesh.h"

namespace engine {

class MeshReference {
public:
    // The built-in primitive of a "Builtin/<Type>" name; null for any other text.
    static std::shared_ptr<Mesh> FindBuiltin(const std::string& name);
    // "Builtin/<Type>" when the mesh is one of the shared primitives, else empty.
    static std::string BuiltinName(const Mesh* mesh);
};

template <> struct CustomCodec<std::shared_ptr<Mesh>> {
    static constexpr bool enabled = true;
    static void Read(const nlohmann::json& value, std::shared_ptr<Mesh>& out, ReadContext& context);
    static nlohmann::json Write(const std::shared_ptr<Mesh>& in, WriteContext& context);
};

} // namespace engine
