/*
 * Collects work under one mutex and runs it in batches when RunPending is called. Delayed work
 * waits in a second list and joins the queue at the first drain at or after its due time.
 */
#include "platform/tasks/MainThread.h"

#include <algorithm>
#include <chrono>

#include "platform/engine/basics/Log.h"

namespace engine {

namespace {
struct Delayed {
    double due;
    std::function<void()> work;
};
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
std::vector<Delayed> g_delayed;
std::function<double()> g_now;

double SteadyNow() {
    using namespace std::chrono;
    // Set by the first call, so time counts from about zero then.
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}
} // namespace

void MainThread::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(work));
}

void MainThread::PostAfter(double seconds, std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(g_mutex);
    // The due time is absolute on the current time source, so install the source before posting
    // delays. Negative delays count as zero.
    g_delayed.push_back({Now() + std::max(0.0, seconds), std::move(work)});
}

int MainThread::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        const double now = g_now ? g_now() : SteadyNow();
        // Due items go behind work already queued, in the order they were posted: delays of 2 s
        // and then 1 s, both due by this drain, run in that order.
        for (auto it = g_delayed.begin(); it != g_delayed.end();) {
            if (it->due <= now) {
                g_queue.push_back(std::move(it->work));
                it = g_delayed.erase(it);
            } else {
                ++it;
            }
        }
        // The batch runs after the lock is released, so work can call Post without deadlocking.
        batch.swap(g_queue);
    }
    for (auto& work : batch) {
        // A failing item is logged and still counted, and the rest of the batch runs.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("Main-thread work failed: ") + e.what());
        } catch (...) {
            Log::Error("Main-thread work failed with an unknown exception");
        }
    }
    return static_cast<int>(batch.size());
}

bool MainThread::HasPending() {
    std::lock_guard lock(g_mutex);
    // Delayed work does not count until a drain has moved it to the queue.
    return !g_queue.empty();
}

void MainThread::Clear() {
    std::vector<std::function<void()>> queue;
    std::vector<Delayed> delayed;
    {
        std::lock_guard lock(g_mutex);
        queue.swap(g_queue);
        delayed.swap(g_delayed);
    }
    // Destroyed outside the lock: a captured task may post from its destructor.
}

void MainThread::SetTimeSource(std::function<double()> now) {
    std::lock_guard lock(g_mutex);
    g_now = std::move(now);
}

// Takes no lock because PostAfter calls it while holding the mutex.
double MainThread::Now() { return g_now ? g_now() : SteadyNow(); }

} // namespace engine
