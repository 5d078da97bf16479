/*
 * Drives a UI under test as a user would: it looks nodes up by path, posts pointer, wheel and text
 * events to the headless platform, steps the engine so that they take effect, and reads the state
 * back. Actions return an AssertionResult that says why they failed, while many readers go through
 * Need, which records the test failure itself. Posting and stepping are separate, and pointerAt_
 * remembers each pointer's last position between them. Screen positions depend on layout, so
 * CanvasUpdate::Prepare runs before corners are read.
 */
#include "tests/support/UiDriver.h"

#include <cmath>
#include <limits>
#include <memory>
#include <regex>

#include "platform/engine/input/PlatformEvent.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Scene.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/gl/GlDevice.h"
#include "platform/render/scene/Screen.h"
#include "platform/render/texture/Png.h"
#include "platform/render/texture/Sprite.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/CanvasUpdate.h"
#include "platform/ui/canvas/RectMask.h"
#include "platform/ui/controls/DropDown.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/core/RectLayout.h"
#include "platform/ui/core/UiModule.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/events/HandlerCall.h"
#include "platform/ui/events/PointerClickHandler.h"
#include "platform/ui/events/Raycaster.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Label.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/UiTreeDump.h"

namespace testsupport {
namespace {

using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

std::string Point(engine::Vec2 p) { return "(" + UiTreeDump::Fixed2(p.x) + ", " + UiTreeDump::Fixed2(p.y) + ")"; }

// The smallest upright box around the four corners, so a rotated rectangle gives a box larger than
// itself. The limits start inverted so that the first corner replaces them all.
engine::Rect Bounds(const engine::RectTransform& rect) {
  float xMin = 1e30f, yMin = 1e30f, xMax = -1e30f, yMax = -1e30f;
  for (const engine::Vec3& c : ui::RectLayout::WorldCorners(rect)) {
    xMin = std::min(xMin, c.x);
    yMin = std::min(yMin, c.y);
    xMax = std::max(xMax, c.x);
    yMax = std::max(yMax, c.y);
  }
  return engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

bool IsLayerCanvas(const engine::Node& node) {
  const ui::Canvas* canvas = node.GetComponent<ui::Canvas>();
  return canvas != nullptr && canvas->Enabled() && canvas->IsOwnLayer();
}

// The masks from the node up to its layer's canvas, each as its screen rectangle.
template <class Fn>
void EachMask(const engine::Node& node, Fn&& fn) {
  for (const engine::Node* n = &node; n != nullptr; n = n->Parent()) {
    for (const auto& c : n->Components()) {
      if (const auto* mask = dynamic_cast<const ui::RectMask*>(c.get()); mask != nullptr && mask->Enabled()) fn(*mask);
    }
    // Tested after the node's own masks, so a mask on the layer's canvas itself still counts and
    // the ones above it do not.
    if (IsLayerCanvas(*n)) return;
  }
}

// Walks depth first and gathers every match instead of stopping at the first, because Find has to
// tell a unique name from an ambiguous one.
void CollectNamed(engine::Node& node, const std::string& name, std::vector<engine::Node*>& out) {
  if (node.Name() == name && node.ActiveInHierarchy() && !node.IsDestroyQueued()) out.push_back(&node);
  for (const auto& child : node.Children()) CollectNamed(*child, name, out);
}

}  // namespace

UiDriver::UiDriver(engine::Engine& engine, engine::HeadlessPlatform& platform) : engine_(engine), platform_(platform) {
  engine::EngineScope scope(engine_);
  // Added only when missing, so a driver can be put on an engine that already has its UI module.
  if (engine_.GetModule<ui::UiModule>() == nullptr) engine_.AddModule(std::make_unique<ui::UiModule>());
  EnsureRenderModules(engine_);
}

UiDriver::UiDriver(HeadlessEngine& engine) : UiDriver(engine.Engine(), engine.Platform()) {}

void UiDriver::SetScreen(int width, int height) {
  engine::EngineScope scope(engine_);
  render::Screen::SetSize(width, height);
}

void UiDriver::SetSafeArea(engine::Rect area) {
  engine::EngineScope scope(engine_);
  render::Screen::SetSafeArea(area);
}

// The new device takes the size of the present one. When none can be created, the present device
// stays in use and error holds the reason.
bool UiDriver::UseEgl(std::string& error) {
  engine::EngineScope scope(engine_);
  const engine::Vec2Int screen = render::RenderWorld::Of(engine_).Device().ScreenSize();
  std::unique_ptr<render::GlDevice> device = render::GlDevice::CreateHeadless(screen, error);
  if (device == nullptr) return false;
  render::RenderWorld::Of(engine_).UseDevice(std::move(device));
  return true;
}

// Registering a prefix again replaces its resolver.
void UiDriver::AddResolver(std::string prefix, Resolver resolver) { resolvers_[std::move(prefix)] = std::move(resolver); }

std::string UiDriver::PathOf(const engine::Node& node) {
  std::string path = node.Name();
  for (const engine::Node* n = node.Parent(); n != nullptr; n = n->Parent()) path = n->Name() + "/" + path;
  return path;
}

// Tries three readings in turn: a registered prefix, a path from a root when there is a slash, and
// otherwise a bare name. A path can return an inactive node, whereas a bare name must belong to
// exactly one active node. The error pointer may be null.
engine::Node* UiDriver::Find(const std::string& path, std::string* error) {
  engine::EngineScope scope(engine_);
  std::string why;
  engine::Node* found = nullptr;
  for (const auto& [prefix, resolver] : resolvers_) {
    // True only when the path starts with the prefix. The resolver gets the rest, and its answer
    // is final: a null from it does not fall through to the scene search.
    if (path.rfind(prefix, 0) == 0) {
      found = resolver(path.substr(prefix.size()), why);
      if (found == nullptr && why.empty()) why = "nothing at " + path;
      if (error != nullptr) *error = why;
      return found;
    }
  }
  const std::vector<engine::Scene*> scenes = engine_.LoadedScenes();
  const std::size_t slash = path.find('/');
  if (slash != std::string::npos) {
    const std::string rootName = path.substr(0, slash);
    for (engine::Scene* scene : scenes) {
      for (engine::Node* root : scene->GetRootNodes()) {
        // Several roots may share a name, so a root without the wanted child does not end the
        // search. "Menu/Panel/Ok" looks for "Panel/Ok" under each root called "Menu".
        if (root->Name() != rootName || root->IsDestroyQueued()) continue;
        if (engine::Transform* t = root->GetTransform().Find(path.substr(slash + 1))) return &t->GetNode();
      }
    }
    if (error != nullptr) *error = "no node at " + path;
    return nullptr;
  }
  std::vector<engine::Node*> named;
  for (engine::Scene* scene : scenes) {
    for (engine::Node* root : scene->GetRootNodes()) CollectNamed(*root, path, named);
  }
  if (named.size() == 1) return named.front();
  if (error != nullptr) {
    if (named.empty()) {
      *error = "no active node named " + path;
    } else {
      *error = std::to_string(named.size()) + " active nodes are named " + path + ":";
      // Lists the full path of each candidate, so the test can be changed to use one of them.
      for (engine::Node* n : named) *error += " " + PathOf(*n);
    }
  }
  return nullptr;
}

// ADD_FAILURE marks the test as failed but does not stop it, so callers still have to handle null.
engine::Node* UiDriver::Need(const std::string& path) {
  std::string error;
  engine::Node* node = Find(path, &error);
  if (node == nullptr) ADD_FAILURE() << error;
  return node;
}

bool UiDriver::Centre(engine::Node& node, engine::Vec2& at, std::string& why) {
  const engine::RectTransform* rect = node.GetRectTransform();
  if (rect == nullptr) {
    why = PathOf(node) + " has no rectangle";
    return false;
  }
  // Pending layout has to be applied first, or the corners would be those from before the latest
  // changes.
  ui::CanvasUpdate::Prepare(ui::UiSystem::Of(engine_));
  const auto corners = ui::RectLayout::WorldCorners(*rect);
  // The midpoint of two opposite corners is the centre even when the rectangle is rotated: (100,
  // 200) and (300, 260) give (200, 230).
  at = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  return true;
}

// Only posts the event; the caller must step the engine afterwards. The position is kept so that
// Release can lift the pointer without being told where.
void UiDriver::PostDown(engine::Vec2 at, int pointer) {
  engine::PlatformEvent e;
  e.kind = engine::PlatformEventKind::PointerDown;
  e.pointerId = pointer;
  e.position = at;
  platform_.Post(e);
  pointerAt_[pointer] = at;
}

void UiDriver::PostMove(engine::Vec2 at, int pointer) {
  engine::PlatformEvent e;
  e.kind = engine::PlatformEventKind::PointerMove;
  e.pointerId = pointer;
  e.position = at;
  platform_.Post(e);
  pointerAt_[pointer] = at;
}

void UiDriver::PostUp(engine::Vec2 at, int pointer) {
  engine::PlatformEvent e;
  e.kind = engine::PlatformEventKind::PointerUp;
  e.pointerId = pointer;
  e.position = at;
  platform_.Post(e);
  // Forgetting the pointer makes a second Release of it fail instead of posting a stray up event.
  pointerAt_.erase(pointer);
}

// Down and up go into separate frames, so the UI spends one step with the pointer pressed, as with
// a real tap.
AssertionResult UiDriver::TapAt(engine::Vec2 at) {
  PostDown(at);
  Step();
  PostUp(at);
  Step();
  return AssertionSuccess();
}

// Refuses a tap that a user could not make. The checks run from the node outwards: active, has a
// rectangle, centre not masked, on screen, not covered, interactable. Each failure has its own
// message, and no event is posted until all have passed.
AssertionResult UiDriver::Tap(const std::string& path) {
  std::string error;
  engine::Node* node = Find(path, &error);
  if (node == nullptr) return AssertionFailure() << "Tap " << path << ": " << error;
  engine::EngineScope scope(engine_);
  if (!node->ActiveInHierarchy()) return AssertionFailure() << "Tap " << path << ": inactive";
  engine::Vec2 at;
  if (!Centre(*node, at, error)) return AssertionFailure() << "Tap " << path << ": " << error;
  std::string maskedBy;
  EachMask(*node, [&](const ui::RectMask& mask) {
    // Keeps the first mask that excludes the point, which is the one nearest to the node.
    if (maskedBy.empty() && !mask.ScreenRect().Contains(at)) maskedBy = PathOf(mask.GetNode());
  });
  if (!maskedBy.empty()) return AssertionFailure() << "Tap " << path << ": its centre is masked by " << maskedBy;
  const engine::Vec2Int screen = render::RenderWorld::Of(engine_).ScreenSize();
  // The far edges are outside: on a screen 800 wide, x = 799.5 can be tapped and x = 800 cannot.
  if (at.x < 0.0f || at.y < 0.0f || at.x >= static_cast<float>(screen.x) || at.y >= static_cast<float>(screen.y)) {
    return AssertionFailure() << "Tap " << path << ": its centre " << Point(at) << " is off screen";
  }
  const ui::RaycastHit hit = ui::Raycaster::Raycast(ui::UiSystem::Of(engine_), at);
  engine::Node* mine = ui::HandlerCall::Find<ui::PointerClickHandler>(node);
  engine::Node* top = hit.node.Get();
  if (top == nullptr) return AssertionFailure() << "Tap " << path << ": nothing is hit at " << Point(at);
  // Compares click handlers, not nodes, so a hit on another part of the same control is accepted.
  // When neither side has a handler both are null and the tap goes ahead.
  if (ui::HandlerCall::Find<ui::PointerClickHandler>(top) != mine) {
    return AssertionFailure() << "Tap " << path << ": covered by " << PathOf(*top);
  }
  const engine::Node* control = mine != nullptr ? mine : node;
  if (const ui::Selectable* selectable = control->GetComponent<ui::Selectable>()) {
    const ui::CanvasGroup* blocker = nullptr;
    // The node's own flag is looked at first; if that is on, the refusal comes from a canvas
    // group, and the message names it when it is known.
    if (!selectable->IsInteractable(&blocker)) {
      if (!selectable->Interactable()) return AssertionFailure() << "Tap " << path << ": not interactable (its own flag is off)";
      return AssertionFailure() << "Tap " << path << ": not interactable (the group on "
                                << (blocker != nullptr ? PathOf(blocker->GetNode()) : std::string("?")) << ")";
    }
  }
  return TapAt(at);
}

// Skips Tap's checks, for tests that want to tap something covered, masked or disabled and see
// what happens. Only a missing node or rectangle fails.
AssertionResult UiDriver::TapRaw(const std::string& path) {
  std::string error;
  engine::Node* node = Find(path, &error);
  engine::Vec2 at;
  if (node == nullptr || !Centre(*node, at, error)) return AssertionFailure() << "TapRaw " << path << ": " << error;
  return TapAt(at);
}

AssertionResult UiDriver::TapScreen(float x, float y) { return TapAt({x, y}); }

// Leaves the pointer down after one frame; a later Release with the same pointer number ends the
// press.
AssertionResult UiDriver::Press(const std::string& path, int pointer) {
  std::string error;
  engine::Node* node = Find(path, &error);
  engine::Vec2 at;
  if (node == nullptr || !Centre(*node, at, error)) return AssertionFailure() << "Press " << path << ": " << error;
  PostDown(at, pointer);
  Step();
  return AssertionSuccess();
}

AssertionResult UiDriver::Release(int pointer) {
  auto it = pointerAt_.find(pointer);
  if (it == pointerAt_.end()) return AssertionFailure() << "Release: pointer " << pointer << " is not down";
  // Lifts where the pointer was last posted, so after moves this is not the place of the press.
  PostUp(it->second, pointer);
  Step();
  return AssertionSuccess();
}

AssertionResult UiDriver::Hold(const std::string& path, double seconds) {
  AssertionResult pressed = Press(path);
  if (!pressed) return pressed;
  // These frames come on top of the one Press has already stepped, so even zero seconds holds for
  // a frame.
  StepSeconds(seconds);
  return Release();
}

AssertionResult UiDriver::Drag(const std::string& path, float dx, float dy, int frames) {
  std::string error;
  engine::Node* node = Find(path, &error);
  engine::Vec2 at;
  if (node == nullptr || !Centre(*node, at, error)) return AssertionFailure() << "Drag " << path << ": " << error;
  // At least one move is needed, and zero would divide by zero below.
  if (frames < 1) frames = 1;
  PostDown(at);
  Step();
  for (int i = 1; i <= frames; ++i) {
    // Moves in equal parts and ends exactly on the target: dx = 100 in 4 frames gives offsets 25,
    // 50, 75 and 100. With the down and up frames the drag takes frames + 2 steps.
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    PostMove({at.x + dx * t, at.y + dy * t});
    Step();
  }
  PostUp({at.x + dx, at.y + dy});
  Step();
  return AssertionSuccess();
}

AssertionResult UiDriver::Scroll(const std::string& path, float delta) {
  std::string error;
  engine::Node* node = Find(path, &error);
  engine::Vec2 at;
  if (node == nullptr || !Centre(*node, at, error)) return AssertionFailure() << "Scroll " << path << ": " << error;
  // Brings the same pointer over the target before the wheel turns; both events are posted ahead
  // of a single step.
  PostMove(at, -1);
  engine::PlatformEvent wheel;
  wheel.kind = engine::PlatformEventKind::PointerWheel;
  wheel.pointerId = -1;
  wheel.position = at;
  wheel.wheel = {0.0f, delta};
  platform_.Post(wheel);
  Step();
  return AssertionSuccess();
}

AssertionResult UiDriver::Type(const std::string& path, const std::string& text) {
  // The tap gives the field the focus before the text is sent. The text arrives as one event, not
  // letter by letter.
  AssertionResult tapped = Tap(path);
  if (!tapped) return tapped;
  engine::PlatformEvent e;
  e.kind = engine::PlatformEventKind::Text;
  e.text = text;
  platform_.Post(e);
  Step();
  return AssertionSuccess();
}

AssertionResult UiDriver::SetToggle(const std::string& path, bool on) {
  // A toggle already in the wanted state is left alone, since a tap would flip it away.
  if (IsOn(path) == on) return AssertionSuccess();
  AssertionResult tapped = Tap(path);
  if (!tapped) return tapped;
  // Read again because a tap that lands need not change the toggle.
  if (IsOn(path) != on) return AssertionFailure() << "SetToggle " << path << ": it stayed " << (on ? "off" : "on");
  return AssertionSuccess();
}

std::string UiDriver::Text(const std::string& path) {
  engine::Node* node = Need(path);
  if (node == nullptr) return {};
  engine::EngineScope scope(engine_);
  const ui::Label* label = node->GetComponent<ui::Label>();
  // Falls back to a label below the node, so the path of a button gives its caption.
  if (label == nullptr) label = node->GetComponentInChildren<ui::Label>(true);
  if (label == nullptr) {
    ADD_FAILURE() << path << " shows no text";
    return {};
  }
  return label->ShownText();
}

// Gives the label's Text where Text() gives its ShownText, and returns an empty string without a
// failure when there is no label.
std::string UiDriver::RawText(const std::string& path) {
  engine::Node* node = Need(path);
  if (node == nullptr) return {};
  const ui::Label* label = node->GetComponent<ui::Label>();
  if (label == nullptr) label = node->GetComponentInChildren<ui::Label>(true);
  return label != nullptr ? label->Text() : std::string();
}

// Uses Find instead of Need, so a missing node is simply not active. WaitActive relies on this to
// poll for nodes that do not exist yet.
bool UiDriver::IsActive(const std::string& path) {
  engine::Node* node = Find(path);
  return node != nullptr && node->ActiveInHierarchy();
}

float UiDriver::Alpha(const std::string& path) {
  engine::Node* node = Need(path);
  // NaN compares unequal to every number, so an equality check on a missing node cannot pass by
  // chance.
  return node != nullptr ? ui::CanvasGroup::EffectiveAlpha(*node) : std::numeric_limits<float>::quiet_NaN();
}

bool UiDriver::IsInteractable(const std::string& path) {
  engine::Node* node = Need(path);
  if (node == nullptr) return false;
  const ui::Selectable* s = node->GetComponent<ui::Selectable>();
  return s != nullptr && s->IsInteractable();
}

// False also stands for a missing node, which Need reports, and for a node without a toggle, which
// is not reported.
bool UiDriver::IsOn(const std::string& path) {
  engine::Node* node = Need(path);
  const ui::Toggle* t = node != nullptr ? node->GetComponent<ui::Toggle>() : nullptr;
  return t != nullptr && t->IsOn();
}

// The first control found decides: a slider's value, a drop-down's chosen index, or 1 and 0 for a
// toggle. A node with none of them gives NaN.
float UiDriver::Value(const std::string& path) {
  engine::Node* node = Need(path);
  if (node == nullptr) return std::numeric_limits<float>::quiet_NaN();
  if (const ui::Slider* s = node->GetComponent<ui::Slider>()) return s->Value();
  if (const ui::DropDown* d = node->GetComponent<ui::DropDown>()) return static_cast<float>(d->Value());
  if (const ui::Toggle* t = node->GetComponent<ui::Toggle>()) return t->IsOn() ? 1.0f : 0.0f;
  return std::numeric_limits<float>::quiet_NaN();
}

engine::Rect UiDriver::ScreenRect(const std::string& path) {
  engine::Node* node = Need(path);
  if (node == nullptr || node->GetRectTransform() == nullptr) return {};
  engine::EngineScope scope(engine_);
  ui::CanvasUpdate::Prepare(ui::UiSystem::Of(engine_));
  return Bounds(*node->GetRectTransform());
}

// True when some of the node's box is left after clipping to the screen and to its masks, and its
// effective alpha is above zero. Other nodes drawn over it are not considered.
bool UiDriver::Visible(const std::string& path) {
  engine::Node* node = Find(path);
  if (node == nullptr || !node->ActiveInHierarchy() || node->GetRectTransform() == nullptr) return false;
  engine::EngineScope scope(engine_);
  if (!(ui::CanvasGroup::EffectiveAlpha(*node) > 0.0f)) return false;
  ui::CanvasUpdate::Prepare(ui::UiSystem::Of(engine_));
  engine::Rect r = Bounds(*node->GetRectTransform());
  const engine::Vec2Int screen = render::RenderWorld::Of(engine_).ScreenSize();
  auto clip = [&](const engine::Rect& by) {
    const float xMin = std::max(r.XMin(), by.XMin()), yMin = std::max(r.YMin(), by.YMin());
    const float xMax = std::min(r.XMax(), by.XMax()), yMax = std::min(r.YMax(), by.YMax());
    // The inner max keeps the box from turning inside out when the two do not meet: x 120 to 150
    // clipped to 0 to 100 becomes 120 to 120, with width zero. A box from 90 to 150 keeps 90 to
    // 100.
    r = engine::Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
  };
  clip({0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)});
  EachMask(*node, [&](const ui::RectMask& mask) { clip(mask.ScreenRect()); });
  return r.width > 0.0f && r.height > 0.0f;
}

std::string UiDriver::SpriteName(const std::string& path) {
  engine::Node* node = Need(path);
  const ui::Image* image = node != nullptr ? node->GetComponent<ui::Image>() : nullptr;
  return image != nullptr && image->Sprite() != nullptr ? image->Sprite()->Name() : std::string();
}

engine::Color UiDriver::ImageColor(const std::string& path) {
  engine::Node* node = Need(path);
  const ui::Image* image = node != nullptr ? node->GetComponent<ui::Image>() : nullptr;
  return image != nullptr ? image->Color() : engine::Color::Clear();
}

float UiDriver::Fill(const std::string& path) {
  engine::Node* node = Need(path);
  const ui::Image* image = node != nullptr ? node->GetComponent<ui::Image>() : nullptr;
  return image != nullptr ? image->FillAmount() : std::numeric_limits<float>::quiet_NaN();
}

void UiDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_.Step(kFrame);
}

