/*
 * Imports glTF files through Assimp into a Model: a sleeping template hierarchy with shared meshes
 * and materials, plus its animation clips. Import converts meshes and materials first, since
 * Builder::Node looks them up by the file's indices while it creates the objects. Animations
 * follow and address nodes by their path below the root. Mirror is applied to positions, normals
 * and rotations alike, so geometry, node transforms and animation keys end up in the same
 * left-handed space. LoadModelClip goes the other way, from a text reference through the resource
 * loader to one clip.
 */
#include "platform/render/assets/Model.h"

#include <assimp/GltfMaterial.h>
#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/animation/AnimationClip.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TemplateFiles.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/HierarchyBuild.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Material.h"
#include "platform/render/assets/Mesh.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/render/assets/Texture2D.h"

namespace engine {

QV_REFLECT_TYPE(Model, Prefab);

namespace {

// The file's space is right-handed; ours is left-handed. Mirroring X turns one into the other:
// positions and normals negate x, rotations keep their x part and negate y and z.
Vector3 Mirror(const aiVector3D& v) { return {-v.x, v.y, v.z}; }
// The real part comes first. A quarter turn about Y, w 0.707 and y 0.707, becomes y -0.707 and
// turns the other way, while a turn about X stays the same.
Quaternion Mirror(const aiQuaternion& q) { return Quaternion(q.w, q.x, -q.y, -q.z); }

std::shared_ptr<Mesh> ConvertMesh(const aiMesh& source) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(source.mName.length ? source.mName.C_Str() : "Mesh");
    std::vector<Vector3> vertices(source.mNumVertices);
    for (unsigned i = 0; i < source.mNumVertices; ++i) vertices[i] = Mirror(source.mVertices[i]);
    // The vertices must be set before the triangles, because SetTriangles checks each index
    // against them.
    mesh->SetVertices(std::move(vertices));
    std::vector<int> triangles;
    triangles.reserve(static_cast<std::size_t>(source.mNumFaces) * 3);
    // The file triangle (0,0,0), (1,0,0), (0,1,0) faces +Z. Mirrored, its second corner lies at x
    // = -1; taken in the order 0, 2, 1 its cross product points to +Z again.
    for (unsigned f = 0; f < source.mNumFaces; ++f) {
        const aiFace& face = source.mFaces[f];
        if (face.mNumIndices != 3) continue; // points and lines are not drawn
        // Seen from its front a mirrored triangle still winds counter-clockwise on the screen;
        // ours wind clockwise, so two corners swap.
        triangles.insert(triangles.end(), {static_cast<int>(face.mIndices[0]), static_cast<int>(face.mIndices[2]),
                                           static_cast<int>(face.mIndices[1])});
    }
    mesh->SetTriangles(std::move(triangles));
    if (source.HasTextureCoords(0)) {
        std::vector<Vector2> uv(source.mNumVertices);
        // The file's texture rows run from the top; ours from the bottom.
        for (unsigned i = 0; i < source.mNumVertices; ++i) uv[i] = {source.mTextureCoords[0][i].x, 1.f - source.mTextureCoords[0][i].y};
        mesh->SetUVs(std::move(uv));
    }
    if (source.HasVertexColors(0)) {
        std::vector<Color> colors(source.mNumVertices);
        for (unsigned i = 0; i < source.mNumVertices; ++i) {
            const aiColor4D& c = source.mColors[0][i];
            colors[i] = {c.r, c.g, c.b, c.a};
        }
        mesh->SetColors(std::move(colors));
    }
    // Normals come last because working them out needs both the vertices and the triangles in
    // place.
    if (source.HasNormals()) {
        std::vector<Vector3> normals(source.mNumVertices);
        for (unsigned i = 0; i < source.mNumVertices; ++i) normals[i] = Mirror(source.mNormals[i]);
        mesh->SetNormals(std::move(normals));
    } else {
        mesh->RecalculateNormals();
    }
    return mesh;
}

// Looks for the image inside the model first and beside it second. Each failure is logged and
// returns null, which leaves the material without a texture but does not stop the import.
std::shared_ptr<Texture2D> LoadTexture(const aiScene& scene, const aiString& reference, const std::filesystem::path& folder) {
    std::vector<std::uint8_t> bytes;
    if (const aiTexture* embedded = scene.GetEmbeddedTexture(reference.C_Str())) {
        // Assimp marks an embedded image that is still an encoded file with height 0; its width is
        // then a size in bytes.
        if (embedded->mHeight != 0) {
            // Raw texels, top row first.
            const int w = static_cast<int>(embedded->mWidth), h = static_cast<int>(embedded->mHeight);
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Rows are turned over so that the bottom one comes first: with a height of 4,
                    // our row 0 is read from the file's row 3.
                    const aiTexel& t = embedded->pcData[static_cast<std::size_t>(h - 1 - y) * w + x];
                    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
                    p[0] = t.r, p[1] = t.g, p[2] = t.b, p[3] = t.a;
                }
            auto texture = std::make_shared<Texture2D>();
            texture->SetRawPixels(w, h, std::move(pixels));
            return texture;
        }
        const auto* data = reinterpret_cast<const std::uint8_t*>(embedded->pcData);
        bytes.assign(data, data + embedded->mWidth);
    } else {
        // A file beside the model; it must stay inside the model's folder.
        const std::filesystem::path file = (folder / reference.C_Str()).lexically_normal();
        // After normalising, a path that leaves the folder shows ".." as its first relative
        // element. From "Models/Hero", the reference "../skin.png" becomes "Models/skin.png",
        // relative "../skin.png", and is refused.
        const auto rel = file.lexically_relative(folder);
        if (rel.empty() || *rel.begin() == "..") {
            Log::Error("Model: texture '" + std::string(reference.C_Str()) + "' lies outside the model's folder");
            return nullptr;
        }
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            Log::Error("Model: cannot read texture '" + file.string() + "'");
            return nullptr;
        }
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Encoded embedded images and files on disk meet here and are decoded the same way.
    auto texture = std::make_shared<Texture2D>();
    if (!texture->LoadImage(bytes)) {
        Log::Error("Model: texture '" + std::string(reference.C_Str()) + "' is not a readable PNG");
        return nullptr;
    }
    return texture;
}

