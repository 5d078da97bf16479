// UI events: persistent listeners run first and bind through the type registry; run-time listeners follow
// in order, are removed by token, and RemoveAllListeners leaves the persistent ones.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/TypeRegistry.h"
#include "platform/engine/scene/Node.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/controls/UiEvent.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Label.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"

namespace {

using testsupport::UiBuild;
using testsupport::UiPlace;

// Records each call as text, so one list shows which handler ran and with what argument. The three
// handlers cover no argument, a number and a flag.
class Target : public engine::Cloneable<Target, engine::Behaviour> {
 public:
  std::vector<std::string> calls;
  void OnPing() { calls.push_back("ping"); }
  void OnNumber(int n) { calls.push_back("number " + std::to_string(n)); }
  void OnFlag(bool on) { calls.push_back(on ? "flag on" : "flag off"); }
};

class UiEvents : public testsupport::HeadlessEngineTest {
 protected:
  UiEvents() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    // The registry is global and outlives each test, so the type is added only by the first
    // fixture that does not find it.
    if (registry.Find<Target>() == nullptr) {
      registry.Add<Target>("Test.Target").Handler("OnPing", &Target::OnPing).Handler("OnNumber", &Target::OnNumber).Handler(
          "OnFlag", &Target::OnFlag);
    }
    // A new node for each test means calls starts out empty.
    target = engine::Node::Create("target")->AddComponent<Target>();
  }
  Target* target;
};

TEST_F(UiEvents, PersistentListenersRunFirstThenRunTimeOnesInOrder) {
  ui::UiEvent<> e;
  std::vector<std::string> order;
  e.AddListener([&] { order.push_back("first"); });
  // Added after a run-time listener on purpose, so that the two kinds are mixed at registration.
  e.AddPersistentListener(target, "OnPing");
  const int second = e.AddListener([&] { order.push_back("second"); });
  e.AddListener([&] { order.push_back("third"); });
  // The token from AddListener picks out the middle listener; the other two must keep their order.
  e.RemoveListener(second);
  e.Invoke();
  EXPECT_EQ(target->calls, std::vector<std::string>{"ping"});
  EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
  e.RemoveAllListeners();
  e.Invoke();
  // The persistent listener ran a second time, while order still has its two entries from the
  // first Invoke.
  EXPECT_EQ(target->calls.size(), 2u);
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(UiEvents, PersistentListenersTakeAConstantOrTheEventsArgument) {
  ui::UiEvent<bool> e;
  e.AddPersistentListener(target, "onflag");  // handler names ignore case
  // The constant 7 replaces the event's own argument, which is how a handler taking a number can
  // hang on an event that carries a bool.
  e.AddPersistentListener(target, "OnNumber", engine::Value(7));
  e.Invoke(true);
  EXPECT_EQ(target->calls, (std::vector<std::string>{"flag on", "number 7"}));
}

TEST_F(UiEvents, APersistentListenerCanBeAPropertySetter) {
  ui::Label* label = UiBuild::Label("Label", UiBuild::Canvas("Canvas"), UiPlace::Centre(100, 50), "before");
  ui::UiEvent<std::string> e;
  // "text" is a property of the label and not a method; the event's string is handed to its
  // setter.
  e.AddPersistentListener(label, "text");
  e.Invoke("after");
  EXPECT_EQ(label->Text(), "after");
}

TEST_F(UiEvents, AListenersExceptionEndsTheCall) {
  ui::UiEvent<> e;
  int after = 0;
  // The exception passes through Invoke to the caller, so the listener added after this one does
  // not run.
  e.AddListener([] { throw engine::Error("boom"); });
  e.AddListener([&] { ++after; });
  EXPECT_THROW(e.Invoke(), engine::Error);
  EXPECT_EQ(after, 0);
  ui::UiEvent<> bad;
  // An unknown handler name is accepted here and throws only when the event is invoked.
  bad.AddPersistentListener(target, "NoSuchHandler");
  EXPECT_THROW(bad.Invoke(), engine::Error);
}

TEST_F(UiEvents, CopiesKeepPersistentListenersOnly) {
  ui::UiEvent<> e;
  int runtime = 0;
  e.AddPersistentListener(target, "OnPing");
  e.AddListener([&] { ++runtime; });
  // The copy takes the persistent binding, so the target is called once, but leaves the run-time
  // lambda behind.
  ui::UiEvent<> copy(e);
  copy.Invoke();
  EXPECT_EQ(target->calls.size(), 1u);
  EXPECT_EQ(runtime, 0);
}

TEST_F(UiEvents, EventsAreReachedByNameThroughTheRegistry) {
  engine::Node* canvas = UiBuild::Canvas("Canvas");
  ui::Toggle* toggle = UiBuild::Toggle("T", canvas, UiPlace::Centre(100, 100));
  const engine::PropertyInfo* p = engine::TypeRegistry::Global().FindProperty(*toggle, "onValueChanged");
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->kind, engine::ValueKind::Event);
  // This is an untyped view of the toggle's own event: a listener added here hears the toggle
  // change, and values invoked here reach that listener.
  engine::EventAccess* access = p->event(*toggle);
  ASSERT_NE(access, nullptr);
  EXPECT_EQ(access->ArgumentKinds(), std::vector<engine::ValueKind>{engine::ValueKind::Bool});
  std::vector<engine::Value> seen;
  const int token = access->AddValueListener([&](const std::vector<engine::Value>& args) { seen = args; });
  toggle->SetIsOn(true);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], engine::Value(true));
  // A number does not match the event's bool, so the call is refused by its return value, without
  // an exception. The next line shows that a matching value goes through.
  EXPECT_FALSE(access->InvokeValues({engine::Value(3)}));
  EXPECT_TRUE(access->InvokeValues({engine::Value(false)}));
  EXPECT_EQ(seen[0], engine::Value(false));
  access->RemoveValueListener(token);
  // Invoked with true while seen holds false, so a listener that was still attached would change
  // the result.
  toggle->onValueChanged.Invoke(true);
  EXPECT_EQ(seen[0], engine::Value(false));
}

