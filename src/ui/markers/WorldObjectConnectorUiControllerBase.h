#pragma once
// The screen side of a world-object connector: while its screen is shown it keeps one marker
// (U) per target (T) of the current level's connector of its key, made from a template.

#include <algorithm>
#include <string>
#include <vector>

#include "levels/CommonLevel.h"
#include "levels/CommonLevelsManager.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/RectTransform.h"
#include "ui/IScreenComponent.h"
#include "ui/markers/WorldObjectConnectorBase.h"
#include "ui/markers/WorldObjectConnectorTypes.h"
#include "ui/markers/WorldObjectConnectorUiElementCore.h"

namespace qv {

template <typename T, typename U> class WorldObjectConnectorUiControllerBase : public engine::Behaviour, public IScreenComponent {
public:
    using Box = WorldObjectConnectorUiElementCore::Box;

    // The clamp box is centred on the root rectangle's anchored position with its size as
    // extents, so it spans twice the rectangle.
    void Create() override {
        engine::RectTransform* root = _rootRect.Get();
        if (!root) return;
        const engine::Vector2 anchored = root->anchoredPosition();
        const engine::Rect rect = root->rect();
        _bounds = {engine::Vector3(anchored.x, anchored.y, 0), engine::Vector3(rect.width, rect.height, 0)};
    }
    void Initialize(const ScreenBaseShowInfo*) override {}

    void Show() override {
        // A show without a hide in between starts afresh rather than doubling the markers.
        Hide();
        CommonLevelsManager* levels = CommonLevelsManager::Instance();
        CommonLevel* level = levels ? levels->CurrentLevel() : nullptr;
        WorldObjectConnectorBase<T>* connector = level ? level->template GetWorldObjectConnector<T>(_type) : nullptr;
        _targetsController = connector;
        if (!connector) return;
        connector->OnTargetAdded.Subscribe(this, &WorldObjectConnectorUiControllerBase::AddCharacterTarget);
        connector->OnTargetRemoved.Subscribe(this, &WorldObjectConnectorUiControllerBase::RemoveTargetOf);
        for (T* target : connector->CurrentTargets()) AddCharacterTarget(target);
    }

    void Hide() override {
        // Markers exist only while the screen is shown; the next show rebuilds them from the list.
        std::vector<engine::Ref<U>> markers;
        markers.swap(_targetsUi);
        for (const auto& ref : markers)
            if (U* marker = ref.Get()) RemoveTarget(marker, false);
        Unsubscribe();
    }

    // The markers may live under a root outside this object: they go with it.
    void OnDestroy() override { Hide(); }

    virtual U* Template() const { return _elementTemplate.Get(); }

    virtual void AddCharacterTarget(T* target) {
        U* source = Template();
        if (!source || !target) return;
        U* marker = engine::Instantiate(source, _targetsRoot.Get());
        if (!marker) return;
        if (_isInstantiateAsFirstSibling) marker->transform()->SetAsFirstSibling();
        marker->SetRectBounds(_bounds);
        marker->Initialize(target);
        _targetsUi.emplace_back(marker);
    }

    // A removed target takes its marker with it; a target without one is ignored. A target
    // listed twice has two markers, and each removal takes one.
    void RemoveTargetOf(T* target) {
        for (const auto& ref : _targetsUi)
            if (U* marker = ref.Get(); marker && marker->Target() == target) {
                RemoveTarget(marker, true);
                return;
            }
    }

    void RemoveTarget(U* marker, bool shouldRemoveFromList) {
        if (!marker) return;
        marker->Dispose();
        if (shouldRemoveFromList)
            _targetsUi.erase(std::remove_if(_targetsUi.begin(), _targetsUi.end(),
                                            [marker](const engine::Ref<U>& r) { return r.Get() == marker; }),
                             _targetsUi.end());
        engine::Destroy(marker->gameObject());
    }

    std::vector<U*> Markers() const {
        std::vector<U*> alive;
        for (const auto& ref : _targetsUi)
            if (U* marker = ref.Get()) alive.push_back(marker);
        return alive;
    }
    const Box& Bounds() const { return _bounds; }
    WorldObjectConnectorBase<T>* Connector() const {
        return dynamic_cast<WorldObjectConnectorBase<T>*>(_targetsController.Get());
    }

    void Setup(engine::RectTransform* rootRect, std::string type, U* elementTemplate, engine::Transform* targetsRoot,
               bool isInstantiateAsFirstSibling) {
        _rootRect = rootRect;
        _type = std::move(type);
        _elementTemplate = elementTemplate;
        _targetsRoot = targetsRoot;
        _isInstantiateAsFirstSibling = isInstantiateAsFirstSibling;
    }

protected:
    void Unsubscribe() {
        if (auto* connector = Connector()) {
            connector->OnTargetAdded.Unsubscribe(this, &WorldObjectConnectorUiControllerBase::AddCharacterTarget);
            connector->OnTargetRemoved.Unsubscribe(this, &WorldObjectConnectorUiControllerBase::RemoveTargetOf);
        }
        _targetsController.Reset();
    }

    engine::Ref<engine::RectTransform> _rootRect;
    std::string _type = WorldObjectConnectorTypes::Default;
    engine::Ref<U> _elementTemplate;
    engine::Ref<engine::Transform> _targetsRoot;
    bool _isInstantiateAsFirstSibling = false;
    Box _bounds;
    engine::Ref<WorldObjectConnectorCore> _targetsController;
    std::vector<engine::Ref<U>> _targetsUi;
};

} // namespace qv
