/*
 * Checks how EventDispatcher orders, delivers and drops listeners, and how EventPayload judges
 * what a post carries. Listeners write their names into a trace, so comparing that list shows both
 * who was called and in what order. Plain owners tie their registrations to a ListenerScope, while
 * StartListener registers as a component and relies on its destruction to end them. The component
 * cases therefore need a frame after creation, so that Start has registered them before anything
 * is posted. The last case quits the world and checks that the singleton isn't created again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/EventPayload.h"
#include "core/Messages.h"
#include "support/WorldTest.h"

namespace {

// A plain listener: owns its registrations through the scope it derives from.
struct Listener : engine::ListenerScope {
  Listener(std::string name_, std::vector<std::string>* trace_) : name(std::move(name_)), trace(trace_) {}
  std::string name;
  std::vector<std::string>* trace;
  void OnEvent(const EventParam&) { trace->push_back(name); }
  void Other() { trace->push_back(name + "-other"); }
};

// A component listening the way gameplay components do: registered once in Start, never removed.
class StartListener : public engine::ComponentT<StartListener> {
 public:
  // Shared, so a test can keep its own copy and still read what was heard after the component has
  // been destroyed.
  std::shared_ptr<std::vector<std::string>> trace = std::make_shared<std::vector<std::string>>();
  std::function<void()> onEvent;  // extra work inside the handler
  void Start() override {
    EventDispatcherExtension::RegisterListener(*this, EventID::OnEnemyDie,
                                               EventCallback::Of(this, &StartListener::OnDie));
  }
  void OnDie(const EventParam&) {
    // Recorded before onEvent runs, so the call is in the trace even if the extra work destroys
    // objects.
    trace->push_back(name());
    if (onEvent) onEvent();
  }
};

class EventDispatcherTest : public WorldTest {
 protected:
  EventDispatcher& bus = *EventDispatcher::Instance();
  // Declared before a and b, which keep its address; it is thus built before them and destroyed
  // after them.
  std::vector<std::string> trace;
  Listener a{"a", &trace}, b{"b", &trace};
  static constexpr EventID kId = EventID::OnEnemyScanDie;
  void Post() { bus.PostEvent(kId, MessageEnemyScanDie{}); }
};

TEST_F(EventDispatcherTest, LazyInstanceLivesOnItsOwnObject) {
  ASSERT_NE(EventDispatcher::Instance(), nullptr);
  EXPECT_EQ(EventDispatcher::Instance(), &bus);
  EXPECT_EQ(bus.gameObject().name(), "EventDispatcher");
}

TEST_F(EventDispatcherTest, BandsRunEarlyNormalLateWhateverTheRegistrationOrder) {
  // Registered in the reverse of the expected order, so a pass can't come from registration order.
  bus.RegisterListener(kId, EventCallback::Of(&a, &Listener::OnEvent), DispatcherType::Late);
  bus.RegisterListener(kId, EventCallback::Of(&b, &Listener::OnEvent), DispatcherType::Normal);
  bus.RegisterListener(kId, EventCallback::Of(&b, &Listener::Other), DispatcherType::Early);
  Post();
  EXPECT_EQ(trace, (std::vector<std::string>{"b-other", "b", "a"}));
}

TEST_F(EventDispatcherTest, DoubleRegistrationCallsTwiceAndNeedsTwoRemovals) {
  auto cb = EventCallback::Of(&a, &Listener::OnEvent);
  bus.RegisterListener(kId, cb);
  bus.RegisterListener(kId, cb);
  Post();
  EXPECT_EQ(trace.size(), 2u);
  // One removal takes one of the two equal registrations: the trace goes from 2 to 3, not to 4.
  // After the second removal it stays at 3.
  bus.RemoveListener(kId, cb);
  Post();
  EXPECT_EQ(trace.size(), 3u);
  bus.RemoveListener(kId, cb);
  Post();
  EXPECT_EQ(trace.size(), 3u);
}

TEST_F(EventDispatcherTest, RemovalTakesTheMostRecentAndNeedsTheSameOwner) {
  bus.RegisterListener(kId, EventCallback::Of(&a, &Listener::OnEvent));
  bus.RegisterListener(kId, EventCallback::Of(&b, &Listener::OnEvent));
  bus.RegisterListener(kId, EventCallback::Of(&a, &Listener::OnEvent));
  // Takes the third registration and leaves a, b. Taking the first instead would leave b, a, which
  // the final trace would show.
  bus.RemoveListener(kId, EventCallback::Of(&a, &Listener::OnEvent));
  Listener stranger{"a", &trace};
  bus.RemoveListener(kId, EventCallback::Of(&stranger, &Listener::OnEvent));  // same handler, other owner
  Post();
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventDispatcherTest, EmptyEntryIsDroppedByTheNextPost) {
  auto cb = EventCallback::Of(&a, &Listener::OnEvent);
  bus.RegisterListener(kId, cb);
  bus.RemoveListener(kId, cb);
  // Removing the last callback leaves an empty entry under the event's key; the next post to that
  // event erases it.
  EXPECT_EQ(bus.band(DispatcherType::Normal).count(static_cast<int>(kId)), 1u);
  Post();
  EXPECT_EQ(bus.band(DispatcherType::Normal).count(static_cast<int>(kId)), 0u);
  EXPECT_TRUE(trace.empty());
}

TEST_F(EventDispatcherTest, RegistrationDuringPostLaterBandSeesItSameBandDoesNot) {
  Listener lateOne{"late", &trace}, normalOne{"normal2", &trace};
  struct Registrar : engine::ListenerScope {
    Registrar(EventDispatcher* bus_, Listener* late_, Listener* normal_, std::vector<std::string>* trace_)
        : bus(bus_), late(late_), normal(normal_), trace(trace_) {}
    EventDispatcher* bus;
    Listener* late;
    Listener* normal;
    std::vector<std::string>* trace;
    void OnEvent(const EventParam&) {
      trace->push_back("registrar");
      // The Late band is reached after this handler returns, so the new listener is still called
      // in the same post. The Normal band is already being run, so the one added below has to wait
      // for a later post.
      bus->RegisterListener(kId, EventCallback::Of(late, &Listener::OnEvent), DispatcherType::Late);
      bus->RegisterListener(kId, EventCallback::Of(normal, &Listener::OnEvent), DispatcherType::Normal);
    }
  } registrar{&bus, &lateOne, &normalOne, &trace};
  bus.RegisterListener(kId, EventCallback::Of(&registrar, &Registrar::OnEvent));
  // Posted only once, since another post would run the registrar again and add both listeners a
  // second time.
  Post();
  EXPECT_EQ(trace, (std::vector<std::string>{"registrar", "late"}));
}

TEST_F(EventDispatcherTest, FailingCallbackStopsTheRestOfThePost) {
  struct Thrower : engine::ListenerScope {
    void OnEvent(const EventParam&) { throw std::runtime_error("listener failed"); }
  } thrower;
  bus.RegisterListener(kId, EventCallback::Of(&thrower, &Thrower::OnEvent));
  bus.RegisterListener(kId, EventCallback::Of(&a, &Listener::OnEvent));
  bus.RegisterListener(kId, EventCallback::Of(&b, &Listener::OnEvent), DispatcherType::Late);
  // The exception reaches the poster. Neither a, next in the same band, nor b, in the Late band,
  // is called.
  EXPECT_THROW(Post(), std::runtime_error);
  EXPECT_TRUE(trace.empty());
}

TEST_F(EventDispatcherTest, InvalidBandRegistersNothingAndClearEmptiesAll) {
  // The value 3 names none of the three bands, and the registration is ignored without an
  // exception.
  bus.RegisterListener(kId, EventCallback::Of(&a, &Listener::OnEvent), static_cast<DispatcherType>(3));
  Post();
  EXPECT_TRUE(trace.empty());
  bus.RegisterListener(kId, EventCallback::Of(&a, &Listener::OnEvent), DispatcherType::Early);
  bus.RegisterListener(kId, EventCallback::Of(&a, &Listener::OnEvent), DispatcherType::Late);
  bus.ClearAllListener();
  Post();
  EXPECT_TRUE(trace.empty());
}

TEST_F(EventDispatcherTest, PayloadCarriesObjectsRecordsAndBoxedValues) {
  engine::GameObject& npc = Make("npc");
  std::vector<std::string> seen;
  struct Reader : engine::ListenerScope {
    Reader(std::vector<std::string>* seen_, engine::GameObject* npc_) : seen(seen_), npc(npc_) {}
    std::vector<std::string>* seen;
    engine::GameObject* npc;
    void OnEvent(const EventParam& p) {
      // The checks are independent, not an else chain. Four posts giving exactly four entries show
      // that each of these payloads answers to one kind only.
      if (p.gameObject() == npc) seen->push_back("npc");
      if (auto* id = p.As<EventID>()) seen->push_back(EventIDName(*id));
      if (auto* flag = p.As<bool>()) seen->push_back(*flag ? "true" : "false");
      if (p.empty()) seen->push_back("empty");
    }
  } reader{&seen, &npc};
  bus.RegisterListener(EventID::OnPlayerInSide, EventCallback::Of(&reader, &Reader::OnEvent));
  bus.RegisterListener(EventID::OnUICleanClick, EventCallback::Of(&reader, &Reader::OnEvent));
  bus.RegisterListener(EventID::OnMeshTurn, EventCallback::Of(&reader, &Reader::OnEvent));
  bus.RegisterListener(EventID::OnMapShow, EventCallback::Of(&reader, &Reader::OnEvent));
  bus.PostEvent(EventID::OnPlayerInSide, &npc);
  bus.PostEvent(EventID::OnUICleanClick, EventID::OnUICleanClick);
  bus.PostEvent(EventID::OnMeshTurn, true);
  bus.PostEvent(EventID::OnMapShow);
  EXPECT_EQ(seen, (std::vector<std::string>{"npc", "OnUICleanClick", "true", "empty"}));
}

// Listeners whose owners are gone: under the sanitizer build any call on them would be a use after free.
TEST_F(EventDispatcherTest, DestroyedComponentsAreNeverCalledAgain) {
  auto& kept = Make("kept").AddComponent<StartListener>();
  auto& doomed = Make("doomed").AddComponent<StartListener>();
  auto& doomedToo = Make("doomedToo").AddComponent<StartListener>();
  // Keeps the list alive past the component, which is gone by the time it is checked.
  auto heard = doomed.trace;
  Frames(1);  // both register in Start
  world->Destroy(doomed.gameObject());
  world->Destroy(doomedToo);  // only the component
  Frames(1);
  bus.PostEvent(EventID::OnEnemyDie, MessageEnemyDie{});
  bus.PostEvent(EventID::OnEnemyDie, MessageEnemyDie{});
  EXPECT_EQ(*kept.trace, (std::vector<std::string>{"kept", "kept"}));
  EXPECT_TRUE(heard->empty());
}

// Destroys two listeners from inside a handler, once deferred and once at once. The victim stands
// later in the same band, and the late one is registered in both the Normal and the Late band, so
// both places are covered.
TEST_F(EventDispatcherTest, AListenerDestroyedDuringAPostIsNotCalledAfterwards) {
  struct Case {
    const char* name;
    bool immediately;  // freed at once (outside a frame) rather than at the end of the frame
  };
  for (const Case& c : {Case{"deferred", false}, Case{"immediate", true}}) {
    SCOPED_TRACE(c.name);
    // Made first because the killer has to be called before the victim; if the victim registered
    // earlier, it would be called while still alive.
    auto& killer = Make("killer").AddComponent<StartListener>();
    auto& victim = Make("victim").AddComponent<StartListener>();
    auto& late = Make("late").AddComponent<StartListener>();
    Frames(1);
    bus.RegisterListener(EventID::OnEnemyDie, EventCallback::Of(&late, &StartListener::OnDie), DispatcherType::Late);
    auto victimHeard = victim.trace;
    auto lateHeard = late.trace;
    engine::GameObject* victimObject = &victim.gameObject();
    engine::GameObject* lateObject = &late.gameObject();
    // The lambda refers to locals of this loop pass, so it must not be called after the pass ends.
    killer.onEvent = [&, immediately = c.immediately] {
      for (engine::GameObject* go : {victimObject, lateObject}) {
        if (immediately)
          world->DestroyImmediate(*go);
        else
          world->Destroy(*go);
      }
    };
    // Posted between frames, so in the deferred case the objects are not freed yet; being marked
    // for destruction has to be enough to silence them.
    bus.PostEvent(EventID::OnEnemyDie, MessageEnemyDie{});
    EXPECT_EQ(*killer.trace, std::vector<std::string>{"killer"});
    EXPECT_TRUE(victimHeard->empty());
    EXPECT_TRUE(lateHeard->empty());
    // Removes the killer before the next pass. Otherwise its handler would run again in the next
    // post, with references to locals that no longer exist.
    world->Destroy(killer.gameObject());
    Frames(1);
  }
}

TEST_F(EventDispatcherTest, ARemovalAfterTheOwnerWentIsHarmless) {
  auto& listener = Make("l").AddComponent<StartListener>();
  Frames(1);
  // Built while the listener is alive, because the removal below needs a callback that names an
  // owner already freed.
  const EventCallback callback = EventCallback::Of(&listener, &StartListener::OnDie);
  world->DestroyImmediate(listener.gameObject());
  bus.RemoveListener(EventID::OnEnemyDie, callback);
  bus.PostEvent(EventID::OnEnemyDie, MessageEnemyDie{});
  // The whole band is empty, not just this event's list: the post has also dropped the entry left
  // without listeners.
  EXPECT_TRUE(bus.band(DispatcherType::Normal).empty());
}

TEST_F(EventDispatcherTest, APlainOwnerEndsItsListenersWithItsScope) {
  auto scoped = std::make_unique<Listener>("scoped", &trace);
  bus.RegisterListener(kId, EventCallback::Of(scoped.get(), &Listener::OnEvent));
  bus.RegisterListener(kId, EventCallback::Of(&a, &Listener::OnEvent));
  Post();
  // Ends the owner without any RemoveListener call. The second post then adds only "a", giving
  // scoped, a, a.
  scoped.reset();
  Post();
  EXPECT_EQ(trace, (std::vector<std::string>{"scoped", "a", "a"}));
}

TEST_F(EventDispatcherTest, APayloadOfTheWrongTypeIsAnErrorInDebugBuilds) {
  struct Case {
    EventID id;
    EventParam param;
    const char* error;  // nullptr: the payload is right
  };
  engine::GameObject& npc = Make("npc");
  // The vote row is declared by a later layer, which another test of this process may have registered already.
  EventPayload::Undeclare(EventID::OnUIVote);
  // Covers wrong types, a missing payload, a payload where none belongs, and a right type with a
  // wrong value: a click event must carry its own EventID, so OnUIHideClick is refused for
  // OnUIMapClick.
  const Case cases[] = {
      {EventID::OnEnemyDie, MessageEnemyDie{}, nullptr},
      {EventID::OnEnemyDie, MessageAttack{}, "OnEnemyDie carries MessageEnemyDie, posted with a value of type"},
      {EventID::OnPlayerInSide, &npc, nullptr},
      {EventID::OnPlayerInSide, {}, "OnPlayerInSide carries a scene object, posted with nothing"},
      {EventID::OnUIAttackClick, {}, nullptr},
      {EventID::OnMeshTurn, true, nullptr},
      {EventID::OnMeshTurn, &npc, "OnMeshTurn carries a boolean, posted with a scene object"},
      {EventID::OnUIMapClick, EventID::OnUIMapClick, nullptr},
      {EventID::OnUIMapClick, EventID::OnUIHideClick, "OnUIMapClick carries its own EventID, posted with an EventID"},
      {EventID::OnMapShow, true, "OnMapShow carries nothing, posted with a boolean"},
      {EventID::OnUIVote, 3, nullptr},  // the vote row's type is declared by its own layer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EventIDName(c.id));
    // Calls the check directly, so these rows are tested in release builds too; an empty string
    // means the payload fits.
    const std::string wrong = EventPayload::Mismatch(c.id, c.param);
    // rfind with position 0 tests whether the message starts with the expected text; whatever
    // follows, such as the name of the posted type, is left open.
    if (c.error)
      EXPECT_EQ(wrong.rfind(c.error, 0), 0u) << wrong;
    else
      EXPECT_EQ(wrong, "");
  }
  struct VoteRow {};
  // Once declared, the same payload 3 that passed in the table is refused, and the message uses
  // the name given here.
  EventPayload::Declare<VoteRow>(EventID::OnUIVote, "VoteData");
  EXPECT_EQ(EventPayload::Mismatch(EventID::OnUIVote, VoteRow{}), "");
  EXPECT_EQ(EventPayload::Mismatch(EventID::OnUIVote, 3).rfind("OnUIVote carries VoteData", 0), 0u);
  // Declarations outlive a single test, so this one is taken back before its local type could
  // affect others in the process.
  EventPayload::Undeclare(EventID::OnUIVote);

#ifndef NDEBUG
  // Announced before the post that logs it. The payload there is the int 1, which does not count
  // as a boolean.
  log.ExpectContaining(engine::LogLevel::Error, "[EventDispatcher] OnMeshTurn carries a boolean");
  bus.RegisterListener(EventID::OnMeshTurn, EventCallback::Of(&a, &Listener::OnEvent));
  bus.PostEvent(EventID::OnMeshTurn, 1);
  EXPECT_EQ(trace, std::vector<std::string>{"a"});  // still delivered: the post is reported, not changed
#endif
}

using EventDispatcherQuitTest = WorldTest;

TEST_F(EventDispatcherQuitTest, AfterQuitInstanceIsNullWithWarningAndNoNewObject) {
  const std::string warning = "[Singleton] Singleton was already destroyed by quiting game. Returning null";
  log.Expect(engine::LogLevel::Warning, warning);
  // This first call creates the bus while the world is running, so the null results below come
  // from quitting and not from a bus that never existed.
  ASSERT_NE(EventDispatcher::Instance(), nullptr);
  world->Quit();
  EXPECT_EQ(EventDispatcher::Instance(), nullptr);
  EXPECT_EQ(EventDispatcher::Instance(), nullptr);
  // One warning for each of the two calls after Quit, and none for the call before it.
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning), (std::vector<std::string>(2, warning)));
  EXPECT_EQ(world->Find("EventDispatcher"), nullptr);
}

}  // namespace
