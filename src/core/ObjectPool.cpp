/*
 * Copies move between two lists: Spawn takes one from its template's pool and records it in
 * spawnedObjects with that template, and Recycle uses the record to return it, inactive and
 * parented to the pool object. A template without a pool still spawns, but its copies are not
 * recorded, so recycling them by object alone destroys them. Entries are weak handles, so a copy
 * destroyed elsewhere merely reads as absent.
 */
#include "core/ObjectPool.h"

#include "core/ManagerInstance.h"
#include "engine/scene/World.h"

void ObjectPool::Awake() {
  // Published first, because CreateStartupPools reaches the pool through instance(), which would
  // otherwise go searching the scene.
  ManagerInstance<ObjectPool>::Publish(*this);
  if (startupPoolMode == StartupPoolMode::WhenCreated) CreateStartupPools();
}

void ObjectPool::Start() {
  if (startupPoolMode == StartupPoolMode::WhenStarted) CreateStartupPools();
}

ObjectPool& ObjectPool::instance() {
  if (ObjectPool* live = ManagerInstance<ObjectPool>::Get()) return *live;
  engine::World& world = engine::World::Current();
  ObjectPool* pool = world.FindFirstComponent<ObjectPool>(true);
  if (!pool) pool = &world.CreateGameObject("ObjectPool").AddComponent<ObjectPool>();
  // Covers a pool component found before its own Awake has published it.
  ManagerInstance<ObjectPool>::Publish(*pool);
  return *pool;
}

ObjectPool::Pool* ObjectPool::FindPool(const engine::GameObject* prefab) {
  // A destroyed template's handle also yields null, so without this test a null argument could
  // match a dead pool.
  if (!prefab) return nullptr;
  for (Pool& p : pooledObjects)
    if (p.prefab.get() == prefab) return &p;
  return nullptr;
}

void ObjectPool::CreateStartupPools() {
  ObjectPool& self = instance();
  if (self.startupPoolsCreated) return;
  // Set before the loop, so a second call, from any mode or by hand, adds nothing.
  self.startupPoolsCreated = true;
  for (const StartupPool& sp : self.startupPools) CreatePool(sp.prefab.get(), sp.size);
}

void ObjectPool::CreatePool(engine::GameObject* prefab, int initialPoolSize) {
  ObjectPool& self = instance();
  if (!prefab || self.FindPool(prefab)) return;
  // Registered even for size 0: having a pool is what makes Spawn record copies and Recycle keep
  // them.
  self.pooledObjects.push_back({Ref(prefab), {}});
  if (initialPoolSize <= 0) return;
  const bool wasActive = prefab->activeSelf();
  prefab->SetActive(false);  // copies are made inactive, so they get no creation hook yet
  engine::World& world = self.world();
  std::vector<Ref> copies;
  while (static_cast<int>(copies.size()) < initialPoolSize)
    copies.push_back(world.Instantiate(*prefab, &self.gameObject()).handle());
  prefab->SetActive(wasActive);
  // Looked up again instead of kept from above, since a pointer into pooledObjects would dangle if
  // the vector grew while the copies were made.
  if (Pool* pool = self.FindPool(prefab))
    for (auto& c : copies) pool->copies.push_back(c);
}

