#pragma once
// Fills the debug panel when it starts: show or hide the panel's button and the UI, add coins
// and gems, cap the frame rate, the frame-rate counter, the no-ads state, the language, shift
// the day clock, build any level by name, and the commands other services register. In a build
// without development tools there is no panel: the builder takes away any manager it finds,
// and itself, and does nothing else.

#include "QvBuildOptions.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"

#if QV_DEVELOPMENT_TOOLS
#include <memory>
#include <string>
#include <vector>

#include "platform/tasks/Task.h"
#endif

namespace engine {
struct TypeRegistration;
}

namespace qv {

class CommonLevel;
class CommonCreateLevelInfo;

class MarketingBuilder : public engine::Behaviour {
public:
    void Start() override;
#if QV_DEVELOPMENT_TOOLS
    void OnDestroy() override;

    engine::Event<> OnDebugLevelSelected;
    engine::Event<> OnDebugLevelCreated;

    // The names of every level: tutorial locations first, then the regular ones, in order.
    static std::vector<std::string> LevelNames();
    // Builds the level of that name; an unknown name is logged and builds nothing.
    void ChooseLevel(const std::string& levelName);

protected:
    virtual void InstanceOnOnLevelCreated(CommonLevel*) {}
    virtual void InstanceOnOnLevelDisposed(CommonLevel*) {}
    virtual engine::Task<void> CreateDebugLevel(std::shared_ptr<CommonCreateLevelInfo> createLevelInfo);

private:
    void Build();
    void AddLevelChoice();

    bool _built = false;
    engine::SubscriptionToken _loadedToken = 0;
    engine::SubscriptionToken _createdToken = 0;
    engine::SubscriptionToken _disposedToken = 0;
    engine::Task<void> _creation;
#endif

private:
    static const engine::TypeRegistration reflection;
};

// The game's builder.
class LocalMarketingBuilder : public MarketingBuilder {
private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
