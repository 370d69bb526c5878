#pragma once
// Registers the physics components (Rigidbody, BoxCollider, SphereCollider, CapsuleCollider) with the
// ComponentRegistry under their class names, so templates in asset files can name them. Call once at start-up,
// before any template is loaded; calling it again changes nothing.
namespace engine {

void RegisterPhysicsComponents();

}  // namespace engine
