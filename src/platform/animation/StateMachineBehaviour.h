#pragma once
// Code attached to an animator state: told when the state is entered, updated and left, with the
// state's information. Each animator gets its own instances, made when it binds its controller.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}

    // Content names behaviours by type; the factory receives the behaviour's JSON object (its fields).
    using Factory = std::function<std::shared_ptr<StateMachineBehaviour>(const nlohmann::json& fields)>;
    static void RegisterType(const std::string& typeName, Factory factory);
    // Empty when the type is unknown.
    static Factory FindType(const std::string& typeName);

    // The behaviour's type name as content names it ("" for behaviours made in code).
    std::string typeName;
};

} // namespace engine
