/*
 * Ties the component names used in content files to the C++ types the registry creates.
 * TemplateBuilder passes a component's "type" text to the registry and reports a name it cannot
 * make as an unknown component type, so this has to run before templates are built.
 */
#include "engine/templates/EngineComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/PositionConstraint.h"
#include "engine/anim/RotationConstraint.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelView.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterEngineComponents() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  // The text is what content files must spell exactly; changing it breaks the files that use it,
  // while the C++ type can be renamed independently.
  registry.Register<Animator>("Animator");
  registry.Register<ClipPlayer>("ClipPlayer");
  registry.Register<PositionConstraint>("PositionConstraint");
  registry.Register<RotationConstraint>("RotationConstraint");
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<NavMeshSurface>("NavMeshSurface");
  registry.Register<NavMeshAgent>("NavMeshAgent");
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<ModelView>("ModelView");
  registry.Register<AudioSource>("AudioSource");
  registry.Register<Camera>("Camera");
}

}  // namespace engine
