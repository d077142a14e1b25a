#pragma once
// When and how a stand-in service answers one kind of request. Every stand-in request gets
// exactly one answer: after `delaySeconds` of real time with success or failure, or, when the
// service is set never to answer (or to answer later than its time-out), a failure at
// `timeoutSeconds`, the way a real SDK's own time-out would end the wait.

#include <string>

namespace engine {

struct StandInAnswer {
    float delaySeconds = 0.5f;
    bool answers = true;  // false: the service stays silent and only the time-out answers
    bool fails = false;   // answer with a failure instead of a success
    std::string failure = "refused by the stand-in";
    float timeoutSeconds = 30.f;

    static StandInAnswer After(float seconds) {
        StandInAnswer a;
        a.delaySeconds = seconds;
        return a;
    }
    static StandInAnswer Failing(float seconds, std::string why) {
        StandInAnswer a = After(seconds);
        a.fails = true;
        a.failure = std::move(why);
        return a;
    }
    static StandInAnswer Never(float timeout) {
        StandInAnswer a;
        a.answers = false;
        a.timeoutSeconds = timeout;
        return a;
    }
};

// What a request ends with, worked out from its StandInAnswer.
struct AnswerPlan {
    double seconds = 0;
    bool success = true;
    bool timedOut = false;
    std::string error; // empty on success
};

// The time-out always wins: a silent service, or one slower than its time-out, answers with
// "timed out" at the time-out. A time-out that is not positive counts as 30 seconds, so no
// configuration can make a caller wait for ever.
AnswerPlan PlanAnswer(const StandInAnswer& answer);

inline constexpr const char* TimedOutError = "timed out";

} // namespace engine
