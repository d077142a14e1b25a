/*
 * Builds game objects from scene JSON in two passes. CreateObject makes an object with its
 * components and children, registers their local ids and queues each component with its JSON;
 * ReadFields then fills in the queued ones. Call it after the last root has been created, so that
 * a reference can name an object that appears later in the file. Errors go to the shared context
 * with their JSON path, and reading goes on past them where it can.
 */
#include "platform/assets/HierarchyReader.h"
#include "platform/reflect/JsonExcerpt.h"

#include "platform/assets/Content.h"
#include "platform/engine/objects/Scene.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/Serializer.h"

namespace engine {

// The id is optional. The first holder of a number keeps it; a repeat is reported and not
// registered, so existing references do not change their target.
void HierarchyReader::RegisterId(const nlohmann::json& value, Object* object, const std::string& path) {
    auto id = value.find("id");
    if (id == value.end()) return;
    ReadContext::PathStep step(_context, path + ".id");
    if (!id->is_number_integer()) {
        reflect_detail::ExpectError(_context, "an integer id", *id);
        return;
    }
    if (_context.FindLocal(id->get<long long>())) {
        _context.Error("local id " + JsonExcerpt(*id) + " is used twice");
        return;
    }
    _context.AddLocal(id->get<long long>(), object);
}

// Returns null only when the value is not a JSON object. Other errors are reported and the object
// is still returned, perhaps incomplete.
GameObject* HierarchyReader::CreateObject(const nlohmann::json& value, const std::string& path) {
    ReadContext::PathStep at(_context, path);
    if (!value.is_object()) {
        reflect_detail::ExpectError(_context, "a scene object", value);
        return nullptr;
    }
    // Stays in use when the name is missing or not a string.
    std::string name = "GameObject";
    if (auto it = value.find("name"); it != value.end()) {
        auto step = _context.Key("name");
        if (it->is_string())
            name = it->get<std::string>();
        else
            reflect_detail::ExpectError(_context, "a string", *it);
    }
    GameObject* go = GameObject::Create(name, _scene);
    RegisterId(value, go, "");

    static const char* const known[] = {"id", "name", "active", "layer", "tag", "static", "transform", "components", "children"};
    // Catches misspelled keys, which the lookups below would silently pass over.
    for (auto it = value.begin(); it != value.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) {
            auto step = _context.Key(it.key());
            _context.Error("unknown key '" + it.key() + "' of a scene object");
        }
    }
    if (auto it = value.find("active"); it != value.end()) {
        auto step = _context.Key("active");
        bool active = true;
        ReadValue(*it, active, _context);
        go->SetActive(active);
    }
    if (auto it = value.find("static"); it != value.end()) {
        auto step = _context.Key("static");
        ReadValue(*it, go->isStatic, _context);
    }
    if (auto it = value.find("tag"); it != value.end()) {
        auto step = _context.Key("tag");
        // Starts from the object's current tag rather than an empty one.
        std::string tag = go->tag();
        ReadValue(*it, tag, _context);
        go->SetTag(tag);
    }
    if (auto it = value.find("layer"); it != value.end()) {
        auto step = _context.Key("layer");
        if (it->is_string()) {
            // Names are looked up in the open pack's own list, so a name missing from build.json
            // is an error here.
            const int layer = Content::Build().LayerByName(it->get<std::string>());
            if (layer < 0)
                _context.Error("unknown layer '" + it->get<std::string>() + "'");
            else
                go->SetLayer(layer);
        } else {
            int layer = 0;
            // The error count shows whether ReadValue failed; without the comparison the
            // placeholder 0 could be set as though the file had asked for it.
            const int before = _context.ErrorCount();
            ReadValue(*it, layer, _context);
            if (_context.ErrorCount() == before) {
                if (layer < 0 || layer > 31)
                    _context.Error("layer " + std::to_string(layer) + " is outside 0..31");
                else
                    go->SetLayer(layer);
            }
        }
    }
    if (auto it = value.find("transform"); it != value.end()) {
        if (it->is_object()) {
            // A "type" is needed only for a derived transform class; naming the plain one changes
            // nothing, since the object already has it.
            if (auto type = it->find("type"); type != it->end()) {
                auto step = _context.Key("transform");
                auto typeStep = _context.Key("type");
                const TypeInfo* info = type->is_string() ? TypeRegistry::Get().Find(type->get<std::string>()) : nullptr;
                const TypeInfo* transformType = TypeRegistry::Get().Find<Transform>();
                if (!info || !info->IsA(transformType) || info->isAbstract) {
                    _context.Error("unknown transform class " + JsonExcerpt(*type));
                } else if (info != transformType) {
                    void* raw = info->create();
                    // create returns an untyped pointer to the full object. Upcast turns it into a
                    // pointer to the base part first, since casting the raw pointer straight to a
                    // base class is wrong when that base does not sit at the start.
                    go->AddComponentObject(std::unique_ptr<Component>(static_cast<Transform*>(info->Upcast(raw, transformType))));
                }
            }
            // Asks for the transform again after a possible replacement, so the id and the queued
            // entry refer to the one now in place.
            RegisterId(*it, go->transform(), ".transform");
            // Queues a pointer into the JSON, not a copy: the document must outlive the call to
            // ReadFields.
            _pending.push_back({go->transform(), &*it, _context.JsonPath() + ".transform"});
        } else {
            auto step = _context.Key("transform");
            reflect_detail::ExpectError(_context, "an object", *it);
        }
    }
    if (auto it = value.find("components"); it != value.end()) {
        auto step = _context.Key("components");
        if (!it->is_array()) {
            reflect_detail::ExpectError(_context, "a list", *it);
        } else {
            const TypeInfo* componentType = TypeRegistry::Get().Find<Component>();
            for (std::size_t i = 0; i < it->size(); ++i) {
                const nlohmann::json& c = (*it)[i];
                auto index = _context.Index(i);
                auto type = c.is_object() ? c.find("type") : c.end();
                // A bad entry is reported and skipped, and the remaining components are still
                // created.
                if (!c.is_object() || type == c.end() || !type->is_string()) {
                    _context.Error("a component needs a \"type\"");
                    continue;
                }
                const TypeInfo* info = TypeRegistry::Get().Find(type->get<std::string>());
                if (!info || !info->IsA(componentType)) {
                    _context.Error("unknown component class '" + type->get<std::string>() + "'");
                    continue;
                }
                // A derived transform kind replaces the plain one; a second plain one makes no sense.
                if (info->isAbstract || info == TypeRegistry::Get().Find<Transform>()) {
                    _context.Error("component class '" + info->name + "' cannot be added");
                    continue;
                }
                void* raw = info->create();
                std::unique_ptr<Component> component(static_cast<Component*>(info->Upcast(raw, componentType)));
                Component* added = go->AddComponentObject(std::move(component));
                // Without an added component there is nothing to register or fill in.
                if (!added) continue;
                RegisterId(c, added, "");
                // The full path is stored because the context's path stack will have unwound by
                // the time the fields are read.
                _pending.push_back({added, &c, _context.JsonPath()});
            }
        }
    }
    if (auto it = value.find("children"); it != value.end()) {
        if (!it->is_array()) {
            auto step = _context.Key("children");
            reflect_detail::ExpectError(_context, "a list", *it);
        } else {
            // A runaway nesting in a broken file must not exhaust the stack.
            constexpr int kMaxDepth = 200;
            // The limit drops only the children of the object at that depth; the object itself is
            // kept and returned.
            if (_depth >= kMaxDepth) {
                auto step = _context.Key("children");
                _context.Error("objects are nested deeper than " + std::to_string(kMaxDepth) + " levels");
                return go;
            }
            ++_depth;
            for (std::size_t i = 0; i < it->size(); ++i) {
                GameObject* child = CreateObject((*it)[i], ".children[" + std::to_string(i) + "]");
                // An entry that gave no object is left out, and its siblings keep their own index
                // in error paths.
                if (child) child->transform()->SetParent(go->transform(), false);
            }
            // Balances the increment, so the count measures nesting and not the number of objects
            // read.
            --_depth;
        }
    }
    return go;
}

void HierarchyReader::ReadFields() {
    for (const Pending& p : _pending) {
        // The pending path is absolute: start from the root of the path stack.
        ReadContext::PathStep step(_context, p.path.substr(1));
        // The id was already handled by RegisterId in the first pass, so it is named here apart
        // from the object's fields.
        Serializer::ReadObject(*p.object, *p.value, _context, {"id"});
    }
    // The entries hold bare pointers, so they are dropped once used, and a second call does not
    // read them again.
    _pending.clear();
}

} // namespace engine
