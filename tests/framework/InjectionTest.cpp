// What a member gets by its declared type once start-up has run, with and without a type filter, from
// the auto-injecter, and from CreateInstance.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/ApplicationAutoInjecter.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "tests/framework/FrameworkWorld.h"

namespace frameworktest {
namespace {

// Starts each test with the scene loaded and start-up done. The base fixture's constructor has
// made the assets by then, which Load depends on.
class Injection : public FrameworkTest {
 protected:
  Injection() {
    // The static member outlives the probes, so a value left by another test could otherwise pass
    // for an injected one.
    Probe::staticR1 = nullptr;
    world.Load();
  }
  // Drops the pointer so that it does not outlast the R1 of this test's application.
  ~Injection() override { Probe::staticR1 = nullptr; }

  ApplicationController& App() { return world.App(); }
  // The lookup takes a type index, so its result is not typed as R1; the cast has to name the same
  // type as the key.
  R1* TheR1() { return static_cast<R1*>(App().GetRegisterInstance(typeid(R1))); }
};

// One probe member with the way to read it and the way to find its expected system. Both sides are
// untyped addresses, so one loop can compare members of unrelated types.
struct MemberCase {
  const char* member;
  std::function<const void*(const Probe&)> got;
  std::function<const void*(World&)> wants;  // null: the member keeps its value
};

// The expected values are functions because the systems exist only once the world is loaded. Where
// a member is declared as a base or interface, the expected pointer is first cast to that same
// type: the IGamePlayData part of the rules object may have another address than the object
// itself. The null rows show that components and assets are not served by base type, not even
// ABase, which only A derives from, whereas the rules asset is also served as IGamePlayData and
// AssetGamePlayData.
std::vector<MemberCase> MemberCases() {
  return {
      {"GamePlayController*", [](const Probe& p) { return static_cast<const void*>(p.controller); },
       [](World& w) { return static_cast<const void*>(&w.Controller()); }},
      {"Ref<ApplicationController>", [](const Probe& p) { return static_cast<const void*>(p.application.Get()); },
       [](World& w) { return static_cast<const void*>(&w.App()); }},
      {"Ref<ComponentLifeCycle>", [](const Probe& p) { return static_cast<const void*>(p.anyComponent.Get()); },
       nullptr},
      {"Ref<AssetLifeCycle>", [](const Probe& p) { return static_cast<const void*>(p.anyAsset.Get()); }, nullptr},
      {"Ref<C1>", [](const Probe& p) { return static_cast<const void*>(p.c1.Get()); },
       [](World& w) { return static_cast<const void*>(w.c1); }},
      {"Ref<C2> on an inactive node", [](const Probe& p) { return static_cast<const void*>(p.c2.Get()); },
       [](World& w) { return static_cast<const void*>(w.c2); }},
      {"Ref<Common> (base of C1 and C2)", [](const Probe& p) { return static_cast<const void*>(p.common.Get()); },
       nullptr},
      {"Ref<A>: the clone", [](const Probe& p) { return static_cast<const void*>(p.a.Get()); },
       [](World& w) { return static_cast<const void*>(w.App().GetAssetLifeCycle(typeid(A))); }},
      {"Ref<ABase> (A's only base)", [](const Probe& p) { return static_cast<const void*>(p.aBase.Get()); }, nullptr},
      {"IGamePlayData*", [](const Probe& p) { return static_cast<const void*>(p.rulesInterface); },
       [](World& w) { return static_cast<const void*>(static_cast<framework::IGamePlayData*>(w.rules)); }},
      {"Ref<AssetGamePlayData>", [](const Probe& p) { return static_cast<const void*>(p.rulesAsset.Get()); },
       [](World& w) { return static_cast<const void*>(static_cast<framework::AssetGamePlayData*>(w.rules)); }},
      {"Ref<ScriptedGamePlayData>", [](const Probe& p) { return static_cast<const void*>(p.rules.Get()); },
       [](World& w) { return static_cast<const void*>(w.rules); }},
      {"Ref<OtherGamePlayData>", [](const Probe& p) { return static_cast<const void*>(p.otherRules.Get()); }, nullptr},
      {"R1*", [](const Probe& p) { return static_cast<const void*>(p.r1); },
       [](World& w) { return static_cast<const void*>(w.App().GetRegisterInstance(typeid(R1))); }},
      {"R2*", [](const Probe& p) { return static_cast<const void*>(p.r2); },
       [](World& w) { return static_cast<const void*>(w.App().GetRegisterInstance(typeid(R2))); }},
      {"static R1*", [](const Probe&) { return static_cast<const void*>(Probe::staticR1); },
       [](World& w) { return static_cast<const void*>(w.App().GetRegisterInstance(typeid(R1))); }},
  };
}

TEST_F(Injection, EachMemberGetsTheSystemOfExactlyItsDeclaredType) {
  Probe probe;
  App().ResolveInjection(probe);
  for (const MemberCase& c : MemberCases()) {
    SCOPED_TRACE(c.member);
    if (c.wants) {
      const void* wanted = c.wants(world);
      // Without this, a lookup that found nothing would match a member that was left null.
      ASSERT_NE(wanted, nullptr);
      EXPECT_EQ(c.got(probe), wanted);
    } else {
      EXPECT_EQ(c.got(probe), nullptr);
    }
  }
  EXPECT_EQ(probe.unrelated, &presetUnrelated) << "a type nothing provides keeps its value";
  EXPECT_NE(probe.a.Get(), world.a) << "the configured asset is never served";
  // The templated lookup does accept a base: it finds the clone of A through ABase, although the
  // probe's own ABase member stays null.
  EXPECT_EQ(App().GetAssetLifeCycle<ABase>(), probe.a.Get());
}

TEST_F(Injection, InjectingTwiceGivesTheSameValues) {
  Probe once;
  Probe twice;
  App().ResolveInjection(once);
  App().ResolveInjection(twice);
  App().ResolveInjection(twice);
  // The second call has to run the injection again rather than skip an object that was already
  // served.
  EXPECT_EQ(twice.injections, 2);
  for (const MemberCase& c : MemberCases()) EXPECT_EQ(c.got(twice), c.got(once)) << c.member;
}

TEST_F(Injection, AClassFilterFillsOnlyMembersOfTheListedTypes) {
  Probe probe;
  // The filter goes by the member's declared type, so with C1 listed even the Common member stays
  // null, although C1 derives from Common.
  const std::vector<std::type_index> types = {typeid(C1)};
  App().InjectByClass(probe, &types);
  for (const MemberCase& c : MemberCases()) {
    // Turned into a std::string to compare the text; comparing two character pointers would
    // compare addresses.
    if (std::string(c.member) == "Ref<C1>") {
      EXPECT_EQ(c.got(probe), world.c1);
    } else {
      // The static member's row also relies on the fixture having cleared it before the test.
      EXPECT_EQ(c.got(probe), nullptr) << c.member;
    }
  }
  // The preset is not null, so this tells a member that was left alone from one that was cleared.
  EXPECT_EQ(probe.unrelated, &presetUnrelated);
}

TEST_F(Injection, CreateInstanceInjectsOnlyWhenAskedAndAfterStartUp) {
  // C1::Init made this probe while the fixture's constructor was loading the scene, and it passed
  // true just like the call below. Only the timing differs, so a count of 0 here and 1 there shows
  // that the request has no effect during start-up.
  ASSERT_NE(world.c1->madeInInit, nullptr);
  EXPECT_EQ(world.c1->madeInInit->injections, 0) << "asked for during start-up (from C1's Init)";
  EXPECT_EQ(world.c1->madeInInit->c1.Get(), nullptr);

  std::unique_ptr<Probe> injected = App().CreateInstance<Probe>(true);
  EXPECT_EQ(injected->injections, 1);
  EXPECT_EQ(injected->c1.Get(), world.c1);

  std::unique_ptr<Probe> plain = App().CreateInstance<Probe>(false);
  EXPECT_EQ(plain->injections, 0);
  EXPECT_EQ(plain->c1.Get(), nullptr);
}

TEST_F(Injection, LookupsWithTwoMatchesThrowAndTypeIndexLookupsAreExact) {
  // C1 and C2 both match Common, and the clones of A and B both match AssetLifeCycle. An ambiguous
  // templated lookup has to throw rather than pick one.
  EXPECT_THROW(App().GetComponentLifeCycle<Common>(), engine::Error);
  EXPECT_THROW(App().GetAssetLifeCycle<framework::AssetLifeCycle>(), engine::Error);
  EXPECT_EQ(App().GetComponentLifeCycle<C2>(), world.c2);
  // The type index form compares exact types, so Common matches neither C1 nor C2 and gives null
  // instead of throwing. ABase below gives null for the same reason, although only one asset
  // derives from it.
  EXPECT_EQ(App().GetComponentLifeCycle(typeid(Common)), nullptr);
  EXPECT_EQ(App().GetComponentLifeCycle(typeid(C1)), world.c1);
  EXPECT_EQ(App().GetAssetLifeCycle(typeid(ABase)), nullptr);
  // Probe is not among the resolve targets, and an unknown type gives null, not an error.
  EXPECT_EQ(App().GetRegisterInstance(typeid(Probe)), nullptr);
}

TEST_F(Injection, AutoInjecterServesItsNodeAndAllDescendantsOnceAtItsCreation) {
  // Leaves frame 0, in which start-up ran, so the nodes below join a game already under way.
  Step(kDt);
  engine::Node* root = engine::Node::Create("Probes");
  auto* onSelf = root->AddComponent<ProbeComponent>();
  engine::Node* shown = engine::Node::Create("Shown", &root->GetTransform());
  auto* onShown = shown->AddComponent<ProbeComponent>();
  engine::Node* hidden = engine::Node::Create("Hidden", &root->GetTransform());
  hidden->SetActive(false);
  auto* onHidden = hidden->AddComponent<ProbeComponent>();
  const std::vector<ProbeComponent*> probes = {onSelf, onShown, onHidden};
  // Adding the probes must not inject them by itself; otherwise the counts of 1 below would not be
  // the injecter's work.
  for (ProbeComponent* p : probes) ASSERT_EQ(p->injections, 0);

  // Added last, once the probes it should serve exist. No frame is stepped before the checks, so
  // the injection has to happen within this call.
  root->AddComponent<framework::ApplicationAutoInjecter>();
  for (ProbeComponent* p : probes) {
    EXPECT_EQ(p->injections, 1) << p->GetNode().Name();
    EXPECT_EQ(p->c1.Get(), world.c1) << p->GetNode().Name();
    EXPECT_EQ(p->r1, TheR1()) << p->GetNode().Name();
  }

  // Activating the hidden node, switching the root off and on and running three more frames are
  // all chances for a second injection, and the counts have to stay at 1.
  hidden->SetActive(true);
  root->SetActive(false);
  root->SetActive(true);
  StepTo(Frame() + 3);
  for (ProbeComponent* p : probes) EXPECT_EQ(p->injections, 1) << p->GetNode().Name();
}

TEST_F(Injection, AutoInjecterFromATemplateInjectsInsideInstantiate) {
  engine::Template* prototype = engine::Template::Define("FrameworkTest.Probes", [](engine::Node& root) {
    root.AddComponent<ProbeComponent>();
    engine::Node* hidden = engine::Node::Create("Hidden", &root.GetTransform());
    hidden->SetActive(false);
    hidden->AddComponent<ProbeComponent>();
    // Comes last in the definition too, after both probes are in place.
    root.AddComponent<framework::ApplicationAutoInjecter>();
  });
  ASSERT_NE(prototype, nullptr);

  engine::Node* copy = engine::Instantiate(*prototype);
  ASSERT_NE(copy, nullptr);
  // The argument includes inactive nodes; without it the probe on Hidden would be left out and the
  // count below would not be 2.
  const std::vector<ProbeComponent*> probes = copy->GetComponentsInChildren<ProbeComponent>(true);
  ASSERT_EQ(probes.size(), 2u);
  for (ProbeComponent* p : probes) {
    // No frame has passed since Instantiate, so the copy was injected before that call returned.
    EXPECT_EQ(p->injections, 1);
    EXPECT_EQ(p->c1.Get(), world.c1);
  }
  // The prototype carries an auto-injecter as well, so this checks that defining and copying it
  // did not set that one off.
  for (ProbeComponent* p : prototype->Root().GetComponentsInChildren<ProbeComponent>(true)) {
    EXPECT_EQ(p->injections, 0) << "the prototype is never notified";
  }
}

}  // namespace
}  // namespace frameworktest
