#pragma once
// A development panel for the consent flow (development builds only): when it starts it
// forgets every stored setting and runs the flow again; its buttons ask the tracking status,
// the tracking prompt and the consent layer, and its settings button shows while the layer
// may be reopened.

#include "QvBuildOptions.h"

#if QV_DEVELOPMENT_TOOLS

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Button;
}

namespace qv::UCM {

class TestUserConsent : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::Ref<engine::Button> checkAttButton, showAttButton, showCmpIfNeverShownButton, settingsButton;

private:
    void OnCheckAtt();
    void OnShowAtt();
    void OnShowCmpIfNeverShown();
    void OnSettings();
};

} // namespace qv::UCM

#endif
