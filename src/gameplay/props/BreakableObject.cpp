/*
 * Collisions, trigger entries and direct calls meet in TriggerBreak(), which lets a prop break
 * once. It raises OnBeforeBreak, removes the intact model and passes the noted part states to
 * BreakSequence(), which creates, scales and pushes the pieces and has ScheduleSettling() queue
 * the timed clean-up. OnBreak comes last, when fragmentsRigidbodies is filled. That list is empty
 * until the break, so the AddForce and SwitchRigidbodyKinematic loops do nothing before it. Timed
 * routines go through Keep(), whose list OnDestroy() uses to stop those still running.
 */
#include "gameplay/props/BreakableObject.h"

#include <algorithm>

#include "audio/AudioSystemUnit.h"
#include "core/content/GameImpactInfo.h"
#include "core/scene/LayerUtills.h"
#include "core/singletons/DelayManager.h"
#include "gameplay/props/FragmentForces.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/ParticleSystem.h"

namespace qv {

void BreakableObject::Awake() {
    breakableCollider = gameObject()->GetComponent<engine::Collider>();
    canCollision = false;
    DelayManager* delays = DelayManager::Instance();
    if (!delays) return;
    // A prop that spawns touching the floor must not break on that first contact: hits count
    // only once both start waits are over (about one frame with the defaults).
    engine::Ref<BreakableObject> self(this);
    // Both waits do nothing themselves; WaitAll joins them, so the longer one decides when hits
    // start to count. The callback tests its Ref because the prop may be gone by then.
    engine::RoutineHandle seconds = delays->ExecuteInTime(ignoreCollisionStartDelay, {});
    engine::RoutineHandle frames = delays->ExecuteInNFrames(ignoreCollisionStartFrames, {});
    delays->WaitAll({seconds, frames}, [self] {
        if (self) self->canCollision = true;
    });
    Keep(seconds);
    Keep(frames);
}

// HasInstance() is asked first, so Instance() is reached only when a manager already exists.
void BreakableObject::OnDestroy() {
    // The settling steps hold their pieces weakly; stopping them here just frees them early.
    if (DelayManager::HasInstance())
        if (DelayManager* delays = DelayManager::Instance())
            for (const auto& handle : _pending) delays->StopExecuter(handle);
    _pending.clear();
}

void BreakableObject::Keep(engine::RoutineHandle handle) {
    // Finished routines are dropped at each call, so the list holds little more than what is still
    // running. A handle that is empty or already done on arrival is not stored.
    std::erase_if(_pending, [](const engine::RoutineHandle& h) { return h.IsEmpty() || h.IsDone(); });
    if (!handle.IsEmpty() && !handle.IsDone()) _pending.push_back(std::move(handle));
}

void BreakableObject::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (other && LayerUtills::Contains(ignoredCollisionLayers, other->layer())) return;
    if (!canCollision) return;
    // The speed must exceed durability, not just reach it: with 5, a relative velocity of (3, 4,
    // 0) has length 5 and leaves the prop whole, while (3, 4, 1), about 5.1, breaks it.
    if (glm::length(collision.relativeVelocity) > durability) TriggerBreak();
}

void BreakableObject::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* go = other ? other->gameObject() : nullptr;
    if (go && LayerUtills::Contains(ignoredTriggerLayers, go->layer())) return;
    if (!canCollision) return;
    engine::Collider* own = breakableCollider.Get();
    // Entry breaks the prop at any speed, but only when its own collider is the trigger. A solid
    // prop that enters somebody else's trigger volume stays whole.
    if (!own || !own->isTrigger) return;
    TriggerBreak();
}

engine::Transform* BreakableObject::DestroyObject() const {
    engine::Transform* found = transform()->Find("object");
    // A model already marked for destruction can still be found by name, so it is filtered out
    // here and callers see it as gone at once.
    return found && !found->gameObject()->IsDestroyPending() ? found : nullptr;
}

engine::GameObject* BreakableObject::FragmentSet() const {
    engine::Transform* set = fragmentd.Get();
    return set ? set->gameObject() : nullptr;
}

void BreakableObject::TriggerBreak() {
    // A refused call changes nothing: a prop that is inactive or has _canBreak off can still break
    // later.
    if (isTriggered || !isActiveAndEnabled() || !_canBreak) return;
    // Set before the event, so a handler that calls TriggerBreak() again returns at the guard
    // instead of recursing.
    isTriggered = true;
    OnBeforeBreak.Invoke();
    // A handler may have destroyed the prop meanwhile.
    if (!IsAlive()) return;
    if (engine::Transform* intact = DestroyObject()) {
        // Which parts of the intact model were visible, read before it goes.
        std::vector<std::pair<std::string, bool>> intactParts;
        for (int i = 0; i < intact->childCount(); ++i) {
            engine::GameObject* part = intact->GetChild(i)->gameObject();
            intactParts.emplace_back(part->GetName(), part->activeSelf());
        }
        engine::Destroy(intact->gameObject());
        // The prop's own collider and body go with the model, leaving the physics to the pieces.
        // The prop object stays, since it carries this component and becomes the parent of the
        // fragment copy.
        if (engine::Collider* own = breakableCollider.Get()) engine::Destroy(own);
        if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) engine::Destroy(body);
        BreakSequence(intactParts);
    }
    // Raised after BreakSequence() so that listeners such as BreakableInterpolate find the piece
    // list ready. It is also raised when there was no intact model to swap.
    if (IsAlive()) OnBreak.Invoke();
}

