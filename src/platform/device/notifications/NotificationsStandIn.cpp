/*
 * Keeps scheduled notifications in a list sorted by fire date and moves them out as the device
 * clock passes them. A timer that re-arms itself runs Poll, which takes what is due, saves the new
 * schedule and then either calls the listener or fills the tray, depending on the focus flag.
 * Scheduling depends on a permission answer, so RequestPermission has to succeed before Schedule
 * accepts anything. The schedule, the next id and the permission are written to the device file on
 * change; the tray and the launch notification last only as long as the object. Timers hold the
 * shared State weakly, and handlers run after the state is settled.
 */
#include "platform/device/notifications/NotificationsStandIn.h"

#include <algorithm>

#include "platform/device/DeviceClock.h"
#include "platform/device/common/AnswerDispatcher.h"
#include "platform/device/common/DeviceFile.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace engine {

QV_REFLECT_RECORD(NotificationsStandInSettings)
    .Field("permission", &NotificationsStandInSettings::permission)
    .Field("userGrants", &NotificationsStandInSettings::userGrants)
    .Field("pollSeconds", &NotificationsStandInSettings::pollSeconds);

namespace {
constexpr const char* Tag = "Notifications stand-in";
constexpr const char* FileName = "notifications";

// The keys must match those FromJson reads. Dates and intervals are stored as raw ticks, so they
// come back exactly.
nlohmann::json ToJson(const LocalNotification& n) {
    return {{"id", n.id},
            {"title", n.title},
            {"subtitle", n.subtitle},
            {"body", n.body},
            {"categoryIdentifier", n.categoryIdentifier},
            {"data", n.data},
            {"showBadge", n.showBadge},
            {"channelName", n.channelName},
            {"channelDescription", n.channelDescription},
            {"largeIconId", n.largeIconId},
            {"smallIconId", n.smallIconId},
            {"fireTicks", n.fireDate.Ticks()},
            {"repeatTicks", n.repeatInterval.Ticks()},
            {"timesToShow", n.timesToShow}};
}

// An entry needs an integer id and an integer fire time, otherwise it is rejected as a whole. Text
// that is missing or of another type becomes empty instead.
std::optional<LocalNotification> FromJson(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer() || !j.contains("fireTicks") ||
        !j["fireTicks"].is_number_integer())
        return std::nullopt;
    auto text = [&](const char* key) {
        return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
    };
    LocalNotification n;
    n.id = j["id"].get<int>();
    n.title = text("title");
    n.subtitle = text("subtitle");
    n.body = text("body");
    n.categoryIdentifier = text("categoryIdentifier");
    n.data = text("data");
    n.showBadge = j.value("showBadge", false);
    n.channelName = text("channelName");
    n.channelDescription = text("channelDescription");
    n.largeIconId = text("largeIconId");
    n.smallIconId = text("smallIconId");
    // Only ticks are saved, so the local kind has to be given again here.
    n.fireDate = DateTime(j["fireTicks"].get<std::int64_t>(), DateTimeKind::Local);
    n.repeatInterval = TimeSpan::FromTicks(j.value("repeatTicks", std::int64_t{0}));
    // A stored 0 or negative count becomes 1, the same rule Schedule applies.
    n.timesToShow = std::max(1, j.value("timesToShow", 1));
    return n;
}
} // namespace

struct NotificationsStandIn::State {
    NotificationsStandInSettings settings;
    AnswerDispatcher dispatcher;
    // Has three states: absent lets RequestPermission open the dialog, while true and false are
    // both final answers that are given again without one.
    std::optional<bool> permission; // absent: never asked
    bool asking = false;
    // Callers who asked while the dialog was open; they all get its one answer.
    std::vector<std::function<void(bool)>> waiting;
    // Starts at 1 because Schedule returns 0 for a refusal.
    int nextId = 1;
    std::vector<LocalNotification> scheduled;
    std::vector<LocalNotification> tray;
    // Set by OpenFromTray and not saved, so a new run starts without one.
    std::optional<LocalNotification> launch;
    NotificationListener listener;
    // Decides in Poll whether a due notification goes to the listener or to the tray.
    bool focused = true;
    bool alive = true; // false once the service is gone: nothing more is delivered

