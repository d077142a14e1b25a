#pragma once
// An object that gives a checkpoint record of its state and restores from one.

#include <memory>

namespace qv {

class CheckpointData;

class ICheckpointable {
public:
    virtual ~ICheckpointable() = default;
    // A new record of the object's state now.
    virtual std::shared_ptr<CheckpointData> GetCheckpointData() const = 0;
    virtual void ApplyCheckpointData(const CheckpointData& data) = 0;
};

} // namespace qv
