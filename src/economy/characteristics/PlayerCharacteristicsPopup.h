#pragma once
// The pack's characteristics popup: opened from the menu with the player's characteristics
// manager as its show data, it lists the characteristics, previews a candidate set of
// contributions (a piece of gear) and puts it on or takes it off.

#include <memory>
#include <string>
#include <vector>

#include "economy/characteristics/PlayerCharacteristicsConfig.h"
#include "economy/characteristics/PlayerCharacteristicsUiController.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"
#include "ui/ScreenBaseShowInfo.h"
#include "ui/buttons/ShowPopupButton.h"
#include "ui/screens/PopupBase.h"

namespace engine {
class Button;
struct TypeRegistration;
} // namespace engine

namespace qv {

class TextUniversal;

class PlayerCharacteristicsScreenShowInfo : public ScreenBaseShowInfo, public IPlayerCharacteristicsScreenShowInfo {
public:
    IPlayerCharacteristicsManager* PlayerCharacteristicsManager() const override;
};

class PlayerCharacteristicsPopup : public PopupBase {
private:
    static const engine::TypeRegistration reflection;
};

class PlayerCharacteristicsMenuButton : public ShowPopupButton {
protected:
    std::shared_ptr<ScreenBaseShowInfo> MakeShowData() override;

private:
    static const engine::TypeRegistration reflection;
};

// A candidate set of contributions under one key: the preview button shows what it would do
// (and takes the preview back), the equip button puts it on or takes it off.
class PlayerCharacteristicsGearUiElement : public engine::Behaviour, public IScreenComponent {
public:
    float Order() const override { return 5; }
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo* info) override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    void TogglePreview();
    void ToggleEquip();
    bool IsPreviewing() const { return _isPreviewing; }
    bool IsEquipped() const { return _isEquipped; }

    // Content data.
    std::vector<PlayerCharacteristicsInfo> _infos;
    engine::Ref<engine::Button> _previewButton;
    engine::Ref<TextUniversal> _previewText;
    std::string _previewTerm;
    std::string _stopPreviewTerm;
    engine::Ref<engine::Button> _equipButton;
    engine::Ref<TextUniversal> _equipText;
    std::string _equipTerm;
    std::string _removeTerm;

private:
    static const engine::TypeRegistration reflection;
    void RefreshTexts();
    void Unbind();
    IPlayerCharacteristicsManager* LiveManager() const;

    IPlayerCharacteristicsManager* _manager = nullptr;
    bool _isPreviewing = false;
    bool _isEquipped = false;
    engine::SubscriptionToken _previewToken = 0;
    engine::SubscriptionToken _equipToken = 0;
};

} // namespace qv
