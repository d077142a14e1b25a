#pragma once
// What the frames of a run cost, for `quorvalen --stats`: the time of each frame (the engine's
// tick, drawing included, without the wait that keeps a window to its frame rate) and the
// draw calls it made, summed up at exit.

#include <string>
#include <vector>

namespace qv {

class FrameStats {
public:
    void Add(double seconds, int drawCalls);
    int frames() const { return static_cast<int>(_seconds.size()); }
    // One line: frames, median, 95th percentile and worst frame time, draw calls per frame.
    std::string Summary() const;

    // The value at rank ceil(p * n) of the sorted values (p in [0, 1]); 0 for none.
    static double Percentile(std::vector<double> values, double p);

private:
    std::vector<double> _seconds;
    std::vector<double> _drawCalls;
};

} // namespace qv
