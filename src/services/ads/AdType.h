#pragma once
// The kinds of advertisement.

namespace qv {

enum class AdType { None = 0, Interstitial = 1, Rewarded = 2, Banner = 3 };

} // namespace qv
