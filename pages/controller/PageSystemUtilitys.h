#pragma once
// Shared helpers of the page framework: the platform flag that filters page items, page roots, the
// duration maxima of a set of elements, and the component and member lookups of the page data.
#include <string>
#include <unordered_map>
#include <vector>

#include "pages/asset/PlatformOption.h"
#include "pages/change/PageRootWrapper.h"
#include "platform/engine/routine/Task.h"

namespace engine {
class Component;
class Node;
class Transform;
}  // namespace engine

namespace pages {

struct ViewPage;
class ViewElement;
class ViewPageItem;

class PageSystemUtilitys {
 public:
  using PageRootWrapper = pages::PageRootWrapper;
  static constexpr const char* kFullPageRootName = "Page_FullPage";
  // The page data's name of the engine's scene-node type.
  static constexpr const char* kNodeTypeName = "Engine.Node";

  // The platform of this build: desktop is none of the listed ones and keeps the last value
  // (initially Nothing), so no item is excluded.
  static PlatformOption SetupPlatformDefine();
  // Tests only: the flag the next SetupPlatformDefine keeps, on the current engine.
  static void SetPlatformForTests(PlatformOption platform);

  // Per engine: page roots by name, filled while the game runs.
  static std::unordered_map<std::string, PageRootWrapper>& runtimeRectTransformCache();
  // "Page_FullPage" for a full page, "Page_" + name for an overlay.
  static std::string GetPageRootName(const ViewPage& page);
  static PageRootWrapper CreatePageTransform(const std::string& name, engine::Transform* canvasRoot, int sortingOrder);

  static float CalculateOnShowDuration(const std::vector<ViewElement*>& elements, float clamp);
  static float CalculateOnLeaveDuration(const std::vector<ViewElement*>& elements, float clamp);
  static float CalculateDelayInTime(const std::vector<ViewPageItem*>& items);
  // The waits of page changes and overlays: real seconds, or scaled ones.
  static engine::Routine WaitTime(float seconds, bool realtime);

  // The node's component of the registered type named `typeName`, or null. The node type itself is
  // refused with engine::Error: a node is not a component.
  static engine::Component* GetComponent(engine::Node& target, const std::string& typeName);
  // The engine member name behind an editor field name ("m_Color" gives "color").
  static std::string ParseEngineProperty(const std::string& name);
};

}  // namespace pages
