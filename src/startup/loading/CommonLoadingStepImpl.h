#pragma once
// One step of a loading container. ProcessStep hands the sequence something to wait on, or
// nothing to go straight on to the next step in the same frame.

#include <functional>
#include <memory>
#include <variant>

#include "core/singletons/WaitForComplete.h"
#include "platform/tasks/Routine.h"
#include "startup/loading/ControllerBase.h"

namespace qv::GameLoading {

class CommonLoadingContainer;
class LoadingGameEntryPoint;

class CommonLoadingStepImpl : public ControllerBase<CommonLoadingContainer> {
public:
    // Empty: nothing to wait for.
    using StepWait = std::variant<std::monostate, engine::RoutineHandle, std::shared_ptr<engine::CustomYieldInstruction>>;
    virtual StepWait ProcessStep() = 0;
    // Editor refresh; no effect on loading.
    virtual void Refresh() {}

protected:
    LoadingGameEntryPoint* EntryPoint() const;
};

// A step that hands its job a callback and waits until it is called. It runs once: a second
// ProcessStep returns a waiter that is already complete.
class WaitCommonLoadingStepImpl : public CommonLoadingStepImpl {
public:
    StepWait ProcessStep() override;

protected:
    virtual void ProcessStepImpl(std::function<void()> callback) = 0;

private:
    std::shared_ptr<WaitForComplete> _waiter = std::make_shared<WaitForComplete>();
    bool _started = false;
};

class MainLoadingStep : public WaitCommonLoadingStepImpl {
protected:
    void ProcessStepImpl(std::function<void()> callback) override;
};

class LoadGameLoadingStep : public WaitCommonLoadingStepImpl {
protected:
    void ProcessStepImpl(std::function<void()> callback) override;
};

class LaunchGameLoadingStep : public WaitCommonLoadingStepImpl {
protected:
    void ProcessStepImpl(std::function<void()> callback) override;
};

class HideLoadScreenLoadingStep : public CommonLoadingStepImpl {
public:
    StepWait ProcessStep() override;
};

} // namespace qv::GameLoading
