/*
 * Holds the list helpers that need no element type: the vector average, integer formatting and the
 * error reports. The header's templates detect a broken precondition, call a report here and then
 * carry on with their own fallback. The reports only build a message and log it, so stopping or
 * returning a default stays the caller's job.
 */
#include "core/math/collections/ListUtills.h"

#include <charconv>

#include "platform/engine/basics/Log.h"

namespace qv {

engine::Vector3 ListUtills::Average(const std::vector<engine::Vector3>& collection) {
    if (collection.empty()) {
        // Leaves before the division by the element count, which would be 0 here.
        ReportEmpty("Average");
        return engine::Vector3(0.0f);
    }
    engine::Vector3 sum(0.0f);
    for (const engine::Vector3& v : collection)
        sum += v;
    return sum / static_cast<float>(collection.size());
}

std::string ListUtills::IntegerText(long long value) {
    char buffer[24];
    // The longest value, -9223372036854775808, takes 20 characters, so the 24 in buffer always
    // suffice and the error code needs no check. to_chars writes no terminating zero, so
    // result.ptr has to mark the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void ListUtills::ReportEmpty(const char* operation) {
    engine::Log::Error(std::string("ListUtills::") + operation +
                       ": the list is empty; using the default value");
}

void ListUtills::ReportTooMany(const char* operation, int count, std::size_t available) {
    engine::Log::Error(std::string("ListUtills::") + operation + ": asked for " + std::to_string(count) +
                       " elements of a list of " + std::to_string(available) + "; taking them all");
}

void ListUtills::ReportBadIndex(const char* operation, int oldIndex, int newIndex, int count) {
    engine::Log::Error(std::string("ListUtills::") + operation + ": index " + std::to_string(oldIndex) +
                       " or " + std::to_string(newIndex) + " is outside a list of " + std::to_string(count) +
                       "; the list is left as it is");
}

void ListUtills::ReportNullElement(const char* operation) {
    engine::Log::Error(std::string("ListUtills::") + operation + ": no element given");
}

void ListUtills::ReportNotInList(const char* operation, int listIndex) {
    engine::Log::Error(std::string("ListUtills::") + operation + ": the element is not at its index " +
                       std::to_string(listIndex) + " in this list; the list is left as it is");
}

} // namespace qv
