/*
 * Connects a piece of gear in the popup to the characteristics manager. Initialize takes the
 * manager from the show data, Show binds the buttons and works out the equipped state from the
 * live contributions, and the button handlers then toggle preview or equipment and refresh the
 * labels. Hide takes back a running preview and drops the subscriptions. The manager is held as a
 * plain pointer and is not owned here.
 */
#include "economy/characteristics/PlayerCharacteristicsPopup.h"

#include "economy/characteristics/PlayerCharacteristicsManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "ui/TextUniversal.h"

namespace qv {

IPlayerCharacteristicsManager* PlayerCharacteristicsScreenShowInfo::PlayerCharacteristicsManager() const {
    // The qv:: prefix is needed because this method has the same name as the class and hides it
    // inside this scope.
    return qv::PlayerCharacteristicsManager::Instance();
}

std::shared_ptr<ScreenBaseShowInfo> PlayerCharacteristicsMenuButton::MakeShowData() {
    return std::make_shared<PlayerCharacteristicsScreenShowInfo>();
}

// Show data of another kind leaves the manager as it was; without one the buttons do nothing.
void PlayerCharacteristicsGearUiElement::Initialize(const ScreenBaseShowInfo* info) {
    if (const auto* showInfo = dynamic_cast<const IPlayerCharacteristicsScreenShowInfo*>(info))
        _manager = showInfo->PlayerCharacteristicsManager();
}

IPlayerCharacteristicsManager* PlayerCharacteristicsGearUiElement::LiveManager() const {
    return PlayerCharacteristicsManager::IsLive(_manager) ? _manager : nullptr;
}

void PlayerCharacteristicsGearUiElement::Show() {
    // A second Show without a Hide between would otherwise leave each button subscribed twice, and
    // one click would toggle back and forth.
    Unbind();
    // The handlers capture this reference rather than a plain pointer and test it before each use.
    engine::Ref<PlayerCharacteristicsGearUiElement> self(this);
    if (engine::Button* button = _previewButton.Get()) _previewToken = button->onClick.Subscribe([self] {
            if (self) self->TogglePreview();
        });
    if (engine::Button* button = _equipButton.Get()) _equipToken = button->onClick.Subscribe([self] {
            if (self) self->ToggleEquip();
        });
    _isPreviewing = false;
    IPlayerCharacteristicsManager* manager = LiveManager();
    // The state is read from the manager and not remembered, so it also reflects gear put on
    // earlier. An empty set has to be ruled out here, since the loop below would never turn it
    // false.
    _isEquipped = manager && !_infos.empty();
    for (const auto& info : _infos) {
        CurrentPlayerCharacteristicsInfo* characteristic = manager ? manager->Characteristic(info.Type) : nullptr;
        // One missing type or differing value makes the whole set count as not equipped. The exact
        // comparison relies on equipping storing info.Value without arithmetic.
        if (!characteristic || characteristic->GetValueForKey(info.Key()) != info.Value) _isEquipped = false;
    }
    RefreshTexts();
}

void PlayerCharacteristicsGearUiElement::Hide() {
    // A preview lasts only while the popup shows.
    if (IPlayerCharacteristicsManager* manager = LiveManager(); manager && _isPreviewing) manager->CleanTemporary(false);
    _isPreviewing = false;
    Unbind();
}

void PlayerCharacteristicsGearUiElement::OnDestroy() {
    Unbind();
    engine::Behaviour::OnDestroy();
}

// Token 0 means not subscribed, so running this again, as when OnDestroy follows Hide, does
// nothing.
void PlayerCharacteristicsGearUiElement::Unbind() {
    if (engine::Button* button = _previewButton.Get(); button && _previewToken) button->onClick.Unsubscribe(_previewToken);
    if (engine::Button* button = _equipButton.Get(); button && _equipToken) button->onClick.Unsubscribe(_equipToken);
    _previewToken = _equipToken = 0;
}

void PlayerCharacteristicsGearUiElement::TogglePreview() {
    IPlayerCharacteristicsManager* manager = LiveManager();
    if (!manager) return;
    _isPreviewing = !_isPreviewing;
    if (_isPreviewing) manager->AddListTemporary(_infos);
    else manager->CleanTemporary(false);
    RefreshTexts();
}

void PlayerCharacteristicsGearUiElement::ToggleEquip() {
    IPlayerCharacteristicsManager* manager = LiveManager();
    if (!manager) return;
    // The preview goes before the contributions change. With a value of 50 and gear worth 20 under
    // a new key, an offset of 20 left in place would show 90 after equipping instead of 70.
    manager->CleanTemporary(false);
    _isPreviewing = false;
    _isEquipped = !_isEquipped;
    if (_isEquipped) manager->SetPartCharacteristics(_infos);
    else
        for (const auto& info : _infos) manager->RemovePartCharacteristics(info.Key(), info.Type);
    RefreshTexts();
}

void PlayerCharacteristicsGearUiElement::RefreshTexts() {
    if (TextUniversal* text = _previewText.Get()) text->SetText(_isPreviewing ? _stopPreviewTerm : _previewTerm, true);
    if (TextUniversal* text = _equipText.Get()) text->SetText(_isEquipped ? _removeTerm : _equipTerm, true);
}

const engine::TypeRegistration PlayerCharacteristicsPopup::reflection = engine::TypeBuilder<PlayerCharacteristicsPopup, PopupBase>();

const engine::TypeRegistration PlayerCharacteristicsMenuButton::reflection =
    engine::TypeBuilder<PlayerCharacteristicsMenuButton, ShowPopupButton>();

// Only the content fields are registered; the manager pointer, the two state flags and the tokens
// are run-time state set by Initialize and Show.
const engine::TypeRegistration PlayerCharacteristicsGearUiElement::reflection =
    engine::TypeBuilder<PlayerCharacteristicsGearUiElement, engine::Behaviour>()
        .Field("_infos", &PlayerCharacteristicsGearUiElement::_infos)
        .Field("_previewButton", &PlayerCharacteristicsGearUiElement::_previewButton)
        .Field("_previewText", &PlayerCharacteristicsGearUiElement::_previewText)
        .Field("_previewTerm", &PlayerCharacteristicsGearUiElement::_previewTerm)
        .Field("_stopPreviewTerm", &PlayerCharacteristicsGearUiElement::_stopPreviewTerm)
        .Field("_equipButton", &PlayerCharacteristicsGearUiElement::_equipButton)
        .Field("_equipText", &PlayerCharacteristicsGearUiElement::_equipText)
        .Field("_equipTerm", &PlayerCharacteristicsGearUiElement::_equipTerm)
        .Field("_removeTerm", &PlayerCharacteristicsGearUiElement::_removeTerm);

} // namespace qv
