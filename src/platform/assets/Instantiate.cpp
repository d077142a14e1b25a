#include "platform/assets/Instantiate.h"

#include <unordered_map>

#include "platform/engine/Engine.h"
#include "platform/engine/HierarchyBuild.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/reflect/Serializer.h"

namespace engine {

namespace {

struct Copy {
    std::vector<std::pair<const Component*, Component*>> components;
    WriteContext write;
    long long nextId = 1;
};

GameObject* CopyObject(const GameObject* source, Scene* scene, Transform* parent, Copy& copy, bool isRoot) {
    GameObject* go = GameObject::Create(isRoot ? source->GetName() + "(Clone)" : source->GetName(), scene);
    if (parent) go->transform()->SetParent(parent, false);
    go->SetActive(source->activeSelf());
    go->SetLayer(source->layer());
    go->SetTag(source->tag());
    go->isStatic = source->isStatic;
    const Transform* from = source->transform();
    const TypeInfo* transformType = TypeRegistry::Get().Find<Transform>();
    if (const TypeInfo* kind = TypeRegistry::Get().TypeOf(*from); kind && kind != transformType && kind->create)
        go->AddComponentObject(std::unique_ptr<Component>(static_cast<Transform*>(kind->Upcast(kind->create(), transformType))));
    go->transform()->SetLocalPosition(from->localPosition());
    go->transform()->SetLocalRotation(from->localRotation());
    go->transform()->SetLocalScale(from->localScale());
    copy.write.AddLocal(source, copy.nextId++);
    copy.components.emplace_back(from, go->transform());
    copy.write.AddLocal(from, copy.nextId++);
    for (const auto& owned : source->AllComponents()) {
        const Component* c = owned.get();
        if (c == from || !c->IsAlive()) continue;
        const TypeInfo* type = TypeRegistry::Get().TypeOf(*c);
        const TypeInfo* componentType = TypeRegistry::Get().Find<Component>();
        if (!type || type->isAbstract || !type->create) {
            Log::Error("Instantiate: component " + c->TypeName() + " on '" + source->GetName() +
                       "' is not registered for reflection and is not copied");
            continue;
        }
        void* raw = type->create();
        Component* added =
            go->AddComponentObject(std::unique_ptr<Component>(static_cast<Component*>(type->Upcast(raw, componentType))));
        if (!added) continue;
        copy.components.emplace_back(c, added);
        copy.write.AddLocal(c, copy.nextId++);
    }
    for (int i = 0; i < source->ChildCount(); ++i)
        if (const GameObject* child = source->Child(i); child && child->IsAlive())
            CopyObject(child, scene, go->transform(), copy, false);
    return go;
}

// Maps every local id of the write side to the matching copy.
void MapIds(const GameObject* source, GameObject* target, const Copy& copy, ReadContext& read) {
    long long id = 0;
    if (copy.write.FindLocal(source, id)) read.AddLocal(id, target);
    for (const auto& [from, to] : copy.components)
        if (from->gameObject() == source && copy.write.FindLocal(from, id)) read.AddLocal(id, to);
    int targetIndex = 0;
    for (int i = 0; i < source->ChildCount(); ++i) {
        const GameObject* child = source->Child(i);
        if (!child || !child->IsAlive()) continue;
        MapIds(child, target->Child(targetIndex++), copy, read);
    }
}

GameObject* Clone(const GameObject* original, Transform* parent, bool placeInWorld, Vector3 position,
                  Quaternion rotation, bool worldPositionStays) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate: the object to copy is null or destroyed");
        return nullptr;
    }
    Engine& engine = Engine::Get();
    Scene* scene = parent && parent->gameObject() ? parent->gameObject()->scene() : engine.Scenes().GetActiveScene();
    if (!scene) scene = engine.Scenes().CreateScene("Untitled", -1);

    const Vector3 worldPosition = original->transform()->position();
    const Quaternion worldRotation = original->transform()->rotation();
    HierarchyBuild build;
    Copy copy;
    GameObject* root = CopyObject(original, scene, nullptr, copy, true);
    build.AddRoot(root);
    copy.write.KeepExternals = true;
    std::vector<nlohmann::json> fields;
    fields.reserve(copy.components.size());
    for (const auto& [from, to] : copy.components) fields.push_back(Serializer::WriteObject(*from, copy.write));

    ReadContext read("copy of '" + original->GetName() + "'");
    read.SetExternals(&copy.write.Externals(), &copy.write.ExternalAssets());
    MapIds(original, root, copy, read);
    for (std::size_t i = 0; i < copy.components.size(); ++i)
        Serializer::ReadObject(*copy.components[i].second, fields[i], read);

    if (parent) {
        if (worldPositionStays) root->transform()->SetPositionAndRotation(worldPosition, worldRotation);
        root->transform()->SetParent(parent, worldPositionStays);
    } else if (!placeInWorld) {
        position = worldPosition;
        rotation = worldRotation;
        placeInWorld = true;
    }
    if (placeInWorld) root->transform()->SetPositionAndRotation(position, rotation);
    // A copy placed under a template object stays asleep like the template itself.
    build.Commit();
    return root;
}

} // namespace

GameObject* Instantiate(const GameObject* original) { return Clone(original, nullptr, false, {}, {}, false); }

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!parent) return Instantiate(original);
    if (worldPositionStays) return Clone(original, parent, false, {}, {}, true);
    return Clone(original, parent, false, {}, {}, false);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!parent) return Clone(original, nullptr, true, position, rotation, false);
    GameObject* clone = Clone(original, parent, false, {}, {}, false);
    if (clone) clone->transform()->SetPositionAndRotation(position, rotation);
    return clone;
}

} // namespace engine
