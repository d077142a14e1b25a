/*
 * Queues layout roots and rebuilds a subtree in four passes: widths are calculated from the leaves
 * up and applied from the root down, then heights likewise. Marking climbs the unbroken chain of
 * layout groups above a rect and queues the topmost one on the UI server. While a rebuild runs,
 * new marks are dropped and g_cache keeps each visited object's usable components, which size
 * queries share through ComponentsOf. A component enabled after its object was looked up is
 * therefore not seen until a later rebuild.
 */
#include "platform/ui/layout/LayoutRebuilder.h"

#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/layout/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiServer.h"

namespace engine {

namespace {

bool Usable(Component* c) {
    if (!c->IsAlive()) return false;
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

template <typename T> bool HasUsable(const GameObject* go) {
    for (auto& c : go->AllComponents())
        if (dynamic_cast<T*>(c.get()) && Usable(c.get())) return true;
    return false;
}

bool IsLayoutGroupObject(const Transform* t) { return t && t->gameObject() && HasUsable<ILayoutGroup>(t->gameObject()); }

// Self controllers are kept apart from the others so Control can run them first. A component that
// is both an element and a controller, such as a layout group, lands in two lists.
void Collect(const GameObject* go, LayoutComponents& out) {
    out = LayoutComponents{};
    for (auto& c : go->AllComponents()) {
        if (!Usable(c.get())) continue;
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) out.elements.push_back(e);
        if (auto* ctl = dynamic_cast<ILayoutController*>(c.get())) {
            (dynamic_cast<ILayoutSelfController*>(ctl) ? out.selfControllers : out.otherControllers).push_back(ctl);
            if (dynamic_cast<ILayoutGroup*>(ctl)) out.hasGroup = true;
        }
    }
}

// Null outside a rebuild. During one it points at a map on the stack of
// ForceRebuildLayoutImmediate, so it must be reset before that function returns.
std::unordered_map<const GameObject*, LayoutComponents>* g_cache = nullptr;

// Sizes are gathered children first, so a group knows its children's sizes.
void Calculate(RectTransform* rect, bool horizontal) {
    GameObject* go = rect->gameObject();
    if (!go->activeInHierarchy()) return;
    LayoutComponents scratch;
    const LayoutComponents& lc = LayoutRebuilder::ComponentsOf(go, scratch);
    // An object with neither element nor group ends the descent, so layout components further
    // below it are not calculated from this root.
    if (lc.elements.empty() && !lc.hasGroup) return;
    const std::vector<ILayoutElement*> elements = lc.elements;
    for (int i = 0; i < go->ChildCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(go->Child(i)->transform())) Calculate(child, horizontal);
    for (ILayoutElement* e : elements) {
        auto* comp = dynamic_cast<Component*>(e);
        Engine::Guard(comp, "CalculateLayoutInput", [&] {
            horizontal ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
        });
    }
}

// Controllers run parents first: a rect's own size is settled before it places its children.
void Control(RectTransform* rect, bool horizontal) {
    GameObject* go = rect->gameObject();
    if (!go->activeInHierarchy()) return;
    LayoutComponents scratch;
    const LayoutComponents& lc = LayoutRebuilder::ComponentsOf(go, scratch);
    const std::vector<ILayoutController*> self = lc.selfControllers, others = lc.otherControllers;
    // The descent also stops at an object without controllers; a group nested below such an object
    // needs to be a root of its own.
    if (self.empty() && others.empty()) return;
    for (auto* list : {&self, &others})
        for (ILayoutController* ctl : *list) {
            auto* comp = dynamic_cast<Component*>(ctl);
            Engine::Guard(comp, "SetLayout", [&] { horizontal ? ctl->SetLayoutHorizontal() : ctl->SetLayoutVertical(); });
        }
    for (int i = 0; i < go->ChildCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(go->Child(i)->transform())) Control(child, horizontal);
}

} // namespace

// Outside a rebuild the result refers to `scratch`, which must outlive its use. Inside one it
// refers to the map, whose entries keep their addresses as it grows, so recursive lookups do not
// invalidate it.
const LayoutComponents& LayoutRebuilder::ComponentsOf(const GameObject* go, LayoutComponents& scratch) {
    if (!g_cache) {
        Collect(go, scratch);
        return scratch;
    }
    auto [it, inserted] = g_cache->try_emplace(go);
    if (inserted) Collect(go, it->second);
    return it->second;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->IsAlive() || !Engine::Exists()) return;
    UiServer& server = UiServer::Get();
    // Layout groups mark themselves when their dimensions change, so without this the passes could
    // queue the very roots they are working on.
    if (server.IsRebuildingLayout()) return;
    RectTransform* root = rect;
    // For group A holding group B holding the rect, root ends at A. A parent without a usable
    // group ends the climb, even if groups exist higher up.
    for (auto* p = dynamic_cast<RectTransform*>(rect->parent()); p && IsLayoutGroupObject(p);
         p = dynamic_cast<RectTransform*>(p->parent()))
        root = p;
    // With no group above and no controller of its own, the rect has nothing that would drive a
    // layout.
    if (root == rect && !HasUsable<ILayoutController>(rect->gameObject())) return;
    server.QueueLayoutRoot(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->IsAlive() || !root->gameObject()) return;
    UiServer* server = Engine::Exists() ? &UiServer::Get() : nullptr;
    const bool wasRebuilding = server && server->IsRebuildingLayout();
    if (server) server->SetRebuildingLayout(true);
    std::unordered_map<const GameObject*, LayoutComponents> cache;
    // A nested call reuses the outer cache and puts back the earlier flag and pointer, so
    // finishing it does not end the outer rebuild.
    auto* outerCache = g_cache;
    if (!g_cache) g_cache = &cache;
    Calculate(root, true);
    Control(root, true);
    // Heights are calculated only after widths are applied, since they may depend on them.
    Calculate(root, false);
    Control(root, false);
    g_cache = outerCache;
    if (server) server->SetRebuildingLayout(wasRebuilding);
}

} // namespace engine
