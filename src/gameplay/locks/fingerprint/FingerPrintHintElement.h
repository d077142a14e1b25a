#pragma once
// One slot of the fingerprint lock's paper: the default symbol until its digit is scanned.

#include <string>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Animator;
class Text;
struct TypeRegistration;
} // namespace engine

namespace qv {

class FingerPrintHintElement : public engine::Behaviour {
public:
    static int Change();

    void SetText() { SetText(_defaultSymbol, true); }
    void SetText(const std::string& text, bool isDefault);
    bool IsDefault() const { return _isDefault; }
    std::string Text() const;

    // Editor data.
    engine::Ref<engine::Text> _hintText;
    std::string _defaultSymbol = "_";
    engine::Ref<engine::Animator> _animator;

private:
    static const engine::TypeRegistration reflection;
    bool _isDefault = true;
};

} // namespace qv
