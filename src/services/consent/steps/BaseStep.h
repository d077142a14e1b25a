#pragma once
// One step of the consent flow, a configuration asset chosen in the consent settings. The
// flow asks each step whether it is ready to run and, if so, runs it to its end: a routine
// that resumes frame by frame on the main thread.

#include <memory>

#include "platform/assets/Asset.h"
#include "platform/tasks/Routine.h"

namespace qv::UCM {

class UserConsentContext;
class UserConsentLocalization;
class UserConsentSettings;

class BaseStep : public engine::ScriptableObject {
public:
    virtual bool IsStepReadyToDo(const UserConsentContext& context) const = 0;
    // The settings and texts outlive the routine (the manager holds them); the context is
    // shared with it.
    virtual engine::Routine DoStep(std::shared_ptr<UserConsentSettings> settings,
                                   std::shared_ptr<UserConsentLocalization> localization,
                                   std::shared_ptr<UserConsentContext> context) = 0;
};

} // namespace qv::UCM
