#pragma once
// A burst of particles: Play() throws `count` particles out of the object's position in random
// directions; each flies for its lifetime, slowed and pulled by gravity, fading and shrinking as it
// ages. Simulated here on the CPU (tests read the counts); the renderer draws each particle as a
// quad facing the camera. Particles live in world space, so a burst stays where it was thrown.

#include <cstddef>
#include <vector>
#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace tp {

struct Particle {
    glm::vec3 position{0.0f};   // world space
    glm::vec3 velocity{0.0f};   // units per second
    glm::vec4 color{1.0f};      // now, with the fade applied
    glm::vec4 startColor{1.0f};
    float size = 0.0f;          // now, world units across
    float startSize = 0.0f;
    float age = 0.0f;           // seconds
    float lifetime = 1.0f;      // seconds
};

class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    // Playing
    void Play();                          // one burst (and keeps emitting when `rate` > 0)
    void Stop(bool clear = false);        // no more emission; living particles fly on unless cleared
    void Clear() { particles_.clear(); }
    void Simulate(float seconds);         // OnUpdate steps by the frame time; tests may step by hand
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    bool IsEmitting() const { return emitting_; }
    size_t ParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Hooks
    void OnStarted() override;
    void OnUpdate() override;
    void OnDisabled() override { Stop(true); }

    // Look
    glm::vec4 startColor{1.0f};
    glm::vec4 startColor2{1.0f};      // each particle's colour is picked between the two
    float startSize = 0.25f;
    float startSizeSpread = 0.3f;     // +- fraction of startSize
    float endSizeFactor = 0.2f;       // size at the end of life, as a fraction of the start
    bool fadeOut = true;              // alpha falls to zero over the lifetime
    bool additive = false;            // glowing sparks add light instead of covering
    // Motion
    float startSpeed = 4.0f;
    float startSpeedSpread = 0.5f;    // +- fraction of startSpeed
    float startLifetime = 1.0f;
    float lifetimeSpread = 0.25f;     // +- fraction of startLifetime
    glm::vec3 gravity{0.0f, -6.0f, 0.0f};
    float drag = 1.0f;                // velocity lost per second, as a fraction
    float shapeRadius = 0.1f;         // particles start inside this sphere
    float coneAngle = 180.0f;         // degrees around the object's up; 180 throws every way
    // Emission
    int count = 40;                   // particles per burst
    float rate = 0.0f;                // particles per second while playing after the burst
    float duration = 1.0f;            // seconds of emission at `rate`
    int maxParticles = 1000;
    bool playOnStart = false;

private:
    void Emit(int n);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emitTime_ = 0.0f;            // seconds since Play
    float emitCarry_ = 0.0f;           // fraction of a particle owed by `rate`
};

}  // namespace tp