void UiDriver::StepSeconds(double seconds) {
  // Rounds up to whole frames. The small subtraction absorbs rounding error in the division, so a
  // quotient of 3.0000000001 gives 3 frames, not 4, while 2.5 still gives 3.
  const int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
  Step(std::max(frames, 0));
}

AssertionResult UiDriver::WaitUntil(const std::function<bool()>& predicate, int maxFrames, const std::string& what) {
  // Checks before the first step and again after the last one: maxFrames = 2 means up to three
  // checks and two steps, and 0 checks once without stepping.
  for (int i = 0; i <= maxFrames; ++i) {
    {
      engine::EngineScope scope(engine_);
      if (predicate()) return AssertionSuccess();
    }
    if (i < maxFrames) Step();
  }
  return AssertionFailure() << "timed out after " << maxFrames << " frames waiting for " << what << "\n" << Dump();
}

AssertionResult UiDriver::WaitText(const std::string& path, const std::string& regex, int maxFrames) {
  // Compiled once, before the polling; a malformed expression throws std::regex_error here.
  const std::regex pattern(regex);
  return WaitUntil(
      [&] {
        engine::Node* node = Find(path);
        const ui::Label* label = node != nullptr ? node->GetComponentInChildren<ui::Label>(true) : nullptr;
        // regex_search accepts a match anywhere in the text, so anchor the expression with ^ and $
        // to compare the whole. A missing node or label just keeps the wait going.
        return label != nullptr && std::regex_search(label->ShownText(), pattern);
      },
      maxFrames, "the text of " + path + " to match " + regex);
}

