/*
 * Turns the configured delay, time-out and failure options into one plan that says when a request
 * ends and how.
 */
#include "platform/device/common/StandInAnswer.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"

namespace engine {

QV_REFLECT_RECORD(StandInAnswer)
    .Field("delaySeconds", &StandInAnswer::delaySeconds)
    .Field("answers", &StandInAnswer::answers)
    .Field("fails", &StandInAnswer::fails)
    .Field("failure", &StandInAnswer::failure)
    .Field("timeoutSeconds", &StandInAnswer::timeoutSeconds);

AnswerPlan PlanAnswer(const StandInAnswer& answer) {
    const double timeout = answer.timeoutSeconds > 0 ? answer.timeoutSeconds : 30.0;
    const double delay = std::max(0.0, static_cast<double>(answer.delaySeconds));
    AnswerPlan plan;
    // Equality counts as a time-out: with a time-out of 30, a delay of 30 times out at 30, while a
    // delay of 29 is answered at 29.
    if (!answer.answers || delay >= timeout) {
        plan.seconds = timeout;
        plan.success = false;
        plan.timedOut = true;
        plan.error = TimedOutError;
        return plan;
    }
    plan.seconds = delay;
    plan.success = !answer.fails;
    // The fallback text means that a failed plan always carries a reason.
    if (answer.fails) plan.error = answer.failure.empty() ? "refused by the stand-in" : answer.failure;
    return plan;
}

} // namespace engine
