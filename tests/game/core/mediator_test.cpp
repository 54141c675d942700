// Contents: messages and MediatorTest · subscribing, exact-type keys, the list a dispatch runs on, errors
// · a destroyed bus or receiver, a bus destroyed mid-dispatch · the single-subscriber path (changes and
// destruction from inside its callback) · a receiver destroyed mid-run, owned callables · finding the
// bus by name, no bus at all, MediatorMonoBehaviour.
#include "game/core/mediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/core/mediator_mono_behaviour.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using engine::LogLevel;
using Helpers::ArgumentMissingError;
using Helpers::Mediator;
using Helpers::MediatorCallback;
using Helpers::MediatorMonoBehaviour;
using Helpers::Message;

struct Hit : Message {
  int value = 0;
  explicit Hit(int v = 0) : value(v) {}
};
struct StrongHit : Hit {
  using Hit::Hit;
};
struct Unheard : Message {};

class Receiver : public engine::MonoBehaviour {
 public:
  std::vector<int> got;
  void OnHit(const Hit& h) { got.push_back(h.value); }
  void OnHitNegated(const Hit& h) { got.push_back(-h.value); }
};

class MediatorTest : public engine::testing::WorldTest {
 protected:
  Mediator* bus = nullptr;
  void SetUp() override { bus = Create("Mediator").AddComponent<Mediator>(); }
  Receiver* NewReceiver() { return Create("receiver").AddComponent<Receiver>(); }
};

TEST_F(MediatorTest, CallsEveryRegistrationInOrderAndUnsubscribesTheLastOne) {
  Receiver* a = NewReceiver();
  Receiver* b = NewReceiver();
  bus->Subscribe(MediatorCallback<Hit>(a, &Receiver::OnHit));
  bus->Subscribe(MediatorCallback<Hit>(b, &Receiver::OnHit));
  bus->Subscribe(MediatorCallback<Hit>(a, &Receiver::OnHit));  // twice: called twice
  std::vector<int> order;
  MediatorCallback<Hit> probe([&](const Hit& h) { order.push_back(h.value); });
  bus->Subscribe(probe);
  bus->Post(Hit(5));
  EXPECT_EQ(a->got, (std::vector<int>{5, 5}));
  EXPECT_EQ(b->got, (std::vector<int>{5}));
  EXPECT_EQ(order, (std::vector<int>{5}));

  // A callback made again from the same receiver and operation is the same callback, in either form.
  bus->Unsubscribe(MediatorCallback<Hit>::Of<&Receiver::OnHit>(a));
  // Same receiver, another operation: a different callback, never subscribed, nothing changes.
  bus->Unsubscribe(MediatorCallback<Hit>(a, &Receiver::OnHitNegated));
  // A lambda is only matched by copies of its own callback.
  bus->Unsubscribe(MediatorCallback<Hit>([&](const Hit& h) { order.push_back(h.value); }));
  EXPECT_EQ(bus->SubscriberCount<Hit>(), 3u);
  bus->Post(Hit(6));
  EXPECT_EQ(a->got, (std::vector<int>{5, 5, 6}));
  EXPECT_EQ(order, (std::vector<int>{5, 6}));
}

TEST_F(MediatorTest, LastUnsubscribeRemovesTheTypesEntry) {
  Receiver* a = NewReceiver();
  bus->Subscribe(MediatorCallback<Hit>(a, &Receiver::OnHit));
  EXPECT_TRUE(bus->HasSubscribers<Hit>());
  bus->Unsubscribe(MediatorCallback<Hit>(a, &Receiver::OnHit));
  EXPECT_FALSE(bus->HasSubscribers<Hit>());
  bus->Post(Hit(1));
  bus->Post(Unheard{});  // a type nobody ever subscribed to
  EXPECT_TRUE(a->got.empty());
  EXPECT_TRUE(log().entries().empty()) << "dropped messages log nothing";
}

