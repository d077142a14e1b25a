/*
 * Converts points between world, viewport and screen, builds the view and projection matrices, and
 * tests spheres against the view. World conversions pass through the camera's local space, built
 * from position and rotation alone, so the object's scale has no effect. The half height of the
 * view at a depth, widened by aspect(), links local units to viewport units. OnEnable registers
 * the camera with the render server and OnDisable removes it; main() and allCameras() filter the
 * server's list.
 */
#include "platform/render/scene/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/RenderServer.h"
#include "platform/render/Screen.h"

namespace engine {

namespace {
constexpr float kTiny = 1e-6f;
// Keeps a divisor at least kTiny away from zero without changing its sign; zero becomes positive.
float NonZero(float v) { return std::fabs(v) < kTiny ? (v < 0 ? -kTiny : kTiny) : v; }
} // namespace

Camera::~Camera() {
    if (_server) _server->Unregister(this);
}

void Camera::OnEnable() {
    if (!_server) {
        _server = &RenderServer::Get();
        _server->Register(this);
    }
}

void Camera::OnDisable() {
    if (_server) _server->Unregister(this);
    // Cleared so that the next OnEnable registers again and the destructor does not unregister a
    // second time.
    _server = nullptr;
}

Camera* Camera::main() {
    if (!Engine::Exists()) return nullptr;
    for (Camera* camera : RenderServer::Get().Cameras())
        if (camera->IsAlive() && camera->isActiveAndEnabled() && camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> result;
    if (!Engine::Exists()) return result;
    for (Camera* camera : RenderServer::Get().Cameras())
        if (camera->IsAlive() && camera->isActiveAndEnabled()) result.push_back(camera);
    // The stable sort leaves cameras of equal depth in the order the server lists them.
    std::stable_sort(result.begin(), result.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return result;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The edges are clamped, not the size, so a rectangle partly off the screen is cut: x -0.25
    // with width 0.5 covers 0 to 0.25.
    const float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
    const float x1 = std::clamp(rect.x + rect.width, 0.f, 1.f), y1 = std::clamp(rect.y + rect.height, 0.f, 1.f);
    return {x0 * w, y0 * h, std::max(0.f, x1 - x0) * w, std::max(0.f, y1 - y0) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.f;
}

Vector3 Camera::ToLocal(Vector3 world) const {
    const Transform* t = transform();
    return glm::inverse(t->rotation()) * (world - t->position());
}

Vector3 Camera::ToWorld(Vector3 local) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

float Camera::HalfHeightAt(float distance) const {
    // An orthographic view has the same height at every distance. The lower limit lets callers
    // divide by the result.
    if (orthographic) return std::max(std::fabs(orthographicSize), kTiny);
    const float fov = std::clamp(fieldOfView, 1e-3f, 179.f);
    // With a 60 degree field of view, distance 10 gives about 5.77. A negative distance gives a
    // negative half height.
    return distance * std::tan(fov * 0.5f * math::Deg2Rad);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 l = ToLocal(world);
    // A point in the camera's own plane has no perspective image; dividing by a tiny signed
    // depth sends it far off the viewport instead of producing infinities.
    const float halfH = orthographic ? HalfHeightAt(0) : NonZero(HalfHeightAt(NonZero(l.z)));
    const float halfW = halfH * aspect();
    // In perspective, a point behind the camera has negative half sizes and comes out mirrored
    // about the centre, so callers need the sign of z to tell it from a point in front.
    return {0.5f + 0.5f * l.x / halfW, 0.5f + 0.5f * l.y / halfH, l.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // The z passed in sets the depth. At z 0 the perspective half height is 0, so any x and y give
    // the camera's own position.
    const float halfH = HalfHeightAt(viewport.z);
    const float halfW = halfH * aspect();
    return ToWorld({(viewport.x - 0.5f) * 2.f * halfW, (viewport.y - 0.5f) * 2.f * halfH, viewport.z});
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    return {(screen.x - r.x) / NonZero(r.width), (screen.y - r.y) / NonZero(r.height), screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    // The z of the argument is ignored; the ray starts on the near plane.
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(origin, transform()->forward());
    // The direction runs from the eye through the origin point, so nearClipPlane must not be 0
    // here or the two coincide.
    return Ray(origin, origin - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

CanvasRay Camera::ScreenPointToCanvasRay(Vector2 screen) const {
    const Ray ray = ScreenPointToRay(screen);
    return {ray.origin, ray.direction};
}

Quaternion Camera::CameraRotation() const { return transform()->rotation(); }

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    return glm::translate(Matrix4x4(1.f), t->position()) * glm::mat4_cast(t->rotation());
}

Matrix4x4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

Matrix4x4 Camera::projectionMatrix() const {
    // A near distance of zero or less is raised to kTiny, as a perspective projection needs a
    // positive one.
    const float nearZ = std::max(nearClipPlane, kTiny), farZ = std::max(farClipPlane, nearZ + kTiny);
    if (orthographic) {
        const float h = HalfHeightAt(0), w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearZ, farZ);
    }
    // The field of view is clamped as in HalfHeightAt, so the matrix and the point conversions
    // agree. Both projections map depth to -1..1.
    return glm::perspectiveLH_NO(std::clamp(fieldOfView, 1e-3f, 179.f) * math::Deg2Rad, aspect(), nearZ, farZ);
}

bool Camera::SphereInView(Vector3 centre, float radius) const {
    const Vector3 l = ToLocal(centre);
    // Spheres wholly in front of the near plane or beyond the far plane are dropped before the
    // side tests.
    if (l.z + radius < nearClipPlane || l.z - radius > farClipPlane) return false;
    if (orthographic) {
        const float h = HalfHeightAt(0), w = h * aspect();
        return std::fabs(l.x) <= w + radius && std::fabs(l.y) <= h + radius;
    }
    // These are the slopes of the side planes: at depth z the right one lies at x = tw * z.
    // Dividing by the root below turns the offset into a true distance, comparable with the
    // radius. At 90 degrees and aspect 1, local point (3, 0, 1) is (3 - 1) / 1.414 = 1.41 outside
    // the right plane, so radius 1 fails and radius 2 passes.
    const float th = std::tan(std::clamp(fieldOfView, 1e-3f, 179.f) * 0.5f * math::Deg2Rad), tw = th * aspect();
    // Signed distances to the four side planes through the eye.
    const float right = (l.x - tw * l.z) / std::sqrt(1 + tw * tw);
    const float left = (-l.x - tw * l.z) / std::sqrt(1 + tw * tw);
    const float top = (l.y - th * l.z) / std::sqrt(1 + th * th);
    const float bottom = (-l.y - th * l.z) / std::sqrt(1 + th * th);
    // Positive distances point outwards, so a sphere is rejected once its centre is more than a
    // radius outside one plane.
    return right <= radius && left <= radius && top <= radius && bottom <= radius;
}

} // namespace engine
