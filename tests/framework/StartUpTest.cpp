// Start-up of the application object in frame 0: what is created, injected, initialised and registered,
// and how a faulty system stops it.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/asset/DataAsset.h"
#include "tests/framework/FrameworkWorld.h"

namespace frameworktest {
namespace {

using StartUp = FrameworkTest;

// Keeps the lines that end in ".Init", in their recorded order. The length test comes first
// because size() - 5 would wrap around on a shorter line; it also drops a line that has nothing in
// front of the suffix. "C1.Init" has seven characters, so the comparison starts at index 2.
std::vector<std::string> InitLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) {
    if (l.size() > 5 && l.compare(l.size() - 5, 5, ".Init") == 0) out.push_back(l);
  }
  return out;
}

// Splits the records of frame 0 in two: a leading run of injections, whose order is free, and the
// rest, which must match exactly. It then checks that registration follows the same order as
// initialisation and that the injected references point at the live objects.
TEST_F(StartUp, InjectsEverySystemBeforeAnyInitThenInitialisesAndRegistersInOrder) {
  world.Load();
  ApplicationController& app = world.App();
  ASSERT_TRUE(app.IsInit);

  const std::vector<std::string> lines = world.rec.Frame(0);
  std::set<std::string> injected;
  std::size_t i = 0;
  // Stops at the first line that is not an injection. One that came after an Init would stay in
  // the remainder and break the exact comparison below, which is how the test proves that
  // injection is finished first.
  for (; i < lines.size() && lines[i].find(".InjectMembers") != std::string::npos; ++i) injected.insert(lines[i]);
  EXPECT_EQ(injected,
            (std::set<std::string>{"Rules.InjectMembers", "A.InjectMembers", "B.InjectMembers", "C1.InjectMembers",
                                   "C2.InjectMembers", "R1.InjectMembers", "R2.InjectMembers"}));
  // R2 is injected but has no Init line, and it is missing from the registered systems below as
  // well: being a resolve target does not by itself make an object a system.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end()),
            (std::vector<std::string>{"Rules.Init", "A.Init", "B.Init", "C1.Init", "C2.Init", "R1.Init"}));

  A* a = app.GetAssetLifeCycle<A>();
  B* b = app.GetAssetLifeCycle<B>();
  // The casts are not checked at run time, so the type asked for and the type cast to have to be
  // the same class.
  auto* r1 = static_cast<R1*>(app.GetRegisterInstance(typeid(R1)));
  auto* r2 = static_cast<R2*>(app.GetRegisterInstance(typeid(R2)));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(r1, nullptr);
  ASSERT_NE(r2, nullptr);

  // Assets come first, then scene components, then resolve targets. Later hooks are expected in
  // this same order in the match timeline.
  const std::vector<std::pair<std::type_index, const framework::IApplicationLifeCycle*>> expected = {
      {typeid(A), a}, {typeid(B), b}, {typeid(C1), world.c1}, {typeid(C2), world.c2}, {typeid(R1), r1}};
  // This has to be an assertion that ends the test, since the loop indexes the registered list by
  // the expected size.
  ASSERT_EQ(app.allApplicationLifeCycles.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(app.allApplicationLifeCycles[k].type, expected[k].first) << k;
    EXPECT_EQ(app.allApplicationLifeCycles[k].system, expected[k].second) << k;
  }

  // The systems see one another: clones for assets, the scene's components, the created targets.
  EXPECT_EQ(a->c2.Get(), world.c2);
  EXPECT_EQ(b->r1, r1);
  EXPECT_EQ(world.c1->a.Get(), a);
  // References to the application object and its controller are filled by injection too, so they
  // must be this very object and not another instance.
  EXPECT_EQ(world.c1->application.Get(), &app);
  EXPECT_EQ(world.c2->b.Get(), b);
  EXPECT_EQ(r1->c1.Get(), world.c1);
  EXPECT_EQ(r2->a.Get(), a);
  EXPECT_EQ(r2->r1, r1);
  EXPECT_EQ(world.rules->gamePlayController(), app.GetGamePlayController());
  EXPECT_EQ(world.rules->applicationController(), &app);
  // The configured assets are left alone.
  EXPECT_EQ(world.a->c2.Get(), nullptr);
  // Injection writes into the clones. A value here would mean that the configured asset itself had
  // been used as the system.
  EXPECT_EQ(world.b->r1, nullptr);
}

// Records from its constructor, so a line appears at the moment a derived target is created.
// World::Current() must therefore be usable while the targets are being built.
struct Ordered {
  explicit Ordered(const char* name) { World::Current().rec.Record("Ordered", name); }
};
struct Five : Ordered {
  Five() : Ordered("Five") {}
};
struct FirstZero : Ordered {
  FirstZero() : Ordered("FirstZero") {}
};
struct SecondZero : Ordered {
  SecondZero() : Ordered("SecondZero") {}
};

