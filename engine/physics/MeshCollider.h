#pragma once
// A collider shaped by a mesh: its convex hull, or its triangles for a static collider. Without a
// mesh of its own it takes the mesh of the object's MeshRenderer. The shape is made when the
// collider enters physics or when SetMesh / SetConvex is called; later edits of the mesh's
// vertices (a deforming slime) do not move the collider.

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace tp {

class MeshCollider : public Cloneable<MeshCollider, Collider> {
public:
    // Settings
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh);
    bool IsConvex() const { return convex_; }
    void SetConvex(bool convex);

    void BuildShape(ShapeBuilder& builder, glm::vec3 scale) const override;

private:
    const Mesh* ShapeMesh() const;  // own mesh, else the renderer's; null when neither has vertices

    std::shared_ptr<Mesh> mesh_;
    bool convex_ = false;
};

}  // namespace tp
