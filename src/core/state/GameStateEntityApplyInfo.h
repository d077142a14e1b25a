#pragma once
// What a game state entity applies when its state is entered. The camera flags take effect only
// together with HasCamera.

namespace qv {

enum class GameStateEntityApplyInfo : int {
    None = 0,
    HasCamera = 1,
    Camera = 2,
    CameraController = 4,
    CameraType = 8,
    CameraTargetPoint = 16,
    Fog = 1024,
    SkyboxMaterial = 2048,
    Ambient = 4096,
    SpawnRoot = 32768,
    SpawnUiRoot = 65536,
};

constexpr GameStateEntityApplyInfo operator|(GameStateEntityApplyInfo a, GameStateEntityApplyInfo b) {
    return static_cast<GameStateEntityApplyInfo>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(GameStateEntityApplyInfo value, GameStateEntityApplyInfo flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
}

} // namespace qv
