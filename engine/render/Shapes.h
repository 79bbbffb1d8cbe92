#pragma once
// Meshes made from numbers: the pop-it pieces (a rounded slab, a bubble dome with its
// push-through blend shape, a ring) and a quad. Their fronts face -z, towards the viewer.

#include <memory>

#include "engine/render/Mesh.h"

namespace tp {

// A dome of the given base radius rising `height` towards -z from its base at z = 0. Blend shape
// 0 "Push" mirrors it through the base plane: at 100 the dome is pushed through to the back and
// shows as a dimple from the front.
std::shared_ptr<Mesh> MakeDomeMesh(float radius, float height, int rings = 10, int segments = 32);

// A ring lying in the base plane around a bubble: a torus of `radius` with a tube of `tube`.
std::shared_ptr<Mesh> MakeRingMesh(float radius, float tube, int segments = 32, int sides = 10);

// A rectangular slab centred on the origin with rounded corners (`corner`) and a rounded bevel
// (`bevel`) around its front and back faces; its front face lies at z = -thickness / 2.
std::shared_ptr<Mesh> MakeSlabMesh(float width, float height, float thickness, float corner, float bevel,
                                   int cornerSteps = 8, int bevelSteps = 4);

// A unit quad in the xy plane (-0.5..0.5), uv (0, 0) at the bottom left, facing -z.
std::shared_ptr<Mesh> MakeQuadMesh();

}  // namespace tp
