#pragma once
// HTTP(S) GET of a text through libcurl, each request on a thread of its own, its answer
// handed to the main thread. The platform's normal certificate checks stay on (peer and host
// name, against the system's certificate store); only http and https are spoken, also after a
// redirect, so a configured address can never read a local file. A request ends by its
// time-out at the latest. Destroying the client cancels what is in flight: those callers get
// no answer, as their owner is gone with the client.

#include <memory>

#include "platform/device/web/RemoteText.h"

namespace engine {

struct HttpTextClientSettings {
    float timeoutSeconds = 10.f;        // the whole request
    float connectTimeoutSeconds = 5.f;  // reaching the server
    int maxBytes = 4 * 1024 * 1024;     // a longer body fails the request
    int maxRedirects = 5;
};

class HttpTextClient : public IRemoteText {
public:
    explicit HttpTextClient(HttpTextClientSettings settings = {});
    ~HttpTextClient() override;
    HttpTextClient(const HttpTextClient&) = delete;
    HttpTextClient& operator=(const HttpTextClient&) = delete;

    void Get(const std::string& url, std::function<void(const RemoteTextResult&)> done) override;
    int InFlight() const;

    struct Core;

private:
    std::shared_ptr<Core> _core;
};

} // namespace engine