TEST_F(MediatorTest, TheKeyIsTheExactTypeNotItsBase) {
  int baseCalls = 0, messageCalls = 0, strongCalls = 0;
  bus->Subscribe(MediatorCallback<Hit>([&](const Hit&) { ++baseCalls; }));
  bus->Subscribe(MediatorCallback<Message>([&](const Message&) { ++messageCalls; }));
  bus->Subscribe(MediatorCallback<StrongHit>([&](const StrongHit&) { ++strongCalls; }));
  bus->Post(StrongHit(3));
  EXPECT_EQ(strongCalls, 1);
  EXPECT_EQ(baseCalls, 0);
  EXPECT_EQ(messageCalls, 0);
  bus->Post<Hit>(StrongHit(3));  // posted as the base: reaches the base's subscribers only
  EXPECT_EQ(baseCalls, 1);
  EXPECT_EQ(strongCalls, 1);
}

TEST_F(MediatorTest, DispatchRunsOnTheListAsItWasWhenThePostBegan) {
  std::vector<std::string> calls;
  MediatorCallback<Hit> late([&](const Hit&) { calls.push_back("late"); });
  MediatorCallback<Hit> self;
  self = MediatorCallback<Hit>([&](const Hit&) {
    calls.push_back("self");
    bus->Unsubscribe(self);  // leaves, and adds another: both for the next post only
    bus->Subscribe(late);
  });
  MediatorCallback<Hit> other([&](const Hit&) { calls.push_back("other"); });
  bus->Subscribe(self);
  bus->Subscribe(other);
  bus->Post(Hit());
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "other"}));
  calls.clear();
  bus->Post(Hit());
  EXPECT_EQ(calls, (std::vector<std::string>{"other", "late"}));
}

TEST_F(MediatorTest, ACallbackErrorEndsTheDispatchAndReachesThePoster) {
  int after = 0;
  bus->Subscribe(MediatorCallback<Hit>([](const Hit&) { throw std::runtime_error("boom"); }));
  bus->Subscribe(MediatorCallback<Hit>([&](const Hit&) { ++after; }));
  EXPECT_THROW(bus->Post(Hit()), std::runtime_error);
  EXPECT_EQ(after, 0);
  // The list is intact and not left marked as in dispatch: editing it later works in place.
  bus->Subscribe(MediatorCallback<Hit>([&](const Hit&) { after += 10; }));
  EXPECT_EQ(bus->SubscriberCount<Hit>(), 3u);
}

TEST_F(MediatorTest, MissingCallbacksAreRefusedWhileTheBusLives) {
  try {
    bus->Subscribe(MediatorCallback<Hit>());
    FAIL() << "a missing callback is refused";
  } catch (const ArgumentMissingError& e) {
    EXPECT_EQ(e.ParamName(), "callback");
  }
  EXPECT_THROW(bus->Unsubscribe(MediatorCallback<Hit>()), ArgumentMissingError);
  Receiver* nobody = nullptr;
  EXPECT_FALSE(MediatorCallback<Hit>(nobody, &Receiver::OnHit)) << "no receiver: missing";
}

// Tears down after the bus on the same object, as scene teardown does with late components.
class LateTeardown : public engine::MonoBehaviour {
 public:
  Mediator* bus = nullptr;
  bool* disposed = nullptr;
  bool* threw = nullptr;
  int* calls = nullptr;
  void OnDestroy() override {
    *disposed = bus->Disposed();
    try {
      bus->Subscribe(MediatorCallback<Hit>());
      bus->Unsubscribe(MediatorCallback<Hit>());
      bus->Subscribe(MediatorCallback<Hit>([this](const Hit&) { ++*calls; }));
      bus->Post(Hit());
    } catch (...) {
      *threw = true;
    }
  }
};

