#pragma once
// A headless engine with a data folder of the test's own, and a thread-safe record of the
// notices a stand-in sent (with the thread each arrived on), for the device stand-in tests.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/runtime/Application.h"
#include "support/EngineFixture.h"

namespace qvtest {

class NoticeLog {
public:
    void Add(std::string notice) {
        std::lock_guard lock(_mutex);
        _notices.push_back(std::move(notice));
        _threads.push_back(std::this_thread::get_id());
        _changed.notify_all();
    }
    std::vector<std::string> Notices() const {
        std::lock_guard lock(_mutex);
        return _notices;
    }
    std::vector<std::thread::id> Threads() const {
        std::lock_guard lock(_mutex);
        return _threads;
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _notices.clear();
        _threads.clear();
    }
    size_t Size() const {
        std::lock_guard lock(_mutex);
        return _notices.size();
    }
    // Waits (boundedly) until at least `count` notices arrived; notices from a worker thread
    // may land a moment after the frame that sent them.
    bool WaitFor(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, limit, [&] { return _notices.size() >= count; });
    }

private:
    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    std::vector<std::string> _notices;
    std::vector<std::thread::id> _threads;
};

class DeviceFixture : public EngineFixture {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("qv_device_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        _previousData = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(folder.string());
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Application::SetPersistentDataPath(_previousData);
        std::filesystem::remove_all(folder);
    }
    // Runs frames of 1/60 s covering `seconds` of the engine's clock.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    std::filesystem::path folder;
    const std::thread::id mainThread = std::this_thread::get_id();

private:
    std::string _previousData;
};

} // namespace qvtest
