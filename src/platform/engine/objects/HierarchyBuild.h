#pragma once
// The scope in which a whole hierarchy is built before anything in it wakes: scene loading,
// template reading and instantiation create their objects inside one, then commit it.
//
//   HierarchyBuild build;
//   GameObject* root = ...create objects, add components, read fields...;
//   build.AddRoot(root);
//   build.Commit();          // wakes the roots, in hierarchy order, before any Start
//
// While any build is open, new objects and components are not woken. A build nested in
// another hands its roots to the outer one, so everything wakes when the outermost commits.
// A build left without Commit (an exception while reading a file, an early return) closes
// and destroys the roots it collected, so the engine is as it was before.

#include <vector>

#include "platform/engine/objects/BlockPool.h"
#include "platform/engine/objects/Object.h"

namespace engine {

class Engine;
class GameObject;

class HierarchyBuild {
public:
    HierarchyBuild();
    ~HierarchyBuild();
    HierarchyBuild(const HierarchyBuild&) = delete;
    HierarchyBuild& operator=(const HierarchyBuild&) = delete;

    // A finished object to wake at commit. Objects outside a loaded scene (a template's
    // holding scene) stay asleep.
    void AddRoot(GameObject* root);
    // Closes the build; the outermost build wakes its roots now.
    void Commit();
    // Closes the build and keeps what it made asleep (a template read from a file).
    void CommitAsleep();
    // Closes the build and destroys what it collected, without callbacks (nothing woke).
    void Abandon();

private:
    void Close();
    Engine* _engine;
    HierarchyBuild* _outer;
    std::vector<Ref<GameObject>, BlockPoolAllocator<Ref<GameObject>>> _roots;
    bool _open = true;
};

} // namespace engine
