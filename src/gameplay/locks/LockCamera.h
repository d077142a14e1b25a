#pragma once
// The cameras the lock minigames look through: the scene's main camera (the game container's
// when it has one, else the camera tagged main), and the level camera of the current level.

namespace engine {
class Camera;
}

namespace qv {

class LockCamera {
public:
    static engine::Camera* Main();
    // The current level's camera controller camera, else the main camera.
    static engine::Camera* Level();
};

} // namespace qv
