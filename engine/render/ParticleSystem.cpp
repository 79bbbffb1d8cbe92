/*
 * Throws, moves and retires particles on the CPU. Play resets the emission clock, reserves room
 * and emits the burst; each update then calls Simulate, which ages and moves the living before
 * emitting what the steady rate owes. Both paths go through Emit, which enforces maxParticles.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace tp {
namespace {

// A value of 4 with fraction 0.5 lands between 2 and 6.
float Spread(Random& random, float value, float fraction) {
    return value * (1.0f + random.Range(-fraction, fraction));
}

// A random unit vector within `coneDegrees` of +y.
glm::vec3 ConeDirection(Random& random, float coneDegrees) {
    // Equal steps in y cover equal areas of a sphere, so picking y evenly spreads directions
    // evenly over the cap. 180 degrees gives a cosine of -1 and so the whole sphere.
    const float cosMax = std::cos(glm::radians(std::clamp(coneDegrees, 0.0f, 180.0f)));
    const float y = random.Range(cosMax, 1.0f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    const float a = random.Range(0.0f, glm::two_pi<float>());
    return {r * std::cos(a), y, r * std::sin(a)};
}

}  // namespace

void ParticleSystem::Play() {
    emitting_ = rate > 0.0f;
    emitTime_ = 0.0f;
    emitCarry_ = 0.0f;
    // Room for the most that can live at once (the burst, then a lifetime of the steady rate, and
    // a frame's worth over), so steady emission never grows the list mid-frame.
    const float longest = startLifetime * (1.0f + std::abs(lifetimeSpread));
    const float steady = emitting_ ? rate * std::min(longest, std::max(duration, 0.0f)) : 0.0f;
    // With no particles alive, a count of 40 and no rate, this asks for 44.
    const size_t most = particles_.size() + static_cast<size_t>(std::max(count, 0)) +
                        static_cast<size_t>(std::ceil(std::min(steady, static_cast<float>(maxParticles)))) + 4u;
    particles_.reserve(std::min(most, static_cast<size_t>(std::max(maxParticles, 0))));
    Emit(count);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::OnStarted() {
    if (playOnStart) Play();
}

void ParticleSystem::OnUpdate() { Simulate(Time::Delta()); }

void ParticleSystem::Emit(int n) {
    if (!HasOwner()) return;
    // Particles beyond the limit are dropped, not queued; the living are never replaced.
    const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    n = std::min(n, room);
    if (n <= 0) return;
    Random& random = Engine::Current().GetRandom();
    const Transform& t = GetTransform();
    const glm::vec3 origin = t.Position();
    const glm::quat rotation = t.Rotation();
    for (int i = 0; i < n; ++i) {
        Particle p;
        const glm::vec3 dir = rotation * ConeDirection(random, coneAngle);
        p.position = origin + ConeDirection(random, 180.0f) * random.Range(0.0f, shapeRadius);
        p.velocity = dir * Spread(random, startSpeed, startSpeedSpread);
        p.startColor = glm::mix(startColor, startColor2, random.Value());
        p.color = p.startColor;
        p.startSize = std::max(0.0f, Spread(random, startSize, startSizeSpread));
        p.size = p.startSize;
        // The floor keeps lifetime above zero, since Simulate divides age by it.
        p.lifetime = std::max(0.01f, Spread(random, startLifetime, lifetimeSpread));
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    // Drag 1 over 0.1 s keeps 0.9 of the velocity. The clamp stops a long step from reversing the
    // motion.
    const float keep = std::max(0.0f, 1.0f - drag * seconds);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // Order does not matter for drawing (the renderer sorts), so swap and pop.
            p = particles_.back();
            particles_.pop_back();
            // The index stays put because this place now holds the former last particle, which
            // still needs its step.
            continue;
        }
        p.velocity = p.velocity * keep + gravity * seconds;
        p.position += p.velocity * seconds;
        const float life = p.age / p.lifetime;
        p.size = p.startSize * glm::mix(1.0f, endSizeFactor, life);
        p.color = p.startColor;
        if (fadeOut) p.color.a *= 1.0f - life;
        ++i;
    }
    if (emitting_) {
        emitTime_ += seconds;
        if (emitTime_ >= duration) {
            emitting_ = false;
        } else {
            emitCarry_ += rate * seconds;
            const int n = static_cast<int>(emitCarry_);
            // Carries the fraction over: rate 50 over 0.05 s owes 2.5, so two are emitted and 0.5
            // waits. New particles first move on the next step.
            emitCarry_ -= static_cast<float>(n);
            Emit(n);
        }
    }
}

}  // namespace tp
