/*
 * Converts between world space and viewport pixels through the view and projection matrices, and
 * picks the main camera. Both directions build on ViewProjection with the engine's current screen
 * size, and ScreenToWorldPoint extends the ray that ScreenPointToRay makes. Nothing is cached, so
 * changes to the transform or lens fields take effect at the next call.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"

namespace tp {

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const glm::vec3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic) {
        // A size of 5 with aspect 2 spans -5 to 5 vertically and -10 to 10 horizontally.
        const float h = orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::mat4 Camera::ViewProjection(glm::vec2 screenSize) const {
    // A viewport without height would divide by zero, so it counts as square.
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
    return ProjectionMatrix(aspect) * ViewMatrix();
}

Ray Camera::ScreenPointToRay(glm::vec2 p) const {
    const glm::vec2 size = Engine::Current().ScreenSize();
    const glm::mat4 inv = glm::inverse(ViewProjection(size));
    // Pixels map to -1..1: on an 800 wide viewport, x 0 gives -1 and x 400 gives 0.
    const glm::vec2 ndc = p / size * 2.0f - 1.0f;
    // The projections use a -1 to 1 depth range, so a lies on the near plane and b on the far
    // plane. The ray therefore starts at the near plane, not at the eye.
    glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    // The inverse projection leaves a w other than 1, which must be divided out before the points
    // can be subtracted.
    a /= a.w;
    b /= b.w;
    return {glm::vec3(a), glm::normalize(glm::vec3(b - a))};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec2 size = Engine::Current().ScreenSize();
    const glm::vec4 clip = ViewProjection(size) * glm::vec4(world, 1.0f);
    // Depth comes from view space because clip depth is not a world distance in perspective. It is
    // negative behind the camera, where x and y can still look like valid pixels.
    const glm::vec3 viewPos = glm::vec3(ViewMatrix() * glm::vec4(world, 1.0f));
    if (clip.w == 0.0f) return {0, 0, viewPos.z};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc + 1.0f) * 0.5f * size, viewPos.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 p) const {
    const Ray r = ScreenPointToRay(glm::vec2(p));
    // p.z is the distance along the view axis, as WorldToScreenPoint gives it.
    const float along = glm::dot(r.direction, GetTransform().Forward());
    // A ray 60 degrees off the view axis has along 0.5, so a depth of 5 needs 10 units along the
    // ray.
    const float t = along != 0.0f ? p.z / along : p.z;
    // Measured from the camera position, not the near plane.
    const glm::vec3 eye = GetTransform().Position();
    return eye + r.direction * t;
}

// Asked every frame by whatever follows the camera, so it walks the tree without collecting a list.
Camera* Camera::Main() {
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    Engine::Current().GetWorld().VisitComponents<Camera>([&](Camera& c) {
        // The visit goes on after a match, so this test keeps the first tagged camera. An inactive
        // camera is passed over even when tagged.
        if (tagged || !c.ActiveAndEnabled()) return;
        if (c.Owner().Tag() == kMainCameraTag) tagged = &c;
        else if (!first) first = &c;
    });
    return tagged ? tagged : first;
}

glm::vec3 Light::Direction() const { return GetTransform().Forward(); }

}  // namespace tp
