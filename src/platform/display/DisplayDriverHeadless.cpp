/*
 * Stands in for a window by queueing scripted events and replaying them in order at the next Poll.
 * The setters only append to the queue, so neither the size nor the server changes until then.
 */
#include "platform/display/DisplayDriverHeadless.h"

#include <algorithm>

#include "platform/display/DisplayServer.h"

namespace engine {

bool DisplayDriverHeadless::Init(DisplayServer& server, std::string&) {
    const DisplayRequest& request = server.Request();
    // Same clamp as the server's constructor, so the report below normally finds the size
    // unchanged and raises no event.
    _size = {std::max(1, request.width), std::max(1, request.height)};
    server.ReportResize(_size.x, _size.y);
    server.ReportDpi(request.dpi);
    return true;
}

void DisplayDriverHeadless::Poll(DisplayServer& server) {
    // A report may script more events (a test closing from a resize handler): those wait
    // for the next poll, as they would in a window's queue.
    std::vector<Pending> pending = std::move(_pending);
    // A moved-from vector has an unspecified content, so it is emptied explicitly before handlers
    // can add to it.
    _pending.clear();
    for (const Pending& p : pending) {
        switch (p.kind) {
        case Pending::Kind::Resize:
            _size = {std::max(1, p.width), std::max(1, p.height)};
            server.ReportResize(_size.x, _size.y);
            break;
        case Pending::Kind::Focus: server.ReportFocus(p.flag); break;
        case Pending::Kind::Minimize: server.ReportMinimized(p.flag); break;
        case Pending::Kind::Close: server.ReportClose(); break;
        }
    }
}

// The size is stored as given and clamped in Poll, so 0 by 500 is reported as 1 by 500.
void DisplayDriverHeadless::Resize(int width, int height) { _pending.push_back({Pending::Kind::Resize, width, height}); }
void DisplayDriverHeadless::SetFocus(bool focused) { _pending.push_back({Pending::Kind::Focus, 0, 0, focused}); }
void DisplayDriverHeadless::SetMinimized(bool minimized) { _pending.push_back({Pending::Kind::Minimize, 0, 0, minimized}); }
void DisplayDriverHeadless::Close() { _pending.push_back({Pending::Kind::Close}); }

} // namespace engine
