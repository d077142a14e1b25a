#pragma once
// The analytics service that must check its dependencies before use. The check answers on a
// thread of the SDK's choosing; the answer is moved to the main thread, where the provider
// switches collection on, marks itself ready and runs the reports held until then, in order,
// all in that one step, so no later report can overtake them. Reports made before that are
// held in memory, at most MaxHeldReports of them: an SDK whose check never answers costs one
// warning and then drops, instead of growing without end.
//
// Parameters are typed: a 64-bit integer goes as an integer, a double as a floating-point
// number, and everything else (an int, a bool, a text) as its text.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/singletons/Singleton.h"
#include "platform/device/analytics/AppAnalyticsSdk.h"
#include "platform/tasks/MainThreadAnswer.h"
#include "services/analytics/AnalyticsConfig.h"

namespace qv {

class FirebaseProvider : public Singleton<FirebaseProvider> {
public:
    static constexpr std::size_t MaxHeldReports = 1000;

    void Initialize() override;

    // At once when ready, otherwise once the dependency check has answered.
    void CallWhenInitialized(std::function<void()> callback);
    bool IsInitialized() const { return _isInitialized; }
    std::size_t HeldCount() const { return _onInitialized.size(); }
    const std::shared_ptr<engine::IAppAnalyticsSdk>& Sdk() const { return _sdk; }

private:
    void OnDependenciesChecked(engine::DependencyStatus status);

    std::shared_ptr<engine::IAppAnalyticsSdk> _sdk;
    std::vector<std::function<void()>> _onInitialized;
    bool _isInitialized = false;
    bool _warnedFull = false;
    engine::AnswerHandle _answers;
};

class FirebaseAnalyticsImplementation : public IAnalyticsImplementation {
public:
    AnalyticsType Type() const override { return AnalyticsType::Firebase; }
    void Initialize() override;
    void SendEvent(const std::string& eventName) override;
    void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
    void SendAdRevenue(const AnalyticsAdRevenueInfo& info) override;

    static std::vector<engine::AnalyticsParameter> ToTyped(const AnalyticsParameters& parameters);

private:
    void LogWhenReady(std::string eventName, std::vector<engine::AnalyticsParameter> parameters, bool nameOnly);
};

class FirebaseAnalyticsSettings : public AnalyticsSettingsBase {
protected:
    std::shared_ptr<IAnalyticsImplementation> NewImplementation() override {
        return std::make_shared<FirebaseAnalyticsImplementation>();
    }
};

} // namespace qv
