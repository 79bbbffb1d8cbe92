#pragma once
// Registers the physics components with the ComponentRegistry, so templates can declare them:
//   "BoxCollider"    {"size": [x, y, z], "center": [x, y, z], "isTrigger": bool}
//   "SphereCollider" {"radius": r, "center": [x, y, z], "isTrigger": bool}
//   "MeshCollider"   {"convex": bool, "isTrigger": bool}  (the mesh of the object's MeshRenderer)
//   "RigidBody"      {"mass": kg, "kinematic": bool, "useGravity": bool, "drag": d, "angularDrag": d,
//                     "maxAngularSpeed": radians per second}
// Colliders also take "friction" and "bounciness". Absent fields keep their defaults; a value of
// the wrong kind or out of range makes the factory return null with the error set.

namespace tp {

void RegisterPhysicsComponents();  // safe to call more than once

}  // namespace tp
