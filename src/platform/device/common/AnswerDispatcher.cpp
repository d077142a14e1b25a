/*
 * Runs callbacks after a delay, either directly on the main thread or through a queue served by
 * one worker thread. After wraps its answer in a call to Core::Deliver and gives it to
 * AfterOnMain, so the waiting is done by the main thread and the target thread is chosen only when
 * the answer is due. Scheduled work holds Core weakly, while the worker holds it strongly. Stop
 * sets a flag that is checked before any answer is run.
 */
#include "platform/device/common/AnswerDispatcher.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/engine/basics/Log.h"
#include "platform/tasks/MainThread.h"

namespace engine {

struct AnswerDispatcher::Core {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    std::thread worker;
    // Kept apart from the thread object, which Stop moves away, so WorkerId still gives the id
    // afterwards.
    std::thread::id workerId;
    // Taken from the constructing thread, so the dispatcher has to be created on the main thread
    // for OnMainThread to be right.
    std::thread::id mainId = std::this_thread::get_id();
    bool onWorker = false;
    bool stopped = false;

    static void Run(const std::shared_ptr<Core>& core) {
        for (;;) {
            std::function<void()> next;
            {
                std::unique_lock lock(core->mutex);
                core->wake.wait(lock, [&] { return core->stopped || !core->queue.empty(); });
                // Tested before the queue is read, so answers still queued when Stop is called do
                // not run.
                if (core->stopped) return;
                next = std::move(core->queue.front());
                core->queue.pop_front();
            }
            try {
                // Runs without the lock, so an answer may call the dispatcher again, even Stop. An
                // exception that left the thread function would end the process, so it is logged
                // and the loop goes on.
                next();
            } catch (const std::exception& e) {
                Log::Error(std::string("Device stand-in: a callback on the worker thread failed: ") + e.what());
            } catch (...) {
                Log::Error("Device stand-in: a callback on the worker thread failed");
            }
        }
    }

    // Called on the main thread when an answer is due.
    static void Deliver(const std::shared_ptr<Core>& core, std::function<void()> answer) {
        {
            std::lock_guard lock(core->mutex);
            if (core->stopped) return;
            if (core->onWorker) {
                // The worker starts with the first answer that needs it. It cannot read the queue
                // before the push below, as this block still holds the lock.
                if (!core->worker.joinable()) {
                    core->worker = std::thread([core] { Run(core); });
                    core->workerId = core->worker.get_id();
                }
                core->queue.push_back(std::move(answer));
                core->wake.notify_one();
                return;
            }
        }
        answer();
    }
};

AnswerDispatcher::AnswerDispatcher() : _core(std::make_shared<Core>()) {}

AnswerDispatcher::~AnswerDispatcher() { Stop(); }

void AnswerDispatcher::SetWorkerThread(bool onWorker) {
    std::lock_guard lock(_core->mutex);
    _core->onWorker = onWorker;
}

bool AnswerDispatcher::WorkerThread() const {
    std::lock_guard lock(_core->mutex);
    return _core->onWorker;
}

bool AnswerDispatcher::OnMainThread() const { return std::this_thread::get_id() == _core->mainId; }

std::thread::id AnswerDispatcher::WorkerId() const {
    std::lock_guard lock(_core->mutex);
    return _core->workerId;
}

void AnswerDispatcher::After(double seconds, std::function<void()> answer) {
    if (!answer) return;
    std::weak_ptr<Core> weak = _core;
    // The closure is mutable so that the answer can be moved out, which means it can deliver only
    // once.
    auto due = [weak, answer = std::move(answer)]() mutable {
        if (auto core = weak.lock()) Core::Deliver(core, std::move(answer));
    };
    AfterOnMain(seconds, std::move(due));
}

void AnswerDispatcher::Deliver(std::function<void()> answer) {
    if (answer) Core::Deliver(_core, std::move(answer));
}

void AnswerDispatcher::AfterOnMain(double seconds, std::function<void()> work) {
    if (!work) return;
    std::weak_ptr<Core> weak = _core;
    auto guarded = [weak, work = std::move(work)]() {
        auto core = weak.lock();
        if (!core) return;
        {
            // Stop may have been called between scheduling and the due time, so the flag is read
            // again here.
            std::lock_guard lock(core->mutex);
            if (core->stopped) return;
        }
        work();
    };
    if (OnMainThread()) {
        MainThread::PostAfter(seconds, std::move(guarded));
    } else {
        // Delayed work is the main thread's to schedule; hand the scheduling itself over.
        MainThread::Post([seconds, guarded = std::move(guarded)]() mutable {
            MainThread::PostAfter(seconds, std::move(guarded));
        });
    }
}

void AnswerDispatcher::Stop() {
    std::thread worker;
    std::deque<std::function<void()>> dropped; // destroyed outside the lock
    {
        std::lock_guard lock(_core->mutex);
        if (_core->stopped && !_core->worker.joinable()) return;
        // Set under the lock that the worker holds while it tests its wait condition, so the
        // wake-up below cannot be missed.
        _core->stopped = true;
        dropped.swap(_core->queue);
        worker = std::move(_core->worker);
    }
    _core->wake.notify_all();
    if (!worker.joinable()) return;
    // A thread cannot join itself. The detached worker keeps Core alive through its own shared
    // pointer until Run returns.
    if (worker.get_id() == std::this_thread::get_id())
        worker.detach(); // stopped from one of its own answers: it ends once that answer returns
    else
        worker.join();
}

} // namespace engine