std::shared_ptr<Material> ConvertMaterial(const aiScene& scene, const aiMaterial& source, const std::filesystem::path& folder) {
    auto material = Material::Create("Standard");
    aiString name;
    if (source.Get(AI_MATKEY_NAME, name) == AI_SUCCESS && name.length) material->SetName(name.C_Str());
    aiColor4D color(1, 1, 1, 1);
    // The base colour is preferred and the diffuse colour is the fallback; when the file has
    // neither, the white above stays.
    if (source.Get(AI_MATKEY_BASE_COLOR, color) != AI_SUCCESS) source.Get(AI_MATKEY_COLOR_DIFFUSE, color);
    material->SetColor({color.r, color.g, color.b, color.a});
    aiString texture;
    // The texture is looked up in the same order as the colour.
    if (source.GetTexture(aiTextureType_BASE_COLOR, 0, &texture) == AI_SUCCESS ||
        source.GetTexture(aiTextureType_DIFFUSE, 0, &texture) == AI_SUCCESS)
        if (auto t = LoadTexture(scene, texture, folder)) material->SetMainTexture(std::move(t));
    float roughness = 1;
    // Glossiness is the opposite of roughness: 0.3 in the file gives 0.7. Without the key the
    // property stays unset.
    if (source.Get(AI_MATKEY_ROUGHNESS_FACTOR, roughness) == AI_SUCCESS) material->SetFloat("_Glossiness", 1.f - roughness);
    aiString alphaMode;
    // Other alpha modes leave the queue at -1, which takes the shader's own.
    if (source.Get(AI_MATKEY_GLTF_ALPHAMODE, alphaMode) == AI_SUCCESS && std::string(alphaMode.C_Str()) == "BLEND")
        material->SetRenderQueue(3000);
    // Parts of many characters share these: let identical ones draw together.
    material->enableInstancing = true;
    return material;
}

