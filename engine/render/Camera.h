#pragma once
// A view of the world. Screen points are in pixels of the game's viewport with the origin at the
// bottom left (y up); the viewport size is Engine::ScreenSize().

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace tp {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};  // unit length
    glm::vec3 At(float t) const { return origin + direction * t; }
};

// The tag that marks the camera whose view the player sees and touches.
inline constexpr const char* kMainCameraTag = "main camera";

class Camera : public Cloneable<Camera> {
public:
    // Matrices (left-handed, looking along the object's +z)
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    glm::mat4 ViewProjection(glm::vec2 screenSize) const;

    // Screen and world
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;  // z: distance along the view axis
    glm::vec3 ScreenToWorldPoint(glm::vec3 screenPointAndDepth) const;

    // The main camera (tagged kMainCameraTag) that is active, else the first active camera.
    static Camera* Main();

    float fieldOfView = 60.0f;       // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;   // half the view height in world units
    glm::vec4 clearColor{0.05f, 0.1f, 0.2f, 1.0f};
    bool clearDepthOnly = false;     // draws over cameras of a lower depth without clearing colour
    int depth = 0;                   // lower first
    uint32_t cullingMask = 0xffffffffu;  // layers drawn
};

// One directional light, plus the ambient colour of the scene.
class Light : public Cloneable<Light> {
public:
    glm::vec3 Direction() const;     // the way the light travels, world space
    glm::vec3 color{1.0f, 0.97f, 0.92f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.35f, 0.35f, 0.4f};
};

}  // namespace tp
