#pragma once
// The toolkit's grid layout, with the last, incomplete line aligned on its own by the group's
// child alignment (a centred grid centres its last row instead of starting it at the left).

#include "platform/ui/layout/GridLayoutGroup.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class CustomGridLayoutGroup : public engine::GridLayoutGroup {
protected:
    void SetCellsAlongAxis(int axis) override;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
