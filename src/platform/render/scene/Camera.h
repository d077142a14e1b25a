#pragma once
// A camera: where the view is taken from (its object's position and rotation, looking along
// +Z with +Y up), how it projects (perspective or orthographic), which part of the screen it
// fills, and the conversions between world, viewport and screen points. Screen points are in
// pixels from the bottom-left corner; viewport points run 0..1 over the camera's rectangle;
// the z of both is the distance in world units along the camera's forward axis.

#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/render/scene/Ray.h"
#include "platform/render/RenderResources.h"
#include "platform/ui/ICanvasCamera.h"

namespace engine {

class RenderServer;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// It is also the camera UI canvases in camera mode follow and raycast through.
class Camera : public Behaviour, public ICanvasCamera {
public:
    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

    // Editor fields.
    bool orthographic = false;
    float fieldOfView = 60.f; // vertical, degrees
    float orthographicSize = 5.f; // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Rect rect{0, 0, 1, 1}; // normalised viewport rectangle
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0.f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    int cullingMask = -1;
    float depth = 0.f;
    bool allowHDR = false;

    // The first enabled camera tagged "MainCamera", or nullptr.
    static Camera* main();
    // Enabled cameras in drawing order (ascending depth).
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    // The camera's rectangle on the screen, in pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the camera's rectangle (1 for a degenerate rectangle).
    float aspect() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const override;
    Vector3 ScreenToWorldPoint(Vector3 screen) const override;
    // From the near plane through the point: diverging rays for perspective, parallel to the
    // view axis for orthographic.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3(screen, 0)); }

    // What canvases ask of their camera.
    CanvasRay ScreenPointToCanvasRay(Vector2 screen) const override;
    Quaternion CameraRotation() const override;
    float CameraDepth() const override { return depth; }

    // View (world to camera, left-handed, looking down +Z) and projection matrices for drivers.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // Whether a sphere is at least partly inside the view volume.
    bool SphereInView(Vector3 centre, float radius) const;
    // Whether the camera draws objects on a layer.
    RenderHandle handle() const { return _handle.get(); }
    bool SeesLayer(int layer) const { return (static_cast<unsigned>(cullingMask) >> (layer & 31)) & 1u; }

private:
    friend class RenderServer;
    Vector3 ToLocal(Vector3 world) const;
    Vector3 ToWorld(Vector3 local) const;
    float HalfHeightAt(float distance) const;
    RenderServer* _server = nullptr;
    RenderResourceId _handle{RenderResourceKind::Camera, this};
};

} // namespace engine