AssertionResult UiDriver::WaitActive(const std::string& path, bool active, int maxFrames) {
  return WaitUntil([&] { return IsActive(path) == active; }, maxFrames, path + (active ? " to be active" : " to be inactive"));
}

std::string UiDriver::Dump(const std::string& root) {
  engine::EngineScope scope(engine_);
  // Applies pending layout so that the dump shows the current state.
  ui::CanvasUpdate::Prepare(ui::UiSystem::Of(engine_));
  if (!root.empty()) {
    engine::Node* node = Need(root);
    return node != nullptr ? UiTreeDump::Of(*node) : std::string();
  }
  // Every scene root that is a canvas, active or not, in scene order.
  std::string out;
  for (engine::Scene* scene : engine_.LoadedScenes()) {
    for (engine::Node* node : scene->GetRootNodes()) {
      if (node->GetComponent<ui::Canvas>() != nullptr && !node->IsDestroyQueued()) out += UiTreeDump::Of(*node);
    }
  }
  return out;
}

AssertionResult UiDriver::ExpectLog(engine::LogLevel level, const std::string& text) const {
  if (capture_.Contains(level, text)) return AssertionSuccess();
  AssertionResult failure = AssertionFailure() << "no log line contains \"" << text << "\"; the log:";
  // The whole captured log goes into the message, so a line with slightly different wording is
  // easy to spot.
  for (const engine::LogEntry& e : capture_.Entries()) failure << "\n  " << e.text;
  return failure;
}

AssertionResult UiDriver::Screenshot(const std::string& file) {
  engine::EngineScope scope(engine_);
  std::shared_ptr<render::Texture> shot = CaptureNextFrame(engine_, kFrame);
  if (shot == nullptr) return AssertionFailure() << "Screenshot: nothing was captured";
  std::string error;
  // A failed write is reported with the writer's own error, apart from a capture that gave no
  // picture.
  if (!render::WritePngFile(file, *shot, error)) return AssertionFailure() << "Screenshot: " << error;
  return AssertionSuccess();
}

}  // namespace testsupport
