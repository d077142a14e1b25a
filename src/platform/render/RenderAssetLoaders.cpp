// Lets content name render assets by resource path:
//   "Textures/Stone"   -> Resources/Textures/Stone.png
//   "Sprites/Coin"     -> Resources/Sprites/Coin.sprite.json
//       {"texture": "Textures/Coins", "rect": {"x": 0, "y": 0, "width": 32, "height": 32},
//        "pivot": [0.5, 0.5], "pixelsPerUnit": 100}          (no rect: the whole texture)
//   "Materials/Red"    -> Resources/Materials/Red.material.json
//       {"shader": "Unlit/Color", "color": {"r": 1, "g": 0, "b": 0, "a": 1},
//        "mainTexture": "Textures/Stone", "renderQueue": 3000, "keywords": ["_EMISSION"],
//        "enableInstancing": false,
//        "properties": {"_Glossiness": 0.5, "_EmissionColor": {"r": 1, "g": 1, "b": 1, "a": 1},
//                       "_Tiling": [1, 1, 0, 0], "_DetailTex": "Textures/Noise"}}
//       (a property is a float, colour, vector or texture by its JSON form)
//   "Meshes/Ramp"      -> Resources/Meshes/Ramp.mesh.json
//       {"vertices": [[0,0,0], [0,1,0], [1,0,0]], "triangles": [0, 1, 2],
//        "normals": [...], "uv": [...], "colors": [...]}   (no normals: computed)
// Mistakes in the JSON files are logged as "<file>: <JSON path>: <reason>" and keep the
// neutral value, like any other content file.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/Content.h"
#include "platform/assets/Resources.h"
#include "platform/reflect/Codec.h"
#include "platform/reflect/Serializer.h"
#include "platform/render/assets/Material.h"
#include "platform/render/assets/Mesh.h"
#include "platform/render/assets/Shader.h"
#include "platform/render/assets/Sprite.h"
#include "platform/render/assets/Texture2D.h"

namespace engine {
namespace {

// The last argument turns off exceptions, so bad syntax comes back as a discarded value. Valid
// JSON of another form, such as [1, 2], ends in the same error. A false return makes the loaders
// give up with null, whereas a mistake inside a field is only logged and the asset is still
// returned.
bool ParseObject(const std::string& bytes, nlohmann::json& json, std::string& error) {
    json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a valid JSON object";
        return false;
    }
    return true;
}

std::shared_ptr<Object> LoadTexture(const std::string& file, const std::string& bytes, std::string& error) {
    auto texture = std::make_shared<Texture2D>();
    texture->SetName(Content::Describe(file)); // so that a decoding error names the file
    // The image is decoded from unsigned bytes, so the string's contents are copied into a byte
    // vector first. When decoding fails the half-made texture is dropped.
    if (!texture->LoadImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()))) {
        error = "not a readable PNG file";
        return nullptr;
    }
    return texture;
}

// Begins with a sprite that has no texture and lets the Serializer apply the JSON to it, unlike
// materials and meshes, whose keys are matched by hand below. Field mistakes go to the context and
// not to `error`, so the sprite is returned either way.
std::shared_ptr<Object> LoadSprite(const std::string& file, const std::string& bytes, std::string& error) {
    nlohmann::json json;
    if (!ParseObject(bytes, json, error)) return nullptr;
    auto sprite = Sprite::Create(nullptr);
    ReadContext context(Content::Describe(file));
    Serializer::ReadObject(*sprite, json, context);
    return sprite;
}

// Picks the kind of property from the JSON form alone: 0.5 is a float, [1, 1, 0, 0] a vector, an
// object with "r" a colour, and a string, null or other object a texture. The colour test must
// come before the general object test, or colours would be read as textures.
void ReadMaterialProperty(Material& material, const std::string& name, const nlohmann::json& value,
                          ReadContext& context) {
    if (value.is_number()) {
        float number = 0;
        ReadValue(value, number, context);
        material.SetFloat(name, number);
    } else if (value.is_array()) {
        Vector4 vector{0};
        // The context gathers errors for the whole file, so only a count that has not moved shows
        // that this read went well. After a failed read the property is not set.
        const int before = context.ErrorCount();
        ReadValue(value, vector, context);
        if (context.ErrorCount() == before) material.SetVector(name, vector);
    } else if (value.is_object() && value.contains("r")) {
        Color color = Color::White();
        const int before = context.ErrorCount();
        ReadValue(value, color, context);
        if (context.ErrorCount() == before) material.SetColor(name, color);
    } else if (value.is_string() || value.is_object() || value.is_null()) {
        std::shared_ptr<Texture2D> texture;
        const int before = context.ErrorCount();
        ReadValue(value, texture, context);
        if (context.ErrorCount() == before) material.SetTexture(name, texture);
    } else {
        // Of the JSON forms, only true and false get this far.
        context.Error("expected a number, a colour, a vector or a texture");
    }
}

