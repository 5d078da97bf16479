// Trigger begin, stay and end, step by step, for a kinematic trigger sphere S and a static trigger cell
// C, and the rules around removal, layers and the dispatch.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/PhysicsSceneBuilder.h"

namespace physics {
namespace {

using engine::Node;
using engine::Vec3;
using testsupport::PhysicsEvent;
using testsupport::PhysicsEventKind;
using testsupport::PhysicsSceneBuilder;
using Kind = PhysicsEventKind;

// Drives a small scene through single physics steps and compares the events that reach the
// listeners with a hand-written list. The fixture builds a box C and a sphere S that report into
// one log. A test changes transforms, layers or components, or hooks a callback, then calls
// StepEvents and checks receiver, partner, kind and step number in delivery order. Some tests
// change the scene from inside a callback to show what the rest of that dispatch still delivers.
constexpr Vec3 kInside{0.3f, 1.0f, 0.2f};
// S spans 9.5 to 10.5 in x here, while C sits around x = 0.5, so the two start apart.
constexpr Vec3 kFar{10.0f, 1.0f, 0.0f};
// Differs from C's layer 0, so a test can cut the S and C pair in the matrix with one entry.
constexpr int kLayerS = 8;

// Holds the scene at its starting state: C is built before S, which fixes the delivery order that
// Both relies on, and S begins out of reach.
class TriggerSequence : public testsupport::HeadlessEngineTest {
 protected:
  TriggerSequence() {
    c = builder.Box("C", {0.5f, 1.0f, 0.5f}, Vec3::One(), true);
    s = builder.Sphere("S", kFar, 0.5f, true);
    s->SetLayer(kLayerS);
    PhysicsSceneBuilder::MakeKinematic(s);
  }

  PhysicsWorld& World() { return *PhysicsWorld::Of(E()); }
  // One physics step; the events it delivered.
  std::vector<PhysicsEvent> StepEvents() {
    // Take hands back what arrived since the previous take. The log keeps its history, so Count
    // can still be used after this call.
    Step(0.02);
    return log.Take();
  }
  // The pair's events of this step in delivery order: C's collider was made first.
  std::vector<PhysicsEvent> Both(Kind kind) {
    // Reads the count the world has now, so it matches the delivered events when the step has
    // already run.
    const long long step = World().StepCount();
    return {{step, "C", "S", kind}, {step, "S", "C", kind}};
  }
  // For steps in which S is inactive or its collider is disabled: S hears nothing, and C alone is
  // told of the end.
  std::vector<PhysicsEvent> OnlyC(Kind kind) {
    return {{World().StepCount(), "C", "S", kind}};
  }
  SphereCollider& Sphere() { return *s->GetComponent<SphereCollider>(); }

