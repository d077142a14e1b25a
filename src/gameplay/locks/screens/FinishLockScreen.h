#pragma once
// The result of a played lock: the win text with its particle and the opened-lock sound, or
// the lose text.

#include <string>

#include "platform/engine/objects/Object.h"
#include "ui/screens/ScreenBase.h"

namespace engine {
class ParticleSystem;
class Text;
} // namespace engine

namespace qv {

class FinishLockScreen : public ScreenBase {
public:
    void GameOver(bool isWin);

    // Editor data.
    engine::Ref<engine::Text> _finalText;
    std::string _winText;
    std::string _loseText;
    engine::Ref<engine::ParticleSystem> _winParticle;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