std::shared_ptr<Object> LoadMaterial(const std::string& file, const std::string& bytes, std::string& error) {
    nlohmann::json json;
    if (!ParseObject(bytes, json, error)) return nullptr;
    ReadContext context(Content::Describe(file));
    std::shared_ptr<Shader> shader;
    // The shader is read ahead of the loop because the material is constructed with it.
    // nlohmann::json walks keys in alphabetical order, so the loop would meet "color" and
    // "properties" before "shader".
    if (auto s = json.find("shader"); s != json.end()) {
        auto step = context.Key("shader");
        std::string name;
        ReadValue(*s, name, context);
        shader = Shader::Find(name);
        // An empty name is not reported as unknown.
        if (!shader && !name.empty()) context.Error("unknown shader '" + name + "', using \"Standard\"");
    }
    auto material = std::make_shared<Material>(shader);
    for (auto it = json.begin(); it != json.end(); ++it) {
        // The step is kept in a variable so that the key stays part of the error path while its
        // value is read.
        auto step = context.Key(it.key());
        const std::string& key = it.key();
        if (key == "shader") continue;
        if (key == "color") {
            // Starts from the colour the new material already has.
            Color color = material->color();
            const int before = context.ErrorCount();
            ReadValue(*it, color, context);
            if (context.ErrorCount() == before) material->SetColor(color);
        } else if (key == "mainTexture") {
            // Takes the same route as an entry of "properties". If that object names "_MainTex"
            // too, its value wins, since "properties" sorts after "mainTexture".
            ReadMaterialProperty(*material, "_MainTex", *it, context);
        } else if (key == "renderQueue") {
            int queue = -1;
            const int before = context.ErrorCount();
            ReadValue(*it, queue, context);
            if (context.ErrorCount() == before) material->SetRenderQueue(queue);
        } else if (key == "enableInstancing") {
            ReadValue(*it, material->enableInstancing, context);
        } else if (key == "keywords") {
            std::vector<std::string> keywords;
            ReadValue(*it, keywords, context);
            for (const auto& keyword : keywords) material->EnableKeyword(keyword);
        } else if (key == "properties") {
            // Checked before the loop because p.key() throws in nlohmann::json when the value is
            // not an object.
            if (!it->is_object()) {
                context.Error("expected an object of named properties");
                continue;
            }
            for (auto p = it->begin(); p != it->end(); ++p) {
                // Nested inside the step for "properties", so an error names both the group and
                // the property.
                auto inner = context.Key(p.key());
                ReadMaterialProperty(*material, p.key(), *p, context);
            }
        } else {
            context.Error("unknown field '" + key + "' of a material");
        }
    }
    return material;
}

// Collects all arrays first and hands them to the mesh afterwards in a fixed order. The triangles
// are checked against the vertices, yet in the alphabetical walk "triangles" comes before
// "vertices", so setting them as they are read would check against an empty mesh.
std::shared_ptr<Object> LoadMesh(const std::string& file, const std::string& bytes, std::string& error) {
    nlohmann::json json;
    if (!ParseObject(bytes, json, error)) return nullptr;
    ReadContext context(Content::Describe(file));
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    for (auto it = json.begin(); it != json.end(); ++it) {
        auto step = context.Key(it.key());
        if (it.key() == "vertices") ReadValue(*it, vertices, context);
        else if (it.key() == "normals") ReadValue(*it, normals, context);
        else if (it.key() == "uv") ReadValue(*it, uv, context);
        else if (it.key() == "colors") ReadValue(*it, colors, context);
        else if (it.key() == "triangles") ReadValue(*it, triangles, context);
        else context.Error("unknown field '" + it.key() + "' of a mesh");
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    if (!mesh->SetTriangles(std::move(triangles))) {
        // The loop's own step has ended by now, so the path is opened again for this message. The
        // mesh is still returned after it.
        auto step = context.Key("triangles");
        context.Error("triangles must come in threes and index the vertices");
    }
    if (!uv.empty()) mesh->SetUVs(std::move(uv));
    if (!colors.empty()) mesh->SetColors(std::move(colors));
    // Comes last because computed normals depend on the vertices and triangles set above. An empty
    // "normals" array counts as none given.
    if (normals.empty())
        mesh->RecalculateNormals();
    else
        mesh->SetNormals(std::move(normals));
    return mesh;
}

// Runs during static initialisation, for its side effect only: the loaders are private to this
// namespace and are reached through the suffixes registered here. Nothing reads the value, hence
// the attribute.
[[maybe_unused]] const bool registered = [] {
    Resources::RegisterFileLoader(".png", LoadTexture);
    Resources::RegisterFileLoader(".sprite.json", LoadSprite);
    Resources::RegisterFileLoader(".material.json", LoadMaterial);
    Resources::RegisterFileLoader(".mesh.json", LoadMesh);
    return true;
}();

} // namespace
} // namespace engine