TEST_F(MediatorTest, DestroyingTheBusObjectMakesTheBusInert) {
  bool disposed = false, threw = false;
  int calls = 0;
  bus->Subscribe(MediatorCallback<Hit>([&](const Hit&) { ++calls; }));
  auto* late = bus->gameObject().AddComponent<LateTeardown>();
  late->bus = bus;
  late->disposed = &disposed;
  late->threw = &threw;
  late->calls = &calls;
  engine::Object::Destroy(&bus->gameObject());
  Step();
  EXPECT_TRUE(disposed);
  EXPECT_FALSE(threw) << "a disposed bus accepts anything and does nothing";
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Mediator::PostInScene(Hit()), nullptr) << "the destroyed bus is no longer found";
}

TEST_F(MediatorTest, ADestroyedReceiverIsNeverCalled) {
  Receiver* gone = NewReceiver();
  Receiver* stays = NewReceiver();
  bus->Subscribe(MediatorCallback<Hit>(gone, &Receiver::OnHit));
  int ownedCalls = 0;
  bus->Subscribe(MediatorCallback<Hit>([&](const Hit&) { ++ownedCalls; }, gone));
  bus->Subscribe(MediatorCallback<Hit>(stays, &Receiver::OnHit));
  engine::Object::DestroyImmediate(&gone->gameObject());
  bus->Post(Hit(2));  // ASan proves nothing lands in freed memory
  EXPECT_EQ(ownedCalls, 0);
  EXPECT_EQ(stays->got, (std::vector<int>{2}));
  EXPECT_EQ(bus->SubscriberCount<Hit>(), 3u) << "subscriptions are never dropped automatically";
}

TEST_F(MediatorTest, ACallbackMayDestroyTheBusMidDispatch) {
  int after = 0;
  bus->Subscribe(MediatorCallback<Hit>([&](const Hit&) { engine::Object::DestroyImmediate(&bus->gameObject()); }));
  bus->Subscribe(MediatorCallback<Hit>([&](const Hit&) { ++after; }));
  bus->Post(Hit());
  EXPECT_EQ(after, 1) << "the snapshot outlives the bus";
}

// A receiver that changes the bus from inside its callback; with one subscriber, Post calls it without
// holding the list, so ASan checks that nothing of the list or the bus is read after the call.
class Reactor : public engine::MonoBehaviour {
 public:
  enum class Action { kNothing, kUnsubscribeSelf, kSubscribeOther, kDestroySelf, kDestroyBus, kDestroyVictim };
  Action action = Action::kNothing;
  Mediator* bus = nullptr;
  Receiver* other = nullptr;
  Reactor* victim = nullptr;
  int* calls = nullptr;
  void OnHit(const Hit&) {
    ++*calls;
    switch (action) {
      case Action::kNothing: break;
      case Action::kUnsubscribeSelf: bus->Unsubscribe(MediatorCallback<Hit>(this, &Reactor::OnHit)); break;
      case Action::kSubscribeOther: bus->Subscribe(MediatorCallback<Hit>(other, &Receiver::OnHit)); break;
      case Action::kDestroySelf: engine::Object::DestroyImmediate(&gameObject()); break;
      case Action::kDestroyBus: engine::Object::DestroyImmediate(&bus->gameObject()); break;
      case Action::kDestroyVictim: engine::Object::DestroyImmediate(&victim->gameObject()); break;
    }
  }
};

