#pragma once
// Runs a stand-in service's answers when they are due: on the main thread, or on the
// service's own worker thread, as an SDK does whose native bridge calls back from a thread
// of its own. A caller that receives an answer on the worker thread hands its work to the
// main thread with MainThread::Post (or completes a TaskCompletionSource, whose awaiters go on
// on the main thread).
//
// Nothing runs after Stop() or the destructor: scheduled answers are dropped and the worker
// is joined. Stopping from inside an answer on the worker (a callback that destroys its
// service) is allowed; the worker then winds down on its own.

#include <functional>
#include <memory>
#include <thread>

namespace engine {

class AnswerDispatcher {
public:
    AnswerDispatcher();
    ~AnswerDispatcher();
    AnswerDispatcher(const AnswerDispatcher&) = delete;
    AnswerDispatcher& operator=(const AnswerDispatcher&) = delete;

    // Where answers run from now on. Thread-safe.
    void SetWorkerThread(bool onWorker);
    bool WorkerThread() const;

    // Runs `answer` after `seconds` of real time, by the engine's main-thread clock, on the
    // thread chosen above. Thread-safe.
    void After(double seconds, std::function<void()> answer);
    // Runs `work` on the main thread after `seconds`, whatever the thread setting: the
    // service's own bookkeeping (time-outs, placeholder timers).
    void AfterOnMain(double seconds, std::function<void()> work);
    // Delivers `answer` now: inline when answers run on the main thread, else queued to the
    // worker. Called from the main thread (from the service's own due work).
    void Deliver(std::function<void()> answer);

    void Stop();

    // True on the thread the dispatcher was made on (the main thread).
    bool OnMainThread() const;
    // The id of the worker thread, once it has started (tests compare it).
    std::thread::id WorkerId() const;

private:
    struct Core;
    std::shared_ptr<Core> _core;
};

} // namespace engine
