#pragma once
// A small rule chosen in content that says whether something should be available now. Each
// kind names the service whose refresh event can change its answer, so holders re-evaluate
// only when that service says so.

#include <string>

namespace qv {

class IConditionController;

class CommonConditionBase {
public:
    virtual ~CommonConditionBase() = default;

    // The service that announces changes of the answer; may be null when it does not exist.
    virtual IConditionController* ConditionController() const = 0;
    // Filled into FailTextFormat by widgets that explain an unmet condition.
    virtual std::string FailTextValue() const { return {}; }
    virtual bool IsSuccessImpl() const = 0;

    const std::string& FailTextFormat() const { return _failTextFormat; }
    bool IsSuccess() const { return IsSuccessImpl() != _isRevert; }

    // Content data.
    bool _isRevert = false;
    std::string _failTextFormat;
};

} // namespace qv
