#pragma once
// The first extension of a kind in a list of polymorphic extensions (a currency's configuration,
// a reward display element).

#include <memory>
#include <vector>

namespace qv {

// True with the first element that is a T; false and null otherwise.
template <typename T, typename E> bool TryGetExt(const std::vector<std::shared_ptr<E>>& exts, std::shared_ptr<T>& ext) {
    for (const auto& each : exts)
        if (auto typed = std::dynamic_pointer_cast<T>(each)) {
            ext = std::move(typed);
            return true;
        }
    ext = nullptr;
    return false;
}

} // namespace qv
