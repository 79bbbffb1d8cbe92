#include "game/minigames/board/MeshDeformer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace tp {

bool MeshDeformer::TakeMesh() {
    MeshRenderer* renderer = Owner().GetComponent<MeshRenderer>();
    if (!renderer || !renderer->mesh || renderer->mesh->positions.empty()) {
        Log::Error("mesh deformer on \"", Owner().Name(), "\": the object draws no mesh; nothing deforms");
        return false;
    }
    // The template's mesh is shared by every copy: this object deforms a copy of its own.
    deformingMesh = std::make_shared<Mesh>(*renderer->mesh);
    renderer->mesh = deformingMesh;
    originalVertices = deformingMesh->positions;
    displacedVertices = originalVertices;
    vertexVelocities.assign(originalVertices.size(), glm::vec3(0.0f));
    return true;
}

void MeshDeformer::OnStarted() { TakeMesh(); }

void MeshDeformer::OnUpdate() { UpdateVertices(Time::Delta()); }

void MeshDeformer::AddDeformingForce(glm::vec3 point, float force) {
    AddLocalForce(GetTransform().ToLocalPoint(point), force, Time::Delta());
}

void MeshDeformer::AddLocalForce(glm::vec3 localPoint, float force, float dt) {
    for (size_t i = 0; i < displacedVertices.size(); ++i) {
        const glm::vec3 p = (displacedVertices[i] - localPoint) * uniformScale;
        const float squared = glm::dot(p, p);
        if (!(squared > 0.0f)) continue;  // at the point itself: no way to push it
        const float attenuated = force / (1.0f + squared);
        vertexVelocities[i] += p * (attenuated * dt / std::sqrt(squared));
    }
}

// A vertex this close to rest and this slow is put exactly at rest. Single precision stalls a few
// millionths short of it (the last steps are smaller than the position's rounding), where the
// slime would otherwise be re-sent to the renderer every frame while it lies still.
constexpr float kSettled = 1e-10f;  // squared length, of the displacement and of the speed

void MeshDeformer::UpdateVertices(float dt) {
    uniformScale = GetTransform().LocalScale().x;
    if (!deformingMesh || uniformScale == 0.0f) return;  // collapsed to nothing: hold still
    const float keep = 1.0f - damping * dt;
    const float move = dt / uniformScale;
    bool moved = false;
    for (size_t i = 0; i < displacedVertices.size(); ++i) {
        const glm::vec3 displacement = (displacedVertices[i] - originalVertices[i]) * uniformScale;
        glm::vec3 velocity = vertexVelocities[i] - displacement * (springForce * dt);
        velocity *= keep;
        if (glm::dot(velocity, velocity) < kSettled && glm::dot(displacement, displacement) < kSettled) {
            moved = moved || displacedVertices[i] != originalVertices[i];
            vertexVelocities[i] = glm::vec3(0.0f);
            displacedVertices[i] = originalVertices[i];
            continue;
        }
        vertexVelocities[i] = velocity;
        displacedVertices[i] += velocity * move;
        moved = true;
    }
    if (!moved) return;  // at rest: the renderer keeps what it has
    std::copy(displacedVertices.begin(), displacedVertices.end(), deformingMesh->positions.begin());
    deformingMesh->RecalculateNormals();  // also tells the renderer to upload the new vertices
}

}  // namespace tp
