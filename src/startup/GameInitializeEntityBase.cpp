/*
 * Takes one start-up entity from its prerequisites to its finish signal. TryLoad starts a
 * coroutine that awaits the prerequisites, stamps the start time and calls the virtual Load; the
 * base Load ends in FinishLoading, which completes _entityTask and raises OnLoaded. _entityTask
 * does no work of its own: it exists so that dependent entities can await it.
 */
#include "startup/GameInitializeEntityBase.h"

#include <charconv>

#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"

namespace qv::GameLoading {

namespace {
std::string ShortestFloat(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}
std::string FixedFive(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                   std::chars_format::fixed, 5);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0.00000");
}
} // namespace

GameInitializeEntityBase::GameInitializeEntityBase()
    : _entityTask(engine::Task<void>::CreateUnstarted([] {})) {}

GameInitializeEntityBase::~GameInitializeEntityBase() = default;

std::string GameInitializeEntityBase::ToString() const {
    return LoadingInfo() + ".\tWeight:" + ShortestFloat(_weight) + ". Time: " + FixedFive(_loadingTime);
}

engine::Task<void> GameInitializeEntityBase::Load() {
    FinishLoading();
    co_return;
}

void GameInitializeEntityBase::StartLoading() { _startLoadingTime = engine::Time::realtimeSinceStartup(); }

void GameInitializeEntityBase::FinishLoading() {
    if (_entityTask.IsCompleted()) {
        engine::Log::Warning("GameLoading: " + GetName() + " finished more than once");
        return;
    }
    // Stored before the signal, so that a subscriber which calls ToString, as the entry point does
    // for its log, reads the final time.
    _loadingTime = engine::Time::realtimeSinceStartup() - _startLoadingTime;
    _entityTask.Start();
    OnLoaded.Invoke(this);
    OnLoaded.Clear();
}

void GameInitializeEntityBase::TryLoad() {
    // A second run would do the entity's work twice and finish it twice.
    if (_started) return;
    // Set before the coroutine runs, so a callback that reaches TryLoad again meanwhile returns
    // above.
    _started = true;
    _running = TryLoadAsync();
}

engine::Task<void> GameInitializeEntityBase::TryLoadAsync() {
    // Awaiting a prerequisite does not start it; its own TryLoad must be called elsewhere. The
    // time spent here is not part of LoadingTime, as StartLoading comes after the loop.
    for (const auto& prerequisite : _awaitEntities)
        if (prerequisite && !prerequisite->_entityTask.IsCompleted()) co_await prerequisite->_entityTask;
    StartLoading();
    // A failure inside the entity's own work ends that work without finishing the entity;
    // it is reported with the entity's name instead of as an anonymous task failure.
    engine::Task<void> work = Load();
    // Captured by value, so the continuation needs nothing from the entity when the work ends.
    const std::string name = GetName().empty() ? TypeName() : GetName();
    work.ContinueWith([name](const engine::Task<void>& t) {
        if (!t.IsFaulted()) return;
        try {
            std::rethrow_exception(t.Exception());
        } catch (const std::exception& e) {
            engine::Log::Error("GameLoading: entity " + name + " failed: " + e.what());
        } catch (...) {
            engine::Log::Error("GameLoading: entity " + name + " failed");
        }
    });
}

} // namespace qv::GameLoading