// Holds what the node recursion needs. `meshes` and `materials` must have one entry for each in
// the file, in the same order, because nodes and meshes refer to them by index. `scene` is only
// borrowed and must outlive the builder.
struct Builder {
    const aiScene& scene;
    Scene* holding;
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<Material>> materials;

    // Creates the object of one node, then calls itself for the children with this object as their
    // parent. Only the root is called with a null parent.
    GameObject* Node(const aiNode& node, Transform* parent) {
        GameObject* go = GameObject::Create(node.mName.length ? node.mName.C_Str() : "Node", holding);
        if (parent) go->transform()->SetParent(parent, false);
        aiVector3D scale, position;
        aiQuaternion rotation;
        // The file gives one matrix per node; it is split because the transform takes position,
        // rotation and scale separately.
        node.mTransformation.Decompose(scale, rotation, position);
        go->transform()->SetLocalPosition(Mirror(position));
        go->transform()->SetLocalRotation(Mirror(rotation));
        // Scale is not mirrored: reflecting X before and after scaling cancels out, so the factors
        // stay the same.
        go->transform()->SetLocalScale({scale.x, scale.y, scale.z});
        for (unsigned i = 0; i < node.mNumMeshes; ++i) {
            // One mesh sits on the node's object; more get an object each under it.
            GameObject* holder = go;
            if (node.mNumMeshes > 1) {
                // A node "Body" with two meshes gets the children "Body_0" and "Body_1", which
                // keep the default local transform and so sit exactly on the node.
                holder = GameObject::Create(go->GetName() + "_" + std::to_string(i), holding);
                holder->transform()->SetParent(go->transform(), false);
            }
            const unsigned index = node.mMeshes[i];
            // An index outside the converted meshes is passed over, and the rest of the node is
            // still built.
            if (index >= meshes.size()) continue;
            holder->AddComponent<MeshFilter>()->sharedMesh = meshes[index];
            auto* renderer = holder->AddComponent<MeshRenderer>();
            const unsigned m = scene.mMeshes[index]->mMaterialIndex;
            // The material is shared, not copied, so the parts that use it keep drawing with the
            // same one.
            if (m < materials.size()) renderer->SetSharedMaterial(materials[m]);
        }
        for (unsigned c = 0; c < node.mNumChildren; ++c) Node(*node.mChildren[c], go->transform());
        return go;
    }
};

// The path of a node below the root, as Transform::Find reads it.
bool PathOf(const aiNode* node, const aiNode* root, std::string& path) {
    // The root itself has an empty path, which the caller's new string already is.
    if (node == root) return true;
    std::vector<std::string> names;
    // Names are collected from the node upwards and then joined in reverse: "Spine" under "Hips"
    // under the root gives "Hips/Spine". The root's name is left out, so Import can rename the
    // root without breaking the clips.
    for (const aiNode* n = node; n && n != root; n = n->mParent) names.push_back(n->mName.C_Str());
    path.clear();
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return true;
}

// Keys joined by straight lines: each key's tangents are the slopes to its neighbours.
AnimationCurve LinearCurve(const std::vector<std::pair<float, float>>& keys) {
    // For the keys (0, 0), (2, 4), (3, 4) the middle one gets an incoming slope of 2 and an
    // outgoing slope of 0. The outer sides of the first and last key keep the Keyframe defaults.
    std::vector<Keyframe> frames;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Keyframe k(keys[i].first, keys[i].second);
        // Two keys at the same time would divide by zero, so that side keeps its default tangent.
        if (i > 0 && keys[i].first > keys[i - 1].first)
            k.inTangent = (keys[i].second - keys[i - 1].second) / (keys[i].first - keys[i - 1].first);
        if (i + 1 < keys.size() && keys[i + 1].first > keys[i].first)
            k.outTangent = (keys[i + 1].second - keys[i].second) / (keys[i + 1].first - keys[i].first);
        frames.push_back(k);
    }
    return AnimationCurve(std::move(frames));
}

