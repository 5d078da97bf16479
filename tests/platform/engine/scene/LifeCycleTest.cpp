// The order of life-cycle hooks around creation, enabling, activation and destruction.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/Transform.h"
#include "tests/platform/engine/scene/RecordedEngineTest.h"
#include "tests/platform/engine/scene/RecordingBehaviour.h"
#include "tests/support/HeadlessEngine.h"

namespace engine {
namespace {

using enginetest::RecordingBehaviour;
using testsupport::HookRecorder;

// One physics step per frame.
constexpr double kDt = 0.02;

// "0: T.Cr T.En 1: T.St" gives {"0: T.Cr", "0: T.En", "1: T.St"}.
std::vector<std::string> Timeline(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string token;
  std::string frame = "0";
  // A token ending in a colon sets the frame for the tokens after it until the next such token.
  // Repeating the same frame, as in "1: T.Af 1: T.Di", changes nothing in the result and merely
  // marks what happened between frames. Tokens are split at blanks, so a recorded note must be one
  // word to be matched.
  while (in >> token) {
    if (token.back() == ':') {
      frame = token.substr(0, token.size() - 1);
    } else {
      out.push_back(frame + ": " + token);
    }
  }
  return out;
}

Routine Endless() {
  for (;;) co_await NextFrame{};
}

// The state one table case works on. Its setup, its changes between frames and its final check
// reach the same nodes and behaviours by name.
struct World {
  HookRecorder rec;  // outlives the engine: World sits in a base before the engine's
  std::map<std::string, Node*> nodes;
  // Refs read null after destruction, so a check may test them. The raw pointers in `nodes` do
  // not, and must not be used once their node is gone.
  std::map<std::string, Ref<RecordingBehaviour>> parts;
  RoutineHandle routine;
  bool flag = false;

