#pragma once
// Picks of the best or worst collectable rewards of a list by their weight.

#include <algorithm>
#include <memory>
#include <vector>

namespace qv {

class ResourceUtils {
public:
    // The collectable rewards by weight, highest first (equal weights keep list order), at most count.
    template <typename T>
    static std::vector<std::shared_ptr<T>> BestReward(const std::vector<std::shared_ptr<T>>& rewards, int count) {
        return Ordered(rewards, count, [](float a, float b) { return a > b; });
    }
    // The same, lowest weight first.
    template <typename T>
    static std::vector<std::shared_ptr<T>> WorstReward(const std::vector<std::shared_ptr<T>>& rewards, int count) {
        return Ordered(rewards, count, [](float a, float b) { return a < b; });
    }

private:
    template <typename T, typename Before>
    static std::vector<std::shared_ptr<T>> Ordered(const std::vector<std::shared_ptr<T>>& rewards, int count, Before before) {
        std::vector<std::shared_ptr<T>> result;
        for (const auto& reward : rewards)
            if (reward && reward->CanCollect()) result.push_back(reward);
        std::stable_sort(result.begin(), result.end(),
                         [&](const auto& a, const auto& b) { return before(a->RewardWeight(), b->RewardWeight()); });
        if (count < 0) count = 0;
        if (result.size() > static_cast<std::size_t>(count)) result.resize(static_cast<std::size_t>(count));
        return result;
    }
};

} // namespace qv
