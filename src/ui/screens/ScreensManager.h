#pragma once
// The one service through which screens and popups are created, shown, hidden and stacked.
// A screen is known by its class name: its template's asset link is named after the class and
// the created object bears the same name; each is created on first use and kept. The manager
// holds the current screen and the popup stack, gives shown screens their nesting index and
// shown popups their sorting order, keeps the universal screen above the screen or popup it
// goes with, and blocks UI input with flags while the blocker popup covers everything.
//
//   ScreensManager::Instance()->ShowScreen<MenuScreen>(nullptr, [] { /* show started */ });
//   ScreensManager::Instance()->ShowPopup<SettingsPopup>();
//   ScreensManager::Instance()->BlockUi(ScreenBlockType::Ad);

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "core/content/ResourceAssetLink.h"
#include "core/math/ChangeableValue.h"
#include "core/singletons/Singleton.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "platform/reflect/ClassRef.h"
#include "platform/tasks/Routine.h"
#include "platform/tasks/Task.h"
#include "ui/screens/CanvasVisualBase.h"
#include "ui/screens/PopupBase.h"
#include "ui/screens/ScreenBase.h"
#include "ui/screens/ScreenBlockType.h"
#include "ui/screens/ScreensManagerListeners.h"

namespace engine {
class Camera;
class Canvas;
class CanvasGroup;
class EventSystem;
class RectTransform;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class FpsCounterScreen;

class ScreensManager : public SingletonComponent<ScreensManager> {
public:
    using ShowCallback = std::function<void()>;
    using ShowData = std::shared_ptr<ScreenBaseShowInfo>;
    using HideData = std::shared_ptr<ScreenBaseHideInfo>;

    struct ShowedPopupInfo {
        engine::Ref<engine::Transform> Transform;
        engine::Ref<PopupBase> Popup;
        // Whether this popup raised the nesting index (it may have closed inside its own show).
        bool countsInNesting = false;
    };

    ScreensManager();
    ~ScreensManager() override;

    void Initialize() override;
    void LateUpdate() override;

    engine::Event<bool> OnUiActivityChanged;

    // Screens by class name. Empty (with an error) when no template is named like it.
    template <typename T> T* GetScreen() { return dynamic_cast<T*>(GetScreenByName(engine::SimpleTypeName<T>())); }
    CanvasVisualBase* GetScreenByType(const engine::ClassRef& type);
    CanvasVisualBase* GetScreenByName(const std::string& name);

    template <typename T> T* ShowScreen(ShowData data = nullptr, ShowCallback showCallback = nullptr) {
        return dynamic_cast<T*>(ShowScreenInstance(GetScreen<T>(), std::move(data), std::move(showCallback)));
    }
    // A null screen stands for the screen of class T.
    template <typename T> T* ShowScreen(T* screen, ShowData data = nullptr, ShowCallback showCallback = nullptr) {
        return dynamic_cast<T*>(ShowScreenInstance(screen ? screen : GetScreen<T>(), std::move(data), std::move(showCallback)));
    }
    CanvasVisualBase* ShowScreen(const engine::ClassRef& type, ShowData data = nullptr, ShowCallback showCallback = nullptr);
    // Shows the screen as the new current one, once the current screen's hide has ended. While
    // such a change is under way a newer request replaces the pending one.
    CanvasVisualBase* ShowScreenInstance(CanvasVisualBase* screen, ShowData data, ShowCallback showCallback);

    void HideScreen(CanvasVisualBase* screen, HideData data = nullptr);
    template <typename T> void HideScreen(HideData data = nullptr) { HideScreen(GetScreen<T>(), std::move(data)); }
    void HideCurrentScreen(std::function<void()> callback, HideData data = nullptr);

    template <typename T> T* ShowPopup(ShowData data = nullptr, ShowCallback showCallback = nullptr) {
        return dynamic_cast<T*>(ShowPopupInstance(dynamic_cast<PopupBase*>(GetScreenByName(engine::SimpleTypeName<T>())),
                                                  std::move(data), std::move(showCallback)));
    }
    template <typename T> T* ShowPopup(T* popup, ShowData data = nullptr, ShowCallback showCallback = nullptr) {
        if (!popup) return ShowPopup<T>(std::move(data), std::move(showCallback));
        return dynamic_cast<T*>(ShowPopupInstance(popup, std::move(data), std::move(showCallback)));
    }
    PopupBase* ShowPopup(const engine::ClassRef& type, ShowData data = nullptr, ShowCallback showCallback = nullptr);
    PopupBase* ShowPopupInstance(PopupBase* popup, ShowData data, ShowCallback showCallback);

    void HidePopup(PopupBase* popup, HideData data = nullptr);
    template <typename T> void HidePopup(HideData data = nullptr) {
        if (auto* popup = dynamic_cast<PopupBase*>(GetScreenByName(engine::SimpleTypeName<T>()))) HidePopup(popup, std::move(data));
    }

    template <typename T> T* GetCurrentScreen() const { return dynamic_cast<T*>(CurrentScreen.Value().Get()); }
    template <typename T> T* GetUniversalScreen() const { return dynamic_cast<T*>(_universalScreen.Get()); }
    template <typename T> bool HasAsset() { return FindLink(engine::SimpleTypeName<T>()) != nullptr; }

    void RefreshSiblingIndexes();
    // Completed when no popup is open; otherwise one shared task that completes when the last
    // popup closes through HidePopup.
    engine::Task<void> AwaitClosePopups();

