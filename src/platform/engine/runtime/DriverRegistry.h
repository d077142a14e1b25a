#pragma once
// The drivers a server can run on, in order of preference, with the headless driver always
// last. Starting walks down the list from the requested driver: one that fails to start
// gives one warning naming why, and the next is tried. The headless driver cannot fail, so
// a server always ends up with a driver.
//
// Every driver has the same shape: Name(), Init(server, error) and Finish().

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/basics/Log.h"

namespace engine {

template <typename Driver, typename Server> class DriverRegistry {
public:
    using Factory = std::function<std::unique_ptr<Driver>()>;
    struct Entry {
        std::string name;
        Factory make;
    };

    explicit DriverRegistry(Entry headless) { _entries.push_back(std::move(headless)); }

    // Adds a driver before the headless one (later additions come after earlier ones).
    void Add(std::string name, Factory make) { _entries.insert(_entries.end() - 1, Entry{std::move(name), std::move(make)}); }

    const std::vector<Entry>& Entries() const { return _entries; }
    const std::string& HeadlessName() const { return _entries.back().name; }
    bool Has(const std::string& name) const {
        for (const Entry& e : _entries)
            if (e.name == name) return true;
        return false;
    }

    // Starts the requested driver (the first in the list when the name is empty; the headless
    // one when the name is unknown, with a warning), falling back down the list.
    // `what` names the server in the warnings ("Display", "Audio", ...); `failure`, when
    // given, receives why the requested driver did not start (empty when it did).
    std::unique_ptr<Driver> Start(Server& server, const std::string& requested, const char* what,
                                  std::string* failure = nullptr) const {
        if (failure) failure->clear();
        std::size_t first = 0;
        if (!requested.empty()) {
            first = _entries.size() - 1;
            bool known = false;
            for (std::size_t i = 0; i < _entries.size(); ++i)
                if (_entries[i].name == requested) {
                    first = i;
                    known = true;
                    break;
                }
            if (!known) {
                Log::Warning(std::string(what) + ": no driver named '" + requested + "'; using " + HeadlessName());
                if (failure) *failure = "no driver named '" + requested + "'";
            }
        }
        for (std::size_t i = first; i < _entries.size(); ++i) {
            std::unique_ptr<Driver> driver = _entries[i].make ? _entries[i].make() : nullptr;
            std::string error;
            if (driver && driver->Init(server, error)) return driver;
            const bool last = i + 1 == _entries.size();
            if (last && driver) {
                // Nothing is left to fall back on: the headless driver runs whatever it said.
                Log::Error(std::string(what) + ": the " + HeadlessName() + " driver reported '" + error + "'");
                return driver;
            }
            if (driver) driver->Finish();
            if (failure && failure->empty()) *failure = error.empty() ? std::string("no reason given") : error;
            if (!last)
                Log::Warning(std::string(what) + ": driver " + _entries[i].name + " cannot start (" +
                             (error.empty() ? std::string("no reason given") : error) + "); trying " + _entries[i + 1].name);
        }
        return nullptr; // only when the headless factory itself makes nothing
    }

private:
    std::vector<Entry> _entries;
};

} // namespace engine
