#pragma once
// An extension of a reward display element: it follows the element's show, redraw and
// dispose, and may take over the collect (the currency extension flies coins and grants the
// reward itself). A new extension derives from RewardUiExt, overrides what it needs and is
// registered for reflection with RewardUiExt as its base, so elements list it in "_exts".

#include "platform/engine/objects/Object.h"
#include "platform/tasks/Task.h"

namespace qv {

class RewardUIElementBase;

class RewardUiExt {
public:
    virtual ~RewardUiExt() = default;

    RewardUIElementBase* RewardUIElement() const { return _owner.Get(); }

    // Before the element's show animation starts.
    virtual void PreInitialize(RewardUIElementBase*) {}
    // After the element has redrawn its text and icon.
    virtual void Refresh() {}
    // The extension's part of a collect; the element waits for it. An extension that grants
    // the reward itself clears the element's ShouldCollectReward.
    virtual engine::Task<void> CollectTask() { return engine::Task<void>::CompletedTask(); }
    virtual void InitializeImpl() {}
    virtual void DisposeImpl() {}

    void Initialize(RewardUIElementBase* element);
    void Dispose() { DisposeImpl(); }
    // The extension's collect when the element still wants the reward collected; otherwise done.
    engine::Task<void> Collect(bool shouldCollectReward) {
        return shouldCollectReward ? CollectTask() : engine::Task<void>::CompletedTask();
    }

private:
    engine::Ref<RewardUIElementBase> _owner;
};

} // namespace qv
