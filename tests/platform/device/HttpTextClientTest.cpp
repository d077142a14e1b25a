/*
 * Tests the HTTP text client against a small server on its own thread in the same process, so real
 * sockets are used without an outside network. A request goes out with Get(), the test runs frames
 * in real time until the answer is delivered on the main thread, and results are collected in
 * order of arrival. Failures come through the same callback as successes. The server handles one
 * connection at a time, so a slow or stalled request holds up those behind it.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "platform/device/web/HttpTextClient.h"
#include "DeviceFixture.h"

using namespace engine;

namespace {

// A small HTTP/1.0 server on loopback, serving fixed answers by path, one connection at a time
// on its own thread. "/slow" answers after three seconds.
class LoopbackServer {
public:
    LoopbackServer() {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname() below reads back for Url(),
        // so parallel test runs do not collide.
        address.sin_port = 0;
        ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_socket, 16);
        socklen_t length = sizeof address;
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        // Set before the socket is shut down: the flag ends the "/slow" loop within about 100 ms,
        // and the shutdown wakes a blocked accept(), so that join() can return.
        _stopping = true;
        ::shutdown(_socket, SHUT_RDWR);
        ::close(_socket);
        _thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    int Port() const { return _port; }

private:
    void Serve() {
        while (!_stopping) {
            const int client = ::accept(_socket, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[2048];
            // A request may arrive in pieces, so reading goes on until the blank line that ends
            // the headers. If the client hangs up first, what has arrived is handled as it is.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            // For "GET /text HTTP/1.1" the first space is at 3, start is 4, the next space is at
            // 9, and the five characters between are "/text". With no space at all npos + 1 wraps
            // to 0, the whole text becomes the path and the answer is 404.
            const auto start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            std::string status = "200 OK", body;
            if (path == "/text") {
                body = "{\"country\":\"CA\"}";
            } else if (path == "/moved") {
                // The status is pasted in after "HTTP/1.0 ", so a line break inside it adds a
                // further header.
                status = "302 Found\r\nLocation: /text";
            } else if (path == "/to-file") {
                status = "302 Found\r\nLocation: file:///etc/hostname";
            } else if (path == "/big") {
                body = std::string(64 * 1024, 'x');
            } else if (path == "/slow") {
                for (int i = 0; i < 30 && !_stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
                body = "late";
            } else {
                status = "404 Not Found";
                body = "nothing here";
            }
            // Sent with MSG_NOSIGNAL, since a client that has timed out may have closed its end,
            // and SIGPIPE would end the whole test process.
            const std::string answer = "HTTP/1.0 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                                       std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
};

class HttpText : public qvtest::DeviceFixture {
protected:
    // Runs frames (in real time: the transfer happens on real sockets) until `count` answers
    // arrived or the limit passed.
    void AwaitAnswers(size_t count, double limitSeconds = 8) {
        // The steady clock limits the wait, since the engine's clock advances 1/60 s a frame
        // however long that really takes. The 5 ms pause gives the transfer time between frames.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        while (results.size() < count && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    std::function<void(const RemoteTextResult&)> Record() {
        return [this](const RemoteTextResult& r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread) << "answers come on the main thread";
            results.push_back(r);
        };
    }

    LoopbackServer server;
    // Has no lock, which holds only as long as answers come on the main thread; the callback from
    // Record() checks that.
    std::vector<RemoteTextResult> results;
};

TEST_F(HttpText, GetsTheTextOnTheMainThreadFollowingRedirectsAndHandsOverErrorPages) {
    HttpTextClient client;
    client.Get(server.Url("/text"), Record());
    AwaitAnswers(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].success) << results[0].error;
    EXPECT_EQ(results[0].status, 200);
    EXPECT_EQ(results[0].text, "{\"country\":\"CA\"}");
    EXPECT_TRUE(results[0].error.empty());

    client.Get(server.Url("/moved"), Record());
    AwaitAnswers(2);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[1].success);
    EXPECT_EQ(results[1].text, "{\"country\":\"CA\"}");

    client.Get(server.Url("/missing"), Record());
    AwaitAnswers(3);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_FALSE(results[2].success);
    EXPECT_EQ(results[2].status, 404);
    EXPECT_EQ(results[2].error, "HTTP 404");
    EXPECT_EQ(results[2].text, "nothing here");
}

TEST_F(HttpText, FailuresAnswerToo) {
    HttpTextClientSettings settings;
    settings.maxBytes = 1024;
    settings.connectTimeoutSeconds = 1.f; // the TLS handshake with a plain server gives up sooner
    HttpTextClient client(settings);
    const std::string cases[] = {
        "file:///etc/hostname",             // only the web is spoken
        server.Url("/to-file"),             // also not after a redirect
        server.Url("/big"),                 // longer than allowed
        "https://127.0.0.1:" + std::to_string(server.Port()) + "/text", // TLS with a plain server: no fallback
        "http://127.0.0.1:1/",              // nobody listens
    };
    // The requests are started without waiting in between and may finish in any order, so the loop
    // below asks the same of each result.
    for (const auto& url : cases) client.Get(url, Record());
    AwaitAnswers(std::size(cases));
    ASSERT_EQ(results.size(), std::size(cases));
    for (const auto& r : results) {
        EXPECT_FALSE(r.success);
        EXPECT_FALSE(r.error.empty());
    }
}

TEST_F(HttpText, ATimeOutEndsASlowRequestAndAGoneClientAnswersNothing) {
    HttpTextClientSettings settings;
    settings.timeoutSeconds = 0.5f;
    {
        HttpTextClient client(settings);
        const auto start = std::chrono::steady_clock::now();
        client.Get(server.Url("/slow"), Record());
        AwaitAnswers(1);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0].success);
        EXPECT_EQ(results[0].error, "timed out");
        // The server takes three seconds to answer, so less than that shows that the client's own
        // 0.5 s limit ended the request.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    }
    {
        HttpTextClient client;
        client.Get(server.Url("/slow"), Record());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(client.InFlight(), 1);
    } // cancelled in flight
    // Asks for a second result that must not come, so the loop runs for its full second.
    AwaitAnswers(2, 1.0);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(HttpText, AClientDestroyedInsideItsOwnAnswerIsSafeTwice) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        results.clear();
        auto client = std::make_unique<HttpTextClient>();
        client->Get(server.Url("/text"), [&](const RemoteTextResult& r) {
            // The parameter is only a reference, so the result is copied before the client is
            // destroyed.
            results.push_back(r);
            client.reset(); // the owner goes away in the answer
        });
        AwaitAnswers(1);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_TRUE(results[0].success);
        EXPECT_FALSE(client);
    }
}

} // namespace