  RecordingBehaviour* Add(const std::string& node, const std::string& who, int order = 0, bool record = true) {
    // The node must have been made under this name before, as at() throws for an unknown one.
    // Recording can be turned off for helpers whose hooks would clutter the expected line.
    auto* b = nodes.at(node)->AddComponent<RecordingBehaviour>(record ? &rec : nullptr, who, order);
    parts[who] = b;
    return b;
  }
  Node* MakeNode(const std::string& name, bool active = true, Node* parent = nullptr) {
    Node* n = Node::Create(name, parent != nullptr ? &parent->GetTransform() : nullptr);
    // The state is set before any component is added, so parts put on an inactive node get their
    // first hooks at activation.
    n->SetActive(active);
    nodes[name] = n;
    return n;
  }
};

// One row of the table: what is built, what is changed between frames, how many frames run and
// which lines must result. `check` may be null, but `setup` must be given, because it is called
// without a test.
struct LifeCase {
  const char* name;
  std::function<void(World&)> setup;                          // before f1
  std::map<long long, std::function<void(World&)>> before;  // before frame k
  int frames;
  std::string expected;
  std::function<void(World&)> check;
};

// Google Test finds this by argument-dependent lookup and prints the case by its name instead of
// dumping its bytes.
void PrintTo(const LifeCase& c, std::ostream* os) { *os << c.name; }

std::vector<LifeCase> LifeCases() {
  return {
      {"AddedToActiveNode",
       [](World& w) {
         // On an active node Cr and En run inside AddComponent, still at frame 0. St waits for f1,
         // where it comes ahead of the other hooks.
         w.MakeNode("n");
         w.Add("n", "T");
       },
       {},
       2,
       "0: T.Cr T.En 1: T.St T.Ph T.Fr T.Af 2: T.Ph T.Fr T.Af",
       nullptr},
      {"BuiltDisabledEnabledBeforeF3",
       [](World& w) {
         // On a node that is already active AddComponent would send En at once. Inside the scene's
         // builder the component can be disabled first, so it gets Cr at frame 0 but no En until
         // it is enabled after f2.
         SceneManager::Register("EngineTest.LifeBuiltDisabled", [&w](Scene&) {
           w.MakeNode("n");
           w.Add("n", "T")->SetEnabled(false);
         });
         SceneManager::Load("EngineTest.LifeBuiltDisabled");
       },
       {{3, [](World& w) { w.parts["T"]->SetEnabled(true); }}},
       3,
       "0: T.Cr 2: T.En 3: T.St T.Ph T.Fr T.Af",
       nullptr},
      {"InactiveNodeActivatedBeforeF3",
       [](World& w) {
         // An inactive node holds back even Cr. Both hooks come with the activation, which is made
         // before f3 and is therefore stamped with frame 2.
         w.MakeNode("n", false);
         w.Add("n", "T");
       },
       {{3, [](World& w) { w.nodes["n"]->SetActive(true); }}},
       3,
       "2: T.Cr T.En 3: T.St T.Ph T.Fr T.Af",
       nullptr},
      {"DisabledBeforeF2EnabledBeforeF4",
       [](World& w) {
         // St is missing in f4: a behaviour that has started once gets En again after re-enabling,
         // but no second St.
         w.MakeNode("n");
         w.Add("n", "T");
       },
       {{2, [](World& w) { w.parts["T"]->SetEnabled(false); }}, {4, [](World& w) { w.parts["T"]->SetEnabled(true); }}},
       4,
       "0: T.Cr T.En 1: T.St T.Ph T.Fr T.Af 1: T.Di 3: T.En 4: T.Ph T.Fr T.Af",
       nullptr},
      {"NodeDeactivatedAndReactivated",
       [](World& w) {
         w.MakeNode("n");
         // Deactivating the node ends the routine for good. Reactivating brings back the hooks but
         // not the routine, which the check confirms.
         w.routine = w.Add("n", "T")->StartRoutine(Endless());
       },
       {{2, [](World& w) { w.nodes["n"]->SetActive(false); }}, {3, [](World& w) { w.nodes["n"]->SetActive(true); }}},
       3,
       "0: T.Cr T.En 1: T.St T.Ph T.Fr T.Af 1: T.Di 2: T.En 3: T.Ph T.Fr T.Af",
       [](World& w) { EXPECT_FALSE(w.routine.Running()); }},
      {"ActivatedFromAnotherOnFrame",
       [](World& w) {
         w.MakeNode("n", false);
         w.Add("n", "T");
         w.MakeNode("other");
         // T becomes active in the middle of the OnFrame pass of f3. It still gets St and Af in
         // that frame, but Ph and Fr begin in f4.
         w.Add("other", "O", 0, false)->react = [&w](RecordingBehaviour&, const std::string& hook) {
           if (hook == "Fr" && Time::FrameCount() == 3) {
             w.nodes["n"]->SetActive(true);
             w.rec.Note("activated");
           }
         };
       },
       {},
       4,
       "3: T.Cr T.En activated 3: T.St T.Af 4: T.Ph T.Fr T.Af",
       nullptr},
      {"CreatedAndDestroyedInOnFrame",
       [](World& w) {
         w.MakeNode("other");
         w.Add("other", "O", 0, false)->react = [&w](RecordingBehaviour&, const std::string& hook) {
           if (hook == "Fr" && Time::FrameCount() == 2) {
             w.MakeNode("n");
             w.Add("n", "T");
             // The destruction is queued, so "queued" is noted before Di and De. T leaves at the
             // end of the same frame without ever getting St.
             Destroy(w.nodes["n"]);
             w.rec.Note("queued");
           }
         };
       },
       {},
       3,
       "2: T.Cr T.En queued 2: T.Di T.De",
       nullptr},
      {"CreatedInactiveThenDestroyed",
       [](World& w) {
         w.MakeNode("n", false);
         w.Add("n", "T");
         // T was never activated, so it has received no Cr and gets no Di or De either. Its Ref
         // must read null all the same.
         Destroy(w.nodes["n"]);
       },
       {},
       2,
       "",
       [](World& w) { EXPECT_FALSE(w.parts["T"]); }},
      {"DestroyedInF2AfterItsOnFrame",
       [](World& w) {
         w.MakeNode("n");
         w.Add("n", "T");
         w.MakeNode("other");
         // Order 10 puts this reaction after T's OnFrame, so T still has Fr in f2 but loses Af.
         // The reaction to Af reads the Ref between the Destroy call and the destroy pass, where
         // it must still be non-null.
         w.Add("other", "O", 10, false)->react = [&w](RecordingBehaviour&, const std::string& hook) {
           if (Time::FrameCount() != 2) return;
           if (hook == "Fr") Destroy(w.nodes["n"]);
           if (hook == "Af") w.flag = static_cast<bool>(w.parts["T"]);
         };
       },
       {},
       3,
       "0: T.Cr T.En 1: T.St T.Ph T.Fr T.Af 2: T.Ph T.Fr T.Di T.De",
       [](World& w) {
         EXPECT_TRUE(w.flag) << "the Ref read null before the destroy pass";
         EXPECT_FALSE(w.parts["T"]);
       }},
      {"DestroyImmediate",
       [](World& w) {
         w.MakeNode("n");
         w.Add("n", "T");
       },
       {{2,
         [](World& w) {
           // Di and De are both sent before the call returns, which is why they precede
           // "returned". The flag is taken right after it to show that the Ref is already null.
           DestroyImmediate(w.parts["T"].Get());
           w.flag = !w.parts["T"];
           w.rec.Note("returned");
         }}},
       2,
       "0: T.Cr T.En 1: T.St T.Ph T.Fr T.Af 1: T.Di T.De returned",
       [](World& w) { EXPECT_TRUE(w.flag) << "the Ref was not null at once"; }},
      {"ExecutionOrderBeatsCreationOrder",
       [](World& w) {
         // Keeps the node inactive while both parts are added, so they are created in one batch
         // that can be sorted by order. On an active node X would get its Cr during its own
         // AddComponent, ahead of Y.
         w.MakeNode("n", false);
         w.Add("n", "X", 10);
         w.Add("n", "Y", -10);
         w.nodes["n"]->SetActive(true);
       },
       {},
       2,
       "0: Y.Cr Y.En X.Cr X.En 1: Y.St X.St Y.Ph X.Ph Y.Fr X.Fr Y.Af X.Af 2: Y.Ph X.Ph Y.Fr X.Fr Y.Af X.Af",
       nullptr},
      {"ParentBeforeChild",
       [](World& w) {
         Node* parent = w.MakeNode("p", false);
         // The child is active itself but lies under an inactive parent, so its hooks wait until
         // the parent is activated.
         w.MakeNode("c", true, parent);
         // The child's component is made first: the hierarchy decides, not the making.
         w.Add("c", "C");
         w.Add("p", "P");
         parent->SetActive(true);
       },
       {},
       2,
       "0: P.Cr P.En C.Cr C.En 1: P.St C.St P.Ph C.Ph P.Fr C.Fr P.Af C.Af 2: P.Ph C.Ph P.Fr C.Fr P.Af C.Af",
       nullptr},
      {"HookActivatingAnotherNodeMidBatch",
       [](World& w) {
         // B's hooks switch m (more parts than n) on and off in the middle of n's batch; C, after B,
         // must still follow.
         w.MakeNode("n", false);
         w.MakeNode("m", false);
         w.Add("n", "A", -10);
         // The reaction runs inside the batch of n, so the hooks of m are nested between B's hook
         // and C's.
         w.Add("n", "B")->react = [&w](RecordingBehaviour&, const std::string& hook) {
           if (hook == "En") w.nodes["m"]->SetActive(true);
           if (hook == "Di") w.nodes["m"]->SetActive(false);
         };
         w.Add("n", "C", 10);
         for (const char* who : {"M", "N", "O"}) w.Add("m", who);
         w.nodes["n"]->SetActive(true);
         // Off and on again: the second round has Di and En for the six parts but no Cr, which is
         // sent once per behaviour. All of it happens in the setup, so the case needs no frame.
         w.nodes["n"]->SetActive(false);
         w.nodes["n"]->SetActive(true);
       },
       {},
       0,
       "0: A.Cr A.En B.Cr B.En M.Cr M.En N.Cr N.En O.Cr O.En C.Cr C.En A.Di B.Di M.Di N.Di O.Di C.Di "
       "A.En B.En M.En N.En O.En C.En",
       nullptr},
      {"ParentBeforeChildMadeInOrder",
       [](World& w) {
         // The counterpart to the case with the child's part made first. Creation order and
         // hierarchy agree here, and the result must be the same.
         Node* parent = w.MakeNode("p", false);
         w.Add("p", "P");
         w.MakeNode("c", true, parent);
         w.Add("c", "C");
         parent->SetActive(true);
       },
       {},
       1,
       "0: P.Cr P.En C.Cr C.En 1: P.St C.St P.Ph C.Ph P.Fr C.Fr P.Af C.Af",
       nullptr},
  };
}

// Holds the World in a base class because bases are built in the order they are listed and
// destroyed in reverse. Listed before the engine fixture, the recorder is still there when the
// engine's teardown sends its last hooks.
struct WorldHolder {
  World w;
};

class LifeCycleTable : public WorldHolder,
                       public testsupport::HeadlessEngineTest,
                       public ::testing::WithParamInterface<LifeCase> {};

TEST_P(LifeCycleTable, HooksRunInOrder) {
  const LifeCase& c = GetParam();
  c.setup(w);
  for (int frame = 1; frame <= c.frames; ++frame) {
    // Changes for frame k are made after frame k - 1 has ended, so the recorder stamps them with k
    // - 1. That is why an entry for 3 shows up under "2:" in the expected text.
    auto it = c.before.find(frame);
    if (it != c.before.end()) it->second(w);
    Step(kDt);
  }
  EXPECT_EQ(w.rec.Lines(), Timeline(c.expected)) << w.rec.Dump();
  if (c.check) c.check(w);
}

// The case names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Engine, LifeCycleTable, ::testing::ValuesIn(LifeCases()),
                         [](const ::testing::TestParamInfo<LifeCase>& info) { return std::string(info.param.name); });

class Thrower : public Cloneable<Thrower, Behaviour> {
 protected:
  void OnFrame() override { throw Error("boom"); }
};

using LifeCycle = enginetest::RecordedEngineTest;

// The thrower fails in both frames, and each failure gives one logged error with type and hook. B
// sits on the same node and still gets OnFrame in f2, so neither the pass nor later frames are cut
// short.
TEST_F(LifeCycle, ThrowingHookIsLoggedWithTypeAndHookAndThePassGoesOn) {
  Node* n = Node::Create("n");
  n->AddComponent<Thrower>();
  n->AddComponent<RecordingBehaviour>(&rec, "B");
  ExpectError("Exception in Thrower.OnFrame");

  Step(kDt);
  Step(kDt);

  EXPECT_EQ(ErrorCount("Exception in Thrower.OnFrame"), 2u);
  EXPECT_EQ(ErrorCount("boom"), 2u);
  EXPECT_TRUE(rec.Contains("2: B.Fr")) << rec.Dump();
}

struct DelayCase {
  const char* name;
  int callBeforeFrame;  // Destroy(node, 0.5) is called before this frame of the case (dt 0.25)
  double timeScale;
  long long destroyedIn;  // frame of the case
};

// The delay of 0.5 runs in scaled time from the call. Called before the first frame, it is used up
// after 2 x 0.25, in frame 2. Called one frame later, it ends in frame 3. At half speed a frame
// adds 0.125, so it takes until frame 4.
TEST_F(LifeCycle, DelayedDestroyWaitsForTheFrameInWhichTheScaledDelayRanOut) {
  const std::vector<DelayCase> cases = {
      {"from f0", 1, 1.0, 2},
      {"from f1", 2, 1.0, 3},
      {"half speed", 1, 0.5, 4},
  };
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(c.name);
    rec.Clear();
    Node* n = Node::Create("n");
    Ref<RecordingBehaviour> b = n->AddComponent<RecordingBehaviour>(&rec, "T");
    Node* watcher = Node::Create("watcher");
    // The watcher's own hooks are not recorded. It writes a note in OnAfterFrame for as long as
    // the Ref is non-null, which shows that the node outlasts the hooks of its last frame. The
    // lambda refers to locals of this turn, so the watcher is destroyed before the turn ends.
    watcher->AddComponent<RecordingBehaviour>(nullptr, "W")->react = [&](RecordingBehaviour&, const std::string& hook) {
      if (hook == "Af" && b) rec.Note("alive");
    };
    Time::SetTimeScale(c.timeScale);
    const long long start = Frame();
    long long gone = 0;
    // The bound of 8 ends the loop if the node never goes. `gone` then stays 0 and the comparison
    // below fails.
    for (int frame = 1; frame <= 8 && gone == 0; ++frame) {
      if (frame == c.callBeforeFrame) Destroy(n, 0.5);
      Step(0.25);
      if (!b) gone = Frame() - start;
    }
    EXPECT_EQ(gone, c.destroyedIn);
    // Its Ref reads non-null through the frame's hooks; it goes at that frame's destroy pass.
    const std::string last = std::to_string(start + c.destroyedIn);
    // Together with the next check: in its last frame the node is seen alive by OnAfterFrame and
    // then gets De.
    EXPECT_TRUE(rec.Contains(last + ": alive")) << rec.Dump();
    EXPECT_TRUE(rec.Contains(last + ": T.De")) << rec.Dump();
    EXPECT_EQ(rec.Of("T").back(), "De");
    DestroyImmediate(watcher);
    Time::SetTimeScale(1.0);
  }
}

