#pragma once
// The start-up interface of singletons: the start-up pipeline forces their creation, makes a
// scene object their instance, and awaits their asynchronous set-up through it.

#include "platform/tasks/Task.h"

namespace qv::GameLoading {

class IGameInitializeEntity {
public:
    virtual ~IGameInitializeEntity() = default;
    virtual bool IsCreated() const = 0;
    virtual engine::Task<void> LoadingAwait() = 0;
    virtual void CreateInitializeEntity() = 0;
};

} // namespace qv::GameLoading
