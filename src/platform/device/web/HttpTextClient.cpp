/*
 * Performs each GET with a blocking curl transfer on a worker thread. Get starts the worker, Fetch
 * turns the transfer into a result, and that result is posted to the main thread, where the
 * caller's callback runs. Core holds what the requests share: settings fixed at construction, a
 * cancel flag, and a worker list guarded by the mutex. Finished threads are joined by a later Get,
 * the remaining ones by the destructor, which raises the cancel flag first.
 */
#include "platform/device/web/HttpTextClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <list>
#include <mutex>
#include <thread>

#include "platform/device/common/StandInAnswer.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tasks/MainThread.h"

namespace engine {

QV_REFLECT_RECORD(HttpTextClientSettings)
    .Field("timeoutSeconds", &HttpTextClientSettings::timeoutSeconds)
    .Field("connectTimeoutSeconds", &HttpTextClientSettings::connectTimeoutSeconds)
    .Field("maxBytes", &HttpTextClientSettings::maxBytes)
    .Field("maxRedirects", &HttpTextClientSettings::maxRedirects);

namespace {
// A started thread must be joined before its entry is erased, since destroying a joinable
// std::thread terminates the process. The flag is held by pointer so the thread can set it
// wherever the entry has moved.
struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished = std::make_shared<std::atomic<bool>>(false);
};

struct Transfer {
    std::string body;
    size_t limit = 0;
    bool tooLong = false;
    // Points at the flag that the worker's lambda keeps alive, so it stays valid for the whole
    // transfer.
    const std::atomic<bool>* cancelled = nullptr;
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // A chunk that would cross the limit is dropped whole: with a limit of 100 and 90 bytes held,
    // a chunk of 20 is refused and the body stays at 90. Reaching exactly 100 is allowed.
    if (transfer->body.size() + bytes > transfer->limit) {
        transfer->tooLong = true;
        return 0; // ends the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// Curl calls this repeatedly during a transfer and aborts when it returns non-zero, which is how
// the destructor's cancel flag stops a worker blocked in Fetch.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancelled->load() ? 1 : 0;
}

long Millis(float seconds) { return std::max(1L, static_cast<long>(seconds * 1000.f)); }

RemoteTextResult Fetch(const std::string& url, const HttpTextClientSettings& settings,
                       const std::atomic<bool>& cancelled) {
    // Several workers may arrive here together, and the global set-up must be complete before any
    // of them creates a handle.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    RemoteTextResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "the HTTP client could not start";
        return result;
    }
    Transfer transfer;
    // A negative maximum counts as 0, under which any non-empty body fails.
    transfer.limit = static_cast<size_t>(std::max(0, settings.maxBytes));
    transfer.cancelled = &cancelled;
    char detail[CURL_ERROR_SIZE] = {};
    const float timeout = settings.timeoutSeconds > 0 ? settings.timeoutSeconds : 10.f;
    // Connecting never gets longer than the whole request: 5 with a timeout of 3 gives 3, and an
    // unset or negative value gives the full timeout.
    const float connect = settings.connectTimeoutSeconds > 0 ? std::min(settings.connectTimeoutSeconds, timeout) : timeout;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    // Clamped because curl takes -1 as unlimited redirects; 0 refuses them all.
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, settings.maxRedirects)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Millis(timeout));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Millis(connect));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // time-outs without signals: we run on our own thread
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, ""); // whatever the build can decode
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);

    const CURLcode code = curl_easy_perform(curl);
    // The status belongs to the handle, so it is read before the cleanup frees it.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);

    // A transfer that was cut short still hands over the part received so far.
    result.text = std::move(transfer.body);
    // Curl counts an error page as a completed transfer, so a 404 lands here and fails by its
    // status, as "HTTP 404".
    if (code == CURLE_OK) {
        result.success = result.status < 400;
        if (!result.success) result.error = "HTTP " + std::to_string(result.status);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        result.error = TimedOutError;
    } else if (transfer.tooLong) {
        result.error = "the text is longer than " + std::to_string(transfer.limit) + " bytes";
    } else {
        result.error = detail[0] ? detail : curl_easy_strerror(code);
    }
    return result;
}
} // namespace

struct HttpTextClient::Core {
    HttpTextClientSettings settings;
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
    std::mutex mutex;
    std::list<Worker> workers;

    // Workers never take this mutex, so joining under it cannot deadlock, and the wait is short
    // because the flag is the last thing a worker sets.
    void Reap() {
        std::lock_guard lock(mutex);
        for (auto it = workers.begin(); it != workers.end();) {
            if (it->finished->load()) {
                it->thread.join();
                it = workers.erase(it);
            } else {
                ++it;
            }
        }
    }
};

HttpTextClient::HttpTextClient(HttpTextClientSettings settings) : _core(std::make_shared<Core>()) {
    _core->settings = settings;
}

HttpTextClient::~HttpTextClient() {
    // Set before joining, or each join would wait for its transfer to run its full course.
    _core->cancelled->store(true);
    std::list<Worker> workers;
    {
        std::lock_guard lock(_core->mutex);
        workers.swap(_core->workers);
    }
    for (auto& w : workers) w.thread.join();
}

void HttpTextClient::Get(const std::string& url, std::function<void(const RemoteTextResult&)> done) {
    _core->Reap();
    std::weak_ptr<Core> weak = _core;
    Worker worker;
    // Taken before the worker is moved into the list, so the lambda has its own share of the flag.
    auto finished = worker.finished;
    const HttpTextClientSettings settings = _core->settings;
    // The worker holds no strong reference to the client; the client joins it before it goes.
    auto cancelled = _core->cancelled;
    worker.thread = std::thread([weak, cancelled, url, settings, finished, done = std::move(done)]() mutable {
        RemoteTextResult result = Fetch(url, settings, *cancelled);
        if (!result.success)
            Log::Warning("HTTP: GET " + url + " failed: " + result.error);
        // By the time this runs the client may be gone; the weak pointer then fails to lock and
        // the callback is skipped.
        MainThread::Post([weak, done = std::move(done), result = std::move(result)] {
            auto alive = weak.lock();
            if (!alive || alive->cancelled->load() || !done) return;
            done(result);
        });
        finished->store(true);
    });
    // The thread may already have finished by now; its entry is still added, and a later Reap or
    // the destructor joins it.
    std::lock_guard lock(_core->mutex);
    _core->workers.push_back(std::move(worker));
}

// Counts running workers, not undelivered answers: it can be 0 while a posted result still waits
// for the main thread.
int HttpTextClient::InFlight() const {
    std::lock_guard lock(_core->mutex);
    int count = 0;
    for (const auto& w : _core->workers) count += w.finished->load() ? 0 : 1;
    return count;
}

} // namespace engine
