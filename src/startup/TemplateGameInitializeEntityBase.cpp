/*
 * Instantiates a prefab and sets up the IGameInitializeEntity components found on the copy, one
 * after another. The search type decides where they are looked for and whether the copy is kept
 * across scene switches. TemplateGameInitializeEntity hands its template to the shared
 * LoadTemplate and then runs the base Load. A missing template or component is logged rather than
 * thrown, so loading carries on past it.
 */
#include "startup/TemplateGameInitializeEntityBase.h"

#include "core/state/IGameInitializeEntity.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/basics/Log.h"

namespace qv::GameLoading {

engine::Task<void> TemplateGameInitializeEntityBase::LoadTemplate(std::shared_ptr<engine::GameObject> templateObject) {
    if (!templateObject) {
        engine::Log::Error("GameLoading: " + GetName() + " has no template to instantiate");
        co_return;
    }
    const std::string templateName = templateObject->GetName();
    // A handle: the copy may be destroyed while an entity below is awaited.
    engine::Ref<engine::GameObject> copy(engine::Instantiate(templateObject.get()));
    if (!copy) co_return;
    // With None nothing is searched or awaited; the copy is only kept alive.
    if (_initializeEntitySearchType == InitializeEntitySearchType::None) {
        engine::DontDestroyOnLoad(copy.Get());
        co_return;
    }
    // Held as handles: a component may be destroyed while an earlier one is awaited.
    std::vector<engine::Ref<engine::Component>> entries;
    // Runs parallel to entries. Root adds a slot even when it finds nothing, so entries then has
    // size 1 with its flag true, and the error comes from the loop. The "not found any" message is
    // therefore left to a Child search with no result.
    std::vector<bool> emptyEntry;
    if (_initializeEntitySearchType == InitializeEntitySearchType::Root) {
        auto* found = copy->GetComponent<IGameInitializeEntity>();
        entries.emplace_back(dynamic_cast<engine::Component*>(found));
        emptyEntry.push_back(found == nullptr);
    } else {
        engine::DontDestroyOnLoad(copy.Get());
        for (auto* e : copy->GetComponentsInChildren<IGameInitializeEntity>(false)) {
            entries.emplace_back(dynamic_cast<engine::Component*>(e));
            emptyEntry.push_back(false);
        }
    }
    if (entries.empty()) engine::Log::Error("In prefab " + templateName + " not found any IGameInitializeEntity");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Resolved anew on each pass, because an earlier await may have outlived this component;
        // it is then reported and skipped.
        auto* entity = dynamic_cast<IGameInitializeEntity*>(entries[i].Get());
        if (emptyEntry[i] || !entity) {
            engine::Log::Error("Prefab " + templateName + " should have component which nested from IGameInitializeEntity");
            continue;
        }
        if (entity->IsCreated()) engine::Log::Error(copy ? copy->GetName() + " entities already created." : templateName + " entities already created.");
        entity->CreateInitializeEntity();
        // The next entity is not created until this one has finished.
        co_await entity->LoadingAwait();
    }
}

engine::Task<void> TemplateGameInitializeEntity::Load() {
    co_await LoadTemplate(_template);
    co_await GameInitializeEntityBase::Load();
}

std::string TemplateGameInitializeEntity::LoadingInfo() const { return _template ? _template->GetName() : _name; }

} // namespace qv::GameLoading
