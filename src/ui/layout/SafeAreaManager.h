#pragma once
// The device's safe area (the part of the screen clear of notches and rounded corners), in
// screen pixels; every read asks the screen again, so a rotation is seen at once.

#include "core/singletons/Singleton.h"
#include "platform/engine/basics/Math.h"

namespace qv {

class SafeAreaManager : public Singleton<SafeAreaManager> {
public:
    engine::Rect SafeArea() const;
};

} // namespace qv
