#pragma once
// How a phone service's answer reaches the game: whatever thread the SDK calls back on, the
// answer is posted to the main thread and runs there only while its receiver still lives.
//
//   class MyAdapter {
//       void Start() {
//           _sdk->Init(engine::AnswerOnMainThread(_answers.Handle(), [this](bool ok) { OnInit(ok); }));
//       }
//       engine::AnswerHandle _answers; // goes with the adapter: answers due after it are dropped
//   };
//
// The handler may capture `this`: it runs on the main thread, where the receiver is also
// destroyed, and only after checking the handle, so it never meets a receiver that is gone.
// The callback the SDK keeps holds only the weak handle and copies of the answer's values.
// A receiver already owned by a std::shared_ptr may pass a std::weak_ptr to itself instead.

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/tasks/MainThread.h"

namespace engine {

// The weak handle of a receiver that is not itself held by a shared pointer (a singleton, a
// plain member). A copy of the owner gets a handle of its own.
class AnswerHandle {
public:
    AnswerHandle() = default;
    AnswerHandle(const AnswerHandle&) : AnswerHandle() {}
    AnswerHandle& operator=(const AnswerHandle&) { return *this; }

    std::weak_ptr<const void> Handle() const { return _alive; }
    // Answers already posted are dropped from now on, as if the receiver were gone.
    void Revoke() { _alive = std::make_shared<const char>(0); }

private:
    std::shared_ptr<const char> _alive = std::make_shared<const char>(0);
};

// A callback for an SDK: called on any thread with the answer's values, it posts the handler
// with copies of them to the main thread, where it runs if `receiver` has not expired.
template <typename Handler> auto AnswerOnMainThread(std::weak_ptr<const void> receiver, Handler handler) {
    auto shared = std::make_shared<Handler>(std::move(handler));
    return [receiver = std::move(receiver), shared](auto&&... args) {
        if (receiver.expired()) return;
        MainThread::Post([receiver, shared, values = std::make_tuple(std::decay_t<decltype(args)>(
                                                 std::forward<decltype(args)>(args))...)]() mutable {
            const auto alive = receiver.lock();
            if (!alive) return;
            std::apply(*shared, values);
        });
    };
}

} // namespace engine
