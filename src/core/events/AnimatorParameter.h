#pragma once
// An animator parameter with the value to push: screens and switchers hold these in their
// settings and push them when they change state.

#include <string>

namespace engine {
class Animator;
}

namespace qv::AnimatorUtills {

class AnimatorParameter {
public:
    virtual ~AnimatorParameter() = default;
    virtual void PushToAnimator(engine::Animator* animator) const = 0;

    std::string Name;
};

class Bool : public AnimatorParameter {
public:
    bool Value = false;
    void PushToAnimator(engine::Animator* animator) const override;
};

class Float : public AnimatorParameter {
public:
    float Value = 0;
    void PushToAnimator(engine::Animator* animator) const override;
};

class Int : public AnimatorParameter {
public:
    int Value = 0;
    void PushToAnimator(engine::Animator* animator) const override;
};

class Trigger : public AnimatorParameter {
public:
    void PushToAnimator(engine::Animator* animator) const override;
};

} // namespace qv::AnimatorUtills
