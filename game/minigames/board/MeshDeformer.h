#pragma once
// A vertex-spring deformer: a push at a point sets the nearby vertices moving away from it, each
// vertex is pulled back towards its rest position by a spring and loses part of its speed every
// second, and the mesh receives the new positions and normals every frame it moves (a mesh that
// has settled at rest is left as it is). The mesh is the object's own copy, deformed in place: a
// steady frame allocates nothing.
//
// Two inputs have no sound answer in the plain formulas and are met here: a vertex exactly at
// the force point has no direction to be pushed in (it is left alone by that push), and while the
// object's scale is 0 the vertices hold still instead of being divided by it.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace tp {

class Mesh;

class MeshDeformer : public Cloneable<MeshDeformer> {
public:
    // Deforming
    void AddDeformingForce(glm::vec3 point, float force);  // point in world space
    void AddLocalForce(glm::vec3 localPoint, float force, float dt);
    void UpdateVertices(float dt);                          // the spring, then the mesh
    bool TakeMesh();                                        // false when the object draws no mesh

    // Hooks
    void OnStarted() override;
    void OnUpdate() override;
    std::string_view TypeName() const override { return "MeshDeformer"; }

    float springForce = 20.0f;      // pull of a displaced vertex back to its rest position
    float damping = 5.0f;           // share of a vertex's speed lost per second
    float uniformScale = 1.0f;      // the object's local x scale, read every frame
    std::shared_ptr<Mesh> deformingMesh;
    std::vector<glm::vec3> originalVertices;
    std::vector<glm::vec3> displacedVertices;
    std::vector<glm::vec3> vertexVelocities;
};

}  // namespace tp
