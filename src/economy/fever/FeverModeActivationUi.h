#pragma once
// How a view draws a running fever's timer: not at all, as a bar, or as the seconds left.
// Each kind refreshes on every tick of the timer it was given until disposed.

#include <memory>
#include <string>

#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"

namespace engine {
class Image;
}

namespace qv {

namespace CustomUpdate {
class TimerBase;
}
class TextUniversal;

class FeverModeActivationUiImpl {
public:
    virtual ~FeverModeActivationUiImpl();
    virtual void Initialize(const std::shared_ptr<CustomUpdate::TimerBase>& timer);
    virtual void Dispose();
    virtual void Refresh() = 0;

protected:
    // The part of the fever gone by, 0..1 (1 for a timer of no length).
    float Elapsed() const;
    float SecondsLeft() const;

    std::weak_ptr<CustomUpdate::TimerBase> _timer;

private:
    engine::SubscriptionToken _tickToken = 0;
};

class FeverModeActivationUiNone : public FeverModeActivationUiImpl {
public:
    void Refresh() override {}
};

class FeverModeActivationUiBar : public FeverModeActivationUiImpl {
public:
    void Refresh() override;

    // Content data.
    bool _from1To0 = true;
    engine::Ref<engine::Image> _barImage;
};

class FeverModeActivationUiTimeLeft : public FeverModeActivationUiImpl {
public:
    void Refresh() override;

    // Content data.
    engine::Ref<TextUniversal> _text;
    std::string _numberFormat = "F2";
    std::string _textFormat = "{0}";
};

} // namespace qv