    // A block is held by whoever took it: the hold's token lifts it (UnBlockUi(token)), and a
    // Default hold taken by a named screen is lifted by that screen's hide (ShouldUnBlockUiOnHide)
    // as well, or when that screen is destroyed. A flag stays set while any hold has it.
    using BlockToken = int; // 0: no hold
    BlockToken BlockUi(ScreenBlockType type, CanvasVisualBase* owner = nullptr);
    void UnBlockUi(BlockToken token);
    // Lifts these flags from every hold (for flags one service alone takes: Ad, Transition, CMP).
    void UnBlockUi(ScreenBlockType type);
    ScreenBlockType CurrentBlockType() const { return _currentBlockType; }

    void SetActiveEventSystem(bool isActive);
    bool IsUiActive() const { return _isUiActive; }
    void SetIsUiActive(bool isActive);
    void SetIsFpsCounterAvailable(bool isAvailable);
    void LoadAllScreensAsync();

    engine::EventSystem* EventSystem() const { return eventSystem.Get(); }
    engine::Camera* GuiCamera() const { return guiCamera.Get(); }
    engine::Canvas* MainCanvas() const { return mainCanvas.Get(); }
    engine::RectTransform* MainCanvasRect() const { return _canvasRect.Get(); }
    engine::CanvasGroup* MainCanvasGroup() const { return mainCanvasGroup.Get(); }
    int PopupsOrderStep() const { return _popupsOrderStep; }
    const std::vector<ShowedPopupInfo>& ShowedPopups() const { return _showedPopups; }
    const std::vector<engine::Ref<CanvasVisualBase>>& ExistedScreens() const { return _existedScreens; }
    PopupBase* Blocker() const { return _uiBlocker.Get(); }
    ScreensManagerNestingListener* GetNestingListener() const { return _nestingListener.get(); }
    ScreensManagerScreenListener* GetScreenListener() const { return _screenListener.get(); }

    ChangeableValue<int> NestingIndex;
    ChangeableValueObject<engine::Ref<CanvasVisualBase>> CurrentScreen;
    ChangeableValue<int> UniversalScreenOrder;

    // Editor data.
    std::shared_ptr<CanvasVisualBase> universalScreenTemplate;
    std::shared_ptr<PopupBase> uiBlockerTemplate;
    int _popupsOrderStep = 10;
    ResourceAssetLink fpsCounterAsset;
    std::vector<ResourceAssetLink> screensAssets;
    std::vector<ResourceAssetLink> screensAssetsWithUniversalScreen;
    engine::Ref<engine::Transform> screensTransform;
    engine::Ref<engine::Camera> guiCamera;
    engine::Ref<engine::Canvas> mainCanvas;
    engine::Ref<engine::CanvasGroup> mainCanvasGroup;
    engine::Ref<engine::EventSystem> eventSystem;

private:
    static const engine::TypeRegistration reflection;

    struct PendingShow {
        engine::Ref<CanvasVisualBase> screen;
        ShowData data;
        OneShotEvent<>::Token callbackToken = 0;
        bool isReshow = false;
        bool active = false;
    };

    CanvasVisualBase* InitializeScreen(CanvasVisualBase* screenTemplate);
    ResourceAssetLink* FindLink(const std::string& name);
    CanvasVisualBase* ResolveInstance(CanvasVisualBase* screen);
    void ContinueScreenChange();
    void CompleteScreenChange();
    void FinishShowScreen(CanvasVisualBase* screen, const ShowData& data);
    void FinishScreenHide(CanvasVisualBase* screen, const HideData& data);
    void ApplyHideNesting(CanvasVisualBase* screen, bool countsInNesting);
    void LiftDefaultBlockOf(CanvasVisualBase* screen);
    bool HasUniversalScreen(CanvasVisualBase* screen) const;
    bool IsWithUniversalScreen(const std::string& name) const;
    void SetUniversalSortingOrder(CanvasVisualBase* screen);
    void SetCurrentScreen(CanvasVisualBase* screen);
    int FindPopup(const CanvasVisualBase* popup) const;
    engine::Routine LoadAllScreensAsyncRoutine();

    engine::Ref<FpsCounterScreen> _fpsCounterScreen;
    std::vector<engine::Ref<CanvasVisualBase>> _existedScreens;
    std::vector<ShowedPopupInfo> _showedPopups;
    std::optional<engine::Task<void>> _closeAllPopupsTask;
    std::vector<std::string> _screensNamesWithUniversalScreen;
    engine::Ref<CanvasVisualBase> _universalScreen;
    engine::Ref<CanvasVisualBase> _closingNextScreen;
    engine::Ref<PopupBase> _uiBlocker;
    engine::Ref<engine::RectTransform> _canvasRect;
    bool _isUiActive = true;
    int _popupsNesting = 0;
    struct BlockHold {
        BlockToken token = 0;
        ScreenBlockType type = ScreenBlockType::None;
        engine::Ref<CanvasVisualBase> owner;
        bool ownedByScreen = false;
    };
    // Recomputes the flags from the holds and shows or hides the blocker to match.
    void ApplyBlockHolds();
    ScreenBlockType _currentBlockType = ScreenBlockType::None;
    std::vector<BlockHold> _blockHolds;
    BlockToken _lastBlockToken = 0;
    PendingShow _pendingShow;
    std::unique_ptr<ScreensManagerNestingListener> _nestingListener;
    std::unique_ptr<ScreensManagerScreenListener> _screenListener;
};

} // namespace qv