    void Load() {
        const nlohmann::json data = ReadDeviceFile(FileName, Tag);
        if (data.contains("permission") && data["permission"].is_boolean()) permission = data["permission"].get<bool>();
        nextId = std::max(1, data.value("nextId", 1));
        if (data.contains("scheduled") && data["scheduled"].is_array())
            for (const auto& entry : data["scheduled"]) {
                if (auto n = FromJson(entry)) {
                    scheduled.push_back(*n);
                    // Keeps new ids above every loaded one even if the stored counter is behind: a
                    // counter of 3 and an entry with id 7 give 8.
                    nextId = std::max(nextId, n->id + 1);
                } else {
                    Log::Error(std::string(Tag) + ": dropped a malformed scheduled notification");
                }
            }
        Sort();
    }
    void Save() const {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& n : scheduled) list.push_back(ToJson(n));
        nlohmann::json data = {{"nextId", nextId}, {"scheduled", list}};
        // Left out while nobody has answered, so that after the next Load the permission is still
        // absent and the dialog can be shown.
        if (permission) data["permission"] = *permission;
        WriteDeviceFile(FileName, data, Tag);
    }
    // The stable sort keeps notifications with equal fire dates in the order they were scheduled.
    void Sort() {
        std::stable_sort(scheduled.begin(), scheduled.end(),
                         [](const LocalNotification& a, const LocalNotification& b) { return a.fireDate < b.fireDate; });
    }

    static void PollLater(const std::shared_ptr<State>& self) {
        // The dispatcher belongs to the State, so a strong reference in its timer could keep the
        // State alive through itself.
        std::weak_ptr<State> weak = self;
        // The interval is read anew each round, so changed settings count from the next round on.
        // The floor turns a setting of 0 into 0.05 seconds instead of a busy loop.
        self->dispatcher.AfterOnMain(std::max(0.05f, self->settings.pollSeconds), [weak] {
            if (auto state = weak.lock()) {
                Poll(state);
                PollLater(state);
            }
        });
    }

    // Works in two phases: first the whole list is brought up to date and saved, then the due
    // copies are delivered. A handler may therefore schedule or cancel without disturbing the loop
    // over the list.
    static void Poll(const std::shared_ptr<State>& self) {
        const DateTime now = DeviceClock::LocalNow();
        std::vector<LocalNotification> due;
        bool changed = false;
        for (auto it = self->scheduled.begin(); it != self->scheduled.end();) {
            if (now < it->fireDate) {
                ++it;
                continue;
            }
            // Copied before the count and date move on, so the handler sees the showing that fell
            // due.
            due.push_back(*it);
            changed = true;
            // Showings that fell due together (the clock jumped) show once; each counts.
            bool ended = false;
            // With 3 showings a minute apart from 12:00 and a clock at 12:01:30, the count goes 3,
            // 2, 1 and the date moves to 12:02. The player sees one showing now and one is left.
            while (!(now < it->fireDate)) {
                if (it->timesToShow <= 1 || it->repeatInterval.Ticks() <= 0) {
                    ended = true;
                    break;
                }
                --it->timesToShow;
                it->fireDate = it->fireDate + it->repeatInterval;
            }
            it = ended ? self->scheduled.erase(it) : it + 1;
        }
        if (!changed) return;
        self->Sort();
        self->Save();
        for (const auto& n : due) {
            // An earlier handler in this loop may have destroyed the service; the rest is then
            // dropped.
            if (!self->alive) return;
            if (self->focused) {
                Log::Info(std::string(Tag) + ": received \"" + n.title + "\" while in front");
                auto handler = self->listener.onReceived; // the handler may replace the listener
                if (handler) handler(n);
            } else {
                Log::Info(std::string(Tag) + ": \"" + n.title + "\" is in the tray");
                self->tray.push_back(n);
            }
        }
    }
};

NotificationsStandIn::NotificationsStandIn(NotificationsStandInSettings settings) : _state(std::make_shared<State>()) {
    _state->settings = std::move(settings);
    _state->focused = Application::isFocused();
    _state->Load();
    // The first look at the clock comes one interval later, which gives the caller a chance to set
    // a listener before overdue notifications are shown.
    State::PollLater(_state);
}

NotificationsStandIn::~NotificationsStandIn() {
    _state->alive = false;
    _state->dispatcher.Stop();
}