void BreakableObject::TriggerBreak(engine::Vector3 direction, float force, float percentRandom) {
    TriggerBreak();
    // With force 100 and percentRandom 20 the factors lie between 80 and 120. This push comes on
    // top of the one BreakSequence() gave, and on a prop that is already broken it still pushes
    // the existing pieces.
    const float minForce = (100.f - percentRandom) / 100.f * force;
    const float maxForce = (100.f + percentRandom) / 100.f * force;
    for (const auto& body : fragmentsRigidbodies) FragmentForces::Directed(body.Get(), direction, minForce, maxForce);
}

// The order matters: the copy must exist before its bodies are collected, and ScheduleSettling()
// comes last because it copies the refs filled in here. A missing template or child is logged, and
// the sound, impact and clean-up still run.
void BreakableObject::BreakSequence(const std::vector<std::pair<std::string, bool>>& intactParts) {
    if (broken) return;
    broken = true;
    engine::Transform* self = transform();

    if (engine::ParticleSystem* particles = breakParticles.Get()) {
        if (auto* copy = engine::Instantiate(particles, self->position(), self->rotation())) {
            // The prop's own effect waits unplayed (it must not burst when the level starts);
            // its copy plays where the prop broke.
            copy->gameObject()->SetActive(true);
            if (!copy->isPlaying()) copy->Play();
            // The copy is removed after one run of the effect's duration, so nothing else has to
            // track it.
            engine::Destroy(copy->gameObject(), copy->main.duration);
        }
    }

    engine::GameObject* set = fragments ? engine::Instantiate(fragments.get(), self, false) : nullptr;
    if (!set) {
        engine::Log::Error("BreakableObject '" + gameObject()->GetName() + "': no fragment template");
    } else {
        // A template that is kept inactive would otherwise give an invisible set.
        set->SetActive(true);
        fragmentd = set->transform();
        frags = set->transform()->Find("fragments");
        if (!frags)
            engine::Log::Error("BreakableObject '" + gameObject()->GetName() +
                               "': its fragment template has no child named \"fragments\"");
    }

    if (engine::Transform* pieces = frags.Get()) {
        for (int i = 0; i < pieces->childCount(); ++i) {
            engine::Transform* piece = pieces->GetChild(i);
            // Only direct children that carry a body join the list, so its indices can differ from
            // the child indices.
            if (auto* body = piece->gameObject()->GetComponent<engine::Rigidbody>())
                fragmentsRigidbodies.emplace_back(body);
            if (_shouldSwitchFragmentsActivity) {
                // Pieces are paired with intact parts by name: a part that was hidden hides its
                // piece. A piece without a namesake keeps the template's state, and among equal
                // names the first part counts.
                auto match = std::find_if(intactParts.begin(), intactParts.end(),
                                          [piece](const auto& part) { return part.first == piece->gameObject()->GetName(); });
                if (match != intactParts.end()) piece->gameObject()->SetActive(match->second);
            }
        }
        if (adaptiveScale) {
            const engine::Vector3 s = self->localScale();
            for (int i = 0; i < pieces->childCount(); ++i) {
                engine::Transform* piece = pieces->GetChild(i);
                // The prop's scale is moved into the pieces and then reset to 1, so it is not
                // applied twice. With s = 2, a piece of scale 1 at x = 1 gets scale 2 * 1 * 0.95 =
                // 1.9 and x = 2; the factor shrinks the pieces but not their spacing.
                piece->SetLocalScale(s * piece->localScale() * AdaptiveScaleCorrectionFactor);
                piece->SetLocalPosition(s * piece->localPosition());
            }
            self->SetLocalScale(engine::Vector3(1));
        }
    }

    for (const auto& ref : fragmentsRigidbodies) {
        engine::Rigidbody* body = ref.Get();
        if (!body) continue;
        if (explosiveForce > 0.f)
            FragmentForces::Random(body, explosiveForce);
        else
            body->SetVelocity(engine::Vector3(0));
    }

    GameImpactInfo(breakImpact, breakSound, breakMulticallInfo).Impact();
    ScheduleSettling();
}

