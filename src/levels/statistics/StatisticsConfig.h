/*
 * Lets a config asset decide which statistics manager is used, by forwarding the request to a
 * replaceable implementation object.
 */
#pragma once
// Chooses the game-specific statistics by configuration.

#include <memory>

#include "platform/assets/Asset.h"

namespace qv {

class ISpecificStatisticsManager;

class StatisticsConfigImpl {
public:
    virtual ~StatisticsConfigImpl() = default;
    virtual ISpecificStatisticsManager* SpecificStatistics() const = 0;
};

class DummyStatisticsConfigImpl : public StatisticsConfigImpl {
public:
    ISpecificStatisticsManager* SpecificStatistics() const override;
};

class StatisticsConfig : public engine::ScriptableObject {
public:
    // Null when no implementation is set; StatisticsManager then logs a warning and keeps only the
    // common results.
    ISpecificStatisticsManager* GetSpecificStatistics() const { return _impl ? _impl->SpecificStatistics() : nullptr; }

    std::shared_ptr<StatisticsConfigImpl> _impl;
};

} // namespace qv