// Makes one curve per animated component. Each channel drives one node, and its position, rotation
// and scale keys may lie at different times, so they are handled one after the other.
std::shared_ptr<AnimationClip> ConvertAnimation(const aiAnimation& source, const aiNode* root, int index) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = source.mName.length ? source.mName.C_Str() : "Take " + std::to_string(index);
    // Times in the file are counted in ticks. When no rate is given 25 per second is assumed, so a
    // duration of 50 ticks becomes 2 seconds.
    const double ticks = source.mTicksPerSecond > 0 ? source.mTicksPerSecond : 25.0;
    clip->length = static_cast<float>(source.mDuration / ticks);
    clip->loop = true;
    const auto seconds = [&](double time) { return static_cast<float>(time / ticks); };
    for (unsigned c = 0; c < source.mNumChannels; ++c) {
        const aiNodeAnim& channel = *source.mChannels[c];
        const aiNode* node = root->FindNode(channel.mNodeName);
        std::string path;
        // Only this channel is dropped; the clip keeps the others.
        if (!node || !PathOf(node, root, path)) {
            Log::Warning("Model: animation '" + clip->name + "' moves '" + channel.mNodeName.C_Str() + "', which is not in the file");
            continue;
        }
        const auto add = [&](const char* property, const std::vector<std::pair<float, float>>& keys) {
            // A component without keys gets no curve at all, rather than an empty one.
            if (!keys.empty()) clip->AddCurve(path, property, LinearCurve(keys));
        };
        // One list per component, used in turn for position, rotation and scale. They must be
        // emptied between uses or keys of one property would end up in the next; only rotation
        // fills the fourth.
        std::vector<std::pair<float, float>> k[4];
        for (unsigned i = 0; i < channel.mNumPositionKeys; ++i) {
            const Vector3 p = Mirror(channel.mPositionKeys[i].mValue);
            const float t = seconds(channel.mPositionKeys[i].mTime);
            k[0].emplace_back(t, p.x), k[1].emplace_back(t, p.y), k[2].emplace_back(t, p.z);
        }
        add("localPosition.x", k[0]), add("localPosition.y", k[1]), add("localPosition.z", k[2]);
        for (auto& list : k) list.clear();
        Quaternion previous(1, 0, 0, 0);
        // q and -q are the same rotation, but the four parts are interpolated separately. A key
        // with w = -0.9 after one with w = 0.9 would carry w through zero, so it is negated first.
        for (unsigned i = 0; i < channel.mNumRotationKeys; ++i) {
            Quaternion q = Mirror(channel.mRotationKeys[i].mValue);
            // The short way round between keys, so blending the parts never spins the long way.
            if (i > 0 && glm::dot(q, previous) < 0) q = -q;
            // The corrected key is remembered, not the file's, so each key is matched to the curve
            // as it was actually written.
            previous = q;
            const float t = seconds(channel.mRotationKeys[i].mTime);
            k[0].emplace_back(t, q.x), k[1].emplace_back(t, q.y), k[2].emplace_back(t, q.z), k[3].emplace_back(t, q.w);
        }
        add("localRotation.x", k[0]), add("localRotation.y", k[1]), add("localRotation.z", k[2]), add("localRotation.w", k[3]);
        for (auto& list : k) list.clear();
        // Scale keys are taken without mirroring, as in Builder::Node.
        for (unsigned i = 0; i < channel.mNumScalingKeys; ++i) {
            const aiVector3D& s = channel.mScalingKeys[i].mValue;
            const float t = seconds(channel.mScalingKeys[i].mTime);
            k[0].emplace_back(t, s.x), k[1].emplace_back(t, s.y), k[2].emplace_back(t, s.z);
        }
        add("localScale.x", k[0]), add("localScale.y", k[1]), add("localScale.z", k[2]);
    }
    return clip;
}

// The comparison is exact and expects the ending in lower case.
bool IsModelFile(const std::string& path) {
    const auto ext = std::filesystem::path(path).extension().string();
    return ext == ".gltf" || ext == ".glb";
}

