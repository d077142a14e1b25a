#pragma once
// The analytics configuration: one settings asset per service in use, in dispatch order. A
// settings asset creates its service's implementation once, on first read.

#include <memory>
#include <vector>

#include "platform/assets/Asset.h"
#include "services/analytics/IAnalyticsImplementation.h"

namespace qv {

class AnalyticsSettingsBase : public engine::ScriptableObject {
public:
    // Made on first read and kept; its Settings are this asset.
    std::shared_ptr<IAnalyticsImplementation> Implementation();

protected:
    virtual std::shared_ptr<IAnalyticsImplementation> NewImplementation() = 0;

private:
    std::shared_ptr<IAnalyticsImplementation> _implementation;
};

class AnalyticsConfig : public engine::ScriptableObject {
public:
    std::vector<std::shared_ptr<AnalyticsSettingsBase>> AvailableAnalytics;
    std::shared_ptr<AnalyticsSettingsBase> EditorSettings;

    int AnalyticsCount() const { return static_cast<int>(AvailableAnalytics.size()); }
    bool ShouldIncludeEditor() const { return EditorSettings != nullptr; }
};

} // namespace qv