  // Must stay above builder, which takes its address. Members are built in this order and
  // destroyed in reverse, so the log outlives the builder.
  testsupport::PhysicsEventLog log;
  PhysicsSceneBuilder builder{&log};
  Node* c = nullptr;
  Node* s = nullptr;
};

// The rows form one continuous story: each starts from the state the row before it left behind.
// Moving, removing or inserting a row changes what the later ones should expect.
TEST_F(TriggerSequence, EachStepReportsTheChangeOfOverlap) {
  struct Row {
    const char* change;
    std::function<void()> apply;
    std::vector<Kind> expectedForBoth;  // empty: nothing; one kind: for both sides
    bool onlyC = false;
  };
  engine::Transform& st = s->GetTransform();
  const std::vector<Row> rows = {
      {"S moves from far to overlapping", [&] { st.SetPosition(kInside); }, {Kind::Begin}},
      {"none", [] {}, {Kind::Stay}},
      {"small move inside", [&] { st.SetPosition(kInside + Vec3(0.05f, 0, 0.05f)); }, {Kind::Stay}},
      {"S moves out", [&] { st.SetPosition(kFar); }, {Kind::End}},
      {"S moves back in", [&] { st.SetPosition(kInside); }, {Kind::Begin}},
      {"out and back between two steps",
       [&] {
         // The sync in the middle shows the world the far position, yet no step runs there.
         // Overlap is compared from step to step, so the pair gets a stay and no end or begin.
         st.SetPosition(kFar);
         World().SyncTransforms();
         st.SetPosition(kInside);
       },
       {Kind::Stay}},
      {"S deactivated", [&] { s->SetActive(false); }, {Kind::End}, true},
      {"S reactivated", [&] { s->SetActive(true); }, {Kind::Begin}},
      {"S's collider disabled", [&] { Sphere().SetEnabled(false); }, {Kind::End}, true},
      {"S's collider enabled", [&] { Sphere().SetEnabled(true); }, {Kind::Begin}},
      {"radius 0", [&] { Sphere().SetRadius(0.0f); }, {Kind::End}},
      {"radius back to 0.5", [&] { Sphere().SetRadius(0.5f); }, {Kind::Begin}},
      {"node scale 0", [&] { st.SetLocalScale(Vec3::Zero()); }, {Kind::End}},
      {"node scale back to 1", [&] { st.SetLocalScale(Vec3::One()); }, {Kind::Begin}},
      {"S's layer switched off in the matrix",
       [&] {
         // Starts from a copy of the current matrix and clears one pair, so the other layers keep
         // their settings.
         LayerMatrix m = World().Layers();
         m.Set(kLayerS, 0, false);
         World().SetLayerMatrix(m);
       },
       {Kind::End}},
      {"S's layer switched on again", [&] { World().SetLayerMatrix(LayerMatrix()); }, {Kind::Begin}},
      {"S moved to a layer the matrix keeps apart",
       [&] {
         // Starts from a default matrix, in which layers 8 and 0 still meet, and blocks 9 against
         // 0. S then moves to 9 and the pair ends. The next row only moves S back to 8, and that
         // is enough for a new begin.
         LayerMatrix m;
         m.Set(kLayerS + 1, 0, false);
         World().SetLayerMatrix(m);
         s->SetLayer(kLayerS + 1);
       },
       {Kind::End}},
      {"and back", [&] { s->SetLayer(kLayerS); }, {Kind::Begin}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.change);
    row.apply();
    // The step has to run before Both or OnlyC is called, since they stamp their events with the
    // count it reached.
    const std::vector<PhysicsEvent> events = StepEvents();
    if (row.expectedForBoth.empty()) {
      EXPECT_TRUE(events.empty());
    } else if (row.onlyC) {
      EXPECT_EQ(events, OnlyC(row.expectedForBoth.front()));
    } else {
      EXPECT_EQ(events, Both(row.expectedForBoth.front()));
    }
  }
}

TEST_F(TriggerSequence, ADestroyedPartnerGivesNoEndAndNoMoreStays) {
  s->GetTransform().SetPosition(kInside);
  const std::vector<PhysicsEvent> begun = StepEvents();
  EXPECT_EQ(begun, Both(Kind::Begin));
  engine::DestroyImmediate(c);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(StepEvents().empty());
  EXPECT_EQ(World().ActivePairCount(), 0u);
}

TEST_F(TriggerSequence, AStaticColliderWrittenIntoSBeginsAtTheNextStep) {
  StepEvents();
  c->GetTransform().SetPosition(kFar + Vec3(0.2f, 0, 0));
  const std::vector<PhysicsEvent> events = StepEvents();
  EXPECT_EQ(events, Both(Kind::Begin));
}

TEST_F(TriggerSequence, TwoColliderOnlyObjectsNeverPair) {
  // D shares C's position and size, so only the lack of a body on both sides keeps them from
  // pairing.
  Node* other = builder.Box("D", {0.5f, 1.0f, 0.5f}, Vec3::One(), false);
  StepEvents();
  StepEvents();
  for (const PhysicsEvent& e : log.All()) EXPECT_NE(e.receiver, "D");
  EXPECT_EQ(World().ActivePairCount(), 0u);
  (void)other;
}

TEST_F(TriggerSequence, ABodysSolidAndTriggerCollidersOverOneTriggerBeginTwice) {
  Node* body = builder.Sphere("P", {0.5f, 1.0f, 0.5f}, 0.4f, false);
  // The second collider sits on the same node and body as the solid one. Pairs are kept per
  // collider, so C begins once with each, and P hears two begins as well. The two spheres of one
  // body do not report each other.
  body->AddComponent<SphereCollider>()->SetIsTrigger(true);
  PhysicsSceneBuilder::MakeKinematic(body);
  StepEvents();
  EXPECT_EQ(log.Count(Kind::Begin, "C"), 2u);
  EXPECT_EQ(log.Count(Kind::Begin, "P"), 2u);
}

TEST_F(TriggerSequence, ADeliveryIsDroppedWhenItsPartnerLeftEarlierInTheDispatch) {
  // Two painters reach one item in the same step; the first takes it.
  Node* item = builder.Box("Item", {20.5f, 1.0f, 0.5f}, Vec3::One(), true);
  Node* first = builder.Sphere("P1", {20.5f, 1.0f, -0.3f}, 0.5f, true);
  Node* second = builder.Sphere("P2", {20.5f, 1.0f, 1.3f}, 0.5f, true);
  PhysicsSceneBuilder::MakeKinematic(first);
  PhysicsSceneBuilder::MakeKinematic(second);
  PhysicsSceneBuilder::RecorderOf(first).onEvent = [&](const PhysicsEvent& e, Collider&) {
    if (e.kind == Kind::Begin && e.other == "Item") item->SetActive(false);
  };
  const std::vector<PhysicsEvent> events = StepEvents();
  const long long step = World().StepCount();
  // Item's own deliveries come first (lowest id) and still run; P2's begin is dropped.
  EXPECT_EQ(events, (std::vector<PhysicsEvent>{
                        {step, "Item", "P1", Kind::Begin},
                        {step, "Item", "P2", Kind::Begin},
                        {step, "P1", "Item", Kind::Begin},
                    }));
  // Item left: P1 sees the end; P2 never began, so it gets no end either.
  const std::vector<PhysicsEvent> next = StepEvents();
  EXPECT_EQ(next, (std::vector<PhysicsEvent>{{World().StepCount(), "P1", "Item", Kind::End}}));
}

TEST_F(TriggerSequence, TheLaterCreatedPainterRunsLast) {
  Node* cell = builder.Box("Cell", {20.5f, 1.0f, 0.5f}, Vec3::One(), true);
  std::vector<std::string> painted;
  testsupport::PhysicsEventRecorder* recorder = &PhysicsSceneBuilder::RecorderOf(cell);
  // The spheres overlap one another as well, but this hook is on Cell alone, so the list holds
  // just the order in which Cell meets them.
  recorder->onEvent = [&](const PhysicsEvent& e, Collider&) {
    if (e.kind == Kind::Begin) painted.push_back(e.other);
  };
  for (const char* name : {"Red", "Blue", "Green"}) {
    PhysicsSceneBuilder::MakeKinematic(builder.Sphere(name, {20.5f, 1.0f, 0.5f}, 0.5f, true));
  }
  // Created in this order, entering in one step: the last one's colour wins on every run.
  StepEvents();
  EXPECT_EQ(painted, (std::vector<std::string>{"Red", "Blue", "Green"}));
}

TEST_F(TriggerSequence, WorldChangesInACallbackWaitForTheEndOfTheDispatch) {
  s->GetTransform().SetPosition(kInside);
  // A value no query here would return, so the check fails if the callback never ran.
  std::size_t seenDuringDispatch = 99;
  PhysicsSceneBuilder::RecorderOf(c).onEvent = [&](const PhysicsEvent& e, Collider&) {
    // Without this guard the stay of the second step would build another Late.
    if (e.kind != Kind::Begin) return;
    builder.Box("Late", kInside, Vec3::One(), true);
    seenDuringDispatch = World().QueryBox(kInside, {0.1f, 0.1f, 0.1f}).size();
  };
  StepEvents();
  EXPECT_EQ(seenDuringDispatch, 2u);  // C and S: Late is not in the world yet
  EXPECT_EQ(World().QueryBox(kInside, {0.1f, 0.1f, 0.1f}).size(), 3u);
  // Late is static and S has a body: they begin at the next step.
  const std::vector<PhysicsEvent> events = StepEvents();
  // Looks for one event instead of comparing the list, because this step also carries the stays of
  // C and S and S's own begin with Late. Late and C overlap too, but neither has a body.
  EXPECT_EQ(std::count(events.begin(), events.end(),
                       PhysicsEvent{World().StepCount(), "Late", "S", Kind::Begin}),
            1);
}

TEST_F(TriggerSequence, EventsReachTheCollidersNodeThenItsBodysNode) {
  // P's body is on its root; the trigger sits on a child that has its own listener.
  Node* player = builder.Sphere("P", {20.5f, 1.0f, 0.5f}, 0.3f, false);
  PhysicsSceneBuilder::MakeKinematic(player);
  Node* child = Node::Create("PTrigger", &player->GetTransform());
  child->AddComponent<SphereCollider>()->SetIsTrigger(true);
  // The builder gives its own boxes and spheres a recorder. This node comes from Node::Create and
  // needs one added.
  builder.Listen(child);
  Node* item = builder.Box("Item", {20.5f, 1.0f, 2.0f}, Vec3::One(), true);
  // Puts the child at z = 1.7, which is 0.3 from Item's centre. P's solid sphere ends at z = 0.8
  // and stays clear, so the events come from the child's trigger alone.
  child->GetTransform().SetLocalPosition({0, 0, 1.2f});
  (void)item;
  const std::vector<PhysicsEvent> events = StepEvents();
  const long long step = World().StepCount();
  // One begin reaches two listeners on P's side, the collider's node and then the body's node.
  // Item is told of the collider's node, PTrigger, and not of the body's.
  EXPECT_EQ(events, (std::vector<PhysicsEvent>{
                        {step, "PTrigger", "Item", Kind::Begin},
                        {step, "P", "Item", Kind::Begin},
                        {step, "Item", "PTrigger", Kind::Begin},
                    }));
}

// A recorder that asks to run before the others on its node.
class EarlyRecorder : public testsupport::PhysicsEventRecorder {
 public:
  // Lower values run first, so this recorder goes ahead of ones that were created before it.
  int ExecutionOrder() const override { return -10; }
};

TEST_F(TriggerSequence, ListenersOfOneNodeRunInExecutionOrderThenCreationOrder) {
  std::vector<std::string> calls;
  auto* late = builder.Listen(c);
  // Added last on purpose: creation order alone would put it third, after the builder's recorder
  // and late.
  auto* early = c->AddComponent<EarlyRecorder>();
  // Added without the builder's help, so it has to be given the log by hand.
  early->SetLog(&log);
  PhysicsSceneBuilder::RecorderOf(c).onEvent = [&](const PhysicsEvent&, Collider&) {
    calls.push_back("first");
  };
  late->onEvent = [&](const PhysicsEvent&, Collider&) { calls.push_back("second"); };
  early->onEvent = [&](const PhysicsEvent&, Collider&) { calls.push_back("early"); };
  s->GetTransform().SetPosition(kInside);
  StepEvents();
  EXPECT_EQ(calls, (std::vector<std::string>{"early", "first", "second"}));
}

TEST_F(TriggerSequence, AnExceptionInACallbackIsLoggedAndTheDispatchGoesOn) {
  ExpectError("No TriggerableBase Component");
  s->GetTransform().SetPosition(kInside);
  PhysicsSceneBuilder::RecorderOf(c).onEvent = [](const PhysicsEvent&, Collider&) {
    throw engine::Error("No TriggerableBase Component");
  };
  const std::vector<PhysicsEvent> events = StepEvents();
  EXPECT_EQ(events, Both(Kind::Begin));
  EXPECT_EQ(ErrorCount("Exception in PhysicsEventRecorder.OnTriggerBegin , msg:No TriggerableBase Component"), 1u);
}

}  // namespace
}  // namespace physics