TEST_F(MediatorTest, ALoneSubscriberMayChangeTheBusFromItsOwnCallback) {
  using Action = Reactor::Action;
  struct Case {
    Action action;
    bool fixedMethod;  // subscribed through Of<>: the other invoker
    int callsAfterTwoPosts;
    std::vector<int> otherGot;  // the second post only: a callback added mid-dispatch misses the first
    std::size_t subscribersAfter;
  };
  const Case cases[] = {
      {Action::kUnsubscribeSelf, false, 1, {}, 0u},
      {Action::kUnsubscribeSelf, true, 1, {}, 0u},
      {Action::kSubscribeOther, false, 2, {2}, 3u},  // two posts: `other` twice, once per post
      {Action::kSubscribeOther, true, 2, {2}, 3u},
      {Action::kDestroySelf, false, 1, {}, 1u},  // skipped once gone, but stays registered
      {Action::kDestroySelf, true, 1, {}, 1u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << static_cast<int>(c.action) << (c.fixedMethod ? " Of<>" : ""));
    Mediator* fresh = Create("Mediator").AddComponent<Mediator>();
    int calls = 0;
    Reactor* r = Create("reactor").AddComponent<Reactor>();
    r->action = c.action;
    r->bus = fresh;
    r->other = NewReceiver();
    r->calls = &calls;
    Receiver* other = r->other;
    fresh->Subscribe(c.fixedMethod ? MediatorCallback<Hit>::Of<&Reactor::OnHit>(r)
                                   : MediatorCallback<Hit>(r, &Reactor::OnHit));
    fresh->Post(Hit(1));
    fresh->Post(Hit(2));
    EXPECT_EQ(calls, c.callsAfterTwoPosts);
    EXPECT_EQ(other->got, c.otherGot);
    EXPECT_EQ(fresh->SubscriberCount<Hit>(), c.subscribersAfter);
    engine::Object::DestroyImmediate(&fresh->gameObject());
  }
}

// Receivers of one class subscribed alike are called in one run: each is still checked just before
// its own call.
TEST_F(MediatorTest, AReceiverDestroyedByAnEarlierOneOfTheSameKindIsSkipped) {
  for (bool fixedMethod : {false, true}) {
    SCOPED_TRACE(fixedMethod ? "Of<>" : "member pointer");
    Mediator* fresh = Create("Mediator").AddComponent<Mediator>();
    int calls = 0;
    std::vector<Reactor*> reactors;
    for (int i = 0; i < 3; ++i) {
      reactors.push_back(Create("reactor").AddComponent<Reactor>());
      reactors.back()->calls = &calls;
      fresh->Subscribe(fixedMethod ? MediatorCallback<Hit>::Of<&Reactor::OnHit>(reactors.back())
                                   : MediatorCallback<Hit>(reactors.back(), &Reactor::OnHit));
    }
    reactors[0]->action = Reactor::Action::kDestroyVictim;
    reactors[0]->victim = reactors[1];
    fresh->Post(Hit());  // ASan proves the destroyed middle one is not called
    EXPECT_EQ(calls, 2);
    engine::Object::DestroyImmediate(&fresh->gameObject());
  }
}

TEST_F(MediatorTest, TheBusHoldsAFreeCallableOncePerRegistration) {
  std::weak_ptr<int> captured;
  MediatorCallback<Hit> callback;
  {
    auto count = std::make_shared<int>(0);
    captured = count;
    callback = MediatorCallback<Hit>([count](const Hit&) { ++*count; });
  }
  MediatorCallback<Hit> key = callback;
  bus->Subscribe(callback);
  bus->Subscribe(callback);
  bus->Unsubscribe(key);
  callback = MediatorCallback<Hit>();  // the bus and `key` hold it now
  bus->Post(Hit());
  ASSERT_FALSE(captured.expired()) << "the remaining registration keeps its callable";
  EXPECT_EQ(*captured.lock(), 1);
  bus->Unsubscribe(key);
  EXPECT_FALSE(bus->HasSubscribers<Hit>());
  key = MediatorCallback<Hit>();
  EXPECT_TRUE(captured.expired()) << "the last unsubscribe let go of the callable";
}

TEST_F(MediatorTest, ALoneSubscriberMayDestroyTheBus) {
  int calls = 0;
  Reactor* r = Create("reactor").AddComponent<Reactor>();
  r->action = Reactor::Action::kDestroyBus;
  r->bus = bus;
  r->calls = &calls;
  bus->Subscribe(MediatorCallback<Hit>(r, &Reactor::OnHit));
  bus->Post(Hit());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Mediator::PostInScene(Hit()), nullptr);
}

