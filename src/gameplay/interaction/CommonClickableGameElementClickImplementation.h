#pragma once
// A click: it completes when the pointer is released over the same object it pressed.

#include "gameplay/interaction/CommonClickableGameElementImplementation.h"

namespace qv {

class CommonClickableGameElementClickImplementation : public CommonClickableGameElementImplementation {
public:
    void Up() override;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
