#include "tests/support/PageFixtures.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "content/load/ContentErrors.h"
#include "content/load/ContentRefs.h"
#include "content/load/GameContent.h"
#include "content/load/JsonRecord.h"
#include "content/load/LoadContext.h"
#include "content/load/PageAssetReader.h"
#include "content/load/PageAssetValidator.h"
#include "content/ui/UIRootTemplate.h"
#include "pages/element/ViewElement.h"
#include "pages/element/ViewElementGroup.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/AnimatorController.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphic/Image.h"
#include "tests/support/RecordingLifeCycle.h"
#include "tests/support/UiBuild.h"

namespace testsupport {
namespace {

using pages::ViewElement;
using Transition = ViewElement::TransitionType;

// A controller with "In" and, unless `withOut` is off, "Out"; the out clip lasts `outLength`.
std::string ControllerJson(bool withOut, float outLength, bool twoOutClips) {
  std::string states = R"({"name": "Idle"}, {"name": "In", "clip": "Panel_In"}, {"name": "Disable", "behaviours": ["ViewStateBehaviour"]})";
  if (withOut) states += R"(, {"name": "Out", "clip": "Panel_Out"})";
  std::string clips = R"({"name": "Panel_In", "length": 0.5, "curves": []}, {"name": "Panel_Out", "length": )" +
                      std::to_string(outLength) + R"(, "curves": []})";
  if (twoOutClips) clips += R"(, {"name": "Panel_Out_Slow", "length": 1, "curves": []})";
  return R"({"$type": "AnimatorController", "parameters": [{"name": "IsLoop", "type": "Bool"}, {"name": "Out", "type": "Trigger"}],
    "defaultState": "Idle", "states": [)" + states + R"(],
    "transitions": [)" + std::string(withOut ? R"({"fromAny": true, "to": "Out", "conditions": [{"mode": "If", "parameter": "Out"}]})" : "") + R"(],
    "clips": [)" + clips + "]}";
}

ViewElement* Element(engine::Node& root, Transition transition, bool unique = false) {
  auto* element = root.AddComponent<ViewElement>();
  element->transition = transition;
  element->IsUnique = unique;
  return element;
}

void Record(engine::Node& node) { node.AddComponent<RecordingLifeCycle>(); }

void DefineAnimator(const std::string& name, bool withOut, float outLength, bool twoOutClips,
                    ViewElement::AnimatorTransitionType type) {
  ui::AnimatorController* controller = ui::AnimatorController::FromJson(ControllerJson(withOut, outLength, twoOutClips), name);
  engine::Template::Define(
      name,
      [controller, type](engine::Node& root) {
        Element(root, Transition::Animator)->animatorTransitionType = type;
        root.AddComponent<ui::Animator>()->SetController(controller);
        Record(root);
      },
      true);
}

void Define(const std::string& name, const engine::Template::Builder& builder) { engine::Template::Define(name, builder, true); }

}  // namespace

