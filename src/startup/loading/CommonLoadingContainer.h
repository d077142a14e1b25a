#pragma once
// A loading container: the ordered steps the loading entry point runs, and the check that
// decides whether this container is the one to use.

#include <memory>
#include <vector>

#include "startup/loading/CommonLoadingStepImpl.h"
#include "startup/loading/ControllerBase.h"

namespace qv::GameLoading {

class LoadingVerificationImpl {
public:
    virtual ~LoadingVerificationImpl() = default;
    virtual bool IsVerified() const = 0;
};

class DummyLoadingVerificationImpl : public LoadingVerificationImpl {
public:
    bool IsVerified() const override { return true; }
};

class CommonLoadingContainer : public ControllerBase<LoadingGameEntryPoint> {
public:
    LoadingGameEntryPoint* LoadingManager() const { return Main; }
    const std::vector<std::shared_ptr<CommonLoadingStepImpl>>& Steps() const { return _steps; }
    // No verification counts as not verified.
    bool IsVerified() const { return _verification && _verification->IsVerified(); }

    template <typename S> bool TryGetStep(S*& step) const {
        for (const auto& s : _steps)
            if (auto* found = dynamic_cast<S*>(s.get())) {
                step = found;
                return true;
            }
        step = nullptr;
        return false;
    }
    void TryHideLoadingScreen();
    void Refresh();

    // Editor data.
    std::vector<std::shared_ptr<CommonLoadingStepImpl>> _steps;
    std::shared_ptr<LoadingVerificationImpl> _verification;

protected:
    void InitializeImpl() override;
};

} // namespace qv::GameLoading