TEST_F(MediatorTest, ALoneFreeCallbackKeepsItsCallableAliveWhileItDropsTheRegistry) {
  std::vector<std::string> heard;
  // Subscribed as a temporary: the bus owns the only copy of the callable, and disposing drops it.
  bus->Subscribe(MediatorCallback<Hit>([&heard, this, tag = std::string("a tag too long for small-string storage")](
                                           const Hit&) {
    bus->Dispose();
    heard.push_back(tag);  // reads the capture after the registry is gone
  }));
  bus->Post(Hit());
  bus->Post(Hit());
  EXPECT_EQ(heard, (std::vector<std::string>{"a tag too long for small-string storage"}));
}

TEST_F(MediatorTest, TheSingleSubscriberPathFollowsEditsMadeDuringADispatch) {
  Receiver* a = NewReceiver();
  Receiver* b = NewReceiver();
  // A lambda that leaves during a dispatch of two: the list is copied, and `a` is then alone in the copy.
  MediatorCallback<Hit> leaver;
  leaver = MediatorCallback<Hit>([&](const Hit&) { bus->Unsubscribe(leaver); });
  bus->Subscribe(leaver);
  bus->Subscribe(MediatorCallback<Hit>(a, &Receiver::OnHit));
  bus->Post(Hit(1));
  bus->Post(Hit(2));  // `a` alone, reached in the list that replaced the one dispatched before
  bus->Subscribe(MediatorCallback<Hit>(b, &Receiver::OnHit));
  bus->Post(Hit(3));  // two again: both called
  bus->Unsubscribe(MediatorCallback<Hit>(a, &Receiver::OnHit));
  bus->Post(Hit(4));
  EXPECT_EQ(a->got, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(b->got, (std::vector<int>{3, 4}));
}

TEST_F(MediatorTest, PostInSceneFindsTheBusByName) {
  int calls = 0;
  bus->Subscribe(MediatorCallback<Hit>([&](const Hit&) { ++calls; }));
  EXPECT_EQ(Mediator::PostInScene(Hit()), bus);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Mediator::PostInScene(Hit(), "Elsewhere"), nullptr);
  Create("Elsewhere");  // named, but without a bus
  EXPECT_EQ(Mediator::PostInScene(Hit(), "Elsewhere"), nullptr);
  bus->gameObject().SetActive(false);  // only active objects are found
  EXPECT_EQ(Mediator::PostInScene(Hit()), nullptr);
  EXPECT_EQ(calls, 1);
}

class NoSceneBusTest : public engine::testing::WorldTest {};

TEST_F(NoSceneBusTest, StaticPostWithoutAnyBusDropsTheMessage) {
  EXPECT_EQ(Mediator::PostInScene(Hit()), nullptr);
  EXPECT_TRUE(log().entries().empty());
}

class Talker : public MediatorMonoBehaviour {
 public:
  bool hasBus() const { return static_cast<bool>(mediator); }
  int heard = 0;
  void Start() override {
    if (mediator) mediator->Subscribe(MediatorCallback<Hit>(this, &Talker::OnHit));
  }
  void OnHit(const Hit&) { ++heard; }
};

TEST_F(NoSceneBusTest, CreationStepNamesWhatIsMissing) {
  Talker* orphan = Create("talker").AddComponent<Talker>();
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Add Mediator object to scene before using MediatorMonoBehaviour"));
  EXPECT_FALSE(orphan->hasBus());

  log().Clear();
  Create("Mediator");  // the object, but no bus on it
  Talker* second = Create("talker").AddComponent<Talker>();
  EXPECT_TRUE(log().Contains(LogLevel::Error,
                             "Add Mediator component to Mediator game object before using MediatorMonoBehaviour"));
  EXPECT_FALSE(second->hasBus());
  Step();  // their start steps run without a bus and don't fail
}

TEST_F(MediatorTest, MediatorMonoBehaviourFindsTheBusAtCreationAndSubscribesAtStart) {
  Talker* t = Create("talker").AddComponent<Talker>();
  EXPECT_TRUE(t->hasBus());
  Step();
  Mediator::PostInScene(Hit());
  EXPECT_EQ(t->heard, 1);
  EXPECT_TRUE(log().entries().empty());
}

}  // namespace

}  // namespace frostpick
