#pragma once
// The ad stand-in's full-screen placeholder, drawn over everything by the UI toolkit while an
// ad is on screen: a dark panel that takes every tap (a tap on it is a click on the ad), the
// ad's kind, placement and duration, and a close button. Headless runs build the same objects
// and draw nothing. The view outlives no scene switch it is not meant to: it is kept across
// scene loads and destroyed when the ad closes.

#include <functional>
#include <string>

#include "platform/engine/objects/GameObject.h"

namespace engine {

class AdPlaceholderView {
public:
    // Main thread, with an engine running. The callbacks run on the main thread.
    static Ref<GameObject> Show(const std::string& text, std::function<void()> onClick, std::function<void()> onClose);
    static void Hide(Ref<GameObject>& view);

    static constexpr int SortingOrder = 32000; // over every screen and popup
};

} // namespace engine
