#pragma once
// Keeps inactive copies of scene-object templates for reuse (gold pieces, NPCs, effects, list rows). A template gets a
// pool on request; Spawn takes a copy from it (or makes one), Recycle puts it back. One pool component per world,
// reached through the static operations.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class ObjectPool : public engine::ComponentT<ObjectPool> {
 public:
  enum class StartupPoolMode { WhenCreated = 0, WhenStarted = 1, CallManually = 2 };
  struct StartupPool {
    int size = 0;
    engine::Handle<engine::GameObject> prefab;
  };
  using Ref = engine::Handle<engine::GameObject>;

  StartupPoolMode startupPoolMode = StartupPoolMode::WhenCreated;
  std::vector<StartupPool> startupPools;

  ObjectPool() = default;
  ObjectPool(const ObjectPool& other)
      : ComponentT(other), startupPoolMode(other.startupPoolMode), startupPools(other.startupPools) {}

  void Awake() override;
  void Start() override;

  // The pool: the live one, else the first in the scene, else a new "ObjectPool" object.
  static ObjectPool& instance();

  static void CreateStartupPools();
  static void CreatePool(engine::GameObject* prefab, int initialPoolSize);
  static engine::GameObject* Spawn(engine::GameObject* prefab, engine::GameObject* parent, glm::vec3 position,
                                   glm::quat rotation);
  static engine::GameObject* Spawn(engine::GameObject* prefab, glm::vec3 position, glm::quat rotation) {
    return Spawn(prefab, nullptr, position, rotation);
  }
  static engine::GameObject* Spawn(engine::GameObject* prefab, engine::GameObject* parent, glm::vec3 position) {
    return Spawn(prefab, parent, position, Identity());
  }
  static engine::GameObject* Spawn(engine::GameObject* prefab, glm::vec3 position) {
    return Spawn(prefab, nullptr, position, Identity());
  }
  static engine::GameObject* Spawn(engine::GameObject* prefab, engine::GameObject* parent) {
    return Spawn(prefab, parent, glm::vec3(0.f), Identity());
  }
  static engine::GameObject* Spawn(engine::GameObject* prefab) {
    return Spawn(prefab, nullptr, glm::vec3(0.f), Identity());
  }
  static void Recycle(engine::GameObject* obj);
  static void Recycle(engine::GameObject* obj, engine::GameObject* prefab);
  static void RecycleAll(engine::GameObject* prefab);
  static void RecycleAll();

  // Component forms: the component's object is the template; the same component type of the copy is returned.
  template <class T>
  static void CreatePool(T* prefab, int size) {
    CreatePool(prefab ? &prefab->gameObject() : nullptr, size);
  }
  template <class T>
  static T* Spawn(T* prefab, engine::GameObject* parent, glm::vec3 position, glm::quat rotation) {
    engine::GameObject* copy = Spawn(prefab ? &prefab->gameObject() : nullptr, parent, position, rotation);
    return copy ? copy->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* Spawn(T* prefab, glm::vec3 position, glm::quat rotation) {
    return Spawn(prefab, nullptr, position, rotation);
  }
  template <class T>
  static T* Spawn(T* prefab, engine::GameObject* parent, glm::vec3 position) {
    return Spawn(prefab, parent, position, Identity());
  }
  template <class T>
  static T* Spawn(T* prefab, glm::vec3 position) {
    return Spawn(prefab, nullptr, position, Identity());
  }
  template <class T>
  static T* Spawn(T* prefab, engine::GameObject* parent) {
    return Spawn(prefab, parent, glm::vec3(0.f), Identity());
  }
  template <class T>
  static T* Spawn(T* prefab) {
    return Spawn(prefab, nullptr, glm::vec3(0.f), Identity());
  }
  template <class T>
  static void Recycle(T* obj) {
    if (obj) Recycle(&obj->gameObject());
  }
  template <class T>
  static void RecycleAll(T* prefab) {
    if (prefab) RecycleAll(&prefab->gameObject());
  }

  // Queries the game does not need but tests and tools do.
  static int CountPooled(engine::GameObject* prefab);
  static int CountSpawned(engine::GameObject* prefab);
  static bool IsSpawned(engine::GameObject* obj);

 private:
  static glm::quat Identity() { return glm::quat(1.f, 0.f, 0.f, 0.f); }
  struct Pool {
    Ref prefab;
    std::vector<Ref> copies;  // oldest first
  };
  Pool* FindPool(const engine::GameObject* prefab);

  std::vector<Pool> pooledObjects;
  struct Spawned {
    Ref copy;
    Ref prefab;
  };
  // In spawn order, so recycling many at once is reproducible.
  std::vector<Spawned> spawnedObjects;
  std::vector<Spawned>::iterator FindSpawned(const engine::GameObject* obj);
  bool startupPoolsCreated = false;
  std::vector<Ref> tempList;
};

