#pragma once
// The day clock: the device's local time plus the saved debug offset, the time left until the
// coming midnight (refreshed every real second) and an event when that midnight has passed.
// Every day rule of the game reads its time here.

#include "core/math/ChangeableValue.h"
#include "core/singletons/Singleton.h"
#include "platform/engine/basics/DateTime.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/basics/TimeSpan.h"

namespace qv {

class MainGameComponent;

class CommonDateManager : public Singleton<CommonDateManager> {
public:
    ~CommonDateManager() override;
    void Initialize() override;

    engine::Event<> OnDayChanged;
    ChangeableValue<engine::TimeSpan> NextDayTimer;

    engine::DateTime Now() const;
    engine::DateTime Today() const { return Now().Date(); }
    engine::DateTime NextDay() const { return Today().AddDays(1); }

    void AddDebugTime(engine::TimeSpan span);
    void ClearDebug();

    // The coming midnight that the timer counts down to.
    engine::DateTime NextDayDate() const { return _nextDayDate; }

private:
    void Refresh();

    engine::DateTime _nextDayDate;
    engine::Ref<MainGameComponent> _hub;
};

} // namespace qv
