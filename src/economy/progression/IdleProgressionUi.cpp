/*
 * Draws the upgrade cards on a screen and passes clicks on them back to the progression. The
 * controller takes a manager from the show info, creates views for its models the first time,
 * pairs the two by index and redraws every view when OnRefreshEvent fires. A click goes to the
 * model's TryBuy, and the model's success event plays the effect. Hide drops the subscriptions but
 * keeps the views, so Initialize has to run again before they react.
 */
#include "economy/progression/IdleProgressionUi.h"

#include <algorithm>
#include <cmath>

#include "economy/progression/IdleProgressionManager.h"
#include "gameplay/effects/EffectSpawner.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "ui/TextUniversal.h"
#include "ui/layout/CustomContentSizeFitter.h"
#include "ui/switchable/SwitchableUiGraphicElements.h"

namespace qv {

namespace {

// Whether a manager handed out earlier is still the running one (the services may restart).
bool IsLive(const IIdleProgressionManager* manager) {
    if (!manager) return false;
    if (!dynamic_cast<const IdleProgressionManager*>(manager)) return true;
    return IdleProgressionManager::HasInstance() && IdleProgressionManager::Instance() == manager;
}

} // namespace

// Binds the view to its Model, which the controller must assign first; without one nothing
// happens. It sets what stays fixed for a card, such as icons and header, while UpdateCard handles
// what changes with level, price and state.
void IdleProgressionUiElement::Setup() {
    IdleProgressionUiModel* model = Model;
    if (!model) return;
    if (SwitchableUiImageElement* icon = _iconSwitcher.Get()) icon->SetupCustomSprites(model->Icon, model->DisabledIcon);
    if (SwitchableUiImageElement* back = _backgroundSwitcher.Get())
        back->SetupCustomSprites(model->BackgroundIcon, model->DisabledBackgroundIcon);
    if (TextUniversal* header = _headerText.Get()) header->SetText(model->Header, true);
    // Setup runs again on each opening, so the former subscriptions go first; otherwise one click
    // would call TryBuy twice.
    Clear();
    engine::Ref<IdleProgressionUiElement> self(this);
    if (engine::Button* button = _button.Get()) {
        // Clear unsubscribes from this remembered button, the one that issued the token, and not
        // from whatever _button refers to by then.
        _bound = _button;
        _clickToken = button->onClick.Subscribe([self] {
            if (self) self->ClickButton();
        });
    }
    // These flags are taken only here, so PlayEffect and the value text do nothing until Setup has
    // run.
    _hasEffect = _upgradeEffect.Get() != nullptr;
    _hasValueText = _valueText.Get() != nullptr;
    if (EffectSpawner* effect = _upgradeEffect.Get()) effect->Info.SourceEffect = model->UpgradeEffect;
    _subscribedModel = model;
    _upgradeToken = model->SuccessUpgradeEvent.Subscribe([self] {
        if (self) self->PlayEffect();
    });
    // The model keeps one view, so the last one set up for it wins.
    model->UiElement = engine::Ref<IdleProgressionUiElement>(this);
}

// Can be called repeatedly: the tokens are zeroed, and zero means not subscribed. Model is kept,
// so a cleared view can still be redrawn and found by type.
void IdleProgressionUiElement::Clear() {
    if (engine::Button* button = _bound.Get(); button && _clickToken) button->onClick.Unsubscribe(_clickToken);
    _clickToken = 0;
    _bound = {};
    // The model outlives its views only while the manager runs.
    if (_subscribedModel && _upgradeToken && IdleProgressionManager::HasInstance()) _subscribedModel->SuccessUpgradeEvent.Unsubscribe(_upgradeToken);
    _subscribedModel = nullptr;
    _upgradeToken = 0;
}

void IdleProgressionUiElement::OnDestroy() {
    Clear();
    engine::Behaviour::OnDestroy();
}

// A card whose model has no upgrade effect leaves SourceEffect empty, and nothing is spawned for
// it.
void IdleProgressionUiElement::PlayEffect() {
    if (!_hasEffect) return;
    if (EffectSpawner* effect = _upgradeEffect.Get(); effect && effect->Info.SourceEffect) effect->Spawn();
}

// The view checks neither price nor state here; the outcome comes back through the success event
// and the next UpdateCard.
void IdleProgressionUiElement::ClickButton() {
    if (Model) Model->TryBuy();
}

void IdleProgressionUiElement::UpdateCard() {
    IdleProgressionUiModel* model = Model;
    if (!model) return;
    // The formats are terms whose translations are filled with the numbers.
    if (TextUniversal* level = _levelInfoText.Get()) level->SetText(model->LevelTextFormat, TextFormatValues{model->LevelTextValue});
    if (_hasValueText)
        if (TextUniversal* value = _valueText.Get()) value->SetText(model->ValueTextFormat, TextFormatValues{model->ValueTextValue});
    // The top and free texts are terms; a price is a number and shows as it stands.
    const bool isTerm = model->State == IdleProgressionCardState::LockedMax || model->State == IdleProgressionCardState::ADS ||
                        std::fabs(model->Price) < 1e-5f;
    // The flag tells SetText whether to translate: a price of 150 is shown as written, while a
    // price of 0 counts as a term because it is below 0.00001. A card in the ADS or LockedMax
    // state is translated whatever its price.
    for (const auto& price : _priceTexts)
        if (TextUniversal* text = price.Get()) text->SetText(model->PriceText, isTerm);
    SwitchableUiElementBase* ad = _adSwitcher.Get();
    SwitchableUiElementBase* locked = _lockedSwitcher.Get();
    SwitchableUiElementBase* max = _maxSwitcher.Get();
    auto set = [](SwitchableUiElementBase* element, bool on) {
        if (element) element->SwitchActivity(on);
    };
    // The locked switcher works opposite to its name: true goes with Unlocked and false with
    // Locked. In the ADS state it follows IsLockedByAd, so a card whose video is blocked gets the
    // same look as a locked one.
    switch (model->State) {
    case IdleProgressionCardState::Unlocked: set(ad, false), set(locked, true), set(max, false); break;
    case IdleProgressionCardState::Locked:
    case IdleProgressionCardState::LockedWithoutAdSpending: set(ad, false), set(locked, false), set(max, false); break;
    case IdleProgressionCardState::LockedMax: set(locked, false), set(max, true); break;
    case IdleProgressionCardState::ADS: set(ad, true), set(locked, !model->IsLockedByAd), set(max, false); break;
    case IdleProgressionCardState::None: set(locked, true), set(max, false); break;
    }
    // The fitters come last because the texts set above may have changed the size of the content.
    for (const auto& fitter : _contentSizeFitters)
        if (CustomContentSizeFitter* f = fitter.Get()) f->Refresh();
}

// Does nothing when the show info is of another kind or its manager is not running, leaving any
// earlier binding as it was.
void IdleProgressionUiController::Initialize(const ScreenBaseShowInfo* info) {
    const auto* showInfo = dynamic_cast<const IIdleProgressionUiShowInfo*>(info);
    if (!showInfo) return;
    IIdleProgressionManager* manager = showInfo->ProgressionManager();
    if (!IsLive(manager)) return;
    // This must precede the assignment below, since it needs the old manager to return the old
    // token and then clears _manager.
    Unsubscribe();
    _manager = manager;
    // Refreshing before subscribing brings the models up to date without calling the handler while
    // the views are not ready; the UpdateAll at the end does the first drawing.
    manager->Refresh();
    engine::Ref<IdleProgressionUiController> self(this);
    _token = manager->OnRefreshEvent.Subscribe([self](const std::vector<IdleProgressionUiModel*>&) {
        if (self) self->UpdateAll();
    });
    // An empty _specificShowTypes lets every card through; otherwise only the listed types stay,
    // in the manager's order.
    std::vector<IdleProgressionUiModel*> models;
    for (IdleProgressionUiModel* model : manager->Models())
        if (_specificShowTypes.empty() ||
            std::find(_specificShowTypes.begin(), _specificShowTypes.end(), model->Type) != _specificShowTypes.end())
            models.push_back(model);
    TryCreateElements(models);
    Setup(models);
    UpdateAll();
}

// Views are created once and reused on later openings, so the filtered models are expected in the
// same order each time: Setup matches them by position alone.
void IdleProgressionUiController::TryCreateElements(const std::vector<IdleProgressionUiModel*>& models) {
    if (!_elements.empty()) return;
    engine::Transform* root = _elementsSpawnRoot.Get();
    for (IdleProgressionUiModel* model : models) {
        IdleProgressionUiElement* source = model->UiTemplate.Get();
        if (!source) {
            engine::Log::Error(std::string("IdleProgressionUiController: the card ") + IdleProgressionTypeName(model->Type) +
                               " has no view template");
            // An empty slot keeps the positions aligned. If the second of three cards has no
            // template, the third view still receives the third model.
            _elements.emplace_back();
            continue;
        }
        IdleProgressionUiElement* made = engine::Instantiate(source, root);
        if (made) made->gameObject()->SetActive(true);
        _elements.emplace_back(made);
    }
    // Rebuilding at once gives the new views their layout now and not at a later layout pass; a
    // root that is not a RectTransform is skipped.
    if (auto* rect = root ? dynamic_cast<engine::RectTransform*>(root) : nullptr) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// Stops at the shorter of the two lists and passes over empty slots.
void IdleProgressionUiController::Setup(const std::vector<IdleProgressionUiModel*>& models) {
    for (std::size_t i = 0; i < _elements.size() && i < models.size(); ++i)
        if (IdleProgressionUiElement* element = _elements[i].Get()) {
            element->Model = models[i];
            element->Setup();
        }
}

void IdleProgressionUiController::UpdateAll() {
    for (const auto& element : _elements)
        if (IdleProgressionUiElement* e = element.Get()) e->UpdateCard();
}

// The views keep their models, so TryGetElement can still find them after hiding.
void IdleProgressionUiController::Hide() {
    for (const auto& element : _elements)
        if (IdleProgressionUiElement* e = element.Get()) e->Clear();
    Unsubscribe();
}

void IdleProgressionUiController::OnDestroy() {
    Unsubscribe();
    engine::Behaviour::OnDestroy();
}

// The token is handed back only to a manager that is still running; otherwise it is simply
// forgotten. Calling this with nothing subscribed is harmless, which lets Initialize, Hide and
// OnDestroy all use it.
void IdleProgressionUiController::Unsubscribe() {
    if (_token && IsLive(_manager)) _manager->OnRefreshEvent.Unsubscribe(_token);
    _token = 0;
    _manager = nullptr;
}

// Returns the first view whose model has this type. On a miss the output is set to null, so a
// caller's earlier pointer does not survive.
bool IdleProgressionUiController::TryGetElement(IdleProgressionType type, IdleProgressionUiElement*& element) const {
    for (const auto& view : _elements)
        if (IdleProgressionUiElement* e = view.Get(); e && e->Model && e->Model->Type == type) {
            element = e;
            return true;
        }
    element = nullptr;
    return false;
}

// Asked for when the screen initializes, so the controller gets the instance current at that
// moment and not one stored when the button was pressed.
IIdleProgressionManager* IdleProgressionScreenShowInfo::ProgressionManager() const { return IdleProgressionManager::Instance(); }

std::shared_ptr<ScreenBaseShowInfo> IdleProgressionMenuButton::MakeShowData() { return std::make_shared<IdleProgressionScreenShowInfo>(); }

// Setup and UpdateCard test each of these references before use, so a card template may leave out
// parts it does not have, such as the value text or the effect.
const engine::TypeRegistration IdleProgressionUiElement::reflection =
    engine::TypeBuilder<IdleProgressionUiElement, engine::Behaviour>()
        .Field("_button", &IdleProgressionUiElement::_button)
        .Field("_headerText", &IdleProgressionUiElement::_headerText)
        .Field("_levelInfoText", &IdleProgressionUiElement::_levelInfoText)
        .Field("_priceTexts", &IdleProgressionUiElement::_priceTexts)
        .Field("_valueText", &IdleProgressionUiElement::_valueText)
        .Field("_adSwitcher", &IdleProgressionUiElement::_adSwitcher)
        .Field("_maxSwitcher", &IdleProgressionUiElement::_maxSwitcher)
        .Field("_contentSizeFitters", &IdleProgressionUiElement::_contentSizeFitters)
        .Field("_lockedSwitcher", &IdleProgressionUiElement::_lockedSwitcher)
        .Field("_iconSwitcher", &IdleProgressionUiElement::_iconSwitcher)
        .Field("_backgroundSwitcher", &IdleProgressionUiElement::_backgroundSwitcher)
        .Field("_upgradeEffect", &IdleProgressionUiElement::_upgradeEffect);

const engine::TypeRegistration IdleProgressionUiController::reflection =
    engine::TypeBuilder<IdleProgressionUiController, engine::Behaviour>()
        .Field("_elementsSpawnRoot", &IdleProgressionUiController::_elementsSpawnRoot)
        .Field("_specificShowTypes", &IdleProgressionUiController::_specificShowTypes);

const engine::TypeRegistration IdleProgressionPopup::reflection = engine::TypeBuilder<IdleProgressionPopup, PopupBase>();

const engine::TypeRegistration IdleProgressionMenuButton::reflection = engine::TypeBuilder<IdleProgressionMenuButton, ShowPopupButton>();

} // namespace qv