// The same operations as short calls on a template or an object; the component forms take a component of the
// template and return the same component of the copy.
namespace ObjectPoolExtensions {
inline void CreatePool(engine::GameObject* prefab) { ObjectPool::CreatePool(prefab, 0); }
inline void CreatePool(engine::GameObject* prefab, int size) { ObjectPool::CreatePool(prefab, size); }
inline engine::GameObject* Spawn(engine::GameObject* prefab, engine::GameObject* parent, glm::vec3 position,
                                 glm::quat rotation) {
  return ObjectPool::Spawn(prefab, parent, position, rotation);
}
inline engine::GameObject* Spawn(engine::GameObject* prefab, glm::vec3 position, glm::quat rotation) {
  return ObjectPool::Spawn(prefab, position, rotation);
}
inline engine::GameObject* Spawn(engine::GameObject* prefab, engine::GameObject* parent, glm::vec3 position) {
  return ObjectPool::Spawn(prefab, parent, position);
}
inline engine::GameObject* Spawn(engine::GameObject* prefab, glm::vec3 position) {
  return ObjectPool::Spawn(prefab, position);
}
inline engine::GameObject* Spawn(engine::GameObject* prefab, engine::GameObject* parent) {
  return ObjectPool::Spawn(prefab, parent);
}
inline engine::GameObject* Spawn(engine::GameObject* prefab) { return ObjectPool::Spawn(prefab); }
inline void Recycle(engine::GameObject* obj) { ObjectPool::Recycle(obj); }
inline void Recycle(engine::GameObject* obj, engine::GameObject* prefab) { ObjectPool::Recycle(obj, prefab); }
inline void RecycleAll(engine::GameObject* prefab) { ObjectPool::RecycleAll(prefab); }
inline void RecycleAll() { ObjectPool::RecycleAll(); }

template <class T>
void CreatePool(T* prefab, int size = 0) {
  ObjectPool::CreatePool(prefab, size);
}
template <class T>
T* Spawn(T* prefab, engine::GameObject* parent, glm::vec3 position, glm::quat rotation) {
  return ObjectPool::Spawn(prefab, parent, position, rotation);
}
template <class T>
T* Spawn(T* prefab, glm::vec3 position, glm::quat rotation) {
  return ObjectPool::Spawn(prefab, position, rotation);
}
template <class T>
T* Spawn(T* prefab, engine::GameObject* parent, glm::vec3 position) {
  return ObjectPool::Spawn(prefab, parent, position);
}
template <class T>
T* Spawn(T* prefab, glm::vec3 position) {
  return ObjectPool::Spawn(prefab, position);
}
template <class T>
T* Spawn(T* prefab, engine::GameObject* parent) {
  return ObjectPool::Spawn(prefab, parent);
}
template <class T>
T* Spawn(T* prefab) {
  return ObjectPool::Spawn(prefab);
}
template <class T>
void Recycle(T* obj) {
  ObjectPool::Recycle(obj);
}
template <class T>
void RecycleAll(T* prefab) {
  ObjectPool::RecycleAll(prefab);
}
}  // namespace ObjectPoolExtensions
