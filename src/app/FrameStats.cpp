/*
 * Keeps one time and one draw-call count per frame, and does the statistical work only when a
 * summary is asked for, sorting a fresh copy for each percentile.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

void FrameStats::Add(double seconds, int drawCalls) {
    _seconds.push_back(seconds);
    _drawCalls.push_back(drawCalls);
}

// Taking the values by copy lets the sort leave the caller's frame order alone.
double FrameStats::Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Ten values at p = 0.95 give ceil(9.5) = 10, so index 9, the largest; p = 0 gives rank 0,
    // held at index 0.
    const double rank = std::ceil(std::clamp(p, 0.0, 1.0) * static_cast<double>(values.size()));
    const std::size_t at = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return values[std::min(at, values.size() - 1)];
}

std::string FrameStats::Summary() const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "quorvalen: stats: %d frames; frame time median %.2f ms, 95th percentile %.2f ms, worst %.2f ms; "
                  "draw calls per frame median %.0f, worst %.0f",
                  frames(), Percentile(_seconds, 0.5) * 1000, Percentile(_seconds, 0.95) * 1000,
                  Percentile(_seconds, 1) * 1000, Percentile(_drawCalls, 0.5), Percentile(_drawCalls, 1));
    return line;
}

} // namespace qv