// Fits Import to the template loader's signature. The second argument is not needed; on failure
// the result is null and Import has filled in `error`.
std::shared_ptr<Object> LoadModelFile(const std::string& file, const std::string&, std::string& error) {
    auto model = Model::Import(file, error);
    return model;
}

// The initialiser runs during static initialisation and registers both endings as a side effect;
// the constant itself is not read.
[[maybe_unused]] const bool registered = [] {
    RegisterTemplateFileLoader(".gltf", LoadModelFile);
    RegisterTemplateFileLoader(".glb", LoadModelFile);
    return true;
}();

} // namespace

// The first clip of that name wins when several share it. An animation without a name can be found
// as "Take " and its index, such as "Take 0".
std::shared_ptr<AnimationClip> Model::Clip(const std::string& name) const {
    for (const auto& clip : clips)
        if (clip->name == name) return clip;
    return nullptr;
}

std::shared_ptr<Model> Model::Import(const std::string& path, std::string& error) {
    if (!IsModelFile(path)) {
        error = "not a .gltf or .glb file";
        return nullptr;
    }
    // The importer owns the scene it reads and frees it when this function returns, so everything
    // the model keeps has to be converted into our own objects before then.
    Assimp::Importer importer;
    // Polygons are split into triangles, and meshes that mix points, lines and triangles are
    // separated by kind. ConvertMesh relies on the first: it skips a face that does not have three
    // corners.
    const aiScene* scene = importer.ReadFile(path, aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                                                       aiProcess_ValidateDataStructure | aiProcess_SortByPType);
    // Assimp can return a scene and still flag it as incomplete, so a non-null pointer alone is
    // not enough.
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mRootNode) {
        error = std::string("not a readable model: ") + importer.GetErrorString();
        return nullptr;
    }
    if (!Engine::Exists()) {
        error = "models are read into an engine's template scene; no engine runs";
        return nullptr;
    }
    auto model = std::make_shared<Model>();
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    Builder builder{*scene, model->HoldingScene(), {}, {}};
    // Every mesh gets an entry, even one left without triangles; skipping it would shift the
    // indices that the nodes use.
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) builder.meshes.push_back(ConvertMesh(*scene->mMeshes[i]));
    for (unsigned i = 0; i < scene->mNumMaterials; ++i)
        builder.materials.push_back(ConvertMaterial(*scene, *scene->mMaterials[i], folder));
    // A template: built whole and kept asleep in its holding scene.
    HierarchyBuild build;
    GameObject* root = builder.Node(*scene->mRootNode, nullptr);
    build.AddRoot(root);
    build.CommitAsleep();
    // The root takes the file's name in place of its node name: "Models/Hero.glb" gives "Hero".
    root->SetName(std::filesystem::path(path).stem().string());
    model->SetRoot(root);
    // Paths are worked out from the file's nodes, not from the created objects, so the new root
    // name does not matter here.
    for (unsigned i = 0; i < scene->mNumAnimations; ++i)
        model->clips.push_back(ConvertAnimation(*scene->mAnimations[i], scene->mRootNode, static_cast<int>(i)));
    return model;
}

// "Models/Hero#Run" asks for the clip "Run" of the model "Models/Hero". The text is split at the
// first '#'. A reference without one, or a call while no engine exists, returns null without a log
// entry; a missing model or clip is logged.
std::shared_ptr<AnimationClip> LoadModelClip(const std::string& reference) {
    const auto hash = reference.find('#');
    if (hash == std::string::npos || !Engine::Exists()) return nullptr;
    const std::string path = reference.substr(0, hash), name = reference.substr(hash + 1);
    // The cast also turns down a template that was loaded but is not a Model.
    auto model = std::dynamic_pointer_cast<Model>(Resources::Loader().Load(path, AssetKind::Template));
    if (!model) {
        Log::Error("Model: no model '" + path + "' for clip '" + reference + "'");
        return nullptr;
    }
    auto clip = model->Clip(name);
    if (!clip) Log::Error("Model: '" + path + "' has no clip '" + name + "'");
    return clip;
}

} // namespace engine
