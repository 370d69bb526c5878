/*
 * Ties a component to its entry in the crowd: enabling stores the system and id, and later calls
 * forward with them. A null system means not enrolled, so the getters give zero or false.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/nav/NavigationSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

bool NavMeshAgent::SetDestination(glm::vec3 target) {
  if (!m_.system) return false;
  return m_.system->crowd().SetDestination(m_.id, target);
}

glm::vec3 NavMeshAgent::destination() const {
  return m_.system ? m_.system->crowd().destination(m_.id) : glm::vec3(0.f);
}

glm::vec3 NavMeshAgent::velocity() const { return m_.system ? m_.system->crowd().velocity(m_.id) : glm::vec3(0.f); }

bool NavMeshAgent::isOnNavMesh() const { return m_.system && m_.system->crowd().placed(m_.id); }

bool NavMeshAgent::Warp(glm::vec3 position) {
  if (!m_.system || !m_.system->PlaceAgent(m_.id, position)) return false;
  // Read back from the crowd, since the mesh point can differ from the position asked for.
  m_.written = m_.system->crowd().position(m_.id);
  transform().SetPosition(m_.written);
  return true;
}

void NavMeshAgent::OnEnable() {
  // Already enrolled: a second AddAgent would overwrite the id that Leave needs to remove the
  // first entry.
  if (m_.system) return;
  m_.system = &world().system<NavigationSystem>();
  m_.id = m_.system->AddAgent(*this);
  m_.warned = false;
  // If placing fails, the agent stays enrolled and its object is left where it stands.
  if (m_.system->PlaceAgent(m_.id, transform().position())) {
    m_.written = m_.system->crowd().position(m_.id);
    transform().SetPosition(m_.written);
  }
}

void NavMeshAgent::OnDisable() { Leave(); }

void NavMeshAgent::OnDestroy() { Leave(); }

void NavMeshAgent::Leave() {
  // Disabling and destroying both end here, so whichever comes second does nothing.
  if (!m_.system) return;
  m_.system->RemoveAgent(m_.id);
  m_.system = nullptr;
  m_.id = -1;
}

void NavMeshAgent::DescribeFields(FieldList<NavMeshAgent>& f) {
  f.Add("speed", &NavMeshAgent::speed);
  f.Add("acceleration", &NavMeshAgent::acceleration);
  f.Add("angularSpeed", &NavMeshAgent::angularSpeed);
  f.Add("stoppingDistance", &NavMeshAgent::stoppingDistance);
  f.Add("radius", &NavMeshAgent::radius);
  f.Add("updateRotation", &NavMeshAgent::updateRotation);
  f.Add("isStopped", &NavMeshAgent::isStopped);
}

}  // namespace engine
