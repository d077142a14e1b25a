#pragma once
// Builds scene objects from the JSON of a scene or template file. An object is
//   {"id": 1, "name": "Door", "active": true, "layer": 0 or "UI", "tag": "Untagged",
//    "static": false, "transform": {"id": 2, "localPosition": [0, 1, 0], ...},
//    "components": [{"type": "DoorLock", "id": 3, "key": {"ref": 7}}], "children": [...]}
// Objects are made first and fields read second, so references may point forward.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/reflect/SerializeContext.h"

namespace engine {

class GameObject;
class Object;
class Scene;
class Transform;

class HierarchyReader {
public:
    HierarchyReader(Scene* scene, ReadContext& context) : _scene(scene), _context(context) {}

    // Pass one: the object, its components and children (no fields yet). Null on a broken object.
    GameObject* CreateObject(const nlohmann::json& value, const std::string& jsonPath);
    // Pass two: every component's fields, with references resolved among the file's ids.
    void ReadFields();

private:
    struct Pending {
        Object* object;
        const nlohmann::json* value;
        std::string path;
    };
    void RegisterId(const nlohmann::json& value, Object* object, const std::string& path);
    Scene* _scene;
    ReadContext& _context;
    int _depth = 0;
    std::vector<Pending> _pending;
};

} // namespace engine
