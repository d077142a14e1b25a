/*
 * Declares button classes that differ from ButtonBase in one override, Click, and in the one piece
 * of data it uses. That data is set in code or through the reflected field and is read at click
 * time, so a change takes effect on the next click.
 */
#pragma once
// Buttons that give feedback after their click subscribers ran: an impact (haptic plus sound,
// throttled), a haptic alone, or a click sound on the music or effects system.

#include <memory>

#include "core/content/GameImpactInfo.h"
#include "services/haptics/ImpactFeedback.h"
#include "ui/buttons/ButtonBase.h"

namespace qv {

// Forward declarations are enough here, since the classes hold these types only through
// shared_ptr.
class AudioSystemUnit;
class ScriptableImpactInfo;

class ImpactButton : public ButtonBase {
public:
    void Click() override;
    void SetImpactInfo(GameImpactInfo impact) { _impact = std::move(impact); }
    const GameImpactInfo& ImpactInfo() const { return _impact; }

private:
    static const engine::TypeRegistration reflection;
    // Held by value, so there is no null case for Click to check.
    GameImpactInfo _impact;
};

class ImpactScriptableButton : public ButtonBase {
public:
    void Click() override;
    void SetImpactInfo(std::shared_ptr<ScriptableImpactInfo> impact) { _impact = std::move(impact); }
    const std::shared_ptr<ScriptableImpactInfo>& ImpactInfo() const { return _impact; }

private:
    static const engine::TypeRegistration reflection;
    // May be null; Click then gives no impact.
    std::shared_ptr<ScriptableImpactInfo> _impact;
};

class TapticButton : public ButtonBase {
public:
    void Click() override;
    // Public and without a setter; read at each click.
    ImpactFeedback impactFeedbackType = ImpactFeedback::Medium;

private:
    static const engine::TypeRegistration reflection;
};

class MusicSoundButton : public ButtonBase {
public:
    void Click() override;
    void SetClickSound(std::shared_ptr<AudioSystemUnit> sound) { _clickSound = std::move(sound); }

private:
    static const engine::TypeRegistration reflection;
    // Null until set; a click then logs an error and plays nothing.
    std::shared_ptr<AudioSystemUnit> _clickSound;
};

class SfxSoundButton : public ButtonBase {
public:
    void Click() override;
    void SetClickSound(std::shared_ptr<AudioSystemUnit> sound) { _clickSound = std::move(sound); }

private:
    static const engine::TypeRegistration reflection;
    std::shared_ptr<AudioSystemUnit> _clickSound;
};

} // namespace qv