void NotificationsStandIn::RequestPermission(std::function<void(bool)> done) {
    if (_state->permission) {
        const bool granted = *_state->permission;
        _state->dispatcher.After(0, [done = std::move(done), granted] {
            if (done) done(granted);
        });
        return;
    }
    _state->waiting.push_back(std::move(done));
    // A dialog is already open; its answer will serve this caller too.
    if (_state->asking) return;
    _state->asking = true;
    const AnswerPlan plan = PlanAnswer(_state->settings.permission);
    std::weak_ptr<State> weak = _state;
    _state->dispatcher.After(plan.seconds, [weak, plan] {
        auto state = weak.lock();
        if (!state) return;
        state->asking = false;
        // A dialog that ends without an answer reports false but leaves the permission absent, so
        // a later request asks again.
        bool granted = false;
        if (plan.success) {
            granted = state->settings.userGrants;
            state->permission = granted; // the player answered: the system remembers it
            state->Save();
        } else {
            Log::Warning(std::string(Tag) + ": the permission dialog ended without an answer: " + plan.error);
        }
        // The list is moved out before the calls, so a callback that asks again adds to a fresh
        // list and not to the one being walked.
        auto waiting = std::move(state->waiting);
        state->waiting.clear();
        for (auto& w : waiting)
            if (w) w(granted);
    });
}

bool NotificationsStandIn::PermissionGranted() const { return _state->permission.value_or(false); }

// All checks come before the id is taken, so a refusal uses up no id and changes nothing. A fire
// date in the past is accepted and shown at the next poll.
int NotificationsStandIn::Schedule(const LocalNotification& notification) {
    auto refuse = [&](const std::string& why) {
        Log::Warning(std::string(Tag) + ": refused to schedule \"" + notification.title + "\": " + why);
        return 0;
    };
    if (!PermissionGranted()) return refuse("notifications are not permitted");
    if (notification.title.empty() && notification.body.empty()) return refuse("it has neither a title nor a text");
    LocalNotification n = notification;
    // Clamped before the interval check, so a count of 0 means once and needs no interval.
    n.timesToShow = std::max(1, n.timesToShow);
    if (n.timesToShow > 1 && n.repeatInterval.Ticks() <= 0)
        return refuse("it repeats without a positive interval");
    n.id = _state->nextId++;
    _state->scheduled.push_back(n);
    _state->Sort();
    _state->Save();
    return n.id;
}

// Reaches only what is still scheduled; an entry already in the tray stays there.
bool NotificationsStandIn::Cancel(int id) {
    auto& list = _state->scheduled;
    const auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(), [id](const LocalNotification& n) { return n.id == id; }),
               list.end());
    if (list.size() == before) return false;
    _state->Save();
    return true;
}

int NotificationsStandIn::CancelCategory(const std::string& categoryIdentifier) {
    auto& list = _state->scheduled;
    const auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const LocalNotification& n) { return n.categoryIdentifier == categoryIdentifier; }),
               list.end());
    const int removed = static_cast<int>(before - list.size());
    if (removed > 0) _state->Save();
    return removed;
}

std::vector<LocalNotification> NotificationsStandIn::Scheduled() const { return _state->scheduled; }

void NotificationsStandIn::SetListener(NotificationListener listener) { _state->listener = std::move(listener); }

std::optional<LocalNotification> NotificationsStandIn::LaunchNotification() const { return _state->launch; }

// Affects later polls only; coming to the front neither opens nor clears tray entries.
void NotificationsStandIn::OnApplicationFocused(bool focused) { _state->focused = focused; }

void NotificationsStandIn::SetSettings(NotificationsStandInSettings settings) { _state->settings = std::move(settings); }

std::vector<LocalNotification> NotificationsStandIn::Tray() const { return _state->tray; }

bool NotificationsStandIn::OpenFromTray(int id) {
    auto& tray = _state->tray;
    // A repeating notification can be in the tray several times under one id; the oldest is taken.
    auto it = std::find_if(tray.begin(), tray.end(), [id](const LocalNotification& n) { return n.id == id; });
    if (it == tray.end()) return false;
    // Copied because the erase below ends the life of the entry.
    const LocalNotification opened = *it;
    tray.erase(it);
    _state->launch = opened;
    _state->focused = true;
    Log::Info(std::string(Tag) + ": the app was opened from \"" + opened.title + "\"");
    // Copied: the handler may replace the listener or drop the service.
    auto handler = _state->listener.onOpened;
    if (handler) handler(opened);
    return true;
}

void NotificationsStandIn::Poll() {
    // Holds the State until delivery ends, even if a handler destroys the service.
    auto keep = _state;
    State::Poll(keep);
}

} // namespace engine
