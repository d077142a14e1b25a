// An SDK's answer from another thread reaches its receiver on the main thread, with the
// answer's values, and never reaches a receiver that is gone by then.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/MainThreadAnswer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class MainThreadAnswers : public qvtest::EngineFixture {};

struct Receiver {
    std::vector<std::string> answers;
    std::vector<std::thread::id> threads;
    AnswerHandle handle;
    int* handled = nullptr; // counts outside the receiver, so a call after its end shows
    std::function<void(int, const std::string&)> Callback() {
        return AnswerOnMainThread(handle.Handle(), [this, counter = handled](int code, const std::string& text) {
            if (counter) ++*counter;
            answers.push_back(std::to_string(code) + ":" + text);
            threads.push_back(std::this_thread::get_id());
        });
    }
};

// Calls the SDK's callback the way a bridge thread does, and waits for that thread.
template <typename F> void FromWorker(F&& call) { std::thread(std::forward<F>(call)).join(); }

TEST_F(MainThreadAnswers, AnAnswerFromAWorkerRunsOnTheMainThreadAtTheNextFrameWithItsValues) {
    Receiver receiver;
    auto callback = receiver.Callback();
    FromWorker([callback] {
        std::string text = "ready";
        callback(7, text);
        text = "changed after the call"; // the answer holds its own copy
    });
    EXPECT_TRUE(receiver.answers.empty()) << "nothing runs on the worker";
    Frames(1);
    EXPECT_EQ(receiver.answers, (std::vector<std::string>{"7:ready"}));
    EXPECT_EQ(receiver.threads, (std::vector<std::thread::id>{std::this_thread::get_id()}));
}

TEST_F(MainThreadAnswers, AReceiverGoneBeforeTheAnswerRunsGetsNothing) {
    // Each case ends the receiver at a different moment: before the SDK answers, or after the
    // answer was posted but before the main thread ran it. The sanitizer build turns a handler
    // that reached the freed receiver into a failure.
    int handled = 0;
    for (const bool answeredFirst : {false, true}) {
        SCOPED_TRACE(answeredFirst ? "gone after the post" : "gone before the answer");
        auto receiver = std::make_unique<Receiver>();
        receiver->handled = &handled;
        auto callback = receiver->Callback();
        if (answeredFirst) FromWorker([callback] { callback(1, "late"); });
        receiver.reset();
        if (!answeredFirst) FromWorker([callback] { callback(1, "late"); });
        Frames(2);
    }
    EXPECT_EQ(handled, 0);
}

TEST_F(MainThreadAnswers, ASharedReceiverIsHeldByItsWeakPointerAndRevokingDropsPostedAnswers) {
    auto shared = std::make_shared<std::vector<int>>();
    auto callback = AnswerOnMainThread(std::weak_ptr<const void>(shared), [raw = shared.get()](int v) { raw->push_back(v); });
    FromWorker([callback] { callback(1); });
    Frames(1);
    EXPECT_EQ(*shared, std::vector<int>{1});

    Receiver receiver;
    auto revoked = receiver.Callback();
    FromWorker([revoked] { revoked(2, "before the revoke"); });
    receiver.handle.Revoke();
    FromWorker([revoked] { revoked(3, "after the revoke"); });
    Frames(1);
    EXPECT_TRUE(receiver.answers.empty());
    auto fresh = receiver.Callback();
    fresh(4, "on the new handle");
    Frames(1);
    EXPECT_EQ(receiver.answers, (std::vector<std::string>{"4:on the new handle"}));
}

} // namespace
