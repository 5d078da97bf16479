#include "pages/controller/PageSystemUtilitys.h"

#include <algorithm>
#include <cctype>

#include "pages/asset/ViewPage.h"
#include "pages/controller/PageSystemLog.h"
#include "pages/element/ViewElement.h"
#include "pages/layout/SafePadding.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/TypeRegistry.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/GraphicRaycaster.h"

namespace pages {
namespace {

const engine::EngineLocal<PlatformOption> gPlatform;
const engine::EngineLocal<std::unordered_map<std::string, PageRootWrapper>> gRoots;

template <class Duration>
float MaxDuration(const std::vector<ViewElement*>& elements, float clamp, const char* missing, Duration duration) {
  float longest = 0.0f;
  for (ViewElement* element : elements) {
    if (element == nullptr) {
      PageSystemLog::LogError(missing);
      continue;
    }
    longest = std::max(longest, duration(*element));
  }
  return std::clamp(longest, 0.0f, std::max(0.0f, clamp));
}

}  // namespace

PlatformOption PageSystemUtilitys::SetupPlatformDefine() { return gPlatform.Get(); }

void PageSystemUtilitys::SetPlatformForTests(PlatformOption platform) { gPlatform.Get() = platform; }

std::unordered_map<std::string, PageRootWrapper>& PageSystemUtilitys::runtimeRectTransformCache() { return gRoots.Get(); }

std::string PageSystemUtilitys::GetPageRootName(const ViewPage& page) {
  return page.viewPageType == ViewPageType::FullPage ? std::string(kFullPageRootName) : "Page_" + page.name;
}

PageRootWrapper PageSystemUtilitys::CreatePageTransform(const std::string& name, engine::Transform* canvasRoot, int sortingOrder) {
  auto& cache = runtimeRectTransformCache();
  auto it = cache.find(name);
  if (it != cache.end() && it->second.rectTransform) {
    if (ui::Canvas* canvas = it->second.canvas.Get()) {
      canvas->overrideSorting = true;
      canvas->sortingOrder = sortingOrder;
    }
    return it->second;
  }
  engine::Node* node = engine::Node::CreateUI(name, nullptr);
  node->GetTransform().SetParent(canvasRoot, false);
  PageRootWrapper wrapper;
  auto* rect = dynamic_cast<engine::RectTransform*>(&node->GetTransform());
  if (rect != nullptr) {
    rect->SetLocalScale(engine::Vec3::One());
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
  }
  wrapper.rectTransform = rect;
  auto* canvas = node->AddComponent<ui::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = sortingOrder;
  wrapper.canvas = canvas;
  wrapper.safePadding = node->AddComponent<SafePadding>();
  wrapper.raycaster = node->AddComponent<ui::GraphicRaycaster>();
  cache[name] = wrapper;
  return wrapper;
}

float PageSystemUtilitys::CalculateOnShowDuration(const std::vector<ViewElement*>& elements, float clamp) {
  return MaxDuration(elements, clamp, "One or more ViewElement is null in the page trying to Show, ignore the item.",
                     [](ViewElement& e) { return e.GetInDuration(); });
}

float PageSystemUtilitys::CalculateOnLeaveDuration(const std::vector<ViewElement*>& elements, float clamp) {
  return MaxDuration(elements, clamp, "One or more ViewElement is null in the page trying to Leave, ignore the item.",
                     [](ViewElement& e) { return e.GetOutDuration(); });
}

float PageSystemUtilitys::CalculateDelayInTime(const std::vector<ViewPageItem*>& items) {
  float longest = 0.0f;
  for (const ViewPageItem* item : items) longest = std::max(longest, item->delayIn);
  return longest;
}

engine::Routine PageSystemUtilitys::WaitTime(float seconds, bool realtime) {
  if (realtime) {
    co_await engine::WaitSecondsRealtime{seconds};
  } else {
    co_await engine::WaitSeconds{seconds};
  }
}

engine::Component* PageSystemUtilitys::GetComponent(engine::Node& target, const std::string& typeName) {
  if (typeName == kNodeTypeName) {
    throw engine::Error("GetComponent does not support the type " + typeName + ": a Node is not a component.");
  }
  const engine::TypeInfo* type = engine::TypeRegistry::Global().Find(typeName);
  if (type == nullptr || !type->isInstance) return nullptr;
  for (const auto& component : target.Components()) {
    if (type->isInstance(*component)) return component.get();
  }
  return nullptr;
}

std::string PageSystemUtilitys::ParseEngineProperty(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower.find("material") != std::string::npos) return "material";
  if (lower.find("sprite") != std::string::npos) return "sprite";
  if (lower.find("active") != std::string::npos) return "active";
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name.compare(i, 2, "m_") == 0) {
      ++i;
      continue;
    }
    out += name[i];
  }
  if (!out.empty()) out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
  return out;
}

}  // namespace pages
