#pragma once
// Base of the entities that instantiate a template of start-up components and wait for each
// of them to set itself up.

#include <memory>

#include "platform/engine/objects/GameObject.h"
#include "startup/GameInitializeEntityBase.h"

namespace qv::GameLoading {

class TemplateGameInitializeEntityBase : public GameInitializeEntityBase {
public:
    enum class InitializeEntitySearchType { None = 0, Root = 1, Child = 2 };

    engine::Task<void> LoadTemplate(std::shared_ptr<engine::GameObject> templateObject);

    InitializeEntitySearchType _initializeEntitySearchType = InitializeEntitySearchType::Root;
};

class TemplateGameInitializeEntity : public TemplateGameInitializeEntityBase {
public:
    engine::Task<void> Load() override;
    std::string LoadingInfo() const override;
    std::shared_ptr<engine::GameObject> _template;
};

} // namespace qv::GameLoading
