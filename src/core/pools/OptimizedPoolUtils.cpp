/*
 * Keeps the installed manager in a function-local static, created on first use, and drops this
 * reference to it when the singletons are reset.
 */
#include "core/pools/OptimizedPoolUtils.h"

#include "core/singletons/SingletonRegistry.h"

namespace qv {

std::shared_ptr<OptimizedPoolManager>& OptimizedPoolUtils::Current() {
    static std::shared_ptr<OptimizedPoolManager> current;
    // A static initializer runs once, so the reset is registered a single time however often
    // Current is called.
    static const bool resetRegistered = [] {
        // Its pools hold objects of the engine that goes.
        SingletonRegistry::RegisterReset([] { Current().reset(); });
        return true;
    }();
    (void)resetRegistered;
    return current;
}

void OptimizedPoolUtils::SetCurrentPool(std::shared_ptr<OptimizedPoolManager> pool) { Current() = std::move(pool); }

void OptimizedPoolUtils::WarnNoPool() {
    engine::Log::Warning("No optimized pool is installed; the default pools are used instead");
}

} // namespace qv
