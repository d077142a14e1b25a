#pragma once
// Sets the process's TZ for the life of a test and restores it afterwards, so local-time tests do
// not depend on the machine they run on.

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/engine/basics/DateTime.h"

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) _previous = old;
        setenv("TZ", zone, 1);
        engine::DateTime::RefreshLocalTimeZone();
    }
    ~ScopedTimeZone() {
        if (_previous)
            setenv("TZ", _previous->c_str(), 1);
        else
            unsetenv("TZ");
        engine::DateTime::RefreshLocalTimeZone();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> _previous;
};