void PageFixtures::Define() {
  content::UIRootTemplate::Define();
  if (engine::Template::Find("fixture/Row") != nullptr) return;
  using Type = ViewElement::AnimatorTransitionType;
  DefineAnimator("fixture/Animator", true, 0.3f, false, Type::Direct);
  DefineAnimator("fixture/AnimatorNoOut", false, 0.3f, false, Type::Direct);
  DefineAnimator("fixture/AnimatorTrigger", true, 0.3f, false, Type::Trigger);
  DefineAnimator("fixture/AnimatorLongOut", true, 3.0f, false, Type::Direct);
  DefineAnimator("fixture/AnimatorTwoOut", true, 0.3f, true, Type::Direct);
  testsupport::Define("fixture/CanvasGroupAlpha", [](engine::Node& root) {
    Element(root, Transition::CanvasGroupAlpha);
    root.AddComponent<ui::CanvasGroup>();
    Record(root);
  });
  testsupport::Define("fixture/NoCanvasGroup", [](engine::Node& root) {
    Element(root, Transition::CanvasGroupAlpha);
    Record(root);
  });
  testsupport::Define("fixture/ActiveSwitch", [](engine::Node& root) {
    Element(root, Transition::ActiveSwitch);
    Record(root);
  });
  testsupport::Define("fixture/Custom", [](engine::Node& root) {
    ViewElement* element = Element(root, Transition::Custom);
    auto* scripted = root.AddComponent<ScriptedTransition>();
    element->OnShowHandle = {engine::Ref<engine::Component>(scripted)};
    element->OnLeaveHandle = {engine::Ref<engine::Component>(scripted)};
    Record(root);
  });
  testsupport::Define("fixture/UniquePanel", [](engine::Node& root) {
    Element(root, Transition::ActiveSwitch, true);
    root.AddComponent<PanelInjectableA>();
    root.AddComponent<PanelInjectableB>();
    Record(root);
    engine::Node::CreateUI("Inner", &root.GetTransform())->AddComponent<PanelInjectableC>();
  });
  testsupport::Define("fixture/UniqueState", [](engine::Node& root) {
    Element(root, Transition::ActiveSwitch, true);
    root.AddComponent<PanelInjectableD>();
    Record(root);
  });
  testsupport::Define("fixture/UniqueOther", [](engine::Node& root) {
    Element(root, Transition::ActiveSwitch, true);
    root.AddComponent<PanelInjectableA>();
    Record(root);
  });
  testsupport::Define("fixture/Row", [](engine::Node& root) {
    Element(root, Transition::ActiveSwitch);
    engine::RectTransform* rect = root.GetRectTransform();
    UiBuild::Place(*rect, UiPlace::Centre(300.0f, 100.0f));
    root.AddComponent<ui::Image>();
    Record(root);
    UiBuild::Image("Shade", &root, UiPlace::Stretch())->raycastTarget = false;
    UiBuild::Button("Button", &root, UiPlace::Centre(100.0f, 50.0f));
  });
  testsupport::Define("fixture/Group", [](engine::Node& root) {
    Element(root, Transition::ActiveSwitch);
    root.AddComponent<pages::ViewElementGroup>();
    Record(root);
    engine::Node* a = engine::Node::CreateUI("ChildA", &root.GetTransform());
    Element(*a, Transition::ActiveSwitch);
    Record(*a);
    engine::Node* inner = engine::Node::CreateUI("Inner", &root.GetTransform());
    Element(*inner, Transition::ActiveSwitch);
    inner->AddComponent<pages::ViewElementGroup>();
    Record(*inner);
    engine::Node* b = engine::Node::CreateUI("ChildB", &inner->GetTransform());
    Element(*b, Transition::CanvasGroupAlpha)->canvasOutTime = 0.6f;
    b->AddComponent<ui::CanvasGroup>();
    Record(*b);
  });
  testsupport::Define("fixture/ManualGroup", [](engine::Node& root) {
    Element(root, Transition::ActiveSwitch);
    root.AddComponent<pages::ViewElementGroup>()->OnlyManualMode = true;
    Record(root);
  });
  testsupport::Define("fixture/Failing", [](engine::Node& root) {
    Element(root, Transition::ActiveSwitch);
    root.AddComponent<ThrowingLifeCycle>();
    Record(root);
  });
  testsupport::Define("fixture/InactiveRoot", [](engine::Node& root) {
    Element(root, Transition::ActiveSwitch);
    Record(root);
    root.SetActive(false);
  });
  testsupport::Define("fixture/Empty", [](engine::Node&) {});
}

std::string PageFixtures::FixtureAssetText() {
  const char* path = MURLO_SOURCE_DIR "/tests/pages/data/fixture_pages.json";
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

PageFixtures::Loaded PageFixtures::Load(const std::string& text) {
  Define();
  content::ContentErrors errors;
  content::ContentRefs refs;
  content::GameContent game;
  Loaded loaded;
  content::Json root;
  try {
    root = content::Json::parse(text);
  } catch (const content::Json::parse_error& e) {
    loaded.errors.push_back(e.what());
    return loaded;
  }
  content::LoadContext context{content::PageAssetReader::kFile, errors, refs};
  content::JsonRecord record(root, content::PageAssetReader::kType, context, true);
  record.Take("$type");
  record.Take("version");
  content::PageAssetReader::Read(record, game);
  record.Finish();
  game.files[content::PageAssetReader::kType] = content::PageAssetReader::kFile;
  if (!errors.Empty()) game.brokenFiles.insert(content::PageAssetReader::kFile);
  content::PageAssetValidator::Check(game, errors);
  loaded.asset = game.pages.Get();
  loaded.errors = errors.Lines();
  loaded.warnings = errors.Warnings();
  return loaded;
}

}  // namespace testsupport
