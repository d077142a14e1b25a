#pragma once
// Small types of the game's level flow.

namespace qv {

enum class KeyCardType { None = 0, Red = 1, Green = 2, Blue = 3 };

// Information for the game screen's info text.
enum class GameInfoType { None = 0, FailureOpenCardDoor = 1 };

// Physics layer names the gameplay code reads.
struct LayerNames {
    static constexpr const char* Ground = "Ground";
    static constexpr const char* Character = "Character";
    static constexpr const char* Ragdoll = "Ragdoll";
    static constexpr const char* Default = "Default";
    static constexpr const char* PickupObjects = "PickupObjects";
};

} // namespace qv
