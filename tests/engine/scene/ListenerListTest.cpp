/*
 * Checks the order in which ListenerList calls its listeners and when they stop being called.
 * Listeners are registered under an owner and a key, or with a returned ListenerScope token, and
 * each call appends a name and the passed value to the trace. Comparing traces shows which
 * listeners ran in which call. The tests cover changes made during a call, exceptions, scope
 * lifetime and copying, and subscribing from several threads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/ListenerList.h"
#include "support/WorldTest.h"

namespace {

using Trace = std::vector<std::string>;

class ListOwner : public engine::ComponentT<ListOwner> {};

class ListenerListTest : public WorldTest {
 protected:
  engine::ListenerList<int> list;
  Trace trace;
  ListOwner& MakeOwner(const char* name) { return Make(name).AddComponent<ListOwner>(); }
  // Makes a listener that logs its name and the value, so "a" called with 1 logs "a1". It holds
  // the fixture and the name by pointer, so both must outlive the listener; the tests pass string
  // literals.
  auto Record(const char* name) {
    return [this, name](int v) { trace.push_back(std::string(name) + std::to_string(v)); };
  }
};

TEST_F(ListenerListTest, CallsInOrderAndRemovesTheMostRecentOfOwnerAndKey) {
  ListOwner& a = MakeOwner("a");
  ListOwner& b = MakeOwner("b");
  list.Subscribe(&a, "k", Record("a"));
  list.Subscribe(&b, "k", Record("b"));
  list.Subscribe(&a, "k", Record("A"));
  list.Invoke(1);
  // Owner a has two listeners under "k"; the later one, "A", goes, and "a" stays for the second
  // call.
  EXPECT_TRUE(list.Unsubscribe(&a, "k"));
  EXPECT_FALSE(list.Unsubscribe(&b, "other"));
  list.Invoke(2);
  EXPECT_EQ(trace, (Trace{"a1", "b1", "A1", "a2", "b2"}));
}

TEST_F(ListenerListTest, ChangesDuringACallCountFromTheNextCallButADeathCountsAtOnce) {
  ListOwner& adder = MakeOwner("adder");
  ListOwner& remover = MakeOwner("remover");
  ListOwner& removed = MakeOwner("removed");
  ListOwner& killed = MakeOwner("killed");
  list.Subscribe(&adder, "add", [&](int v) {
    // Guarded by v == 1 so that the second call does not add another listener.
    if (v == 1) list.Subscribe(&adder, "late", Record("late"));
  });
  list.Subscribe(&remover, "remove", [&](int) {
    // This listener is subscribed ahead of the two it acts on. "removed" still runs in the current
    // call and is gone in the next, while "killed" is skipped at once because its owner was
    // destroyed.
    list.Unsubscribe(&removed, "k");
    world->Destroy(killed.gameObject());
  });
  list.Subscribe(&removed, "k", Record("removed"));
  list.Subscribe(&killed, "k", Record("killed"));
  list.Invoke(1);
  list.Invoke(2);
  EXPECT_EQ(trace, (Trace{"removed1", "late2"}));
}

TEST_F(ListenerListTest, AFailureStopsTheCallUnlessGuarded) {
  ListOwner& o = MakeOwner("o");
  list.Subscribe(&o, "throw", [](int) { throw std::runtime_error("broken"); });
  list.Subscribe(&o, "after", Record("after"));
  EXPECT_THROW(list.Invoke(1), std::runtime_error);
  EXPECT_TRUE(trace.empty());
  std::vector<std::string> failures;
  // Here the exception's text goes to the handler and the remaining listeners still run.
  list.InvokeGuarded([&](const char* what) { failures.emplace_back(what); }, 2);
  EXPECT_EQ(failures, std::vector<std::string>{"broken"});
  EXPECT_EQ(trace, Trace{"after2"});
}

TEST_F(ListenerListTest, ScopesEndTheirListenersWhenTheyGoOrClose) {
  auto scope = std::make_unique<engine::ListenerScope>();
  list.Subscribe(scope.get(), "k", Record("member"));
  // Without an owner, Subscribe returns a scope that holds the listener; dropping that result
  // would end the listener.
  engine::ListenerScope token = list.Subscribe(Record("token"));
  engine::ListenerScope moved = std::move(token);  // the listener follows the move
  list.Invoke(1);
  scope.reset();
  list.Invoke(2);
  moved.Close();
  list.Invoke(3);
  EXPECT_EQ(trace, (Trace{"member1", "token1", "token2"}));
  EXPECT_EQ(list.size(), 0u);
  list.Subscribe(&moved, "again", Record("again"));  // a closed scope owns new listeners
  list.Invoke(4);
  EXPECT_EQ(trace.back(), "again4");
}

TEST_F(ListenerListTest, ACopiedOwnerDoesNotShareItsListeners) {
  struct Holder : engine::ListenerScope {};
  auto original = std::make_unique<Holder>();
  list.Subscribe(original.get(), "k", Record("original"));
  // The copy takes over no listeners, so once the original is gone the first call reaches nobody.
  // The copy can still own listeners of its own.
  Holder copy = *original;
  original.reset();
  list.Invoke(1);
  EXPECT_TRUE(trace.empty());
  list.Subscribe(&copy, "k", Record("copy"));
  list.Invoke(2);
  EXPECT_EQ(trace, Trace{"copy2"});
}

TEST_F(ListenerListTest, SubscribingFromOtherThreadsWhileCallsRun) {
  ListOwner& o = MakeOwner("o");
  // A plain int is enough: the threads just subscribe, and the listeners run on the thread that
  // calls Invoke.
  int calls = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 100; ++i) list.Subscribe(&o, "k", [&calls](int) { ++calls; });
    });
  for (int i = 0; i < 50; ++i) list.Invoke(i);
  for (auto& t : threads) t.join();
  // Calls made while threads were adding saw a varying number of listeners. After the joins, a
  // fresh count must show 4 * 100 = 400.
  calls = 0;
  list.Invoke(0);
  EXPECT_EQ(calls, 400);
}

}  // namespace
