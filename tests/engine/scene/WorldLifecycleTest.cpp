/*
 * Pins down when component hooks run as objects are created, activated, updated, destroyed and
 * cloned. The tests build objects with Make, step the world with Frames and compare what
 * HookRecorder components logged; an entry reads label:Hook, and a recorder starts with the label
 * c. Adding a component and changing activity call hooks at once, while Start, the updates and
 * destruction wait for a frame. So the place of a Frames call between two expectations is part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/HookRecorder.h"
#include "support/WorldTest.h"

using engine::GameObject;
using engine::Handle;

namespace {

class LifecycleTest : public WorldTest {};

TEST_F(LifecycleTest, AwakeAndEnableRunInsideAddStartBeforeFirstUpdate) {
  GameObject& go = Make("a");
  auto& rec = go.AddComponent<HookRecorder>();
  EXPECT_EQ(rec.hooks->entries, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  Frames(1);
  EXPECT_EQ(rec.hooks->entries,
            (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:Start", "c:Update", "c:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsNoHooksUntilActivated) {
  GameObject& go = Make("a");
  // Deactivation comes before AddComponent, because on an active object adding the component would
  // already run Awake and OnEnable.
  go.SetActive(false);
  auto& rec = go.AddComponent<HookRecorder>();
  Frames(2);
  EXPECT_TRUE(rec.hooks->entries.empty());
  go.SetActive(true);
  EXPECT_EQ(rec.hooks->entries, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  go.SetActive(false);
  go.SetActive(true);
  // Awake runs once in a component's life, OnEnable on each activation. The two SetActive(true)
  // calls give 2 enables, and the one deactivation between them gives 1 disable; the first
  // deactivation came before the component existed.
  EXPECT_EQ(rec.hooks->Count("c:Awake"), 1);
  EXPECT_EQ(rec.hooks->Count("c:OnEnable"), 2);
  EXPECT_EQ(rec.hooks->Count("c:OnDisable"), 1);
}

TEST_F(LifecycleTest, ParentDeactivationDisablesWholeSubtreeAtOnce) {
  GameObject& parent = Make("p");
  GameObject& child = Make("c", &parent);
  auto& rec = child.AddComponent<HookRecorder>();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // The child keeps its own flag. Only the state combined with its parents turns off, so
  // reactivating the parent can bring the child back as it was.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(rec.hooks->Count("c:OnDisable"), 1);
  Frames(1);
  EXPECT_EQ(rec.hooks->Count("c:Update"), 0);
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndHandlesReadAbsent) {
  GameObject& go = Make("a");
  auto& rec = go.AddComponent<HookRecorder>();
  // Shares ownership of the log, because rec itself is gone after the frame and must not be read
  // then.
  auto hooks = rec.hooks;
  Handle<GameObject> h = go.handle();
  Handle<HookRecorder> hc(&rec);
  world->Destroy(go);
  EXPECT_TRUE(h);  // still there until the frame ends
  Frames(1);
  EXPECT_FALSE(h);
  EXPECT_FALSE(hc);
  EXPECT_EQ(hooks->Count("c:OnDisable"), 1);
  EXPECT_EQ(hooks->Count("c:OnDestroy"), 1);
  EXPECT_EQ(hooks->Count("c:Update"), 1);  // it still updated in the frame it was destroyed in
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrder) {
  auto hooks = std::make_shared<HookLog>();
  for (const char* name : {"first", "second", "third"}) {
    auto& rec = Make(name).AddComponent<HookRecorder>();
    // AddComponent has already run Awake and OnEnable into the recorder's own log, so only later
    // hooks of the three reach the shared one.
    rec.hooks = hooks;
    rec.label = name;
  }
  hooks->entries.clear();
  Frames(1);
  std::vector<std::string> updates;
  // The colon in the pattern matters: it matches first:Update but not first:FixedUpdate or
  // first:LateUpdate.
  for (auto& e : hooks->entries)
    if (e.find(":Update") != std::string::npos) updates.push_back(e);
  EXPECT_EQ(updates, (std::vector<std::string>{"first:Update", "second:Update", "third:Update"}));
}

TEST_F(LifecycleTest, FixedStepsFollowGameClock) {
  auto& rec = Make("a").AddComponent<HookRecorder>();
  Frames(60);  // one second of game time = 50 fixed steps of 0.02 s
  EXPECT_EQ(rec.hooks->Count("c:FixedUpdate"), 50);
  // A time scale of 0 stops the game clock, so no fixed step falls due and the count stays at 50.
  // Update still runs once a frame: 60 + 60 = 120.
  world->time().SetTimeScale(0.f);
  Frames(60);
  EXPECT_EQ(rec.hooks->Count("c:FixedUpdate"), 50);
  EXPECT_EQ(rec.hooks->Count("c:Update"), 120);
}

class Thrower : public engine::ComponentT<Thrower> {
 public:
  int updates = 0;
  void Update() override {
    // Counted before the throw, so the test can see that the hook was entered although it never
    // returns normally.
    ++updates;
    throw std::runtime_error("boom");
  }
};

TEST_F(LifecycleTest, ExceptionInHookIsLoggedAndOthersStillRun) {
  log.ExpectContaining(engine::LogLevel::Error, "boom");
  auto& thrower = Make("t").AddComponent<Thrower>();
  auto& rec = Make("r").AddComponent<HookRecorder>();
  // The second frame shows that a component which threw is still updated afterwards. The recorder
  // was created later and so updates after the thrower, which proves that the exception does not
  // end the pass over the components.
  Frames(2);
  EXPECT_EQ(thrower.updates, 2);
  EXPECT_EQ(rec.hooks->Count("c:Update"), 2);
}

// Holds one handle for each case a clone must tell apart: the template object itself, an object
// outside the template, and a component deeper inside it.
class Holder : public engine::ComponentT<Holder> {
 public:
  Handle<GameObject> self;
  Handle<GameObject> outside;
  Handle<HookRecorder> sibling;
  int value = 0;
};

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRemapsInternalReferences) {
  GameObject& outside = Make("outside");
  GameObject& templ = Make("templ");
  // Made inactive before anything is added, so no hook runs in the template and the log checked on
  // the copy starts empty.
  templ.SetActive(false);
  GameObject& child = Make("child", &templ);
  child.transform().SetLocalPosition({1, 2, 3});
  auto& holder = templ.AddComponent<Holder>();
  auto& rec = child.AddComponent<HookRecorder>();
  holder.self = templ.handle();
  holder.outside = outside.handle();
  holder.sibling = Handle<HookRecorder>(&rec);
  holder.value = 7;

  GameObject& parent = Make("parent");
  parent.transform().SetPosition({10, 0, 0});
  GameObject& copy = world->Instantiate(templ, &parent);
  EXPECT_FALSE(copy.activeSelf());  // an inactive template gives an inactive copy
  auto* copyHolder = copy.GetComponent<Holder>();
  ASSERT_NE(copyHolder, nullptr);
  EXPECT_EQ(copyHolder->value, 7);
  EXPECT_EQ(copyHolder->self.get(), &copy);
  EXPECT_EQ(copyHolder->outside.get(), &outside);
  ASSERT_NE(copyHolder->sibling.get(), nullptr);
  // The handle must lead to the copy's own child; still pointing at rec would tie the copy to its
  // template.
  EXPECT_NE(copyHolder->sibling.get(), &rec);
  EXPECT_EQ(&copyHolder->sibling->gameObject(), copy.FindChild("child"));
  EXPECT_TRUE(copyHolder->sibling->hooks->entries.empty());  // no hooks until first activated
  copy.SetActive(true);
  // The child's local (1, 2, 3) carries over, and the copy sits under a parent at (10, 0, 0),
  // which gives (11, 2, 3).
  EXPECT_EQ(copy.FindChild("child")->transform().position(), glm::vec3(11, 2, 3));
}

TEST_F(LifecycleTest, HierarchyQueriesArePreOrderActiveOnly) {
  GameObject& root = Make("root");
  GameObject& a = Make("a", &root);
  GameObject& a1 = Make("a1", &a);
  GameObject& b = Make("b", &root);
  for (GameObject* go : {&root, &a, &a1, &b}) go->AddComponent<HookRecorder>().label = go->name();
  a1.SetActive(false);
  std::vector<std::string> labels;
  for (auto* r : root.GetComponentsInChildren<HookRecorder>()) labels.push_back(r->label);
  // a1 is skipped as inactive. With true it is included, and comes before b because the walk
  // finishes a's subtree first.
  EXPECT_EQ(labels, (std::vector<std::string>{"root", "a", "b"}));
  labels.clear();
  for (auto* r : root.GetComponentsInChildren<HookRecorder>(true)) labels.push_back(r->label);
  EXPECT_EQ(labels, (std::vector<std::string>{"root", "a", "a1", "b"}));
}

// Asks its object for its siblings while it is being destroyed.
class SiblingProbe : public engine::ComponentT<SiblingProbe> {
 public:
  // Both results are held by shared pointers so that the test can read them after the probe is
  // gone.
  std::shared_ptr<std::vector<std::size_t>> seen = std::make_shared<std::vector<std::size_t>>();
  std::shared_ptr<bool> firstIsOther = std::make_shared<bool>(false);
  void OnDestroy() override {
    seen->push_back(gameObject().GetComponents<SiblingProbe>().size());
    *firstIsOther = gameObject().GetComponent<SiblingProbe>() != this;
  }
};

TEST_F(LifecycleTest, ComponentQueriesAgreeOnSkippingComponentsBeingDestroyed) {
  GameObject& go = Make("a");
  // The doomed probe is added first, so a query that did not skip it would return it first.
  auto& doomed = go.AddComponent<SiblingProbe>();
  go.AddComponent<SiblingProbe>();
  auto seen = doomed.seen;
  auto firstIsOther = doomed.firstIsOther;
  world->Destroy(doomed);
  Frames(1);
  // One element of value 1: OnDestroy ran once, and saw only the surviving probe.
  EXPECT_EQ(*seen, std::vector<std::size_t>{1});
  EXPECT_TRUE(*firstIsOther);
  EXPECT_EQ(go.GetComponents<SiblingProbe>().size(), 1u);
}

}  // namespace
