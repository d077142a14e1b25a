/*
 * Constant texts that a sender and a subscriber can share, which matters because the bus matches
 * keys exactly and a differing letter reaches no handler.
 */
#pragma once
// Keys of the event bus sent by animations, buttons and animator states.

namespace qv {

struct EventKeys {
    // Slashes are plain characters to the bus: a handler subscribed to "Common/Game" does not
    // receive this key.
    static constexpr const char* CommonGameDown = "Common/Game/Down";
    static constexpr const char* CommonGameUp = "Common/Game/Up";
    static constexpr const char* GameDraggingEnd = "GameDraggingEnd";
    static constexpr const char* GameDraggingStart = "GameDraggingStart";
    static constexpr const char* GameInfoHided = "Game/Animations/GameInfoHided";
    static constexpr const char* GameCardShakeEnded = "Game/Animations/CardShakeEnded";
    static constexpr const char* GameAnimationsButtonUpEvent = "Game/Animations/ButtonUpEvent";
};

struct AnimationEventKeys {
    static constexpr const char* CommonTransitionAnimationShowed = "CommonTransitionAnimationShowed";
    static constexpr const char* TransitionAnimationShowed = "TransitionAnimationShowed";
};

} // namespace qv