TEST_F(UiEvents, TheRegistryNamesTheToolkitsTypesAsTheEngines) {
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  const engine::TypeInfo* image = registry.Find("UI.Image");
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->isEngineType);
  engine::Node* node = engine::Node::CreateUI("added");
  engine::Object* added = image->addToNode(*node);
  // The registry hands back a general object; the cast proves that the name "UI.Image" creates the
  // toolkit's own image class.
  ASSERT_NE(dynamic_cast<ui::Image*>(added), nullptr);
  const engine::PropertyInfo* color = registry.FindProperty(*added, "color");
  ASSERT_NE(color, nullptr);
  // The colour is set by property name and read back through the typed getter, so both must reach
  // the same value.
  EXPECT_TRUE(color->set(*added, engine::Value(engine::Color::Red())));
  EXPECT_EQ(dynamic_cast<ui::Image*>(added)->Color(), engine::Color::Red());
  EXPECT_NE(registry.FindProperty(*added, "enabled"), nullptr);
  const engine::TypeInfo* gradient = registry.Find("UI.Gradient");
  ASSERT_NE(gradient, nullptr);
  EXPECT_NE(gradient->FindProperty("Vertex1"), nullptr);
  // Both spellings give the same entry, since property names ignore case.
  EXPECT_EQ(gradient->FindProperty("vertex2"), gradient->FindProperty("Vertex2"));
  EXPECT_NE(registry.Find("UI.LocalizedText")->FindProperty("term"), nullptr);
  const engine::TypeInfo* rect = registry.Find("UI.RectTransform");
  ASSERT_NE(rect, nullptr);
  for (const char* name : {"anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition", "offsetMin", "offsetMax"}) {
    EXPECT_NE(rect->FindProperty(name), nullptr) << name;
  }
  // An event is listed among the properties and told apart by its kind.
  EXPECT_EQ(registry.Find("UI.Button")->FindProperty("onClick")->kind, engine::ValueKind::Event);
}

}  // namespace
