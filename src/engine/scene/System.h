#pragma once
// A world-level service (physics, navigation, input, drawing) with hooks in the frame loop. Created lazily by
// World::system<S>() and owned by the world; hooks of different systems run in the order the systems were created.
namespace engine {

class GameObject;
class World;

class System {
 public:
  explicit System(World& world) : world_(world) {}
  virtual ~System() = default;
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  virtual void BeginFrame() {}                    // before any component hook of the frame
  virtual void PhysicsStep(float /*fixedDt*/) {}  // after FixedUpdate of components, once per fixed step
  virtual void AfterUpdate(float /*dt*/) {}       // after Update of components (game clock delta)
  virtual void BeforeDraw() {}                    // after LateUpdate
  virtual void Draw() {}                          // drawing (backends)
  virtual void EndFrame() {}                      // after end-of-frame sequences and destruction
  virtual void OnLayerChanged(GameObject& /*object*/) {}

  World& world() const { return world_; }

 private:
  World& world_;
};

}  // namespace engine
