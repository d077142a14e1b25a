#pragma once
// A wait condition released by Complete(); SetDefaults() makes it wait again.

#include "platform/tasks/Routine.h"

namespace qv {

class WaitForComplete : public engine::CustomYieldInstruction {
public:
    bool KeepWaiting() override { return !_isCompleted; }
    void Complete() { _isCompleted = true; }
    void SetDefaults() { _isCompleted = false; }
    bool IsCompleted() const { return _isCompleted; }

private:
    bool _isCompleted = false;
};

} // namespace qv