// The first call decides the time. With 0.25 and then 1.0 the node goes in the first frame and not
// in the fourth, and no later request sends the hooks a second time.
TEST_F(LifeCycle, SecondDestroyIsANoOp) {
  struct Case {
    double first;
    double second;
    long long destroyedIn;
  };
  const std::vector<Case> cases = {{0.0, 0.0, 1}, {0.5, 0.5, 2}, {0.25, 1.0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    rec.Clear();
    Node* n = Node::Create("n");
    Ref<RecordingBehaviour> b = n->AddComponent<RecordingBehaviour>(&rec, "T");
    const long long start = Frame();
    Destroy(n, c.first);
    Destroy(n, c.second);
    // Also asks for the component itself, which is about to go with its node. It still exists
    // here, because even a delay of 0 is carried out in the next frame.
    Destroy(b.Get(), c.second);
    // Six frames cover 1.5 s, past the longest delay of 1.0, so a second destruction would have
    // time to show.
    StepFrames(6, 0.25);
    EXPECT_FALSE(b);
    const auto hooks = rec.Of("T", true);
    // The entries carry absolute frames. The third case begins at frame 12 after two cases of six
    // frames, so it expects "f13:De" exactly once.
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "f" + std::to_string(start + c.destroyedIn) + ":De"), 1)
        << rec.Dump();
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "f" + std::to_string(start + c.destroyedIn) + ":Di"), 1);
    EXPECT_EQ(rec.Of("T").back(), "De");
  }
}

