/*
 * Looks through the prerequisite graph formed by AwaitEntities and logs what keeps an entry point
 * waiting. The entry point calls ReportCycles, which walks the graph in depth, and
 * ReportUnlistedPrerequisites, which looks one step ahead, before it starts its entities.
 * ReportUnfinished is for later, when the stall timer fires with entities still uncounted. The
 * checks change no entity.
 */
#include "startup/InitializeEntityChecks.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "platform/engine/basics/Log.h"

namespace qv::GameLoading {

namespace {
std::string NameOf(const GameInitializeEntityBase* e) {
    if (!e) return "(empty)";
    return e->GetName().empty() ? e->TypeName() : e->GetName();
}
} // namespace

int InitializeEntityChecks::ReportCycles(const std::vector<std::shared_ptr<GameInitializeEntityBase>>& entities) {
    // White is not visited yet, Grey is on the current path and Black is fully explored. Only
    // meeting a Grey entity closes a cycle: if A waits for B and C, and both wait for D, D is
    // Black the second time and is not reported.
    enum Mark { White, Grey, Black };
    std::unordered_map<const GameInitializeEntityBase*, Mark> marks;
    std::vector<const GameInitializeEntityBase*> path;
    int cycles = 0;
    std::function<void(const GameInitializeEntityBase*)> visit = [&](const GameInitializeEntityBase* e) {
        marks[e] = Grey;
        path.push_back(e);
        for (const auto& p : e->AwaitEntities()) {
            if (!p) continue;
            const Mark m = marks.count(p.get()) ? marks[p.get()] : White;
            if (m == Grey) {
                // The text starts where the cycle does. With the path A, B, C and C waiting for B,
                // it reads "B -> C -> B"; A only leads into the cycle and is left out.
                std::string names;
                bool on = false;
                for (const auto* q : path) {
                    if (q == p.get()) on = true;
                    if (on) names += NameOf(q) + " -> ";
                }
                names += NameOf(p.get());
                engine::Log::Error("GameLoading: initialize entities wait for each other and will never finish: " + names);
                ++cycles;
            } else if (m == White) {
                visit(p.get());
            }
        }
        path.pop_back();
        marks[e] = Black;
    };
    for (const auto& e : entities)
        if (e && (!marks.count(e.get()) || marks[e.get()] == White)) visit(e.get());
    return cycles;
}

int InitializeEntityChecks::ReportUnlistedPrerequisites(const std::string& owner,
                                                        const std::vector<std::shared_ptr<GameInitializeEntityBase>>& entities) {
    int count = 0;
    for (const auto& e : entities) {
        if (!e) continue;
        for (const auto& p : e->AwaitEntities()) {
            // Tested for each waiting entity, so two entities that wait for the same unlisted
            // prerequisite give two errors and count as two.
            if (!p || p->IsFinished() || p->IsStarted()) continue;
            if (std::any_of(entities.begin(), entities.end(), [&](const auto& listed) { return listed == p; })) continue;
            engine::Log::Error("GameLoading: initialize entity " + NameOf(e.get()) + " waits for " + NameOf(p.get()) +
                               ", which " + owner + " does not list and nothing has started; it will never finish");
            ++count;
        }
    }
    return count;
}

int InitializeEntityChecks::ReportUnfinished(const std::string& owner,
                                             const std::vector<std::shared_ptr<GameInitializeEntityBase>>& entities,
                                             float waitedSeconds) {
    std::string names;
    // What each one waits on: the prerequisites not finished, or else its own work (a service
    // that never answered).
    std::string reasons;
    int count = 0;
    for (const auto& e : entities) {
        if (!e) continue;
        // The count is still zero at the first entity named, so separators only go between
        // entries; empty entries do not count.
        if (count++) {
            names += ", ";
            reasons += "; ";
        }
        names += NameOf(e.get());
        // If A waits for B and B is busy, the reasons read "A waits for B; B is in its own work".
        // An entity already finished is described as such, whatever its prerequisites.
        std::string waits;
        for (const auto& p : e->AwaitEntities())
            if (p && !p->IsFinished()) waits += (waits.empty() ? "" : ", ") + NameOf(p.get());
        reasons += NameOf(e.get()) + (e->IsFinished() ? " finished without this list hearing of it"
                                      : !waits.empty()  ? " waits for " + waits
                                                        : " is in its own work");
    }
    if (count > 0)
        engine::Log::Error("GameLoading: " + owner + " still waits after " + std::to_string(static_cast<int>(waitedSeconds)) +
                           " s for: " + names + " (" + reasons + ")");
    return count;
}

} // namespace qv::GameLoading