// The targets are added as 5, 0, 0, so plain list order would put Five first. The two zeros show
// that equal orders keep the order in which they were added.
TEST_F(StartUp, ResolveTargetsAreCreatedByAscendingOrderKeepingListOrder) {
  // Starts from an empty set, so the world's usual targets do not take part.
  world.targets = framework::ResolveTargets();
  world.targets.Add<Five>(5);
  world.targets.Add<FirstZero>(0);
  world.targets.Add<SecondZero>(0);
  world.Load();

  EXPECT_EQ(world.rec.Of("Ordered"), (std::vector<std::string>{"FirstZero", "SecondZero", "Five"}));
  std::vector<std::string> names;
  // The stored list is checked apart from the creation records, because objects could be created
  // in one order and kept in another.
  for (const auto& target : world.App().resolveTargetInstance) names.push_back(target.name);
  EXPECT_EQ(names, (std::vector<std::string>{"FirstZero", "SecondZero", "Five"}));
}

// One way for start-up to fail. The object at fault is the last entry of inits, since its Init is
// recorded before the failure; what would have followed must be absent.
struct StopCase {
  const char* name;
  std::function<void(World&)> setup;
  std::vector<std::string> inits;  // the Init lines of frame 0
  std::string error;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StartUpStops : public FrameworkTest, public ::testing::WithParamInterface<StopCase> {};

// After a failed start-up nothing may be recorded in later frames, whether the world is simply
// stepped or a match is asked for.
TEST_P(StartUpStops, NoLoopRuns) {
  const StopCase& c = GetParam();
  c.setup(world);
  // Has to be announced before Load, because the error is logged during loading.
  ExpectError(c.error);
  world.Load();

  ApplicationController& app = world.App();
  EXPECT_FALSE(app.IsInit);
  EXPECT_EQ(InitLines(world.rec.Frame(0)), c.inits);
  EXPECT_EQ(ErrorCount(c.error), 1u);

  StepTo(10);
  // The total equals the count for frame 0 only if no later frame recorded anything.
  EXPECT_EQ(world.rec.Lines().size(), world.rec.Frame(0).size()) << world.rec.Dump();
  EXPECT_EQ(app.CurrentGameState(), GameState::OutsideGamePlay);
  EXPECT_EQ(app.CurrentApplicationState(), ApplicationState::Lobby);
  // A later start is not served either.
  app.StartGame();
  StepTo(12);
  EXPECT_EQ(world.rec.Lines().size(), world.rec.Frame(0).size()) << world.rec.Dump();
}

// The cases fail in turn at the rules, an asset, a component and a resolve target, so the expected
// Init list grows from one entry to six. The duplicate cases show that the second object's Init
// still runs before the error.
INSTANTIATE_TEST_SUITE_P(Framework, StartUpStops,
                         ::testing::Values(StopCase{"TwoAssetsOfOneClass",
                                                    [](World& w) {
                                                      // The new A is appended behind A and B, then swapped
                                                      // with B. With B last, the missing B.Init shows that
                                                      // start-up stopped at the duplicate.
                                                      w.configured.emplace_back(engine::DataAsset::Create<A>());
                                                      std::swap(w.configured[1], w.configured[2]);  // [A, A, B]
                                                    },
                                                    {"Rules.Init", "A.Init", "A.Init"},
                                                    "Exception in A , msg:Duplicate system type: A"},
                                           StopCase{"TwoResolveTargetsOfOneClass",
                                                    [](World& w) { w.targets.Add<R1>(1); },
                                                    {"Rules.Init", "A.Init", "B.Init", "C1.Init", "C2.Init", "R1.Init",
                                                     "R1.Init"},
                                                    "Exception in R1 , msg:Duplicate system type: R1"},
                                           StopCase{"RulesInitThrows",
                                                    [](World& w) { w.rules->throwing.insert("Init"); },
                                                    {"Rules.Init"},
                                                    "Exception in ScriptedGamePlayData , msg:scripted failure in Init"},
                                           StopCase{"AssetInitThrows",
                                                    [](World& w) { w.throwing.insert("B.Init"); },
                                                    {"Rules.Init", "A.Init", "B.Init"},
                                                    "Exception in B , msg:scripted failure in B.Init"},
                                           StopCase{"ComponentInitThrows",
                                                    [](World& w) { w.throwing.insert("C1.Init"); },
                                                    {"Rules.Init", "A.Init", "B.Init", "C1.Init"},
                                                    "Exception in C1 , msg:scripted failure in C1.Init"},
                                           StopCase{"ResolveTargetInitThrows",
                                                    [](World& w) { w.throwing.insert("R1.Init"); },
                                                    {"Rules.Init", "A.Init", "B.Init", "C1.Init", "C2.Init", "R1.Init"},
                                                    "Exception in R1 , msg:scripted failure in R1.Init"}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// The value is set before Load because the clone is made from the asset's state at that time. The
// clone starts with 3, and setting it to 9 must leave the configured asset at 3.
TEST_F(StartUp, AClonesChangesLeaveItsConfiguredAssetAsItWas) {
  world.a->value = 3;
  world.Load();
  A* clone = world.App().GetAssetLifeCycle<A>();
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, world.a);
  EXPECT_EQ(clone->value, 3);
  clone->value = 9;
  EXPECT_EQ(world.a->value, 3);
  EXPECT_EQ(world.App().assetLifeCycleInstances.size(), 2u);
  // The application keeps two lists: this one still refers to the configured assets, while
  // assetLifeCycleInstances holds the clones.
  EXPECT_EQ(world.App().assetLifeCycle[0].Get(), world.a);
}

}  // namespace
}  // namespace frameworktest