Routine DestroysItsHostsNode(RecordingBehaviour* host, HookRecorder* rec) {
  // Runs in the routine's first step, so the host is destroyed while its own StartRoutine call is
  // still in progress. The next line still reads the host, which must therefore outlast that call.
  DestroyImmediate(&host->GetNode());
  rec->Note("after " + host->Who());
  // Makes the function a coroutine, as it contains no await.
  co_return;
}

// The triggers run between frames, and the node is destroyed from inside a call on its own
// behaviour. The object has to stay readable until that call returns, yet the node's Ref must read
// null right after the trigger.
TEST_F(LifeCycle, HookThatDestroysItsOwnNodeAtOnceOutsideAFrameIsSafe) {
  struct Case {
    const char* name;
    const char* hook;                                   // the hook that destroys its node, if any
    std::function<void(RecordingBehaviour&)> trigger;  // what calls it, between frames
  };
  const std::vector<Case> cases = {
      {"OnDisable from SetEnabled", "Di", [](RecordingBehaviour& b) { b.SetEnabled(false); }},
      {"OnEnable from SetEnabled", "En",
       [](RecordingBehaviour& b) {
         // Disabling first sends Di, which the reaction ignores in this case because it waits for
         // "En". The second call then sends the hook that destroys the node.
         b.SetEnabled(false);
         b.SetEnabled(true);
       }},
      {"OnDisable from DestroyImmediate of the component", "Di", [](RecordingBehaviour& b) { DestroyImmediate(&b); }},
      {"OnDisable from DestroyImmediate of the node", "Di",
       [](RecordingBehaviour& b) { DestroyImmediate(&b.GetNode()); }},
      {"first step of a routine", "",
       [this](RecordingBehaviour& b) { b.StartRoutine(DestroysItsHostsNode(&b, &rec)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.Clear();
    Node* n = Node::Create("n");
    Ref<Node> node = n;
    RecordingBehaviour* b = n->AddComponent<RecordingBehaviour>(&rec, "T");
    // The first hooks and the start are over before the reaction is installed, so the En of the
    // creation does not set it off.
    Step(kDt);
    const std::string hook = c.hook;
    b->react = [this, hook](RecordingBehaviour& self, const std::string& h) {
      // The routine case has an empty hook name, and there the routine does the destroying instead
      // of the reaction.
      if (h != hook || hook.empty()) return;
      DestroyImmediate(&self.GetNode());
      rec.Note("after " + self.Who());  // the hook may still read its own object
    };
    c.trigger(*b);
    EXPECT_FALSE(node);
    const auto hooks = rec.Of("T");
    // In some cases two destructions overlap, one from the trigger and one from the hook. De must
    // still be sent once.
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "De"), 1) << rec.Dump();
    EXPECT_TRUE(rec.Contains(std::to_string(Frame()) + ": after T")) << rec.Dump();
  }
}

// Both ways of destroying are tried on the transform, and each logs one error, which gives 2. The
// node and its transform must still be there after the next frame.
TEST_F(LifeCycle, DestroyingATransformLogsAndDoesNothing) {
  Node* n = Node::Create("n");
  Ref<Node> ref = n;
  ExpectError("Destroying the transform component is not permitted");

  Destroy(&n->GetTransform());
  DestroyImmediate(&n->GetTransform());
  Step(kDt);

  EXPECT_EQ(ErrorCount("Destroying the transform component is not permitted"), 2u);
  ASSERT_TRUE(ref);
  EXPECT_FALSE(n->GetTransform().IsDestroyed());
}

// Records only its frame hook; the other per-frame hooks are the engine's empty ones.
class FrameOnly : public Cloneable<FrameOnly, Behaviour> {
 public:
  FrameOnly(HookRecorder* recorder, std::string who, int order) : recorder_(recorder), who_(std::move(who)), order_(order) {}
  int ExecutionOrder() const override { return order_; }

 protected:
  void OnFrame() override { recorder_->Record(who_, "Fr"); }

 private:
  HookRecorder* recorder_;
  std::string who_;
  int order_;
};

class Hookless : public Cloneable<Hookless, Behaviour> {
 public:
  explicit Hookless(int order) : order_(order) {}
  int ExecutionOrder() const override { return order_; }

 private:
  int order_;
};

TEST_F(LifeCycle, BehavioursWithoutSomeHooksKeepThePassOrderAsTheyComeAndGo) {
  Node* n = Node::Create("n");
  n->AddComponent<Hookless>(-1);
  n->AddComponent<RecordingBehaviour>(&rec, "A", 0);
  Ref<Hookless> idle = n->AddComponent<Hookless>(1);
  n->AddComponent<FrameOnly>(&rec, "F", 2);
  n->AddComponent<RecordingBehaviour>(&rec, "Z", 3)->react = [&](RecordingBehaviour&, const std::string& hook) {
    if (hook != "Af") return;
    if (Time::FrameCount() == 2) {
      Destroy(idle.Get());
      n->AddComponent<FrameOnly>(&rec, "G", 1);
    }
    if (Time::FrameCount() == 3) n->AddComponent<RecordingBehaviour>(&rec, "B", 1);
  };

  StepFrames(5, kDt);

  EXPECT_EQ(rec.Lines(), Timeline("0: A.Cr A.En Z.Cr Z.En "
                                  "1: A.St Z.St A.Ph Z.Ph A.Fr F.Fr Z.Fr A.Af Z.Af "
                                  "2: A.Ph Z.Ph A.Fr F.Fr Z.Fr A.Af Z.Af "
                                  "3: A.Ph Z.Ph A.Fr G.Fr F.Fr Z.Fr A.Af Z.Af B.Cr B.En "
                                  "4: B.St A.Ph B.Ph Z.Ph A.Fr G.Fr B.Fr F.Fr Z.Fr A.Af B.Af Z.Af "
                                  "5: A.Ph B.Ph Z.Ph A.Fr G.Fr B.Fr F.Fr Z.Fr A.Af B.Af Z.Af"))
      << rec.Dump();
  EXPECT_FALSE(idle);
}

TEST_F(LifeCycle, ChangesDuringAPassAreSafe) {
  Node* a = Node::Create("a");
  Node* later = Node::Create("later");
  Node* gone = Node::Create("gone");
  Node* sleeper = Node::Create("sleeper");
  sleeper->SetActive(false);
  // S has order 1, behind A, so its place in the running pass has not been reached when A
  // activates it. Even so, its first Fr comes in f3.
  sleeper->AddComponent<RecordingBehaviour>(&rec, "S", 1);
  Ref<RecordingBehaviour> queued = later->AddComponent<RecordingBehaviour>(&rec, "Q", 5);
  Ref<RecordingBehaviour> immediate = gone->AddComponent<RecordingBehaviour>(&rec, "I", 5);
  later->AddComponent<RecordingBehaviour>(&rec, "Z", 10);
  a->AddComponent<RecordingBehaviour>(&rec, "A")->react = [&](RecordingBehaviour&, const std::string& hook) {
    if (hook != "Fr" || Time::FrameCount() != 2) return;
    Destroy(queued.Get());
    DestroyImmediate(gone);
    sleeper->SetActive(true);
    // Order -5 puts N ahead of A, where the pass has already been. It gets no Fr in f2, but its St
    // and Af come before those of S, and from f3 on it leads each phase.
    a->AddComponent<RecordingBehaviour>(&rec, "N", -5);
  };

  StepFrames(3, kDt);

  // Q is queued: no more frame hooks, gone at the destroy pass; I is gone at once; S and N start in the
  // after-frame phase.
  EXPECT_EQ(rec.Lines(), Timeline("0: Q.Cr Q.En I.Cr I.En Z.Cr Z.En A.Cr A.En "
                                  "1: A.St Q.St I.St Z.St A.Ph Q.Ph I.Ph Z.Ph A.Fr Q.Fr I.Fr Z.Fr A.Af Q.Af I.Af Z.Af "
                                  "2: A.Ph Q.Ph I.Ph Z.Ph A.Fr I.Di I.De S.Cr S.En N.Cr N.En Z.Fr N.St S.St "
                                  "N.Af A.Af S.Af Z.Af Q.Di Q.De "
                                  "3: N.Ph A.Ph S.Ph Z.Ph N.Fr A.Fr S.Fr Z.Fr N.Af A.Af S.Af Z.Af"))
      << rec.Dump();
  EXPECT_FALSE(queued);
  EXPECT_FALSE(immediate);
}

}  // namespace
}  // namespace engine