engine::GameObject* ObjectPool::Spawn(engine::GameObject* prefab, engine::GameObject* parent, glm::vec3 position,
                                      glm::quat rotation) {
  if (!prefab) return nullptr;
  ObjectPool& self = instance();
  engine::World& world = self.world();
  Pool* pool = self.FindPool(prefab);
  engine::GameObject* obj = nullptr;
  if (pool) {
    // Takes the oldest usable copy. With a destroyed copy, A and B in the pool, the first is
    // dropped, A is returned and B stays.
    while (!pool->copies.empty() && !obj) {
      Ref front = pool->copies.front();
      pool->copies.erase(pool->copies.begin());
      obj = front.get();  // copies destroyed while pooled are dropped here
      if (obj && obj->pendingDestroy()) obj = nullptr;
    }
  }
  if (!obj) obj = &world.Instantiate(*prefab, parent);
  engine::Transform& t = obj->transform();
  t.SetParent(parent ? &parent->transform() : nullptr, false);
  t.SetLocalPosition(position);
  t.SetLocalRotation(rotation);
  // Scale is reset to 1 whatever the template's own scale is.
  t.SetLocalScale(glm::vec3(1.f));
  // Activated only after placement, so code that runs on activation sees the final parent and
  // position.
  obj->SetActive(true);
  // Here the pool pointer is only tested, not followed, so growth of pooledObjects during the
  // calls above does no harm. The search keeps an object from being recorded twice.
  if (pool && self.FindSpawned(obj) == self.spawnedObjects.end())
    self.spawnedObjects.push_back({obj->handle(), Ref(prefab)});
  return obj;
}

void ObjectPool::Recycle(engine::GameObject* obj) {
  if (!obj) return;
  ObjectPool& self = instance();
  auto it = self.FindSpawned(obj);
  if (it != self.spawnedObjects.end()) {
    Recycle(obj, it->prefab.get());
    return;
  }
  obj->transform().SetParent(&self.transform());
  self.world().Destroy(*obj);
}

// Appends without looking for duplicates, so the caller must not pass an object that is already
// pooled. Copies join at the back and Spawn takes from the front, so they are reused in turn.
void ObjectPool::Recycle(engine::GameObject* obj, engine::GameObject* prefab) {
  if (!obj) return;
  ObjectPool& self = instance();
  if (Pool* pool = self.FindPool(prefab)) pool->copies.push_back(obj->handle());
  if (auto it = self.FindSpawned(obj); it != self.spawnedObjects.end()) self.spawnedObjects.erase(it);
  obj->transform().SetParent(&self.transform());
  obj->SetActive(false);
}

void ObjectPool::RecycleAll(engine::GameObject* prefab) {
  ObjectPool& self = instance();
  self.tempList.clear();
  for (auto& entry : self.spawnedObjects)
    if (entry.prefab.get() == prefab) self.tempList.push_back(entry.copy);
  // Recycle erases from spawnedObjects, so the loop needs a snapshot. Moving it into a local also
  // lets a nested RecycleAll refill tempList without disturbing this loop.
  std::vector<Ref> list = std::move(self.tempList);
  for (Ref& r : list)
    if (engine::GameObject* go = r.get()) Recycle(go);
  self.tempList.clear();
}

void ObjectPool::RecycleAll() {
  ObjectPool& self = instance();
  self.tempList.clear();
  for (auto& entry : self.spawnedObjects) self.tempList.push_back(entry.copy);
  std::vector<Ref> list = std::move(self.tempList);
  for (Ref& r : list)
    if (engine::GameObject* go = r.get()) Recycle(go);
  self.tempList.clear();
}

int ObjectPool::CountPooled(engine::GameObject* prefab) {
  Pool* pool = instance().FindPool(prefab);
  if (!pool) return 0;
  int n = 0;
  // Counts live copies only; handles of destroyed ones stay in the list until Spawn reaches them.
  for (auto& c : pool->copies) n += c ? 1 : 0;
  return n;
}

int ObjectPool::CountSpawned(engine::GameObject* prefab) {
  int n = 0;
  for (auto& entry : instance().spawnedObjects) n += (entry.prefab.get() == prefab && entry.copy) ? 1 : 0;
  return n;
}

bool ObjectPool::IsSpawned(engine::GameObject* obj) {
  if (!obj) return false;
  ObjectPool& self = instance();
  return self.FindSpawned(obj) != self.spawnedObjects.end();
}

// Linear search. Pass a non-null object: the handle of a destroyed copy yields null and would
// match.
std::vector<ObjectPool::Spawned>::iterator ObjectPool::FindSpawned(const engine::GameObject* obj) {
  for (auto it = spawnedObjects.begin(); it != spawnedObjects.end(); ++it)
    if (it->copy.get() == obj) return it;
  return spawnedObjects.end();
}
