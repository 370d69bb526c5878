#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "support/WorldTest.h"

namespace {

struct Listener {
  std::string name;
  std::vector<std::string>* trace;
  void OnEvent(const EventParam&) { trace->push_back(name); }
  void Other() { trace->push_back(name + "-other"); }
};

class EventDispatcherTest : public WorldTest {
 protected:
  EventDispatcher& bus = *EventDispatcher::Instance();
  std::vector<std::string> trace;
  Listener a{"a", &trace}, b{"b", &trace};
  static constexpr EventID kId = EventID::OnEnemyScanDie;
};

TEST_F(EventDispatcherTest, LazyInstanceLivesOnItsOwnObject) {
  ASSERT_NE(EventDispatcher::Instance(), nullptr);
  EXPECT_EQ(EventDispatcher::Instance(), &bus);
  EXPECT_EQ(bus.gameObject().name(), "EventDispatcher");
}

TEST_F(EventDispatcherTest, BandsRunEarlyNormalLateWhateverTheRegistrationOrder) {
  bus.RegisterListener(kId, EventCallback::Of(&a, &Listener::OnEvent), DispatcherType::Late);
  bus.RegisterListener(kId, EventCallback::Of(&b, &Listener::OnEvent), DispatcherType::Normal);
  bus.RegisterListener(kId, EventCallback::Of(&b, &Listener::Other), DispatcherType::Early);
  bus.PostEvent(kId);
  EXPECT_EQ(trace, (std::vector<std::string>{"b-other", "b", "a"}));
}

TEST_F(EventDispatcherTest, DoubleRegistrationCallsTwiceAndNeedsTwoRemovals) {
  auto cb = EventCallback::Of(&a, &Listener::OnEvent);
  bus.RegisterListener(kId, cb);
  bus.RegisterListener(kId, cb);
  bus.PostEvent(kId);
  EXPECT_EQ(trace.size(), 2u);
  bus.RemoveListener(kId, cb);
  bus.PostEvent(kId);
  EXPECT_EQ(trace.size(), 3u);
  bus.RemoveListener(kId, cb);
  bus.PostEvent(kId);
  EXPECT_EQ(trace.size(), 3u);
}

TEST_F(EventDispatcherTest, RemovalTakesTheMostRecentAndNeedsTheSameOwner) {
  bus.RegisterListener(kId, EventCallback::Of(&a, &Listener::OnEvent));
  bus.RegisterListener(kId, EventCallback::Of(&b, &Listener::OnEvent));
  bus.RegisterListener(kId, EventCallback::Of(&a, &Listener::OnEvent));
  bus.RemoveListener(kId, EventCallback::Of(&a, &Listener::OnEvent));
  Listener stranger{"a", &trace};
  bus.RemoveListener(kId, EventCallback::Of(&stranger, &Listener::OnEvent));  // same handler, other owner
  bus.PostEvent(kId);
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventDispatcherTest, EmptyEntryIsDroppedByTheNextPost) {
  auto cb = EventCallback::Of(&a, &Listener::OnEvent);
  bus.RegisterListener(kId, cb);
  bus.RemoveListener(kId, cb);
  EXPECT_EQ(bus.band(DispatcherType::Normal).count(static_cast<int>(kId)), 1u);
  bus.PostEvent(kId);
  EXPECT_EQ(bus.band(DispatcherType::Normal).count(static_cast<int>(kId)), 0u);
  EXPECT_TRUE(trace.empty());
}

TEST_F(EventDispatcherTest, RegistrationDuringPostLaterBandSeesItSameBandDoesNot) {
  Listener lateOne{"late", &trace}, normalOne{"normal2", &trace};
  struct Registrar {
    EventDispatcher* bus;
    Listener* late;
    Listener* normal;
    std::vector<std::string>* trace;
    void OnEvent(const EventParam&) {
      trace->push_back("registrar");
      bus->RegisterListener(kId, EventCallback::Of(late, &Listener::OnEvent), DispatcherType::Late);
      bus->RegisterListener(kId, EventCallback::Of(normal, &Listener::OnEvent), DispatcherType::Normal);
    }
  } registrar{&bus, &lateOne, &normalOne, &trace};
  bus.RegisterListener(kId, EventCallback::Of(&registrar, &Registrar::OnEvent));
  bus.PostEvent(kId);
  EXPECT_EQ(trace, (std::vector<std::string>{"registrar", "late"}));
}

TEST_F(EventDispatcherTest, FailingCallbackStopsTheRestOfThePost) {
  struct Thrower {
    void OnEvent(const EventParam&) { throw std::runtime_error("listener failed"); }
  } thrower;
  bus.RegisterListener(kId, EventCallback::Of(&thrower, &Thrower::OnEvent));
  bus.RegisterListener(kId, EventCallback::Of(&a, &Listener::OnEvent));
  bus.RegisterListener(kId, EventCallback::Of(&b, &Listener::OnEvent), DispatcherType::Late);
  EXPECT_THROW(bus.PostEvent(kId), std::runtime_error);
  EXPECT_TRUE(trace.empty());
}

TEST_F(EventDispatcherTest, InvalidBandRegistersNothingAndClearEmptiesAll) {
  bus.RegisterListener(kId, EventCallback::Of(&a, &Listener::OnEvent), static_cast<DispatcherType>(3));
  bus.PostEvent(kId);
  EXPECT_TRUE(trace.empty());
  bus.RegisterListener(kId, EventCallback::Of(&a, &Listener::OnEvent), DispatcherType::Early);
  bus.RegisterListener(kId, EventCallback::Of(&a, &Listener::OnEvent), DispatcherType::Late);
  bus.ClearAllListener();
  bus.PostEvent(kId);
  EXPECT_TRUE(trace.empty());
}

TEST_F(EventDispatcherTest, PayloadCarriesObjectsRecordsAndBoxedValues) {
  engine::GameObject& npc = Make("npc");
  std::vector<std::string> seen;
  struct Reader {
    std::vector<std::string>* seen;
    engine::GameObject* npc;
    void OnEvent(const EventParam& p) {
      if (p.gameObject() == npc) seen->push_back("npc");
      if (auto* id = p.As<EventID>()) seen->push_back(EventIDName(*id));
      if (auto* flag = p.As<bool>()) seen->push_back(*flag ? "true" : "false");
      if (p.empty()) seen->push_back("empty");
    }
  } reader{&seen, &npc};
  bus.RegisterListener(EventID::OnPlayerInSide, EventCallback::Of(&reader, &Reader::OnEvent));
  bus.PostEvent(EventID::OnPlayerInSide, &npc);
  bus.PostEvent(EventID::OnPlayerInSide, EventID::OnUICleanClick);
  bus.PostEvent(EventID::OnPlayerInSide, true);
  bus.PostEvent(EventID::OnPlayerInSide);
  EXPECT_EQ(seen, (std::vector<std::string>{"npc", "OnUICleanClick", "true", "empty"}));
}

using EventDispatcherQuitTest = WorldTest;

TEST_F(EventDispatcherQuitTest, AfterQuitInstanceIsNullWithWarningAndNoNewObject) {
  const std::string warning = "[Singleton] Singleton was already destroyed by quiting game. Returning null";
  log.Expect(engine::LogLevel::Warning, warning);
  ASSERT_NE(EventDispatcher::Instance(), nullptr);
  world->Quit();
  EXPECT_EQ(EventDispatcher::Instance(), nullptr);
  EXPECT_EQ(EventDispatcher::Instance(), nullptr);
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning), (std::vector<std::string>(2, warning)));
  EXPECT_EQ(world->Find("EventDispatcher"), nullptr);
}

}  // namespace
