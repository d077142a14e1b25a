#pragma once
// A display without a window: the screen is the requested size, events come from whoever
// scripts them (tests, the autoplayer) and are reported at the next poll, as a window's are.

#include <vector>

#include "platform/display/DisplayDriver.h"

namespace engine {

class DisplayDriverHeadless : public DisplayDriver {
public:
    const char* Name() const override { return "Headless"; }
    bool Init(DisplayServer& server, std::string& error) override;
    void Finish() override {}
    void Poll(DisplayServer& server) override;
    Vector2Int DrawableSize() const override { return _size; }

    // What a window would report; delivered at the next poll.
    void Resize(int width, int height);
    void SetFocus(bool focused);
    void SetMinimized(bool minimized);
    void Close();

private:
    struct Pending {
        enum class Kind { Resize, Focus, Minimize, Close } kind;
        int width = 0;
        int height = 0;
        bool flag = false;
    };
    std::vector<Pending> _pending;
    Vector2Int _size{1, 1};
};

} // namespace engine