void BreakableObject::ScheduleSettling() {
    DelayManager* delays = DelayManager::Instance();
    if (!delays) return;
    // The callbacks below capture local refs and not this, so they do not depend on the component
    // being alive. A wait of zero or less skips its step.
    engine::Ref<engine::Transform> pieces = frags;
    if (waitForRemoveCollider > 0.f) {
        Keep(delays->ExecuteInTime(waitForRemoveCollider, [pieces] {
            engine::Transform* set = pieces.Get();
            if (!set) return; // torn down with its level
            for (int i = 0; i < set->childCount(); ++i)
                if (auto* collider = set->GetChild(i)->gameObject()->GetComponent<engine::Collider>())
                    collider->SetEnabled(false);
        }));
    }
    // Freezing is pointless once the set is gone, so it needs the shorter wait: the defaults, 10
    // against 2, skip it, while 1 against 2 would freeze the pieces halfway.
    if (waitForRemoveRigid > 0.f && waitForRemoveRigid < waitForDestroy) {
        std::vector<engine::Ref<engine::Rigidbody>> bodies = fragmentsRigidbodies;
        Keep(delays->ExecuteInTime(waitForRemoveRigid, [bodies] {
            for (const auto& ref : bodies)
                if (engine::Rigidbody* body = ref.Get()) body->isKinematic = true;
        }));
    }
    if (waitForDestroy > 0.f) {
        engine::Ref<engine::Transform> set = fragmentd;
        // The ref stays empty when the main object is to be kept. The set is therefore destroyed
        // on its own, and the prop only when the ref holds it.
        engine::Ref<engine::GameObject> prop(shouldDestroyMainObject ? gameObject() : nullptr);
        Keep(delays->ExecuteInTime(waitForDestroy, [set, prop] {
            if (engine::Transform* fragmentSet = set.Get()) engine::Destroy(fragmentSet->gameObject());
            if (engine::GameObject* main = prop.Get()) engine::Destroy(main);
        }));
    }
}

void BreakableObject::AddForce(float force, int startIndex) {
    // A negative start means the whole list, and a start past the end does nothing. The size is
    // cast to int to keep the comparison signed.
    for (int i = std::max(0, startIndex); i < static_cast<int>(fragmentsRigidbodies.size()); ++i)
        FragmentForces::Random(fragmentsRigidbodies[i].Get(), force);
}

void BreakableObject::AddForce(engine::Rigidbody* body, float force) { FragmentForces::Random(body, force); }

void BreakableObject::AddForce(engine::Rigidbody* body, engine::Vector3 direction, float minForce, float maxForce) {
    FragmentForces::Directed(body, direction, minForce, maxForce);
}

void BreakableObject::AddForce(engine::Rigidbody* body, engine::Vector3 force, engine::Vector3 torque) {
    FragmentForces::Apply(body, force, torque);
}

// True freezes the pieces from startIndex on, and false hands them back to the physics. The index
// is bounded as in AddForce.
void BreakableObject::SwitchRigidbodyKinematic(bool isActive, int startIndex) {
    for (int i = std::max(0, startIndex); i < static_cast<int>(fragmentsRigidbodies.size()); ++i)
        SwitchRigidbodyKinematic(fragmentsRigidbodies[i].Get(), isActive);
}

void BreakableObject::SwitchRigidbodyKinematic(engine::Rigidbody* body, bool isActive) {
    if (body) body->isKinematic = isActive;
}

// Registers the editor fields by name. Run-time state such as _canBreak or canCollision is left
// out and is set from code only.
const engine::TypeRegistration BreakableObject::reflection =
    engine::TypeBuilder<BreakableObject, engine::Behaviour>()
        .Field("fragments", &BreakableObject::fragments)
        .Field("_shouldSwitchFragmentsActivity", &BreakableObject::_shouldSwitchFragmentsActivity)
        .Field("waitForRemoveCollider", &BreakableObject::waitForRemoveCollider)
        .Field("waitForRemoveRigid", &BreakableObject::waitForRemoveRigid)
        .Field("waitForDestroy", &BreakableObject::waitForDestroy)
        .Field("shouldDestroyMainObject", &BreakableObject::shouldDestroyMainObject)
        .Field("explosiveForce", &BreakableObject::explosiveForce)
        .Field("durability", &BreakableObject::durability)
        .Field("breakParticles", &BreakableObject::breakParticles)
        .Field("adaptiveScale", &BreakableObject::adaptiveScale)
        .Field("breakMulticallInfo", &BreakableObject::breakMulticallInfo)
        .Field("breakSound", &BreakableObject::breakSound)
        .Field("breakImpact", &BreakableObject::breakImpact)
        .Field("ignoredCollisionLayers", &BreakableObject::ignoredCollisionLayers)
        .Field("ignoredTriggerLayers", &BreakableObject::ignoredTriggerLayers)
        .Field("ignoreCollisionStartDelay", &BreakableObject::ignoreCollisionStartDelay)
        .Field("ignoreCollisionStartFrames", &BreakableObject::ignoreCollisionStartFrames);

} // namespace qv
