#pragma once
// An HTTP GET of a text at an address, as the remote-text service uses it. The answer arrives
// on the main thread, exactly once per request, also when the request fails or times out;
// the body is handed over whatever the outcome, since a server's error page is text too.
// The real client is HttpTextClient; DeviceServices::SetRemoteText installs another.

#include <functional>
#include <string>

namespace engine {

struct RemoteTextResult {
    bool success = false; // transfer completed with a status below 400
    long status = 0;      // the HTTP status, 0 when no response arrived
    std::string text;
    std::string error; // empty on success; "timed out" when the time-out ended it
};

class IRemoteText {
public:
    virtual ~IRemoteText() = default;
    virtual void Get(const std::string& url, std::function<void(const RemoteTextResult&)> done) = 0;
};

} // namespace engine
