#pragma once
// The settings records of the lock minigames, held by each lock door and filled in by the
// designers; the lock of an attempt only refers to them.

#include <memory>
#include <vector>

namespace engine {
class Material;
}

namespace qv {

// Which lock tutorial a tutorial screen shows.
enum class TutorialType { None = 0, OpenElectroLock = 1, OpenSimpleLock = 2, OpenFingerprintLock = 3, Pressing = 4 };

struct BaseLockSettings {
    virtual ~BaseLockSettings() = default;
    // Seconds on the countdown.
    float GameTime = 0;
    // Show the lock's tutorial screen before the lock screen.
    bool IsTutorial = false;
};

// The connector kinds of the electro lock's plugs and sockets.
enum class ConnectorType { None = 0, Type1 = 1, Type2 = 2, Type3 = 3 };

// The look of one connector kind.
struct ElectroLockSettingsInfo {
    ConnectorType Type = ConnectorType::None;
    std::shared_ptr<engine::Material> ConnectedMaterial;
    std::shared_ptr<engine::Material> DisconnectedMaterial;
};

struct ElectroLockSettings : BaseLockSettings {
    std::vector<ElectroLockSettingsInfo> Settings;
    // The kind of each socket, by the socket's index on the board.
    std::vector<ConnectorType> ConnectorTypes;
};

// One pin of the pick-and-pins lock: its zone on the 0..360 degree bar and the time the arrow
// must stay in it (in the live list: the time still needed).
struct OpenSimpleLockInfo {
    float OpeningAngle = 0;
    float RangeAngle = 0;
    float OpenTime = 0;
    bool IsOpen = false;
};

struct SimpleLockSettings : BaseLockSettings {
    std::vector<OpenSimpleLockInfo> LockSetting;
};

struct FingerPrintLockSettings : BaseLockSettings {
    // Digits of the code, 1 to 9 and at most the number of digit buttons.
    int NumbersCount = 0;
};

} // namespace qv
